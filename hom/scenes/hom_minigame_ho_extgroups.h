#pragma once

#include <cstdint>
#include <vector>

#include "hom/scenes/hom_minigame_ho.h"

namespace hom {

class HOMMinigameFactory;
enum class VisibleOnly;

// The find-list game of groups only (type "ho_extgroups"): each group entry asks for a fixed
// number of members ("GroupC"), which may lie in this room or in close-ups opened from it and
// found there through slave games. The list is the item list read as it stands, without random
// draws; the entries of groups that cannot be completed from what is on screen are highlighted.
// Main thread only.
class HOMMinigameHOExtGroups : public HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;

  // One group entry per group entry of the whole item list; plain entries, unknown groups and
  // groups without "GroupC" are logged and left out.
  void LoadFindList() override;
  // Highlights a group entry when fewer of its members show than are still needed, judged in the
  // open close-up (when the options highlight unreachable entries) or else in the game's room.
  void AdjustUIEntries(std::vector<HOMMinigameListEntry>& entries) override;

  // Whether only the groups with no member showing and some still needed are highlighted.
  virtual bool HighlightsOnlyEmptyGroups() const { return false; }

 private:
  // The room's members of the group, by its first group or, with Multigroup, any.
  int32_t CountMembers(const HOMRoom& room, const GroupInfo& group, VisibleOnly visible) const;
  const HOFindGroup* FindGroupEntry(const GroupInfo* group) const;
};

// Puts the extended-group game into the factory under "ho_extgroups".
void RegisterExtGroupsFindListGame(HOMMinigameFactory& factory);

}  // namespace hom
