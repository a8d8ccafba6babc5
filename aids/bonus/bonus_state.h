#pragma once

// The bonus menu's process-wide state, read by the menu and written by its screens, the replay
// lists and the replay states; emptied by the run reset (aids::ResetAidsState). Main thread only.
namespace hom {

// Which of the bonus menu's sections are available: each screen sets its own once its panel has
// loaded and its widgets are bound; a section left false keeps its button silent.
struct HOMCEBonusSections {
  bool guide = false;
  bool wallpapers = false;
  bool conceptArt = false;
  bool soundtrack = false;
  bool cutscenes = false;
  bool minigames = false;
};

HOMCEBonusSections& GetBonusSections();

// Set by a replay state just before it reopens the bonus menu on its way back; the menu clears
// it once it has opened.
bool IsBonusMenuReturning();
void SetBonusMenuReturning(bool returning);

// The replay lists: which of them launched the replay that is returning.
enum class BonusList { kCutscenes, kMinigames };
bool IsListReturning(BonusList list);
void SetListReturning(BonusList list, bool returning);

// Sets the menu's return flag and opens the bonus menu ("bonus_ce") through the popup
// container; nothing while the application shuts down, when no menu is to be shown.
void ReopenBonusMenu();

// Every flag back to false and the replay states' instance pointers emptied.
void ResetBonusState();

}  // namespace hom
