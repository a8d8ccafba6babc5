/*
 * Exercises the cursor table and the counted input locks of the interaction manager against the
 * platform's cursor state and the UI manager singleton. The fixture works in a temporary folder,
 * where tests write the Lua table that LoadCursors reads after the built-in cursors are
 * registered. Cursor tests look a map up by name, apply it and read the system cursor back. Lock
 * tests watch the holder counts and the enabled state of the UI listeners. Because cursor and UI
 * state outlive a test, the fixture's destructor puts both back.
 */
#include "hom/input/hom_interaction_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "platform/win32/win32_cursor.h"
#include "ui/ui_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMInteractionManager;
using win32::SystemCursor;

// Shown by no cursor of these tests: still current afterwards means nothing was shown.
constexpr SystemCursor kNothingShown = SystemCursor::kSizeAll;

// A game folder and an interaction manager showing through a window cursor of its own; the
// platform's current system cursor is what the manager showed.
class HOMInteractionManagerTest : public ::testing::Test {
 protected:
  HOMInteractionManagerTest() : folder_(dir_.Path()) {}
  ~HOMInteractionManagerTest() override {
    win32::ResetCursorState();
    ui::UIManager::Instance().SetInputEnabled(true);
  }

  // The system cursor the cursor of that name shows; kNothingShown when it shows none.
  SystemCursor Shows(const std::string& name) {
    win32::SetSystemCursor(kNothingShown);
    // FindMap gives null for an unknown name and ApplyCursor logs a fatal assert on null, so names
    // passed here should be loaded ones.
    manager_.ApplyCursor(manager_.FindMap(name));
    return win32::GetCurrentSystemCursor();
  }

  // The built-in cursors and the game's table of four good entries and five refused ones.
  void LoadGameCursors() {
    // Built-ins go first: they take kinds 0 to 7, so the table starts at 8, and the row named
    // Normal then collides with the built-in normal.
    manager_.RegisterDefaultCursors();
    // Names are compared without case, so Normal and POINTER are duplicates. The other refused
    // rows lack an image, lack a name or are no table at all.
    dir_.Write("infos/cursors.lua", R"(Cursors = {
      { Name = "pointer", Cursor = "cursor_20" },
      { Name = "Normal", Cursor = "cursor_99" },
      { Name = "talk", Cursor = "cursor_21", System = "hand" },
      { Name = "noimage", System = "hand" },
      { Cursor = "cursor_40" },
      { Name = "POINTER", Cursor = "cursor_98" },
      { Name = "chained", Cursor = "cursor_22", System = "TALK" },
      "not a table",
      { Name = "ibeam_like", Cursor = "cursor_23", System = "ibeam" },
    })");
    manager_.LoadCursors(HOMInteractionManager::kCursorsFile);
  }

  static bool UIInputOn() {
    ui::UIManager& ui = ui::UIManager::Instance();
    // The UI manager is both a keyboard and a mouse listener; each cast picks the base whose flag
    // is read. The two must agree, and the keyboard's answer is returned.
    const bool keys = static_cast<input::KeyboardListener&>(ui).IsEnabled();
    EXPECT_EQ(keys, static_cast<input::MouseListener&>(ui).IsEnabled());
    return keys;
  }

  // Declaration order matters: folder_ is built from the path of dir_ and manager_ from cursor_,
  // so each source must be constructed first and destroyed later.
  TempDir dir_;
  ScopedWorkingFolder folder_;
  LogCapture log_;
  WindowCursor cursor_;
  HOMInteractionManager manager_{cursor_};
};

// One expected built-in: kind is also its index in the manager's entry list, and shows is the
// system cursor read back after applying it.
struct BuiltIn {
  int kind;
  const char* name;
  const char* image;
  SystemCursor shows;
};

// Kinds 1 and 2 stand for the help cursor, which the platform does not have.
const BuiltIn kBuiltIns[] = {
    {0, "normal", "cursor_01", SystemCursor::kArrow},  {1, "magnify", "cursor_02", SystemCursor::kArrow},
    {2, "text", "cursor_12", SystemCursor::kArrow},    {3, "up", "cursor_05", SystemCursor::kUpArrow},
    {4, "down", "cursor_03", SystemCursor::kSizeNS},   {5, "left", "cursor_06", SystemCursor::kSizeWE},
    {6, "right", "cursor_07", SystemCursor::kSizeWE},  {7, "hand", "cursor_04", SystemCursor::kHand},
};

