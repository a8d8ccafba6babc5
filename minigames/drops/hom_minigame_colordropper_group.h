#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "minigames/drops/hom_minigame_colordropper.h"

namespace hom {

// The grouped colour drop ("colordropgroup"): targets are gathered into groups by the "GroupID"
// of their item-list entry's Params, and a group is solved when its targets show prescribed
// numbers of each colour in any arrangement ("left[red:2,blue:1]+right[green:3]" in the record's
// CustomData). A grouped target counts as correct exactly while its group is solved; targets
// outside every group play as in the colour drop. Main thread only.
class HOMMinigameColorDropperGroup : public HOMMinigameColorDropper {
 public:
  struct ColorRequirement {
    std::string colour;
    // How many of the group's targets show the colour now.
    int current = 0;
    // Above 0.
    int needed = 0;
  };

  struct ColorGroup {
    std::string name;
    // The requirement text as the data writes it.
    std::string counts;
    bool solved = false;
    std::vector<ColorRequirement> requirements;
  };

  // At most this many draws of the starting colours while a group starts solved.
  static constexpr int kScrambleAttempts = 5;

  explicit HOMMinigameColorDropperGroup(HOMRoom* room);
  ~HOMMinigameColorDropperGroup() override;

  // The colour drop's keys, then "GlobalRefresh" and "RefreshGroupOnly" (which switches the
  // former on); "ColorCorrectOnly" and "LockCorrect" are forced off.
  void ReadParameters() override;
  // Every target back to its starting colour, then the groups counted again.
  void ResetGame(int flag) override;
  // Boxes the targets of the group under the mouse and names the group with its state and counts.
  void RenderDebug(const Vec2& origin, float scale) override;
  // A restored game parses and counts its groups, and with "GlobalRefresh" reports them quietly.
  bool RestoreSave(const MinigameInfo* record) override;
  // A target its group's counts still need, hinted with the first source of the colour needed;
  // the base's hint when no group needs anything or no source gives the colour.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // With "GlobalRefresh" a grouped target's report reports every grouped target again.
  void ReportCorrect(HOMItem* item, bool playSound) override;
  void OnItemWrong(HOMItem* item) override;
  // The groups first, then the pieces.
  void InitEntries() override;
  // A grouped target matches while its group is solved; the plain comparison while refreshing.
  bool KeysMatch(const DropEntry* entry, const std::string& key) const override;
  // The groups are counted before the target is judged.
  void CheckTarget(DropEntry* target, const std::string& key) override;
  // Draws again while a group starts solved, kScrambleAttempts draws in all at most.
  void ScrambleTargets() override;

  // The group a target belongs to; null for a source, an ungrouped target or an unknown group.
  ColorGroup* GroupOf(const DropEntry* entry) const;
  const num::NamedSet<ColorGroup>& GetGroups() const { return groups_; }
  int GetSolvedCount() const { return solvedCount_; }
  bool IsGlobalRefresh() const { return globalRefresh_; }
  bool IsRefreshGroupOnly() const { return refreshGroupOnly_; }

 private:
  void ParseGroups();
  // Parses one "name[colour:count,...]" part into the set.
  void ParseGroup(const std::string& part);
  void Recount();
  // Reports every grouped target by its group's state, unless RefreshGroupOnly; then tells the
  // item animation each group's state. True when the targets were reported.
  bool RefreshGroups(HOMItem* item, bool playSound);
  DropEntry* EntryOfItem(const HOMItem* item) const;
  DropEntry* FirstSourceOf(const std::string& colour) const;

  bool globalRefresh_ = false;
  bool refreshGroupOnly_ = false;
  num::NamedSet<ColorGroup> groups_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  int solvedCount_ = 0;
  // While set KeysMatch compares plain colours: resets and starting draws judge single targets.
  bool refreshing_ = false;
};

}  // namespace hom
