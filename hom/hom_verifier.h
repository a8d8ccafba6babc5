#pragma once

#include <string>
#include <vector>

namespace hom {

class HOMItem;
struct ItemListEntry;
struct RoomInfo;

// The developers' room data check: while their room test runs, each room it loads hands over its
// record and its items. The editors install it for the length of the test (not owned) and take
// it out after; without one a room hands nothing on. Main thread only.
class HOMVerifier {
 public:
  // Null takes the installed one out.
  static void Install(HOMVerifier* verifier);
  // Null while no room test runs.
  static HOMVerifier* Instance();

  HOMVerifier() = default;
  virtual ~HOMVerifier() = default;
  HOMVerifier(const HOMVerifier&) = delete;
  HOMVerifier& operator=(const HOMVerifier&) = delete;

  // The items are the room's and stay so.
  virtual void CheckRoom(const RoomInfo& room, const std::vector<HOMItem*>& items) = 0;
  // A mini-game's data problem, as one line of text.
  virtual void ReportMinigameProblem(const std::string& /*text*/) {}
  // An entry of a mini-game's item list, so that the check can tell the items no list uses.
  virtual void RegisterItem(const ItemListEntry& /*entry*/) {}
  // The name of an item a mini-game makes for itself, so that the check counts it as used.
  virtual void RegisterItemName(const std::string& /*name*/) {}
};

}  // namespace hom