TEST_F(HOMInteractionManagerTest, TheBuiltInCursorsAreListedAtTheirKindsAndShowTheirSystemCursors) {
  manager_.RegisterDefaultCursors();
  ASSERT_EQ(manager_.GetEntryCount(), 8u);
  for (const BuiltIn& builtIn : kBuiltIns) {
    SCOPED_TRACE(builtIn.name);
    const WindowCursorMap* map = manager_.GetEntryMap(builtIn.kind);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, builtIn.name);
    EXPECT_EQ(map->imageName, builtIn.image);
    EXPECT_EQ(map->kind, builtIn.kind);
    EXPECT_EQ(map->systemCursorName, "");
    EXPECT_EQ(Shows(builtIn.name), builtIn.shows);
  }
}

TEST_F(HOMInteractionManagerTest, TheGameTableAddsKindsFromEightAfterTheBuiltInsAndKeepsTheFirstOfAName) {
  LoadGameCursors();
  const struct {
    const char* name;
    int kind;
    const char* image;
  } expected[] = {{"pointer", 8, "cursor_20"}, {"talk", 9, "cursor_21"}, {"chained", 10, "cursor_22"},
                  {"ibeam_like", 11, "cursor_23"}};
  ASSERT_EQ(manager_.GetEntryCount(), 12u);
  // Refused rows use up no kind: talk is the third row yet gets 9, and ibeam_like, the ninth, gets
  // 11.
  for (int i = 0; i < 4; ++i) {
    const WindowCursorMap* map = manager_.GetEntryMap(8 + i);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, expected[i].name);
    EXPECT_EQ(map->kind, expected[i].kind);
    EXPECT_EQ(map->imageName, expected[i].image);
  }
  EXPECT_EQ(manager_.FindMap("normal")->imageName, "cursor_01");
  EXPECT_EQ(manager_.FindMap("talk")->systemCursorName, "hand");
  EXPECT_EQ(manager_.FindMap("noimage"), nullptr);
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!! Cursor Normal already exists!! Ignoring.."), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!! Cursor POINTER already exists!! Ignoring.."), 1);
  // Counting the bare phrase proves that the three other refused rows are not reported as
  // duplicates.
  EXPECT_EQ(log_.Count(MSG_WARNING, "already exists"), 2);
}

TEST_F(HOMInteractionManagerTest, AGameCursorShowsTheSystemCursorOfTheBuiltInItNames) {
  LoadGameCursors();
  const struct {
    const char* cursor;
    SystemCursor shows;
    int badMappings;
  } cases[] = {
      {"talk", SystemCursor::kHand, 0},                // "System" names the built-in "hand"
      {"chained", kNothingShown, 1},                   // names a game cursor: refused
      {"pointer", SystemCursor::kArrow, 0},            // no "System": the base shows the arrow
      {"ibeam_like", SystemCursor::kIBeam, 0},         // names no cursor: the base's system name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    // Each case needs an empty log, or the warning of chained would be counted again for pointer
    // and ibeam_like.
    log_.Clear();
    EXPECT_EQ(Shows(c.cursor), c.shows);
    EXPECT_EQ(log_.Count(MSG_BADDATA,
                         "Bad system cursor mapping: may cause soft lock due to infinite recursion!!"),
              c.badMappings);
  }
  log_.Clear();
  // A null map must leave the cursor as it was, so the sentinel is set again and expected back.
  win32::SetSystemCursor(kNothingShown);
  manager_.ApplyCursor(nullptr);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), kNothingShown);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(HOMInteractionManagerTest, AScriptThatDoesNotRunIsLoggedAndLeavesTheBuiltInsAlone) {
  const struct {
    const char* text;  // null: no file
  } cases[] = {{nullptr}, {"Cursors = { { Name = \"x\", Cursor = \"y\" "}};
  // The missing file has to come first: once the second case writes broken.lua, it stays in the
  // folder.
  for (const auto& c : cases) {
    // Without the reset the second pass would register the built-ins on top of those of the first.
    manager_.Reset();
    manager_.RegisterDefaultCursors();
    if (c.text) dir_.Write("infos/broken.lua", c.text);
    log_.Clear();
    manager_.LoadCursors("infos/broken.lua");
    EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load script infos/broken.lua!"), 1);
    EXPECT_EQ(manager_.GetEntryCount(), 8u);
  }
}

