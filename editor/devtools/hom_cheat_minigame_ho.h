#pragma once

#include <string>

#include "hom/scenes/hom_minigame_ho_ui.h"
#include "ui/widget_ref.h"

namespace hom {

class HOMMinigameBase;
class HOMMinigameHO;
struct MinigameInfo;

// The find list of the cheat scene, kind "cheat_ho": the hidden-object list over the cheat panel,
// which it shows in front while set up and hides again when released.
class HOMCheatHOUI : public HOMHOUI {
 public:
  static constexpr const char* kKind = "cheat_ho";

  HOMCheatHOUI(HOMRoom* room, ui::UIWidget* panel);
  void Setup() override;
  void Release() override;
  // The mini-game UI factory's maker: over the cheat panel, whatever panel it is handed.
  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel);
};

// The developer's cheat on a running hidden-object scene: the scene closes and a copy of it
// ("CHEAT_" + its name) opens in its place whose find list holds every findable item at once,
// listed in a small font over the scene. Stopping it (Ctrl+A or the debug menu) closes the copy
// and brings the scene back; a copy closed any other way leaves the scene closed. While a copy
// is awaited or runs, only the removal of the scene itself opens the copy, so there is never a
// second one. The process-wide record is emptied by the editor library's run reset; the "CHEAT_"
// records stay in the mini-game table until its own reset. Main thread only.
class HOMCheatMinigameHO {
 public:
  static constexpr const char* kPanelName = "__cheat_ho_panel_";
  static constexpr const char* kRecordPrefix = "CHEAT_";
  static constexpr int kAllItems = 999;
  static constexpr int kStopKey = 'A';

  static HOMCheatMinigameHO& Instance();
  // Forgets the copy and the panel and stops listening (a new run).
  static void Reset();

  // Closes the game and arranges for its copy to open once it is gone; nothing while a copy is
  // awaited or runs. A null game, or one without a record, is a programming error (logged).
  void Begin(HOMMinigameHO* game);
  // Closes the running copy; the scene it copies comes back.
  void RequestStop();
  // The cheat starts from the debug menu only: no key starts it.
  bool IsStartKey(int /*key*/) const { return false; }
  // Ctrl+A while a copy runs.
  bool IsStopKey(int key) const;
  // Whether the room of the named mini-game holds an item on screen that the player can take
  // (visible, active, allowed by its prerequisites), that the game still has to find and that
  // its list names by the item's name, its record's name or one of its groups: the room is
  // loaded for the look, its items without their resources.
  static bool RoomHasFindItem(const std::string& minigame, const HOMMinigameHO& game);

  HOMMinigameBase* GetGame() const { return game_; }
  const MinigameInfo* GetCheatInfo() const { return cheatInfo_; }
  const std::string& GetSourceName() const { return sourceName_; }
  ui::UIWidget* GetPanel() const { return panel_.Get(); }

 private:
  HOMCheatMinigameHO() = default;

  const MinigameInfo* FindOrAddCheatRecord(const MinigameInfo& source);
  void BuildPanel();
  void Listen(bool on);
  static void OnRemoved(HOMMinigameBase* removed, HOMMinigameBase* info, void* listener, void* userData);
  void OnMinigameRemoved(HOMMinigameBase& removed);
  // Opens the named mini-game over the room as a modal overlay; the opened game, or null.
  static HOMMinigameBase* OpenOver(HOMRoom* room, const std::string& name);

  ui::WidgetRef panel_;
  HOMMinigameBase* game_ = nullptr;
  const MinigameInfo* cheatInfo_ = nullptr;
  std::string sourceName_;
  bool stopRequested_ = false;
  bool listening_ = false;
};

}  // namespace hom
