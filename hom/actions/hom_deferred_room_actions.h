#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"

namespace hom {

class HOMRoom;

// The room actions asked for while their room was not loaded, kept under the room's name (case
// ignored) until it loads. Each request is {action list, target item name}. Nothing here is
// saved, and the requests must not cross profiles: the save store's creation and selection of a
// profile, and its clearing of everything, call Clear. Main thread only.
class HOMStrKeywordSets {
 public:
  // Whether Add keeps the requests already stored for the room.
  enum class AddMode { kReplace, kAppend };
  // Whether Run forgets the room's requests once it has handed them on.
  enum class RunMode { kKeep, kRemove };

  using Request = std::pair<std::string, std::string>;

  // Built on first use, destroyed at exit.
  static HOMStrKeywordSets& Instance();

  HOMStrKeywordSets();
  HOMStrKeywordSets(const HOMStrKeywordSets&) = delete;
  HOMStrKeywordSets& operator=(const HOMStrKeywordSets&) = delete;

  // Stores the request for the room; nothing for an empty room name or action list.
  void Add(const std::string& roomName, const std::string& actions, const std::string& targetName,
           AddMode mode);
  // False when the room has no requests. Otherwise hands each, in request order, to the room
  // (when there is one) to run at its next update, then forgets them when asked; true.
  bool Run(const std::string& roomName, HOMRoom* room, RunMode mode);
  // Forgets every request.
  void Clear() { sets_.Clear(); }

 private:
  num::NamedSet<std::vector<Request>> sets_;
};

}  // namespace hom
