#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"

class HOMGameState;

namespace gameflow {
class GameTransition;
}

namespace hom {

struct TransitionInfo;

// The kinds of room transition by name (case ignored). A change of room plays a pair of the
// same kind: the outgoing half over the room being left, the incoming half over the new room.
// Built on first use; the system options' shutdown empties it. Main thread only.
class HOMRoomTransitionFactory {
 public:
  // (record, room name, game state) → a new half, or null.
  using Creator = std::function<std::unique_ptr<gameflow::GameTransition>(
      const TransitionInfo& record, const std::string& roomName, HOMGameState* state)>;
  enum class Replace { kNo, kYes };

  static HOMRoomTransitionFactory& Instance();

  // An empty key does nothing; a taken key gets the new creator only with replace.
  void Register(const std::string& key, Creator creator, Replace replace);
  bool IsRegistered(const std::string& key) const { return creators_.Find(key) != nullptr; }
  // Both halves of the record's kind ("CustomTransitionName"), made for the outgoing and the
  // incoming room, black, the incoming one marked as the second half and both given the game
  // flow's transition manager. False, making nothing, for a kind not registered or a creator
  // that makes no half.
  bool Create(const TransitionInfo& record, const std::string& fromRoom, const std::string& toRoom,
              HOMGameState* state, std::unique_ptr<gameflow::GameTransition>* fromHalf,
              std::unique_ptr<gameflow::GameTransition>* toHalf) const;
  // Forgets every kind.
  void Clear() { creators_.Clear(); }

 private:
  struct Entry {
    Creator create;
  };
  num::NamedSet<Entry> creators_;
};

}  // namespace hom
