/*
 * Drives the game's window handler through SDL events pushed into the queue and lets Tick turn
 * them into window state, input events, focus changes and log lines. Most tests use SDL's dummy
 * video driver with a handler that records message boxes, dropped files and quits and that can
 * claim any desktop size; sleeping and the clock are replaced by functions the tests control. The
 * order of calls matters: events are pushed, then Tick is called, and only then is the result
 * read. Two smoke tests at the end use a real display and the real renderer.
 */
#include "app/shell/window_handler_win32.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/game_app.h"
#include "app/shell/win32_functions.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "app/shell/window_cursor_host.h"
#include "audio/bass_audio.h"
#include "core/disk_path.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "platform/win32/win32_keyboard.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_window.h"
#include "tests/support/dummy_video.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_session_notices.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/input_host.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace {

const char kWindowTitle[] = "Morrowfane 2: Veil of Embers Collector's Edition";
const char kSubFolder[] = "Morrowfane2_VeilOfEmbersCE";

// The handler takes plain functions for its sleep and its clock, so what they record or return is
// kept in function statics. SetUp empties this list for each test.
std::vector<uint32_t>& Sleeps() {
  static std::vector<uint32_t> sleeps;
  return sleeps;
}
void RecordSleep(uint32_t milliseconds) { Sleeps().push_back(milliseconds); }
// The handler's millisecond clock; the tests move it.
uint32_t& Now() {
  static uint32_t now = 0;
  return now;
}
uint32_t ReadNow() { return Now(); }

// The game's handler as far as these tests need it: its sub-folder, a desktop of the test's
// choosing (the dummy driver's 1024 x 768 otherwise), and recorded message boxes and drops.
class TestHandler : public WindowHandlerWin32 {
 public:
  TestHandler() : WindowHandlerWin32(&RecordSleep, &ReadNow) {}

  std::string GetSubFolder() override { return kSubFolder; }
  bool GetDesktopMode(int* width, int* height, int* bits) override {
    // A width of 0 means that the test chose no desktop, and the dummy driver's is reported.
    if (desktopWidth == 0) return WindowHandlerWin32::GetDesktopMode(width, height, bits);
    *width = desktopWidth;
    *height = desktopHeight;
    *bits = 32;
    return true;
  }
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override {
    // Caption and text are joined with a bar, so one comparison covers both.
    boxes.push_back(caption + L"|" + text);
  }
  bool ShrinksToDesktop() override { return shrinks; }
  bool ConfirmsQuit() override { return confirmsQuit; }
  void OnFileDropped(const std::string& path) override { dropped.push_back(path); }
  void OnQuitConfirmed(int a, int b) override {
    ++quits;
    // The count comes on top of the real work: the base call is what closes the window, so it has
    // to stay.
    WindowHandlerWin32::OnQuitConfirmed(a, b);
  }
  void MakeDesktopWide() { desktopWide_ = true; }

  int desktopWidth = 0;
  int desktopHeight = 0;
  bool shrinks = false;
  bool confirmsQuit = false;
  std::vector<std::wstring> boxes;
  std::vector<std::string> dropped;
  int quits = 0;
};

// One click on the close box as SDL can report it: the window's close event and the quit event.
void PushCloseClick(uint32_t windowId) {
  // Both events go into the queue, so one click reaches the handler as two requests to close.
  PushWindowEvent(windowId, SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// The application that owns the handler: Alt+Enter and display-mode re-applications counted.
class TestApp : public GameApp {
 public:
  TestApp() : GameApp(std::make_unique<TestHandler>()) {}

  // The cast holds because the constructor gives GameApp a TestHandler.
  TestHandler& Handler() const { return *static_cast<TestHandler*>(GetWindowHandler()); }
  int GetConfigInt(const char* key, int defaultValue) const override {
    const auto found = config.find(key);
    return found == config.end() ? defaultValue : found->second;
  }
  std::string GetConfigString(const char*, const std::string& defaultValue) const override { return defaultValue; }
  bool SleepInBackground() const override { return sleepInBackground; }
  void UpdateSettings() override { ++settingsUpdates; }
  void ReapplyDisplayMode() override { ++displayModeReapplied; }

  std::map<std::string, int> config;
  bool sleepInBackground = true;
  int settingsUpdates = 0;
  int displayModeReapplied = 0;
};

// Every mouse and key event as a line: "move x y" (two decimals), "down b", "up b", "wheel s",
// "enter", "leave", "key down c", "key up c", "char c".
class InputTrace : public input::MouseListener, public input::KeyboardListener {
 public:
  void OnMove(const Vec2&, const Vec2& to) override {
    char line[64];
    // Two decimals hide differences below half a hundredth: 767 / 768 is printed as 1.00.
    std::snprintf(line, sizeof(line), "move %.2f %.2f", to.x, to.y);
    lines.push_back(line);
  }
  void OnButtonDown(const input::ButtonState& b, const input::PointerState&) override {
    lines.push_back("down " + std::to_string(b.button));
  }
  void OnButtonUp(const input::ButtonState& b, const input::PointerState&) override {
    lines.push_back("up " + std::to_string(b.button));
  }
  void OnWheel(int step, const input::PointerState&) override { lines.push_back("wheel " + std::to_string(step)); }
  void OnMouseEnter(const input::PointerState&) override { lines.push_back("enter"); }
  void OnMouseLeave(const input::PointerState&) override { lines.push_back("leave"); }
  void OnKeyDown(const input::KeyState& key) override { lines.push_back("key down " + std::to_string(key.code)); }
  void OnKeyUp(const input::KeyState& key) override { lines.push_back("key up " + std::to_string(key.code)); }
  void OnChar(int code) override { lines.push_back("char " + std::to_string(code)); }

  // Moving the vector out leaves it empty, so a call returns the events since the previous one.
  std::vector<std::string> Take() { return std::move(lines); }

  std::vector<std::string> lines;
};

// A screen that notes the focus calls.
class FocusState : public FakeGameState {
 public:
  // The pointer goes to the base class and is kept here too. Lines from both end up in one trace,
  // in the order in which they happened.
  explicit FocusState(FlowTrace* trace) : FakeGameState(trace), trace_(trace) {}
  void OnFocusGained() override { trace_->push_back("state focus gained"); }
  void OnFocusLost() override { trace_->push_back("state focus lost"); }

 private:
  FlowTrace* trace_;
};

// A home and data folder of their own, the dummy video driver, quiet message boxes and an
// application owning a handler; the log is captured and the sleeps recorded.
class WindowHandlerWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the dummy driver no window can be made, so the test ends here.
    ASSERT_TRUE(video_.IsRunning());
    Win32SetMessageBoxQuiet(true);
    Sleeps().clear();
    // SDL keeps the modifier state for the whole process. An Alt key left down by another test
    // would turn a plain Enter into Alt+Enter.
    SDL_SetModState(KMOD_NONE);
    // Made last: the handler comes to life with the application and finds the video driver, the
    // environment and an empty list of sleeps in place.
    app_ = std::make_unique<TestApp>();
  }
  void TearDown() override {
    // The application goes while the video driver and the temporary folders, which are fixture
    // members, still exist.
    app_.reset();
    SDL_SetModState(KMOD_NONE);
    Win32SetMessageBoxQuiet(false);
  }

  TestHandler& Handler() { return app_->Handler(); }
  bool CreateWindow(int width = 1366, int height = 768) {
    return Handler().CreateAppWindow(kWindowTitle, kWindowTitle, 0, 0, width, height);
  }
  std::string UserFolder() const { return data_.Path() + "/Kestrix/" + kSubFolder + "/"; }

  // The leading colons pick the free helper, which this method would otherwise hide. A window must
  // exist, since its id is read from the handle.
  void PushWindowEvent(uint8_t kind) { ::PushWindowEvent(Handler().GetWindowHandle()->GetId(), kind); }
  void PushKey(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    PushKeyEvent(type, scancode, sym, mod);
  }
  // The window takes the focus, as the window manager gives it.
  void Focus() {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Handler().Tick(0.0f);
    // A failed ASSERT returns from this helper alone; the test that called it carries on.
    ASSERT_TRUE(Handler().IsActive());
  }

  TempDir home_;
  TempDir data_;
  // The two variables take their values from the folders above, so the order of these members
  // matters.
  ScopedEnv homeEnv_{"HOME", home_.Path()};
  ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.Path()};
  ScopedDummyVideo video_;
  LogCapture log_;
  std::unique_ptr<TestApp> app_;
};

