/*
 * Files action requests under a room's name with Add and passes them on as deferred actions with
 * Run, both working on the one shared set behind Instance, where requests stay until Run, Clear or
 * a replacing Add drops them.
 */
#include "hom/actions/hom_deferred_room_actions.h"

#include <memory>

#include "hom/rooms/hom_room.h"

namespace hom {

HOMStrKeywordSets& HOMStrKeywordSets::Instance() {
  static HOMStrKeywordSets sets;
  return sets;
}

HOMStrKeywordSets::HOMStrKeywordSets()
    : sets_(num::EntryOwnership::kOwned, num::NameCase::kInsensitive) {}

void HOMStrKeywordSets::Add(const std::string& roomName, const std::string& actions,
                            const std::string& targetName, AddMode mode) {
  if (roomName.empty() || actions.empty()) return;
  std::vector<Request>* requests = sets_.Find(roomName);
  if (!requests) {
    auto added = std::make_unique<std::vector<Request>>();
    // The pointer is taken first, as moving added into the set leaves it null.
    requests = added.get();
    sets_.Insert(roomName, std::move(added));
  }
  if (mode == AddMode::kReplace) requests->clear();
  requests->emplace_back(actions, targetName);
}

bool HOMStrKeywordSets::Run(const std::string& roomName, HOMRoom* room, RunMode mode) {
  const std::vector<Request>* requests = sets_.Find(roomName);
  if (!requests) return false;
  if (room) {
    for (const Request& request : *requests) {
      room->RunActions(request.first, nullptr, ActionTiming::kDeferred, request.second);
    }
  }
  // This also happens without a room, so kRemove with a null room drops the requests unrun.
  if (mode == RunMode::kRemove) sets_.Remove(roomName);
  return true;
}

}  // namespace hom
