#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "minigames/drops/hom_minigame_colordropper.h"

namespace hom {

// The drop combination ("drop_combi"): a crafting game. The player drops a source (an
// ingredient) on a target, and when their two ids form one of the data's combinations the target
// gives way to the result, which may be combined further. Static entries are surfaces (a bowl, a
// table) that stay in place and hold what is made on them; with "SurfaceCombi" ingredients are
// gathered on a surface and combined by clicking it. The game is won when every goal has been
// made and collected. Only the colour drop's selection drawing and correct report are kept.
// Main thread only.
class HOMMinigameDropCombi : public HOMMinigameColorDropper {
 public:
  // One alternative of an entry's "combi": the ids that make the entry.
  struct Combination {
    std::vector<std::string> ids;
    // The item-list name of the entry that is made.
    std::string resultName;
  };

  struct Surface {
    // One of the base's entries; not owned.
    DropEntry* entry = nullptr;
    // The surface item goes inactive after each combination made on it, until a result leaves.
    bool singleActive = false;
    // What lies on the surface, by item-list name; not owned.
    num::NamedSet<DropEntry> contents{num::EntryOwnership::kBorrowed, num::NameCase::kInsensitive};
    // Ids no longer to be made, once something listing them was made here.
    std::vector<std::string> disabledIds;
  };

  struct HintStep {
    const Combination* combination = nullptr;
    std::vector<std::string> missingIds;
    std::vector<DropEntry*> removals;
    bool goal = false;
    int present = 0;
    int missing = 0;
    int removal = 0;
  };

  struct HintPlan {
    // The goal's combination.
    const Combination* combination = nullptr;
    std::vector<std::unique_ptr<HintStep>> steps;
  };

  explicit HOMMinigameDropCombi(HOMRoom* room);
  ~HOMMinigameDropCombi() override;

  // The colour drop's keys, then "ClearOnCorrect", "SurfaceCombi", "WrongCombiTooltip".
  void ReadParameters() override;
  // The base's end, then the hint plans go.
  void EndGame() override;
  // Every goal made but not shown is shown and counted correct; nothing is reported.
  void OnWin() override;
  // Back to the first state: the correct flags stay.
  void ResetGame(int flag) override;
  // Only with "SurfaceCombi": the cheapest next step towards a goal, as removing a stray
  // ingredient from a surface or as the items to combine. 2 with a hint, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void SkipEffects() override;
  // The colour drop's report, then the message "<name>_wrong".
  void OnItemWrong(HOMItem* item) override;
  // The base's pieces, then the first state of the combinations.
  void InitEntries() override;
  // Reads the entry's Params, or its CustomData as a parameter set when the Params are empty.
  bool ParseCustomData(DropEntry* entry, const std::string& text) override;
  // A made result is collected; with "SurfaceCombi" the surface's contents are combined.
  void OnTargetWithoutSource(DropEntry* entry) override;
  // The room item named exactly like the entry.
  bool BindItem(DropEntry* entry) override;
  // The drop: every combination of the two ids makes its result.
  void ApplyKey(DropEntry* target, const std::string& key) override;
  // A drop is judged by its combinations alone, and no target starts with a key.
  void CheckTarget(DropEntry* /*target*/, const std::string& /*key*/) override {}
  void ScrambleTargets() override {}

  // Every entry but the results shown and active, every surface emptied.
  void ResetCombinations();
  // Whether dropping one on the other would make something now.
  bool IsCombination(const DropEntry* first, const DropEntry* second) const;
  // Whether some surface has disabled the id.
  bool IsIdDisabled(const std::string& id) const;

  const std::vector<Combination>& GetCombinations() const { return combinations_; }
  const num::NamedSet<Surface>& GetSurfaces() const { return surfaces_; }
  const std::vector<std::unique_ptr<HintPlan>>& GetHintPlans() const { return hintPlans_; }
  bool IsClearOnCorrect() const { return clearOnCorrect_; }
  bool IsSurfaceCombi() const { return surfaceCombi_; }
  bool IsWrongCombiTooltip() const { return wrongCombiTooltip_; }

 private:
  // The parameters the entry was read from.
  const num::ParamSet& ParamsOf(const DropEntry& entry) const;
  bool IsGoal(const DropEntry& entry) const;
  bool HasCombi(const DropEntry& entry) const;
  // A goal already made and collected.
  bool IsDone(const DropEntry& entry) const;
  DropEntry* ResultOf(const Combination& combination) const;
  // The result a combination would make now: found, not done and not disabled; else null.
  DropEntry* MakeableResult(const Combination& combination) const;
  Surface* SurfaceOf(const DropEntry& entry) const;
  Surface* SurfaceHolding(const DropEntry& entry) const;
  void SetShown(DropEntry& entry, bool shown);
  // Records on the surface what a result made there disables.
  void DisableOn(Surface& surface, const DropEntry& result);
  void Collect(DropEntry& entry);
  void CombineOn(Surface& surface);
  // Hides every visible content item and forgets the contents.
  void Empty(Surface& surface);
  void ShowWrongMessage(const char* suffix);

  void BuildHintPlans();
  // Walks the plan's steps as they grow; false when it turns out to need a goal not yet made.
  bool ExpandPlan(HintPlan& plan, const Surface& surface);
  void CountStep(HintStep& step, const Surface& surface) const;
  bool HasVisibleId(const std::string& id) const;
  int HintRemoval(const std::vector<HintStep*>& steps);
  int HintCombination(const std::vector<HintStep*>& steps);

  std::vector<std::unique_ptr<HintPlan>> hintPlans_;
  std::vector<Combination> combinations_;
  num::NamedSet<Surface> surfaces_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  // The parameters parsed from CustomData for the item-list entries whose Params are empty.
  std::map<const ItemListEntry*, num::ParamSet> parsedParams_;
  bool clearOnCorrect_ = false;
  bool surfaceCombi_ = false;
  bool wrongCombiTooltip_ = false;
};

}  // namespace hom