TEST_F(WindowHandlerWin32Test, TheWindowIsCentredAtItsSizeAndTheHandlerIsTheInputHost) {
  EXPECT_EQ(WindowHandlerWin32::Current(), &Handler());
  EXPECT_EQ(input::InputHost::Current(), &Handler());
  ASSERT_TRUE(CreateWindow(800, 600));
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, std::string("Starting up application ") + kWindowTitle));
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Window created"));
  int x, y, width, height;
  SDL_GetWindowPosition(Handler().GetWindowHandle()->GetSdlWindow(), &x, &y);
  // Centred on the desktop: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
  Handler().GetWindowHandle()->GetClientSize(&width, &height);
  // The dummy desktop is 1024 x 768 and has no window frame.
  EXPECT_EQ(x, 112);
  EXPECT_EQ(y, 84);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(Handler().GetBaseWidth(), 800);
  EXPECT_EQ(Handler().GetBackBufferHeight(), 600);
  EXPECT_FALSE(Handler().IsWindowWide());
  // Windowed as it is, 800 x 600 differs from the desktop's 1024 x 768, and that is what counts as
  // a changed resolution.
  EXPECT_TRUE(Handler().IsResolutionChanged());
  EXPECT_EQ(g_screen.width, 800u);
  EXPECT_EQ(Handler().GetWindow(), Handler().GetWindowHandle());
  // Creating the window also claims the single instance, which leaves the lock file in the user
  // folder.
  EXPECT_TRUE(IsRegularDiskFile(UserFolder() + WindowHandlerWin32::kInstanceLockFile));
}

TEST_F(WindowHandlerWin32Test, WideWindowsAreThoseAboveOneAndAHalfOrBelowSevenTenths) {
  const struct {
    int width, height;
    // The ratios are 1.78, 1.33, 0.6 and 1.33. The tall 600 x 1000 window counts as wide because
    // 0.6 lies below 0.7.
    bool wide;
  } cases[] = {{1366, 768, true}, {800, 600, false}, {600, 1000, true}, {1024, 768, false}};
  RecordingGraphics graphics;
  for (const auto& c : cases) {
    app_ = std::make_unique<TestApp>();
    ASSERT_TRUE(CreateWindow(c.width, c.height));
    EXPECT_EQ(Handler().IsWindowWide(), c.wide) << c.width << " x " << c.height;
    // The renderer is not told the size by the test; creating the window passes it on.
    EXPECT_EQ(graphics.GetScreenWidth(), c.width);
  }
  // A window as large as the desktop changes nothing of it.
  EXPECT_FALSE(Handler().IsResolutionChanged());
}

TEST_F(WindowHandlerWin32Test, ASecondCopyLogsFatalSaysWhyAndEnds) {
  ASSERT_TRUE(CreateWindow());
  // The first copy's claim holds for its handler's life.
  EXPECT_TRUE(Handler().ClaimSingleInstance());
  // The child is the second copy. Expectations that failed there would not reach the parent's test
  // result, so it reduces its findings to an exit status: 0 if all four hold, otherwise 1.
  const pid_t pid = fork();
  if (pid == 0) {
    LogCapture childLog;
    TestHandler second;
    const bool claimed = second.ClaimSingleInstance();
    const bool created = second.CreateAppWindow(kWindowTitle, kWindowTitle, 0, 0, 1366, 768);
    const bool fatal = childLog.Contains(MSG_FATAL, "Already one instance of game running!");
    const std::wstring told = L"Game Already Running|The game is already running. Only one copy of it can run at a time.";
    const bool shown = !second.boxes.empty() && second.boxes[0] == told;
    // _exit ends the child without running exit handlers or destroying the objects copied from the
    // parent.
    _exit(!claimed && !created && fatal && shown ? 0 : 1);
  }
  // If the wait failed, -1 would remain, and that does not read as a normal exit.
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Once the first copy has gone, a new one starts.
  app_ = std::make_unique<TestApp>();
  EXPECT_TRUE(CreateWindow());
}

