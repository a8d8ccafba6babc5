#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"

namespace hom {

// One tab: a room item that slides between its open and closed positions (absolute), both the
// item's home until a derived game gives it a closed one. It moves while its counter runs.
struct HOMJigsawTab {
  static constexpr float kMoveSeconds = 1.0f;

  std::string name;
  ItemRef item;
  Vec2 openPosition;
  Vec2 closedPosition;
  // Made finished: a new tab stands still.
  math::Counter timer{kMoveSeconds, -1.0f};
  // Also while opening.
  bool open = true;
};

// A room item whose click opens or closes the tab of that name.
struct HOMJigsawTrigger {
  ItemRef item;
  std::string tabName;
};

// Whether a tab goes to its new position at once or slides there over its counter.
enum class TabMotion { kAnimated, kInstant };

// The tabbed jigsaw: a jigsaw whose pieces belong on tabs (flaps, drawers, pages) that triggers
// open and close. The entries' "CustomData" (one level in with "CustomCorrectSprite") reads
// "tab:<name>" for a tab, open at the start, "trig:<tab>" or "trigger:<tab>" for a trigger, and
// anything else ":<tab>" for a piece of that tab. Tab names match ignoring case. A piece counts
// as correct only on an open tab that stands still; placed, it becomes a child of the tab's item
// and moves with it. "SlaveTriggers" makes every trigger a child of its tab's item as well;
// with "ExclusiveTriggers" only triggers toggle tabs (a click on an open tab closes it otherwise).
// Hints glide a piece home, or else open a closed tab that still has pieces to place. There are
// no decoys. No factory key: a derived game supplies the tabs' closed positions (PrepareTabs).
//
// Life cycle: Setup builds pieces, tabs and triggers with the set-up mode on, in which a piece is
// measured against where its tab's item stood in the data; StartGame attaches the placed pieces
// and calls PrepareTabs; each tick slides the moving tabs; EndGame deletes tabs and triggers
// after the jigsaw's clean-up. The game owns its tabs and triggers. Main thread only.
class HOMMinigameTabbedJigsaw : public HOMMinigameJigsaw {
 public:
  explicit HOMMinigameTabbedJigsaw(HOMRoom* room);
  ~HOMMinigameTabbedJigsaw() override;

  // ---- the base's operations ----
  // The jigsaw's answer, and no interaction while a tab moves.
  bool CanInteract() const override;
  // Always sorts on top; forces the drag return when ForcesDragReturn says so.
  void Setup(const MinigameInfo* record) override;
  // The jigsaw's options, then "SlaveTriggers" and "ExclusiveTriggers".
  void ReadParameters() override;
  void EndGame() override;
  void Tick(float dt) override;
  // Opens the closed tabs, puts the loose pieces home at once on them and closes them again.
  void OnWin() override;
  // 3 for a trigger (its tab toggled) and for an open, still tab (closed through its first
  // trigger); else 0, or the screening's answer.
  int OnItemClicked(HOMItem* item) override;
  // The jigsaw's hint, or else a closed tab with loose pieces opened through its first trigger.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The placed piece's item becomes a child of its open tab's item.
  void ReportCorrect(HOMItem* item, bool playSound) override;
  // Through OnPieceWrong.
  void OnItemWrong(HOMItem* item) override;

  // ---- the jigsaw's operations ----
  // The jigsaw's answer, and only on an unknown tab or an open, still one.
  bool CanHintPiece(HOMJigsawPiece* piece) override;
  bool IsPieceCorrect(HOMJigsawPiece* piece) override;
  // The jigsaw's, then the slave triggers attached; no tab or no trigger is a fatal data fault.
  void SetupPieces() override;
  void ScatterPieces() override;
  // The jigsaw's; then placed pieces go onto their tabs, and with kShowAndClamp PrepareTabs.
  void RefreshPieces(PieceRefresh refresh) override;
  // The working text's part after ":" names the piece's tab.
  void ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) override;
  // Takes the tab and trigger entries; a piece's item is detached from any parent.
  bool ConsumeEntry(HOMItem* item, const ItemListEntry* entry) override;
  bool AnimatesFinish() override { return false; }

  // ---- the family's operations, in order ----
  // The base's wrong report; the item leaves its parent.
  virtual void OnPieceWrong(HOMItem* item);
  // Nothing for an unknown tab or one already in that state.
  virtual void SetTabOpen(const std::string& name, bool open, TabMotion motion);
  // True: "EnableDragReturn" is forced on.
  virtual bool ForcesDragReturn() { return true; }
  // Refused, with a log line, for a name already taken.
  virtual void AddTab(HOMItem* item, const std::string& name, bool open);
  virtual void AddTrigger(HOMItem* item, const std::string& tabName);
  // Opens a closed tab, closes an open one, sliding; nothing for an unknown tab.
  virtual void ToggleTab(HOMJigsawTrigger* trigger);
  // Gives the tabs their closed positions; called after every start.
  virtual void PrepareTabs() = 0;
  // Called for each new tab before it joins the set.
  virtual void OnTabAdded(HOMJigsawTab* /*tab*/) {}
  virtual void UpdateTab(HOMJigsawTab* tab, float dt);
  // Starts the tab's slide towards its state, or puts it there at once.
  virtual void SetTabPosition(HOMJigsawTab* tab, TabMotion motion);
  virtual bool IsTabMoving(const HOMJigsawTab* tab) const;

  // ---- state ----
  // The first tab, in the set's order, whose item this is; null for none.
  HOMJigsawTab* FindTabByItem(const HOMItem* item) const;
  HOMJigsawTab* FindTab(const std::string& name) const { return tabs_.Find(name); }
  const num::NamedSet<HOMJigsawTab>& GetTabs() const { return tabs_; }
  const std::vector<std::unique_ptr<HOMJigsawTrigger>>& GetTriggers() const { return triggers_; }
  bool IsSlaveTriggers() const { return slaveTriggers_; }
  bool IsExclusiveTriggers() const { return exclusiveTriggers_; }
  bool IsSetupMode() const { return setupMode_; }

 private:
  // The first trigger of the tab; null for none.
  HOMJigsawTrigger* FindFirstTrigger(const std::string& tabName) const;
  bool IsAnyTabMoving() const;
  void AttachTriggersToTabs();
  // Makes the piece's item a child of its tab's item, when both exist.
  void AttachToTab(HOMJigsawPiece* piece);
  // The piece's item measured as if its tab's item stood at its home.
  bool IsCorrectOnTabHome(HOMJigsawPiece* piece, const HOMJigsawTab* tab);
  // A closed, still tab with a loose piece, chosen at random; null for none, or while a closed
  // tab moves.
  HOMJigsawTab* ChooseTabToOpen();

  num::NamedSet<HOMJigsawTab> tabs_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  std::vector<std::unique_ptr<HOMJigsawTrigger>> triggers_;
  bool slaveTriggers_ = false;
  bool exclusiveTriggers_ = false;
  bool setupMode_ = false;
};

}  // namespace hom
