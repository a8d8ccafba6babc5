/*
 * Maps transition names to creators and builds the two halves of a room change from them. A
 * creator must be registered under the name a record carries before Create can use it.
 */
#include "hom/rooms/hom_room_transition_factory.h"

#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "hom/data/transition_data.h"

namespace hom {

HOMRoomTransitionFactory& HOMRoomTransitionFactory::Instance() {
  static HOMRoomTransitionFactory factory;
  return factory;
}

void HOMRoomTransitionFactory::Register(const std::string& key, Creator creator, Replace replace) {
  if (key.empty()) return;
  if (Entry* old = creators_.Find(key)) {
    // Without Replace::kYes the first creator registered under a key stays and the new one is
    // dropped.
    if (replace == Replace::kYes) old->create = std::move(creator);
    return;
  }
  creators_.Insert(key, std::make_unique<Entry>(Entry{std::move(creator)}));
}

bool HOMRoomTransitionFactory::Create(const TransitionInfo& record, const std::string& fromRoom,
                                      const std::string& toRoom, HOMGameState* state,
                                      std::unique_ptr<gameflow::GameTransition>* fromHalf,
                                      std::unique_ptr<gameflow::GameTransition>* toHalf) const {
  const Entry* entry = creators_.Find(record.CustomTransitionName);
  if (!entry || !entry->create) return false;
  // One creator makes both halves and is told only the room; which half each one is gets set
  // below.
  std::unique_ptr<gameflow::GameTransition> from = entry->create(record, fromRoom, state);
  std::unique_ptr<gameflow::GameTransition> to = entry->create(record, toRoom, state);
  // On failure both outputs keep what they held, and a half already made is destroyed.
  if (!from || !to) return false;
  auto* manager = dynamic_cast<gameflow::TransitionManager*>(gameflow::GameFlowManager::Instance().GetTransitions());
  for (gameflow::GameTransition* half : {from.get(), to.get()}) {
    half->SetManager(manager);
    half->SetColour(gameflow::TransitionColour{0, 0, 0});
  }
  from->SetSecondHalf(false);
  to->SetSecondHalf(true);
  *fromHalf = std::move(from);
  *toHalf = std::move(to);
  return true;
}

}  // namespace hom