TEST_F(WindowHandlerWin32Test, DesktopDetectionLogsTheModeAndTellsWideAndPortrait) {
  const struct {
    int width, height;
    // 1280 x 800 is wide at 1.6 and 768 x 1366 at 0.56, being both wide and portrait. 800 x 480 is
    // not wide despite its ratio of 1.67, so the ratio alone does not decide.
    bool wide, portrait;
  } cases[] = {{1024, 768, false, false}, {1366, 768, true, false}, {1280, 800, true, false},
               {1280, 1024, false, false}, {768, 1366, true, true}, {800, 480, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    log_.Clear();
    Handler().desktopWidth = c.width;
    Handler().desktopHeight = c.height;
    EXPECT_EQ(Handler().DetectResolution(), c.wide);
    EXPECT_EQ(Handler().IsPortraitDesktop(), c.portrait);
    // Detecting a mode sets the base to compare with. Even the step from 1280 x 1024 to 768 x 1366
    // is not reported as a turned desktop.
    EXPECT_FALSE(Handler().OrientationChanged());
    EXPECT_TRUE(log_.Contains(MSG_INIT, "Using base system resolution: " + std::to_string(c.width) + " x " +
                                            std::to_string(c.height) + " x 32"));
    EXPECT_TRUE(log_.Contains(MSG_INIT, c.wide ? "Wide screen Detected !" : "Regular screen Detected !"));
    EXPECT_EQ(log_.Contains(MSG_INIT, "Portrait mode Detected !"), c.portrait);
  }
}

TEST_F(WindowHandlerWin32Test, FitsDesktopShrinksOnlyWhatDoesNotFit) {
  const struct {
    int width, height, desktopWidth, desktopHeight;
    bool shrunk;
    // A window too large in either direction becomes 1024 x 600 if it is wide and 800 x 600 if
    // not, with the height limited by the desktop: 500 on a desktop of 800 x 500. An exact fit
    // stays as it is, and so does any case with a side of 0, even where the height of 600 exceeds
    // the desktop's 480.
    int newWidth, newHeight;
  } cases[] = {
      {1366, 768, 1024, 768, true, 1024, 600},  // wide
      {1024, 900, 1280, 800, true, 800, 600},   // regular
      {600, 1000, 1024, 768, true, 1024, 600},  // tall counts as wide
      {1024, 768, 800, 500, true, 800, 500},    // a desktop below 600 high
      {800, 600, 1024, 768, false, 800, 600},
      {1024, 768, 1024, 768, false, 1024, 768},
      {0, 600, 640, 480, false, 0, 600},
      {1366, 768, 0, 768, false, 1366, 768},
  };
  for (const auto& c : cases) {
    int width = c.width, height = c.height;
    EXPECT_EQ(Handler().FitsDesktop(&width, &height, c.desktopWidth, c.desktopHeight), c.shrunk);
    EXPECT_EQ(width, c.newWidth);
    EXPECT_EQ(height, c.newHeight);
  }
  // The calls above worked on the caller's numbers. The handler's own scale changes when it
  // shrinks its own window.
  EXPECT_FLOAT_EQ(Handler().GetFitScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(Handler().GetFitScaleY(), 1.0f);

  app_ = std::make_unique<TestApp>();
  // Shrinking is the game's choice and has to be set before the window is made.
  Handler().shrinks = true;
  ASSERT_TRUE(CreateWindow(1366, 768));
  EXPECT_EQ(Handler().GetBaseWidth(), 1024);
  EXPECT_EQ(Handler().GetBaseHeight(), 600);
  // The scale is the new size over the requested one, here 600 / 768 = 0.78125.
  EXPECT_FLOAT_EQ(Handler().GetFitScaleY(), 600.0f / 768.0f);
}

TEST_F(WindowHandlerWin32Test, ResolutionChangesLeaveTheMonitorAndSayWhetherTheModeDiffers) {
  Handler().desktopWidth = 1366;
  Handler().desktopHeight = 768;
  Handler().DetectResolution();
  ASSERT_TRUE(CreateWindow(1366, 768));
  ASSERT_FALSE(Handler().IsResolutionChanged());
  // The screen's own size, in either orientation, is there already.
  EXPECT_TRUE(Handler().ChangeResolution(1366, 768, 32));
  EXPECT_TRUE(Handler().ChangeResolution(768, 1366, 32));
  // The two calls above answered true without a switch, so the message must be missing until a
  // different size is asked for.
  EXPECT_FALSE(log_.Contains("Successfully switched desktop resolution"));
  EXPECT_TRUE(Handler().ChangeResolution(1024, 768, 32));
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Successfully switched desktop resolution to 1024 x 768"));
  EXPECT_TRUE(Handler().IsResolutionChanged());
  // The size is the one just accepted; the depth of 24 bits, where the desktop has 32, makes this
  // mode fail.
  EXPECT_FALSE(Handler().ChangeResolution(1024, 768, 24));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "DISP_CHANGE_BADMODE"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Failed to change desktop resolution to 1024 x 768 x 24"));
  EXPECT_TRUE(Handler().RestoreResolution());
}

TEST_F(WindowHandlerWin32Test, TheViewportIsTheVisiblePartOfTheGameArea) {
  RecordingGraphics graphics(1366, 768);
  float left, top, right, bottom;
  Handler().GetViewport(&left, &top, &right, &bottom);
  // With no offset the whole game area is visible, from 0 to 1 in both directions.
  EXPECT_EQ(std::vector<float>({left, top, right, bottom}), std::vector<float>({0, 0, 1, 1}));
  // A screen narrower than the game area cuts 100 pixels off each side.
  graphics.SetDrawOffset(-100, 20);
  Handler().GetViewport(&left, &top, &right, &bottom);
  // A negative offset pushes the game area off the screen: 100 of 1366 pixels are lost on the
  // left, and the right edge is at 1366 - 100 = 1266. The positive 20 is a bar above the game area
  // and cuts nothing, so top and bottom stay 0 and 1.
  EXPECT_FLOAT_EQ(left, 100.0f / 1366.0f);
  EXPECT_FLOAT_EQ(right, 1266.0f / 1366.0f);
  EXPECT_FLOAT_EQ(top, 0.0f);
  EXPECT_FLOAT_EQ(bottom, 1.0f);
  graphics.SetDrawOffset(0, -48);
  Handler().GetViewport(&left, &top, &right, &bottom);
  // The same vertically: 48 / 768 = 0.0625 at the top and 720 / 768 = 0.9375 at the bottom.
  EXPECT_FLOAT_EQ(top, 48.0f / 768.0f);
  EXPECT_FLOAT_EQ(bottom, 720.0f / 768.0f);
}

TEST_F(WindowHandlerWin32Test, MousePositionsAreNormalisedInsideTheBarsAndClampedOutside) {
  RecordingGraphics graphics(800, 600);
  ASSERT_TRUE(CreateWindow(800, 600));
  InputTrace trace;
  // The game area lies between bars of 100 pixels left and right and 75 above and below.
  graphics.SetDrawOffset(100, 75);
  PushMouseMove(400, 300);
  PushMouseMove(250, 75);
  PushMouseMove(700, 525);
  PushMouseMove(50, 300);  // in the left bar
  PushMouseMove(60, 620);  // still outside
  PushMouseMove(400, 300);
  Handler().Tick(0.0f);
  // The bars leave a game area of 600 x 450, so (400, 300) maps to (300 / 600, 225 / 450). In a
  // bar the position is clamped to the nearest edge. The move comes before the leave or enter it
  // causes, and a second move outside brings no second leave.
  EXPECT_EQ(trace.Take(), (std::vector<std::string>{"move 0.50 0.50", "move 0.25 0.00", "move 1.00 1.00",
                                                    "move 0.00 0.50", "leave", "move 0.00 1.00",
                                                    "move 0.50 0.50", "enter"}));
  EXPECT_TRUE(Handler().IsMouseInside());
  // The pixel position is the raw window coordinate, with the bar of 100 pixels still included.
  EXPECT_EQ(Handler().GetMousePixelX(), 400);
  // The window's own leave message.
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  // Sent twice to show that a leave is reported once, when the mouse was still inside.
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  Handler().Tick(0.0f);
  EXPECT_EQ(trace.Take(), (std::vector<std::string>{"leave"}));
  EXPECT_FALSE(Handler().IsMouseInside());
  // The input managers ask the same mapping.
  const Vec2 corner = Handler().ClientToNormalised(100, 75);
  EXPECT_FLOAT_EQ(corner.x, 0.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

TEST_F(WindowHandlerWin32Test, InFullScreenTheScaledBackBufferIsMappedBack) {
  RecordingGraphics graphics(1366, 768);
  ASSERT_TRUE(CreateWindow(1366, 768));
  Handler().SetFullscreen(0, 0);
  ASSERT_TRUE(Handler().IsFullScreen());
  // A 4:3 back buffer shown in the 1366 x 768 window: 1024 x 768 from x = 171.
  Handler().SetBackBufferSize(1024, 768);
  InputTrace trace;
  PushMouseMove(171, 0);
  PushMouseMove(683, 384);
  PushMouseMove(1195, 767);
  PushMouseMove(100, 384);
  Handler().Tick(0.0f);
  // The bars are (1366 - 1024) / 2 = 171 pixels wide, so x = 683 gives 512 / 1024 = 0.5 and x =
  // 1195 gives 1. x = 100 lies in the left bar and is clamped to 0, followed by a leave.
  EXPECT_EQ(trace.Take(), (std::vector<std::string>{"move 0.00 0.00", "move 0.50 0.50", "move 1.00 1.00",
                                                    "move 0.00 0.50", "leave"}));
}

TEST_F(WindowHandlerWin32Test, TheMouseIsCapturedWhileAnyButtonIsDown) {
  ASSERT_TRUE(CreateWindow(800, 600));
  Focus();
  InputTrace trace;
  const Win32Window& window = *Handler().GetWindowHandle();
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  Handler().Tick(0.0f);
  EXPECT_TRUE(window.HasCapture());
  // The left button is bit 1 and the right one bit 2. With the left one up again, 2 remains and
  // the capture has to stay.
  EXPECT_EQ(Handler().GetButtonMask(), 2);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  Handler().Tick(0.0f);
  EXPECT_FALSE(window.HasCapture());
  EXPECT_EQ(trace.Take(), (std::vector<std::string>{"down 0", "down 1", "up 0", "up 1"}));

  // Losing the focus takes the capture: every button still down is released.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  SDL_PushEvent(&wheel);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Handler().Tick(0.0f);
  // The releases come in the order of the button numbers, 0 before 2, although the middle button
  // went down first. Without them the game would think that the buttons were still held once the
  // focus returns.
  EXPECT_EQ(trace.Take(), (std::vector<std::string>{"down 2", "down 0", "wheel -1", "up 0", "up 2"}));
  EXPECT_EQ(Handler().GetButtonMask(), 0);
  EXPECT_FALSE(window.HasCapture());
}

TEST_F(WindowHandlerWin32Test, KeysReachTheKeyboardOnlyWhileActiveAndF10Is121) {
  ASSERT_TRUE(CreateWindow(800, 600));
  InputTrace trace;
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  // The window has not been given the focus yet, so both events are dropped rather than kept for
  // later.
  PushKey(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
  Handler().Tick(0.0f);
  EXPECT_TRUE(trace.Take().empty());

  Focus();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  // The character comes from SDL's text event, separate from the key: key code 65 stands for the A
  // key, character 97 for the lower-case letter.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "a", sizeof(text.text.text));
  SDL_PushEvent(&text);
  PushKey(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F10, SDLK_F10);
  // Alt alone and Alt+letter stay with the system.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  Handler().Tick(0.0f);
  EXPECT_EQ(trace.Take(), (std::vector<std::string>{"key down 65", "char 97", "key up 65", "key down 121",
                                                    "key up 121"}));
}

TEST_F(WindowHandlerWin32Test, AltEnterUpdatesTheSettingsAndAltF4ClosesOnlyWhenActive) {
  ASSERT_TRUE(CreateWindow(800, 600));
  // Enter with Alt in the key data but not held now is no Alt+Enter.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  Handler().Tick(0.0f);
  EXPECT_EQ(app_->settingsUpdates, 0);
  // Alt+Enter is decided by the modifier state at the time of handling, not by the modifiers
  // stored in the event.
  SDL_SetModState(KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  Handler().Tick(0.0f);
  EXPECT_EQ(app_->settingsUpdates, 1);

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
  Handler().Tick(0.0f);
  // The window is still without the focus, so Alt+F4 does nothing here.
  EXPECT_FALSE(Handler().IsQuitting());
  Focus();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
  Handler().Tick(0.0f);
  // The first Tick merely turns the key into a posted close message; the window is closed by the
  // Tick that finds the message.
  EXPECT_FALSE(Handler().IsQuitting());
  // The posted close comes with the next pump.
  Handler().Tick(0.0f);
  EXPECT_TRUE(Handler().IsQuitting());
  EXPECT_TRUE(Handler().IsSleepingInBackground());
  EXPECT_EQ(Handler().GetWindowHandle(), nullptr);
  // After the quit the window is gone and the handler has given up its place as the current one,
  // although the application still owns the object.
  EXPECT_EQ(WindowHandlerWin32::Current(), nullptr);
}

TEST_F(WindowHandlerWin32Test, ACloseIsHandledOnceHoweverManyTimesItArrives) {
  ASSERT_TRUE(CreateWindow(800, 600));
  // The id is read now, because the handle is null once the first close has been handled.
  const uint32_t id = Handler().GetWindowHandle()->GetId();
  PushCloseClick(id);
  PushCloseClick(id);
  Handler().Tick(0.0f);
  EXPECT_TRUE(Handler().IsQuitting());
  // Two clicks are four events, yet one quit. Were the others handled too, they would work on a
  // window that is already destroyed.
  EXPECT_EQ(Handler().quits, 1);
  // A close arriving a frame later, and the window's own close again, change nothing.
  PushCloseClick(id);
  Handler().Tick(0.0f);
  // Destroying a window that is already gone still reports success.
  EXPECT_TRUE(Handler().DestroyAppWindow());
  EXPECT_EQ(Handler().quits, 1);
  EXPECT_EQ(Handler().GetWindowHandle(), nullptr);
}

// A game folder as the working folder, for the process's popups, which start empty and are
// emptied again afterwards.
class QuitBoxTest : public WindowHandlerWin32Test {
 protected:
  // The constructor runs before SetUp makes the application, and the destructor body runs after
  // TearDown has destroyed it, with the game folder still the working folder.
  QuitBoxTest() { app::ResetRunState(); }
  ~QuitBoxTest() override { app::ResetRunState(); }

  TempDir folder_;
  ScopedWorkingFolder working_{folder_.Path()};
};

TEST_F(QuitBoxTest, ClosingAsksFirstWhenTheGameConfirmsQuitting) {
  // The popup files must lie in the game folder before the close arrives, since the question box
  // is built from them.
  WritePopupBoxes(folder_);
  ASSERT_TRUE(CreateWindow(800, 600));
  Handler().confirmsQuit = true;
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Handler().Tick(0.0f);
  EXPECT_EQ(YesNoTexts(), "QUIT_YES_NO|YES_TXT|NO_TXT");
  // The close is held back until the player answers; pressing yes completes it.
  EXPECT_FALSE(Handler().IsQuitting());
  ASSERT_TRUE(PressYes());
  EXPECT_TRUE(Handler().IsQuitting());
}

TEST_F(QuitBoxTest, WithoutABoxToAskInTheWindowClosesAtOnce) {
  ASSERT_TRUE(CreateWindow(800, 600));
  // Confirmation is asked for, but the folder holds no popup files. The handler logs the error and
  // closes rather than leave a window that cannot be closed.
  Handler().confirmsQuit = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Handler().Tick(0.0f);
  EXPECT_TRUE(Handler().IsQuitting());
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "No valid yes/no box created!"));
}

// The audio back end available, and a current screen that notes the focus calls.
class WindowFocusTest : public WindowHandlerWin32Test {
 protected:
  void SetUp() override {
    // The base part comes first, so the application exists before the screen is added.
    WindowHandlerWin32Test::SetUp();
    audio::BassAudio::Instance().available = true;
    flow_.AddState("focus", std::make_unique<FocusState>(&trace_));
    flow_.JumpToState("focus");
    // Entering the screen may write to the trace as well. It is emptied here so that tests see the
    // focus calls alone.
    trace_.clear();
  }
  void TearDown() override {
    audio::BassAudio& audio = audio::BassAudio::Instance();
    // The audio back end is shared by the process, so pause and availability are put back for the
    // tests that follow.
    audio.ResumeAll();
    audio.available = false;
    // Done while trace_ still exists, because the screen holds a pointer to it.
    flow_.Shutdown();
    WindowHandlerWin32Test::TearDown();
  }

  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  FlowTrace trace_;
};

TEST_F(WindowFocusTest, FocusGainAndLossPauseAndResumeTheGame) {
  audio::BassAudio& audio = audio::BassAudio::Instance();
  // Puts the last focus gain ten seconds into the past, so that the waiting time is over. The
  // block seen further down is then the work of the new focus event.
  flow_.SetFocusGainTime(-10.0f);
  ASSERT_TRUE(flow_.CanUpdateAfterFocus());
  ASSERT_TRUE(CreateWindow(800, 600));

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Handler().Tick(0.0f);
  EXPECT_TRUE(Handler().IsActive());
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "GAIN_FOCUS in WindowHandlerWin32::Tick"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "GAINED FOCUS"));
  EXPECT_FALSE(audio.paused);
  // The game stands still for a few tenths of a second after the focus returned.
  EXPECT_FALSE(flow_.CanUpdateAfterFocus());

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Handler().Tick(0.0f);
  EXPECT_FALSE(Handler().IsActive());
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "LOST_FOCUS in WindowHandlerWin32::Tick"));
  EXPECT_TRUE(audio.paused);
  EXPECT_EQ(trace_, (FlowTrace{"state focus gained", "state focus lost"}));

  // Minimised counts as out of focus.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Both events are handled in the same Tick, and the later one decides: the window ends up out of
  // focus.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  Handler().Tick(0.0f);
  EXPECT_FALSE(Handler().IsActive());
  EXPECT_TRUE(Handler().IsMinimised());
}

