#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hom/hom_console.h"
#include "hom/hom_sys_opt.h"

class MF2CEBonusUI;
class MF2CollectiblesUI;
class MF2DifficultyUI;
class MF2PauseUI;

// The game's system options: the framework's hooks with the game's answers, and the framework's
// console command table, attached to the console from the end of the third phase to the end of
// the last. The entry point makes them after the window handler and before the application, and
// deletes them last.
class MF2SysOpt : public hom::HOMSysOpt, public hom::HOMConsole {
 public:
  // Asks the renderer, before it exists, for a device that takes resources from any thread.
  MF2SysOpt();
  ~MF2SysOpt() override;

  // The framework's first phase, the journal switched on (before the save store reads the
  // profiles' journals), then the popups' levels: a popup below the level of one already shown
  // waits for it, and the settings screens give their panels levels (the same switch).
  void OnStartUp1() override;
  // The framework's third phase and the mini-game library's kinds, then in named steps: one
  // current room per game state, the game's cursors, the game's action keywords, the game's item
  // transitions, the game's eye behaviours, the game's popups, the game's own kinds, the player aids and the strategy
  // guide's start, the bonus menu with the collector's edition, the command table attached to the console, the cutscene bars' timings (speed 2, hold 0.1 s, cursor hidden), the chapter card's
  // fades, no default picture for splash primitives, the letterbox panels hooked to the story's
  // start and stop, and the dialog's default animations "fadein" and "fadeout".
  void OnStartUp3() override;
  // The strategy guide stopped, the framework's shutdown, then the mini-game library's process-wide state, which the
  // framework's mini-games and overlays no longer hold, the player aids' and the game's own, and
  // last the command table detached: the console outlives these options.
  void OnShutdown() override;

  // The game's rooms.
  std::unique_ptr<hom::HOMRoom> CreateRoom() override;
  // The game's held item, whose let-go item wobbles home.
  std::unique_ptr<hom::HOMDragItem> CreateDragItem() override;
  // The game's state "video", once the application has registered it; null before.
  HOMVideoState* GetVideoState() override;

  std::unique_ptr<hom::HOMTutorial> CreateTutorial(HOMGameState* gameState) override;
  // The game's journal screen with its story, goals and characters tabs.
  std::unique_ptr<hom::HOMJournalUI> CreateJournalUI() override;

  // A mini-game with a hint names it in its room's message line: at its start briefly and
  // first, while it runs for the usual time behind other messages. The hint's key has the
  // difficulty's name appended ("_hard") when the string tables know that form.
  void OnMinigameRoom(hom::HOMMinigameBase* minigame, bool shown) override;
  // "SHOW_HINT_TIME", read once and kept for the run.
  float GetMessageDuration() override;
  // A find-list scene punishes misclicks; a mini-game the boss table names gets its boss rule
  // after that.
  void AddDefaultRules(hom::HOMMinigameBase* minigame, std::vector<std::string>& rules) override;

  // An inventory slot shows its count only while it holds something.
  bool UsesIndexedInventory() override { return true; }
  // A set's count ("1/3") shows only while pieces are missing: a whole set needs no counter.
  std::string FormatCount(int count, int total, CountForm form) override;
  // Scene items may be combined with each other, and the held item with one being collected.
  bool EnablesExtraItemUses() override { return true; }
  // An item taken from the inventory plays its pick-up-from-the-bar sound.
  bool PlaysPickupFromUISound() override { return true; }
  // An item picked from a reverse scene's list plays the same sound as one taken from the bar.
  bool GetItemSoundFlag() override { return true; }
  // A room whose data names a profile mode makes it current.
  bool UsesRoomProfileModes() override { return true; }
  bool UsesTutorialTrigger() override { return true; }
  // Found items fly to their entry of the find list.
  std::string GetDefaultItemTransition() override { return "found_item_ui"; }
  // A mini-game's panel (its find list, its close button) shows while the game runs: the game has
  // no opening animation of its own that would bring the panel in.
  bool ShowsMinigamePanel() override { return true; }
  // While a close-up with a slave game is open, the list marks the entries left in the room below.
  bool HighlightsUnreachableEntries() override { return true; }
  // The journal's story tab turns its pages as a book does.
  bool FlipsJournalPages() override { return true; }
  // The developers' keys, editors, console commands and cheats: off, so a player never reaches
  // them; only the command line's "developer" switch turns them on, for that run.
  bool IsDeveloperMode() override { return developerMode_; }
  void SetDeveloperMode(bool on) { developerMode_ = on; }
  // The debug menus come with developer mode.
  bool ShowsDebugMenus() override { return developerMode_; }

 private:
  // The game's kinds, each with the replace flag, in this order: mini-games, mini-game UI kinds,
  // rules, item animations ("monkeytimer", "orbit3d", "multiswap", "multiswap_c"), the ink-blot
  // room transition ("inkblot"). A kind whose class the game does not have yet is simply not
  // registered.
  void RegisterGameKinds();

  std::optional<float> messageDuration_;
  bool developerMode_ = false;
  // The game's popups: the container only points at them.
  std::unique_ptr<MF2PauseUI> pauseUI_;
  std::unique_ptr<MF2DifficultyUI> difficultyUI_;
  std::unique_ptr<MF2CollectiblesUI> collectiblesUI_;
  // With the collector's edition: the bonus menu, which keeps its screens.
  std::unique_ptr<MF2CEBonusUI> bonusUI_;
};
