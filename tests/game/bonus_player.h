#pragma once

#include <map>
#include <string>

class GameApp;
namespace ui {
class UIScrollList;
class UIWidget;
}  // namespace ui

// A player's moves in the collector's edition's extras: the main menu's "bonus" button, the
// extras' buttons and the entries of their lists, clicked as a player's mouse clicks them.

constexpr const char* kBonusMenu = "bonus_ce";

// The main menu's "bonus" pressed, and frames until the extras show still.
void OpenTheExtras(GameApp& app);
// The extras' Exit pressed, frames until they have gone, then the title's Quit: the game ends.
void LeaveTheExtrasAndQuit(GameApp& app);
// One of the extras' buttons pressed, and frames until its screen shows still.
void OpenExtra(GameApp& app, const char* button, const char* screen);

// The popup's scrolling list of that name, or null.
ui::UIScrollList* ExtraList(const char* popup, const char* list);
// The cell that shows the list's item at the index, or null.
ui::UIWidget* ExtraCell(const char* popup, const char* list, int index);

// The current player's keywords with their levels.
std::map<std::string, int> PlayerKeywords();