TEST_F(WindowFocusTest, FullScreenInAChangedModeOnAWideDesktopRestoresItAcrossAFocusLoss) {
  RecordingGraphics graphics(1024, 768);
  Handler().desktopWidth = 1366;
  Handler().desktopHeight = 768;
  Handler().DetectResolution();
  Handler().MakeDesktopWide();
  // 1024 x 768 on a desktop of 1366 x 768 makes this a changed mode, the condition for restoring
  // it when the focus goes.
  ASSERT_TRUE(CreateWindow(1024, 768));
  Handler().SetFullscreen(0, 0);
  Focus();
  // Cleared after the set-up, so that the switch message found below belongs to the returning
  // focus.
  log_.Clear();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Handler().Tick(0.0f);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Resolution was changed. Restoring..."));
  EXPECT_FALSE(log_.Contains("Successfully switched desktop resolution"));
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Handler().Tick(0.0f);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Successfully switched desktop resolution to 1024 x 768"));
  EXPECT_TRUE(Handler().IsActive());
}

// The login manager's sleep and lock, as the session's notices bring them: the game is suspended
// meanwhile (its focus lost, out of focus even in front) and takes the focus again once the
// system is back.
TEST_F(WindowFocusTest, SleepAndSessionLocksSuspendTheGameUntilTheSystemIsBack) {
  const struct {
    const char* what;
    const char* begin;
    const char* end;
    std::vector<std::string> beginLines;
    // Sleep uses one signal whose argument tells beginning from end, while locking has a signal
    // for each. In both cases a lost focus is logged once as a warning, next to the notice's own
    // line.
    std::vector<std::string> endLines;
  } cases[] = {
      {"sleep", "PrepareForSleep", "PrepareForSleep", {"LOST_FOCUS from PBT_APMSUSPEND", "SLEEP MODE START"},
       {"SLEEP MODE END"}},
      {"lock", "Lock", "Unlock", {"WTS_SESSION_LOCK", "LOST_FOCUS due to WTS_SESSION_LOCK"}, {"WTS_SESSION_UNLOCK"}},
  };
  audio::BassAudio& audio = audio::BassAudio::Instance();
  ASSERT_TRUE(CreateWindow(800, 600));
  auto notices = std::make_unique<FakeSessionNotices>();
  // The handler takes over the object; the reference remains usable for sending for as long as the
  // handler keeps it.
  FakeSessionNotices& session = *notices;
  Handler().ListenToSession(std::move(notices));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Focus();
    // The focus gain just above may have written to trace and log, so both are emptied before the
    // notice is sent.
    trace_.clear();
    log_.Clear();
    session.Send(c.begin, true);
    // The notice takes effect here, in the handler's own Tick.
    Handler().Tick(0.0f);
    EXPECT_TRUE(Handler().IsSuspended());
    EXPECT_FALSE(Handler().IsActive());
    EXPECT_TRUE(audio.paused);
    EXPECT_EQ(trace_, FlowTrace{"state focus lost"});
    std::vector<std::string> warnings;
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.level == MSG_WARNING) warnings.push_back(line.text);
    }
    // The number of warnings has to match exactly, so an additional focus message would fail the
    // test as well.
    ASSERT_EQ(warnings.size(), c.beginLines.size());
    for (size_t i = 0; i < warnings.size(); ++i) EXPECT_NE(warnings[i].find(c.beginLines[i]), std::string::npos);
    // The window is still in front, so a Tick that looked at the window alone would make it active
    // again.
    Handler().Tick(0.0f);
    EXPECT_FALSE(Handler().IsActive()) << "in front, yet suspended";

    session.Send(c.end, false);
    Handler().Tick(0.0f);
    for (const std::string& line : c.endLines) EXPECT_TRUE(log_.Contains(MSG_WARNING, line)) << line;
    EXPECT_FALSE(Handler().IsSuspended());
    EXPECT_TRUE(Handler().IsActive()) << "the focus comes back with the system";
    EXPECT_FALSE(audio.paused);
    EXPECT_EQ(trace_, (FlowTrace{"state focus lost", "state focus gained"}));
  }
}

