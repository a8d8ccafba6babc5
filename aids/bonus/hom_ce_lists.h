#pragma once

#include <string>
#include <vector>

#include "aids/bonus/bonus_state.h"
#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

class HOMGameState;
struct BonusReplayEntry;
struct CutsceneListInfo;
struct MinigameReplayInfo;

namespace ui {
class UIScrollList;
}

namespace hom {

// A bonus-menu list of things to replay: the unlocked entries of its table as icons with titles
// in the panel's scroll list "scrolllist", in file order. Choosing one sends the flow to the
// replay state; when the replay is over, the bonus menu reopens the list, which comes back at the
// scroll position it had. Opened with the text "cheat" (any case) it lists every entry. The
// panel's line "empty_txt", when it has one, shows only while the list is empty. Main thread
// only.
class HOMCEReplayListUI : public HOMUIPopup {
 public:
  std::string GetCloseButtonName() const override { return "cancel_btn"; }
  // While the list is being reopened on the way back from its replay.
  bool IsModal() const override { return IsListReturning(kind_); }
  bool ClosesImmediately() const override { return IsListReturning(kind_); }
  // Binds the scroll list (its callbacks and sort), lets the panel show during a state switch
  // and marks the bonus menu's section as available, with or without a list.
  void BindWidgets(ui::UIWidget* panel) override;
  // Refills the list from the table: false without a list. The cheat flag is read from the
  // text unless the list is being reopened, and then the scroll position comes back too.
  bool CanOpen(const std::string& text, void* argument) override;
  void OnOpened() override { SetListReturning(kind_, false); }

  // Whether the entry is listed.
  virtual bool IsUnlocked(const BonusReplayEntry* entry) = 0;
  // Starts the replay of that name; false, doing nothing, when its state is not registered.
  virtual bool Play(const std::string& name) = 0;

  // The scroll list's callbacks; the item data is the entry, the user data the list popup.
  static void FillItem(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
  static void OnChosen(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
  // True (swap) when a comes after b.
  static bool SortByOrder(void* a, void* b, void* userData);

  ui::UIScrollList* GetList() const;
  bool IsCheat() const { return cheat_; }
  float GetSavedColumn() const { return savedColumn_; }
  float GetSavedRow() const { return savedRow_; }

 protected:
  explicit HOMCEReplayListUI(BonusList kind) : kind_(kind) {}
  // The table's entries in the order of its name index.
  virtual std::vector<const BonusReplayEntry*> CollectEntries() const = 0;
  // Starts the replay in the state: its pending room is the name, and the flow goes there.
  static bool StartReplay(HOMGameState* state, const std::string& name);

  bool cheat_ = false;

 private:
  void Choose(ui::UIScrollList& list, const BonusReplayEntry& entry);

  BonusList kind_;
  ui::WidgetRef list_;
  ui::WidgetRef emptyLine_;
  float savedColumn_ = 0.0f;
  float savedRow_ = 0.0f;
};

// The cutscene list "cutscene_list": the cutscene table's entries whose unlock keyword is set.
class HOMCECutsceneListUI : public HOMCEReplayListUI {
 public:
  static constexpr const char* kName = "cutscene_list";

  HOMCECutsceneListUI() : HOMCEReplayListUI(BonusList::kCutscenes) {}
  std::string GetName() const override { return kName; }
  static bool IsReturning() { return IsListReturning(BonusList::kCutscenes); }

  bool IsUnlocked(const BonusReplayEntry* entry) override;
  bool Play(const std::string& name) override { return PlayCutscene(name); }
  // To the cutscene replay state.
  virtual bool PlayCutscene(const std::string& name);

 protected:
  std::vector<const BonusReplayEntry*> CollectEntries() const override;
};

// The mini-game list "minigame_list": the replay table's entries whose mini-game the player has
// solved (or that have no completion keyword); an entry whose mini-game is missing from the
// mini-game table is never listed.
class HOMCEMinigameListUI : public HOMCEReplayListUI {
 public:
  static constexpr const char* kName = "minigame_list";

  HOMCEMinigameListUI() : HOMCEReplayListUI(BonusList::kMinigames) {}
  std::string GetName() const override { return kName; }
  static bool IsReturning() { return IsListReturning(BonusList::kMinigames); }

  bool IsUnlocked(const BonusReplayEntry* entry) override;
  bool Play(const std::string& name) override { return PlayMinigame(name); }
  // To the mini-game replay state.
  virtual bool PlayMinigame(const std::string& name);

 protected:
  std::vector<const BonusReplayEntry*> CollectEntries() const override;
};

}  // namespace hom
