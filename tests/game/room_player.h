#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "tools/sample_content/room_artwork.h"

class MF2App;
struct ScreenshotRequest;

class GameApp;
namespace hom {
class HOMItem;
}
class MF2GameState;
namespace gameflow {
class UIState;
}
namespace ui {
class UIWidget;
}

// A player's moves in the sample game's rooms, driven through the system's event queue like the
// menu moves of tests/support/game_player.h.

// The middle of an item's place, in fractions of the screen (the rooms fill it).
Vec2 PlaceCentre(const sample::ItemPlace& place);

// The pointer moved to a point given in fractions of the screen, and the frames after it.
void MoveTo(GameApp& app, const Vec2& point);

// The pointer moved to a point given in fractions of the screen the way a player's mouse moves
// it: by the X server, with no warp through the program's own window (tests/support/x_pointer.h),
// then frames until the program has seen it arrive, and the frames after it.
void MoveLikeAPlayer(GameApp& app, const Vec2& point);

// The pointer moved to a point in fractions of the screen, and frames until the game screen takes
// input, no panel lies over the point and its room finds the named item under the pointer (the
// room looks once per free frame, a frame after a press on the bar may still be busy and a
// popup's backdrop fades out after it); false when it never does.
bool HoverOver(GameApp& app, const char* item, const Vec2& point);

// A left click at a point given in fractions of the screen, and the frames after it.
void ClickAt(GameApp& app, const Vec2& point);

// The inventory's item taken on the cursor from its slot, and a click with it on the room's item
// at its place.
void UseOn(GameApp& app, const char* held, const char* target, const sample::ItemPlace& place);

// A point of a room given in the 1366 x 768 pixels its pictures are drawn in, in fractions of the
// screen.
Vec2 RoomPixel(float x, float y);

// The hall's lever knob at rest, in fractions of the screen.
Vec2 LeverKnob();
// The knob dragged straight down past the lever's end and let go, as the walkthrough tells; whether
// the lever turns is the room's to say.
void TurnTheLever(GameApp& app);

// The reward popup's item taken with its button, once the popup's opening has ended.
void TakeTheReward(GameApp& app);
// The key from the bar on the hall's box, as the walkthrough tells: the box opens and its gem is taken
// from the reward popup.
void OpenTheBox(GameApp& app);
// The name of the state the room's item of that name is in; empty without the item or a state.
std::string ItemStateName(const char* item);

// The left button pressed at the first point, the pointer moved through the others with frames
// between them, and the button released at the last.
void DragThrough(GameApp& app, const std::vector<Vec2>& points);

// Frames until no item flies any more, closing the achievement notices that show meanwhile (a
// notice holds the game, its flights too, until the player closes it); false when one still
// flies after the bound.
bool WaitForFlights(GameApp& app);

// The achievement notice's popup and its close button.
constexpr const char* kAchievementNotice = "achievement";
constexpr const char* kAchievementNoticeClose = "achievement_close";
// Frames until no achievement notice is pending or showing, each one shown closed by its button
// as a player closes it; false when one is still there after the bound.
bool CloseAchievementNotices(GameApp& app);

// Frames until the game screen shows the named room with no change pending and takes input,
// closing the achievement notices that show meanwhile; false when it never does.
bool WaitForRoom(GameApp& app, const std::string& room);