// Without a system bus, or with one that refuses the connection, the window opens and plays as
// before; one COMMENT line says that sleep and locks go unheard.
TEST_F(WindowHandlerWin32Test, WithoutASystemBusTheWindowOpensAndOneCommentSaysSo) {
  TempDir bus;
  std::ofstream(bus.File("not_a_socket")) << "file";
  // Two ways for the connection to fail: no file at the path, and a file that is not a socket.
  const std::string addresses[] = {"unix:path=" + bus.File("missing"), "unix:path=" + bus.File("not_a_socket")};
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    // The old application goes first. Assigning straight away would create the new handler while
    // the old one still lives.
    app_.reset();
    app_ = std::make_unique<TestApp>();
    log_.Clear();
    // The address has to be in place before the window is made, since that is when the bus is
    // looked for.
    ScopedEnv busEnv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str());
    ASSERT_TRUE(CreateWindow(800, 600));
    EXPECT_EQ(log_.Count(MSG_COMMENT, "No system bus ("), 1);
    EXPECT_EQ(log_.Count(MSG_ERROR, ""), 0);
    EXPECT_EQ(log_.Count(MSG_WARNING, ""), 0);
    EXPECT_TRUE(Handler().Tick(0.0f));
    EXPECT_FALSE(Handler().IsSuspended());
  }
}