TEST_F(HOMInteractionManagerTest, LockHoldersAreCountedAndAReleaseOfNoLockDoesNothing) {
  manager_.AddInputLock(hom::kLockClicks);
  manager_.AddInputLock(hom::kLockClicks);
  manager_.RemoveInputLock(hom::kLockClicks);
  EXPECT_TRUE(manager_.IsInputLocked(hom::kLockClicks));  // the other holder still has it
  manager_.RemoveInputLock(hom::kLockClicks);
  EXPECT_FALSE(manager_.IsInputLocked(hom::kLockClicks));
  manager_.RemoveInputLock(hom::kLockClicks);
  EXPECT_EQ(manager_.GetInputLockCount(hom::kLockClicks), 0);
  manager_.AddInputLock(hom::kLockClicks);
  EXPECT_EQ(manager_.GetInputLockCount(hom::kLockClicks), 1);  // not -1 + 1

  for (int kind = 0; kind < hom::kInputLockKinds; ++kind) {
    EXPECT_EQ(manager_.GetInputLockCount(kind), kind == hom::kLockClicks ? 1 : 0) << kind;
  }
  for (int kind : {-1, 8}) {
    log_.Clear();
    manager_.AddInputLock(kind);
    manager_.RemoveInputLock(kind);
    // One assert comes from the add and one from the release; the log is counted before
    // GetInputLockCount is called, so it says nothing about that call.
    EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2) << kind;
    EXPECT_EQ(manager_.GetInputLockCount(kind), 0);
  }
}

TEST_F(HOMInteractionManagerTest, TheUIInputSwitchesOnlyWhenTheUILockIsFirstTakenOrLastReleased) {
  ui::UIManager& ui = ui::UIManager::Instance();
  // Someone else turned the UI input off: a lock of another kind leaves it so.
  ui.SetInputEnabled(false);
  manager_.AddInputLock(hom::kLockHover);
  manager_.RemoveInputLock(hom::kLockHover);
  EXPECT_FALSE(UIInputOn());
  ui.SetInputEnabled(true);
  manager_.AddInputLock(hom::kLockHover);
  EXPECT_TRUE(UIInputOn());

  manager_.AddInputLock(hom::kLockUI);
  EXPECT_FALSE(UIInputOn());
  // Only the transitions between 0 and 1 switch: mark the input on to see them.
  ui.SetInputEnabled(true);
  // The count goes 1, 2, 1 here without reaching 0, so the input switched on by hand must stay on.
  manager_.AddInputLock(hom::kLockUI);
  manager_.RemoveInputLock(hom::kLockUI);
  EXPECT_TRUE(UIInputOn());
  ui.SetInputEnabled(false);
  // From 1 to 0: the manager itself turns the input back on, after the test had set it off.
  manager_.RemoveInputLock(hom::kLockUI);
  EXPECT_TRUE(UIInputOn());
  ui.SetInputEnabled(false);
  manager_.RemoveInputLock(hom::kLockUI);  // not held: nothing
  EXPECT_FALSE(UIInputOn());
}

TEST_F(HOMInteractionManagerTest, AResetLeavesNoCursorsAndNoLocksAndTheNextTableStartsAtEightAgain) {
  LoadGameCursors();
  manager_.AddInputLock(hom::kLockUI);
  manager_.AddInputLock(hom::kLockKeys);
  manager_.RequestCursor(9, true, false);
  manager_.Reset();
  EXPECT_EQ(manager_.GetEntryCount(), 0u);
  EXPECT_FALSE(manager_.HasRequests());
  EXPECT_EQ(manager_.FindMap("talk"), nullptr);
  for (int kind = 0; kind < hom::kInputLockKinds; ++kind) EXPECT_FALSE(manager_.IsInputLocked(kind)) << kind;

  // The first load already logged its two duplicates, so they are cleared before the second is
  // counted.
  log_.Clear();
  LoadGameCursors();
  EXPECT_EQ(log_.Count(MSG_WARNING, "already exists"), 2);  // the table's own duplicates only
  EXPECT_EQ(manager_.FindMap("Normal")->kind, 0);
  EXPECT_EQ(manager_.FindMap("pointer")->kind, 8);
}

}  // namespace
