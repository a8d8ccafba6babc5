#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"

namespace hom {

struct MinigameInfo;

class HOMMinigameBase;
class HOMMinigameHolder;
class HOMRoom;

// The mini-game types by the key a record's "Type" names, matched without regard to case. Each
// family registers its keys as it is built in; the game layer adds its own at start-up phase 3,
// replacing framework keys of the same name. The run-reset empties it.
class HOMMinigameFactory {
 public:
  using Creator = HOMMinigameBase* (*)(HOMRoom* room);

  // Built on first use, destroyed at exit.
  static HOMMinigameFactory& Instance();

  // An empty key or a null creator is ignored; a known key keeps its creator unless replace is
  // set.
  void Register(const std::string& key, Creator creator, bool replace);
  // The game of the type built with the room, the holder stored in it before its Setup runs with
  // the record; null for an empty or unknown type. Logs nothing: the holder reports it, and judges
  // whether the game set itself up.
  std::unique_ptr<HOMMinigameBase> Create(const std::string& type, const MinigameInfo* info, HOMRoom* room,
                                          HOMMinigameHolder* holder) const;
  bool IsRegistered(const std::string& key) const { return types_.Find(key) != nullptr; }
  // Forgets every type.
  void Reset() { types_.Clear(); }

  // The creator of a family class built from the room alone.
  template <typename Game>
  static HOMMinigameBase* Make(HOMRoom* room) {
    return new Game(room);
  }

 private:
  num::MetaFactory1<HOMMinigameBase, HOMRoom*> types_;
};

}  // namespace hom