// The window library's default, which the game keeps: no screen saver while the window lives.
TEST_F(WindowHandlerWin32Test, TheScreenSaverStaysOffWhileTheWindowLives) {
  ASSERT_TRUE(CreateWindow(800, 600));
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowFocusTest, AUserFolderThatCannotBeMadeIsReportedInAMessageBoxOnce) {
  // A plain file takes the place of the first folder level, so the path cannot be made and the
  // system's reason is ENOTDIR.
  data_.Write("Kestrix", "a file where the folder belongs");
  // The log, the save store and the effects each ask for the folder at start-up.
  for (int call = 0; call < 3; ++call) EXPECT_EQ(Handler().GetUserFolder(), "");
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "Unable to create path for savegame: " + data_.Path() + "/Kestrix/"));
  // What went wrong, where and why, and what it means for the player.
  const std::wstring why = Utf8ToWide(data_.Path() + "/Kestrix/: " + GetErrorText(ENOTDIR));
  EXPECT_EQ(Handler().boxes, (std::vector<std::wstring>{L"Savegame Error|Error creating savegame folder!\n" + why +
                                                        L"\nYour progress and settings cannot be saved."}));
  // The game was paused for the box.
  EXPECT_TRUE(audio::BassAudio::Instance().paused);
  EXPECT_EQ(trace_, (FlowTrace{"state focus lost"}));
  // Without a user folder there is no lock to check a second copy by, and the window opens.
  EXPECT_TRUE(CreateWindow(800, 600));
}

TEST_F(WindowHandlerWin32Test, FramesEndWithOneMillisecondOrATenthInTheBackground) {
  ASSERT_TRUE(CreateWindow(800, 600));
  Focus();
  // Frames slower than the frame period.
  Now() += 40;
  Handler().PaceFrame();
  EXPECT_FALSE(Handler().IsSleepingInBackground());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Handler().Tick(0.0f);
  Now() += 40;
  Handler().PaceFrame();
  EXPECT_TRUE(Handler().IsSleepingInBackground());
  EXPECT_TRUE(input::InputHost::Current()->IsSleepingInBackground());
  app_->sleepInBackground = false;
  Now() += 40;
  Handler().PaceFrame();
  EXPECT_FALSE(Handler().IsSleepingInBackground());
  // 40 ms is longer than a frame, so nothing is left to wait for. The handler still sleeps 1 ms in
  // front and 100 ms in the background, and 1 ms again once the application declines to sleep
  // there.
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{1, 100, 1}));
}

TEST_F(WindowHandlerWin32Test, FastFramesSleepTheRestOfTheFramePeriod) {
  ASSERT_TRUE(CreateWindow(800, 600));
  Focus();
  Now() += 1000;
  // This call gives the handler a known starting time; its own sleep is thrown away.
  Handler().PaceFrame();
  Sleeps().clear();
  const uint32_t frameTimes[] = {0, 5, 15, 16, 30};
  for (uint32_t frameTime : frameTimes) {
    Now() += frameTime;
    Handler().PaceFrame();
  }
  // The sleep is 16 ms less the frame's time, and at least 1 ms: 16 - 0 = 16, 16 - 5 = 11, 16 - 15
  // = 1. For 16 and 30 nothing would remain, so the minimum applies. The test's clock stands still
  // during a sleep.
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{16, 11, 1, 1, 1}));
  // The millisecond counter wrapped during the frame.
  Now() = 0xFFFFFFFEu;
  Handler().PaceFrame();
  // 0xFFFFFFFE + 6 wraps to 4. The unsigned difference is still 6, which leaves 16 - 6 = 10. A
  // comparison of the two values would see time running backwards.
  Now() += 6;
  Sleeps().clear();
  Handler().PaceFrame();
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{10}));
}

// A font whose texture calls are noted with the number of renderer calls made before them.
class TraceFont : public Font {
 public:
  TraceFont(const RecordingGraphics& graphics, std::vector<std::string>* trace)
      : Font("trace"), graphics_(graphics), trace_(trace) {}
  void BindTexture(bool) override {}
  void ReleaseTextures() override { Note("fonts release"); }
  bool Rebuild() override {
    Note("fonts rebuild");
    return true;
  }

