#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/scene_refs.h"
#include "minigames/sequences/hom_minigame_simonsays.h"

namespace hom {

class HOMMinigameFactory;

// The keypad game ("codesequence"): each key item pressed is entered and shown on the next
// display item, and the round is solved when the entered keys equal the code (the round's
// sequence, drawn as in simon says). Wrong keys are entered too; a full code takes no more keys
// until a failed trigger resets the game. Item-list entries with a "Display" image are displays,
// the item named by "TriggerItem" (or one of the holder's own items) a trigger, the rest keys
// showing their "Key" image. The game owns its display records and trigger entries and listens
// to item clicks from StartGame to EndGame. Main thread only.
class HOMMinigameCodeSequence : public HOMMinigameSimonSays {
 public:
  struct DISPLAY {
    ItemRef item;
    // Not owned.
    const ItemListEntry* listEntry = nullptr;
  };

  explicit HOMMinigameCodeSequence(HOMRoom* room) : HOMMinigameSimonSays(room) {}
  ~HOMMinigameCodeSequence() override;

  std::string GetTypeName() const override { return "codesequence"; }

  // ---- the base's operations ----
  void StartGame() override;
  void EndGame() override;
  // Enters the whole code; a running end or round effect is skipped instead.
  void OnWin() override;
  void ResetGame(int flag) override;
  void OnRoundOver(bool last, bool won) override;
  void OnTriggerFailed(HOMItem* item) override;

  // ---- the selection family's operations ----
  void BuildEntries() override;
  void SelectItem(SELECTION_ENTRY* entry) override;
  // While the code is not empty and not yet full.
  bool CanSelect(SELECTION_ENTRY* entry) override;
  bool TakeListItem(const std::string& name, const ItemListEntry* listEntry) override;
  bool FailsOnWrong() override { return false; }
  bool AllowsDuplicates() override { return true; }
  bool KeepsWrongSelection() override { return true; }

  // ---- state ----
  const std::vector<DISPLAY>& GetDisplays() const { return displays_; }
  const std::vector<std::unique_ptr<SELECTION_ENTRY>>& GetTriggers() const { return triggers_; }

 private:
  // The item registry's click event: a trigger flashes.
  static void OnTriggerClicked(HOMItem* item, void* listener, void* userData);
  void ClearDisplays();

  std::vector<DISPLAY> displays_;
  std::vector<std::unique_ptr<SELECTION_ENTRY>> triggers_;
};

// Puts the game into the factory under "codesequence".
void RegisterCodeSequenceGame(HOMMinigameFactory& factory);

}  // namespace hom