// A new player named so: in the new-player box the menu opened by itself on a first start, else
// in the one "change player" opens with no player yet; the name typed over the offered one and
// OK.
void CreateProfile(GameApp& app, gameflow::UIState& menu, const char* name);
// The new-player box, once up or about to show, else opened by the button (Play, or "change
// player" in a game without players), and the player named so.
void NameNewPlayer(GameApp& app, ui::UIWidget* button, const char* name);
// Frames until the main menu is the settled state and its bars have slid in; false when it never
// is.
bool TickUntilMenuShown(GameApp& app);
// Frames until the popup shows and its opening has ended; false when it never does.
bool WaitForStillPopup(GameApp& app, const char* name);
// Frames until the popup is hidden (its closing ended); false when it never is.
bool WaitForPopupGone(GameApp& app, const char* name);
// The new game's question whether the tutorial should show the way, and a player's answer to
// it: no leaves the tutorial off, so that none of its prompts covers what a test looks at.
constexpr const char* kTutorialQuestion = "TUTORIAL_START_TXT";
enum class TutorialAnswer { kNo, kYes };
// Frames until the yes/no box asks the tutorial's question and its opening has ended; false when
// it never does.
bool WaitForTutorialQuestion(GameApp& app);
// The question, once it shows, answered with its button as a player answers it, and frames until
// the box has gone.
void AnswerTheTutorialQuestion(GameApp& app, TutorialAnswer answer);
// The difficulties a new game offers, by the buttons of its difficulty box.
enum class Difficulty { kEasy, kNormal, kHard };
// The difficulty's button in the difficulty box.
const char* DifficultyButton(Difficulty difficulty);
// The menu's Play pressed; when a new game asks for the difficulty, that one (easy unless told
// otherwise) is chosen and the tutorial's question that starts it answered so (hard asks none).
void PressPlay(GameApp& app, TutorialAnswer answer = TutorialAnswer::kNo, Difficulty difficulty = Difficulty::kEasy);

// The game screen, once registered.
MF2GameState* GameScreen();

// A widget of the in-game HUD, or null.
ui::UIWidget* BarWidget(const char* name);

// The item of that name in the game screen's room, or null.
hom::HOMItem* RoomItem(const char* name);

// Clicks a visible item of the room and waits for its flight, which must be the one into the
// inventory; the item has left the room.
void Collect(GameApp& app, const char* item, const sample::ItemPlace& place);

gameflow::UIState* MainMenu();

// The game started with the frame pacing's sleep taken out and settled in its main menu; null
// when it never gets there.
// The program's arguments, when given, go to StartMorrowfane as its command line, with the
// developer tools' installer and run reset when given.
std::unique_ptr<MF2App> StartToMenu(const std::vector<std::string>& arguments = {}, void (*installDevTools)() = nullptr,
                                    void (*resetDevTools)() = nullptr);

// Who plays: a new player, "Ada" unless named otherwise, named in the box the first start opens,
// or the one the save holds.
enum class Player { kNew, kSaved };
// The game started to its main menu and Play pressed (a new player named first, the new game on
// easy), until the game screen shows the room; null, with the test failed, when a step fails.
std::unique_ptr<MF2App> StartPlaying(Player player, const char* room, const std::vector<std::string>& arguments = {},
                                     void (*installDevTools)() = nullptr, void (*resetDevTools)() = nullptr,
                                     const char* newPlayer = "Ada");

// The game started to its main menu, a new player "Ada" named and Play pressed, the new game on
// that difficulty, until the game screen shows the hall; null, with the test failed, when a step
// fails.
std::unique_ptr<MF2App> StartPlayingOn(Difficulty difficulty);

// From the game screen back to the main menu, then quit through its question.
void LeaveAndQuit(GameApp& app);

// The screenshot's pixel at a point given in fractions of the screen, as 0xRRGGBB.
uint32_t PixelAt(const ScreenshotRequest& shot, const Vec2& point);

// A picture of the game's files, decoded: its size and its pixels as 0xRRGGBB, top row first.
struct GamePicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};
// False when the game's files hold no picture of that name that decodes.
bool ReadGamePicture(const std::string& name, GamePicture* picture);
// The pixel is the colour within what filtering and blending may change of it.
bool CloseTo(uint32_t rgb, const sample::Colour& colour);
// A page arrow's picture shows at the middle of the arrow's widget on the shot: the gold of its
// triangle, paler while the pointer is over it.
bool ArrowShows(const ScreenshotRequest& shot, const ui::UIWidget* arrow);