 private:
  // The number of renderer calls places the font step among them: 0 is before the release, 2 is
  // between the reset and the follow-up step.
  void Note(const std::string& what) { trace_->push_back(what + " after " + std::to_string(graphics_.Calls().size())); }
  const RecordingGraphics& graphics_;
  std::vector<std::string>* trace_;
};

TEST_F(WindowHandlerWin32Test, ADeviceResetReleasesFontsFirstAndRebuildsThemBeforeThePostResetHook) {
  RecordingGraphics graphics(1366, 768);
  std::vector<std::string> fonts;
  FontManager::Instance().Insert("trace", std::make_unique<TraceFont>(graphics, &fonts));
  ASSERT_TRUE(CreateWindow(1366, 768));
  // The forced size takes the place of the window's 1366 x 768 in the reset.
  Handler().SetForcedSize(1024, 600);
  graphics.SetDrawOffset(30, 40);
  // Emptied so that the counts noted by the font start at 0 with the mode change.
  graphics.Clear();
  Handler().SetWindowed(0, 0);
  EXPECT_FALSE(Handler().IsFullScreen());
  EXPECT_EQ(graphics.Calls(), (std::vector<std::string>{"release for reset", "reset 1024 600 0", "after reset"}));
  EXPECT_EQ(fonts, (std::vector<std::string>{"fonts release after 0", "fonts rebuild after 2"}));
  int x, y;
  graphics.GetDrawOffset(&x, &y);
  // Going to windowed mode also clears the offset of (30, 40) set above.
  EXPECT_EQ(x + y, 0);

  graphics.Clear();
  fonts.clear();
  graphics.resetSucceeds = false;
  EXPECT_FALSE(Handler().ResetDevice());
  EXPECT_EQ(graphics.Calls(), (std::vector<std::string>{"release for reset", "reset 1024 600 0"}));
  // After a failed reset there is no device to build textures on, so the fonts stay released and
  // the follow-up step is left out.
  EXPECT_EQ(fonts, (std::vector<std::string>{"fonts release after 0"}));
  // The font manager outlives the test, while the font refers to the local renderer and trace, so
  // it must be removed before they go.
  FontManager::Instance().RemoveFont("trace");
}

TEST_F(WindowHandlerWin32Test, TurningTheDesktopUpdatesTheWindowOnce) {
  RecordingGraphics graphics(1366, 768);
  Handler().desktopWidth = 1366;
  Handler().desktopHeight = 768;
  // Records the landscape desktop, which the turned one is later compared with.
  Handler().DetectResolution();
  ASSERT_TRUE(CreateWindow(1366, 768));
  Focus();
  graphics.Clear();
  Handler().desktopWidth = 768;
  Handler().desktopHeight = 1366;
  SDL_Event display{};
  display.type = SDL_DISPLAYEVENT;
  SDL_PushEvent(&display);
  // A second event for the same turn: the log counts and the single reset below show that it adds
  // no work.
  SDL_PushEvent(&display);
  Handler().Tick(0.0f);
  EXPECT_EQ(log_.Count("Orientation has changed!!"), 1);
  EXPECT_EQ(log_.Count("Updating window orientation..."), 1);
  EXPECT_TRUE(Handler().OrientationChanged());
  // Windowed, the window is set up again at its size.
  EXPECT_EQ(graphics.Calls(), (std::vector<std::string>{"release for reset", "reset 1366 768 0", "after reset"}));
  EXPECT_FALSE(Handler().IsOrientationUpdatePending());
  EXPECT_TRUE(Handler().IsActive());
}

TEST_F(WindowHandlerWin32Test, TheUserFolderIsBuiltBelowTheXdgDataFolder) {
  EXPECT_EQ(Handler().GetUserFolder(), UserFolder());
  EXPECT_TRUE(IsDiskDirectory(UserFolder()));
  EXPECT_TRUE(Handler().boxes.empty());
}

TEST_F(WindowHandlerWin32Test, TheSystemLanguageIsOneOfTheGamesLanguagesWithAStringTable) {
  TempDir game;
  ScopedWorkingFolder folder(game.Path());
  for (const char* language : {"german", "english", "portuguese", "chinese"}) {
    // A language counts as available if its table file exists in the game folder.
    game.Write(std::string("localization/") + language + ".bin", "table");
  }
  const struct {
    const char* lang;
    const char* name;
  } cases[] = {{"de_DE.UTF-8", "german"}, {"pt_BR.UTF-8", "portuguese"}, {"zh_CN.GB2312", "chinese"},
               {"fr_FR.UTF-8", "english"},  // no French table
               {"ru_RU.UTF-8", "english"}, {"C", "english"}};
  // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed to let the tested value
  // decide.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  for (const auto& c : cases) {
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(Handler().GetSystemLanguage(), c.name) << c.lang;
  }
}

TEST_F(WindowHandlerWin32Test, MessageBoxesOfThePlatformReachTheLog) {
  // The qualified call goes past the recording override to the platform's own version. SetUp made
  // message boxes quiet, so none waits for a click.
  Handler().WindowHandlerWin32::ShowMessageBox(L"Failed to init graphics. Exiting", L"Unable to initialize graphics.");
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Message box \"Failed to init graphics. Exiting\": Unable to initialize graphics."));
}

TEST_F(WindowHandlerWin32Test, TheSaveStoreShowsItsBoxesThroughTheHandler) {
  TempDir saves;
  std::ofstream(saves.File("save.rms")) << "not a save";
  // The store is not handed the handler; it has to find the current one by itself to show its box.
  GameRMS store(saves.Path(), "save.rms");
  store.Load();
  ASSERT_EQ(Handler().boxes.size(), 1u);
  // rfind with position 0 tests for a beginning, so the rest of the text may change freely.
  EXPECT_EQ(Handler().boxes[0].rfind(L"Saved Game Corrupted|", 0), 0u);
}

TEST_F(WindowHandlerWin32Test, WithoutOpenGlTheGraphicsFailToStartWithAMessageBox) {
  ASSERT_TRUE(CreateWindow(800, 600));
  EXPECT_FALSE(Handler().InitGraphics());
  // A failed start leaves no half-made renderer behind as the current one.
  EXPECT_EQ(Graphics::Instance(), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "DirectX9 failed to initialized!"));
  ASSERT_EQ(Handler().boxes.size(), 1u);
  EXPECT_EQ(Handler().boxes[0].rfind(L"Failed to init graphics. Exiting|Unable to initialize graphics.", 0), 0u);
}

