#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/graphics.h"

class GameApp;
class LogCapture;
namespace ui {
class UIWidget;
}

// A started application driven in the test process by the events a player's mouse and keyboard
// make: the real window under the virtual display, the system's event queue, the game's frames.

// Frame-pacing sleeps that return at once, for StartMorrowfane.
void NoSleep(uint32_t milliseconds);

// The state is on show, with no switch or transition under way.
bool Settled(const char* state);

// Ticks until the state is settled or the frame bound is reached; false when it never settled
// or the game stopped.
bool TickUntilSettled(GameApp& app, const char* state);

// Frames in a row; each must keep the game running.
void TickFrames(GameApp& app, int frames);

// The system's pointer moved to a point of the window (fractions of its size), and frames run
// until the window has reported the move: the UI reads the pointer of the system as well as the
// window's events. The window shows the screen whole (full screen, it fills the virtual display).
void PointTo(GameApp& app, const Vec2& point);
// The same, to the middle of the widget.
void PointAt(GameApp& app, const ui::UIWidget& widget);

// A left click on the widget, as the player's mouse makes it, and the frames after it, long
// enough for a popup's show or hide animation to end.
void Click(GameApp& app, const ui::UIWidget* widget);

// The widget of a registered popup, or null.
const ui::UIWidget* PopupWidget(const char* popup, const char* widget);
bool PopupVisible(const char* popup);

// The program's own screenshot of the next frame, its pixels kept; null when none was taken.
std::unique_ptr<ScreenshotRequest> TakeScreenshot(GameApp& app);
// Colours found in a sample of the shot's pixels: a drawn screen has many, a blank one one.
size_t DistinctColours(const ScreenshotRequest& shot);

// A first start has no save yet: the store says so at ERROR level and makes a new one.
constexpr const char* kFreshSaveLine = "Savegame doesn't exist. Recreating!";
// Fails the test for every line at ERROR level or worse but the fresh-save line.
void ExpectNoErrors(const LogCapture& log);

// The main menu's quit question answered yes: true when the frame loop then ended.
bool QuitThroughMenu(GameApp& app, const ui::UIWidget* quitButton);
