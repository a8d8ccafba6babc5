/*
 * Supplies the named checks that tutorial steps wait on and the one action they can run. They are
 * plain functions that Register puts into the engine's two sets under text names; from then on
 * they are reached by name, with a text argument and the asking event. They keep no state: each
 * call reads the singletons afresh, so an answer can change from one frame to the next. The room
 * checks share CurrentRoom, the mini-game checks RunningMinigame, and the two item checks also ask
 * ItemsSettled.
 */
#include "hom/tutorial/hom_tutorial_conditions.h"

#include <string>

#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tutorial/tutorial_conditions.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"

namespace hom {
namespace {

using tutorial::RegisterMode;
using tutorial::TutorialEvent;

bool SameText(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

HOMRoom* CurrentRoom() { return HOMRoomManager::Instance().GetRoom(nullptr); }

// A collected item still flying to the inventory has not arrived yet; a step that pauses the
// game does not wait for it.
bool ItemsSettled(const TutorialEvent* event) {
  // Without an event or its record there is no pause switch to read, so the flight test below
  // decides.
  if (event && event->GetInfo() && event->GetInfo()->pauseGame) return true;
  return !HOMItemTransitionManager::Instance().HasActive();
}

const MinigameInfo* RunningMinigame() {
  const HOMMinigameBase* minigame = HOMMinigameManager::Instance().GetActive();
  // Null covers both no running mini-game and one without a record; the callers then answer false.
  return minigame ? minigame->GetInfo() : nullptr;
}

bool KeywordsHold(const std::string& text, TutorialEvent* /*event*/) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(text, HOMGameRMS::KeywordMatch::All, nullptr);
}

bool InInventory(const std::string& item, TutorialEvent* event) {
  return HOMInventory::Instance().FindEntry(item) && ItemsSettled(event);
}

bool GoneFromRoom(const std::string& item, TutorialEvent* event) {
  const HOMRoom* room = CurrentRoom();
  // Without this test a missing room would count as one the item has left.
  if (!room) return false;
  const HOMItem* found = room->FindItem(item, NeighbourSearch::kThisRoom);
  // A hidden item counts as gone, just like an absent one. An item just picked up is gone at once,
  // yet the answer stays false until its flight ends.
  return (!found || !found->IsVisible()) && ItemsSettled(event);
}

bool InRoom(const std::string& name, TutorialEvent* /*event*/) {
  const HOMRoom* room = CurrentRoom();
  return room && room->GetInfo() && SameText(room->GetInfo()->Name, name);
}

bool InMinigame(const std::string& name, TutorialEvent* /*event*/) {
  const MinigameInfo* info = RunningMinigame();
  // Unlike the room's name, this comparison is case-sensitive.
  return info && info->Name == name;
}

bool InMinigameOfType(const std::string& type, TutorialEvent* /*event*/) {
  const MinigameInfo* info = RunningMinigame();
  return info && info->Type == type;
}

void RunAction(const std::string& actions, const std::string& target, TutorialEvent* /*event*/) {
  HOMRoom* room = CurrentRoom();
  // The room manager may have no current room while the game state already holds one, so that one
  // is the fallback.
  if (!room && HOMGameState::GetCurrent()) room = HOMGameState::GetCurrent()->GetRoom();
  if (!room) return;
  // A target that names no item in this room runs nothing; it does not fall back to the room.
  if (target.empty()) {
    room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  } else if (HOMItem* item = room->FindItem(target, NeighbourSearch::kThisRoom)) {
    item->RunActions(actions);
  }
}

}  // namespace

void HOMTutorialConditions::Register() {
  tutorial::TutorialConditionSet& tests = tutorial::TutorialConditionSet::Instance();
  tests.Register("keyword", &KeywordsHold, RegisterMode::kKeep);
  tests.Register("inventory", &InInventory, RegisterMode::kKeep);
  tests.Register("roomitem", &GoneFromRoom, RegisterMode::kKeep);
  tests.Register("room", &InRoom, RegisterMode::kKeep);
  tests.Register("minigame", &InMinigame, RegisterMode::kKeep);
  tests.Register("minigame_type", &InMinigameOfType, RegisterMode::kKeep);
  tutorial::TutorialActionSet::Instance().Register("action", &RunAction, RegisterMode::kKeep);
}

}  // namespace hom