TEST_F(WindowHandlerWin32Test, DroppedFilesAndTheTitleReachTheWindow) {
  ASSERT_TRUE(CreateWindow(800, 600));
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // SDL hands over the ownership of the file name and the receiver releases it with SDL_free, so
  // it has to come from SDL's own allocator.
  drop.drop.file = SDL_strdup("/home/me/save.rms");
  SDL_PushEvent(&drop);
  Handler().Tick(0.0f);
  EXPECT_EQ(Handler().dropped, (std::vector<std::string>{"/home/me/save.rms"}));
  // The three escaped bytes are one dash in UTF-8. The title has to reach the window with its
  // bytes unchanged.
  Handler().SetTitle("Morrowfane 2 \xE2\x80\x94 Veil");
  EXPECT_STREQ(SDL_GetWindowTitle(Handler().GetWindowHandle()->GetSdlWindow()), "Morrowfane 2 \xE2\x80\x94 Veil");
  EXPECT_EQ(Handler().GetTitle(), "Morrowfane 2 \xE2\x80\x94 Veil");
}

// The cursor layer, noting what the handler asks of it.
class TraceCursors : public WindowCursorHost {
 public:
  TraceCursors() { Install(this); }
  ~TraceCursors() override { Install(nullptr); }
  Cursor LoadCursorFile(const std::string& fileName) override {
    calls.push_back("load " + fileName);
    // The cursor is a number on the heap: the position of its load in the list of calls. The first
    // file is loaded by the second call and is therefore cursor 2.
    return new int(static_cast<int>(calls.size()));
  }
  void FreeCursor(Cursor cursor) override {
    calls.push_back("free " + std::to_string(*static_cast<int*>(cursor)));
    delete static_cast<int*>(cursor);
  }
  void SetCursor(Cursor cursor) override {
    calls.push_back(cursor ? "set " + std::to_string(*static_cast<int*>(cursor)) : "set arrow");
  }
  std::vector<std::string> calls;
};

TEST_F(WindowHandlerWin32Test, CursorFilesLoadOnceAndGoWithTheHandler) {
  TraceCursors cursors;
  ASSERT_TRUE(CreateWindow(800, 600));
  EXPECT_TRUE(Handler().AddCursor("cursors/hand.cur"));
  EXPECT_TRUE(Handler().AddCursor("cursors/arrow.ani"));
  // Differs from the first file in case alone. It is recognised and set again without a second
  // load.
  EXPECT_TRUE(Handler().AddCursor("Cursors/Hand.cur"));
  // The handler frees its cursors as it is destroyed, so it has to go while the cursor layer, a
  // local of this test, is still installed.
  app_.reset();
  // Stops here if the count is wrong, because the sort below starts at the seventh call.
  ASSERT_EQ(cursors.calls.size(), 8u);
  // The order in which the handler frees its cursors is not part of the check, so the last two
  // calls are sorted.
  std::sort(cursors.calls.begin() + 6, cursors.calls.end());
  EXPECT_EQ(cursors.calls, (std::vector<std::string>{"set arrow", "load cursors/hand.cur", "set 2",
                                                     "load cursors/arrow.ani", "set 4", "set 2", "free 2",
                                                     "free 4"}));
}

}  // namespace

namespace {

// Under a real display (the test command's Xvfb), with a data folder of its own and quiet message
// boxes; skipped without one.
class WindowHandlerWin32SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // Another driver named in the environment, such as the dummy one, cannot run the real
    // renderer, so the test is skipped before trying to start the video.
    if ((driver && SDL_strcmp(driver, "x11") != 0) || !Win32Window::InitVideo()) {
      GTEST_SKIP() << "No display can be had; run under xvfb-run.";
    }
    Win32SetMessageBoxQuiet(true);
  }
  // This runs after a skip as well, where it merely repeats the normal setting.
  void TearDown() override { Win32SetMessageBoxQuiet(false); }

  TempDir data_;
  ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.Path()};
};

// The window opens, the renderer starts on it, and it switches to full screen and back.
TEST_F(WindowHandlerWin32SmokeTest, ARealWindowRunsTheRendererInBothModes) {
  auto app = std::make_unique<TestApp>();
  TestHandler& handler = app->Handler();
  ASSERT_TRUE(handler.CreateAppWindow(kWindowTitle, kWindowTitle, 0, 0, 1366, 768));
  ASSERT_TRUE(handler.InitGraphics());
  ASSERT_TRUE(Graphics::Instance()->InitWindow(1366, 768, false));
  // Other test programs may share the display and hold its focus, so the focus is not checked.
  EXPECT_TRUE(handler.Show());
  EXPECT_TRUE(handler.Tick(0.0f));
  handler.SetFullscreen(0, 0);
  EXPECT_TRUE(handler.GetWindowHandle()->IsDesktopFullscreen());
  handler.SetWindowed(0, 0);
  EXPECT_FALSE(handler.GetWindowHandle()->IsDesktopFullscreen());
  int width, height;
  // The size is read after the return from full screen, which must bring back the window's 1366 x
  // 768.
  handler.GetWindowHandle()->GetClientSize(&width, &height);
  EXPECT_EQ(width, 1366);
  EXPECT_EQ(height, 768);
  // The renderer is shut down before the application goes, because its device still draws into the
  // window that the application's handler owns.
  ShutdownRenderer();
  app.reset();
}

// The renderer's device draws into the window until the shutdown releases it; closes arriving
// twice over, in any order, must leave the window to it (the sanitizers see a use after free).
TEST_F(WindowHandlerWin32SmokeTest, TheWindowOutlivesTheRendererWhateverClosesArrive) {
  for (const bool quitFirst : {false, true}) {
    SCOPED_TRACE(quitFirst ? "quit event first" : "window close first");
    auto app = std::make_unique<TestApp>();
    TestHandler& handler = app->Handler();
    ASSERT_TRUE(handler.CreateAppWindow(kWindowTitle, kWindowTitle, 0, 0, 800, 600));
    ASSERT_TRUE(handler.InitGraphics());
    ASSERT_TRUE(Graphics::Instance()->InitWindow(800, 600, false));
    // Kept because the handle may be gone by the time a test of this kind needs the id again.
    const uint32_t id = handler.GetWindowHandle()->GetId();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Two clicks on the close box give four events, all queued before the first Tick sees any of
    // them.
    for (int click = 0; click < 2; ++click) {
      if (quitFirst) SDL_PushEvent(&quit);
      PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
      if (!quitFirst) SDL_PushEvent(&quit);
    }
    handler.Tick(0.0f);
    // A second Tick catches closes that the first one may have left or posted, while the renderer
    // is still alive.
    handler.Tick(0.0f);
    EXPECT_TRUE(handler.IsQuitting());
    EXPECT_EQ(handler.quits, 1);
    // The device lets go of the window here; the handler's destruction in the next step can then
    // free it.
    ShutdownRenderer();
    app.reset();
  }
}

}  // namespace
