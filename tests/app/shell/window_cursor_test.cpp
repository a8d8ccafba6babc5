/*
 * Drives the window cursor and its manager through real cursor files in a temporary game folder,
 * and reads the outcome from the platform's cursor state, a recording renderer and a tracing
 * effect. Load turns files and the optional cursors.lua into named cursors; Update and Draw then
 * alternate once per frame. The manager sits on top: kinds are registered, requests are collected,
 * and its Update picks one and makes it the window cursor's current one. Cursor state and run
 * state belong to the process, so the fixture resets them for each test.
 */
#include "app/shell/window_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "app/shell/run_state.h"
#include "core/log.h"
#include "core/vfs.h"
#include "graphics/texture_loading.h"
#include "platform/win32/win32_cursor.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"

namespace {

// An effect writing every call into the calls: "start", "stop", "update <dt> <visible>",
// "under <visible>", "over <visible>", "cursor <name or none>", "position <x> <y>"; and
// "deleted" when it goes.
class FakeCursorEffect : public WindowCursorEffect {
 public:
  explicit FakeCursorEffect(std::vector<std::string>* calls) : calls_(calls) {}
  ~FakeCursorEffect() override { calls_->push_back("deleted"); }

  void Start() override { calls_->push_back("start"); }
  // std::to_string turns the bool into 1 or 0, so a visible update of 0.05 s reads "update 0.050
  // 1".
  void Update(float dt, bool visible) override { calls_->push_back(TraceStep("update", dt) + " " + std::to_string(visible)); }
  void DrawUnder(bool visible) override { calls_->push_back("under " + std::to_string(visible)); }
  void DrawOver(bool visible) override { calls_->push_back("over " + std::to_string(visible)); }
  void Stop() override { calls_->push_back("stop"); }
  void SetCursor(const WindowCursor::CursorData* cursor) override {
    calls_->push_back("cursor " + (cursor ? cursor->name : std::string("none")));
  }
  void SetPosition(const Vec2& position) override {
    // The second TraceStep has an empty name and adds just a space and the number: (0, 0.25) gives
    // "position 0.000 0.250".
    calls_->push_back(TraceStep("position", position.x) + TraceStep("", position.y));
  }

 private:
  // Not owned. The destructor still writes to it, so the vector must outlive the effect; tests
  // with a local vector delete the effect before they end.
  std::vector<std::string>* calls_;
};

// The window cursor's world: a game folder of its own with a "cursors" folder, the mouse at
// (0.5, 0.25), a renderer of 1366 × 768 that knows the images the test adds, and the platform's
// cursor state and the run's state started over.
class WindowCursorTest : public ::testing::Test {
 protected:
  // folder_ takes its path from dir_, so dir_ has to be declared first.
  WindowCursorTest() : folder_(dir_.Path()) {
    app::ResetRunState();
    win32::ResetCursorState();
    input::MouseManager::Instance().MouseMove(0, Vec2(0.5f, 0.25f));
  }
  // The cursor state is cleared on the way out as well, because it would otherwise carry a handle
  // or display count into the next test of the process.
  ~WindowCursorTest() override { win32::ResetCursorState(); }

  void Write(const std::string& name, const std::string& bytes) { dir_.Write("cursors/" + name, bytes); }

  // The one cursor "point" as a forced sprite of 32 × 32 pixels whose hot spot is (683, 0).
  void LoadForcedPointCursor() {
    // The script gives a sprite to a cursor that is already known, so the file has to exist before
    // Load even though the sprite is what gets drawn.
    Write("point.cur", Cur(32));
    graphics_.AddImage("ui/point.png", 32, 32);
    Write("cursors.lua",
          "Cursors = { { Name = 'point', Image = 'ui/point.png', OffsetX = 683, OffsetY = 0 } }\n"
          "Settings = { ForceCursors = true }\n");
    cursor_.Load();
  }

  // A cursor file whose one image is side × side pixels.
  static std::string Cur(uint32_t side) { return MakeSolidCursorFile(side, 0xFF00FF00u, 1, 1); }

  TempDir dir_;
  ScopedWorkingFolder folder_;
  RecordingGraphics graphics_{1366, 768};
  // Declared last and therefore destroyed first, while the renderer and the game folder still
  // exist.
  WindowCursor cursor_;
};

TEST_F(WindowCursorTest, ACursorAndItsLargeTwinMakeOneCursorWhoseHandleComesFromTheTwinWhereAllowed) {
  Write("point.cur", Cur(32));
  // The twin is recognised although its name is in capitals. It is not counted as a cursor of its
  // own: three files give two cursors.
  Write("POINT_XL.cur", Cur(48));
  Write("busy.ani", MakeAniFile({Cur(32), Cur(32)}, 6, {}, {}));
  for (bool large : {true, false}) {
    WindowCursor cursor;
    // The permission is set before Load, which is where the handle is chosen; a new cursor object
    // is used for each of the two settings.
    cursor.SetLargeCursorsAllowed(large);
    cursor.Load();
    EXPECT_TRUE(cursor.IsLoaded());
    ASSERT_EQ(cursor.GetCount(), 2u) << large;
    WindowCursor::CursorData* point = cursor.Find("Point");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name, "point");
    ASSERT_NE(point->handle, nullptr);
    EXPECT_EQ(point->handle->GetFile().frames[0].width, large ? 48 : 32);
    // The animated cursors are listed first; the first cursor whose own file loaded falls back.
    EXPECT_EQ(cursor.GetCurrent()->name, "busy");
    EXPECT_EQ(cursor.GetFallback()->name, "busy");
    EXPECT_TRUE(cursor.Find("busy")->handle->IsAnimated());
  }
}

TEST_F(WindowCursorTest, PngFilesGiveCursorsWithoutHandlesOnlyWhenNoCursorFileExists) {
  Write("hand.png", "x");
  Write("arrow.png", "x");
  cursor_.Load();
  ASSERT_EQ(cursor_.GetCount(), 2u);
  // The current cursor is "arrow" although hand.png was written first, so it does not follow the
  // order in which the files were made.
  EXPECT_EQ(cursor_.GetCurrent()->name, "arrow");
  EXPECT_EQ(cursor_.Find("hand")->handle, nullptr);
  EXPECT_EQ(cursor_.GetFallback(), nullptr);
  // Nothing to show from a file: the arrow.
  cursor_.ApplyHandle();
  EXPECT_EQ(win32::GetCurrentCursor(), nullptr);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), win32::SystemCursor::kArrow);

  Write("wait.cur", Cur(32));
  WindowCursor withFiles;
  withFiles.Load();
  // One cursor file is enough to leave both PNG files out: the count is 1, not 3.
  EXPECT_EQ(withFiles.GetCount(), 1u);
  EXPECT_NE(withFiles.Find("wait"), nullptr);
}

TEST_F(WindowCursorTest, ADamagedCursorFileIsLoggedAndKeepsItsNameWithoutAHandle) {
  Write("broken.cur", "not a cursor");
  Write("good.cur", Cur(32));
  LogCapture log;
  cursor_.Load();
  EXPECT_TRUE(log.Contains("Unable to load cursor file cursors/broken.cur: not a cursor, icon or animated cursor file"));
  ASSERT_NE(cursor_.Find("broken"), nullptr);
  EXPECT_EQ(cursor_.Find("broken")->handle, nullptr);
  // The current cursor has no handle: the fallback's shows.
  EXPECT_EQ(cursor_.GetCurrent()->name, "broken");
  // Load chose a current cursor but did not show it; the explicit ApplyHandle below does that.
  EXPECT_EQ(win32::GetCurrentCursor(), nullptr);  // no cursors.lua: nothing applied yet
  cursor_.ApplyHandle();
  EXPECT_EQ(win32::GetCurrentCursor(), cursor_.Find("good")->handle.get());
}

TEST_F(WindowCursorTest, TheScriptGivesSpritesTheirHotSpotsAndClipsAndNamesUnknownEntries) {
  Write("point.cur", Cur(32));
  Write("hand.cur", Cur(32));
  Write("busy.cur", Cur(32));
  graphics_.AddImage("ui/point.png", 32, 32);
  graphics_.AddImage("ui/hand.png", 64, 32);
  Write("cursors.lua",
        "Cursors = {\n"
        "  { Name = 'point', Image = 'ui/point.png', OffsetX = 683, OffsetY = 192, ClipX = 24, ClipY = 0 },\n"
        "  { Name = 'hand', Image = 'ui/hand.png', OffsetX = 2, ClipX = 64, ClipY = 16 },\n"
        "  { Name = 'busy', OffsetX = 5 },\n"
        "  { Name = 'X', Image = 'ui/point.png' },\n"
        "  { Image = 'ui/point.png' },\n"
        "}\n");
  LogCapture log;
  cursor_.Load();
  EXPECT_EQ(log.Count("Cursor entry 'X' is not defined"), 1);
  // The count over all entries is still 1, so the entry without a name is passed over silently.
  EXPECT_EQ(log.Count("is not defined"), 1);

  const WindowCursor::CursorData* point = cursor_.Find("point");
  EXPECT_TRUE(point->sprite.HasImage());
  EXPECT_FLOAT_EQ(point->offset.x, 0.5f);
  EXPECT_FLOAT_EQ(point->offset.y, 0.25f);
  EXPECT_FLOAT_EQ(point->sprite.GetUV2().x, 0.75f);
  EXPECT_FLOAT_EQ(point->sprite.GetUV2().y, 1.0f);  // a clip of 0 keeps the side whole

  const WindowCursor::CursorData* hand = cursor_.Find("hand");
  EXPECT_FLOAT_EQ(hand->sprite.GetUV2().x, 1.0f);  // not below the width: unchanged
  EXPECT_FLOAT_EQ(hand->sprite.GetUV2().y, 0.5f);

  // Without an image the entry changes nothing.
  EXPECT_FALSE(cursor_.Find("busy")->sprite.HasImage());
  EXPECT_FLOAT_EQ(cursor_.Find("busy")->offset.x, 0.0f);

  // The script ran, so the current cursor's handle shows.
  EXPECT_EQ(win32::GetCurrentCursor(), cursor_.GetCurrent()->handle.get());
  EXPECT_FALSE(cursor_.IsSpriteMode());
}

TEST_F(WindowCursorTest, WhileTexturesWaitASpriteTakesItsHotSpotAndNoClip) {
  Write("point.cur", Cur(32));
  Write("cursors.lua", "Cursors = { { Name = 'point', Image = 'ui/point.png', OffsetX = 683, ClipX = 8 } }\n");
  // A flag shared by the whole process: it is lowered again right after Load, so that later loads
  // get their images.
  g_textureLoadingSuspended.bulkLoading = true;
  cursor_.Load();
  g_textureLoadingSuspended.bulkLoading = false;
  const WindowCursor::CursorData* point = cursor_.Find("point");
  EXPECT_FALSE(point->sprite.HasImage());
  // The hot spot needs only the screen size (683 / 1366), while the clip needs the size of an
  // image that is not loaded yet, so the texture edge stays at 1.
  EXPECT_FLOAT_EQ(point->offset.x, 0.5f);
  EXPECT_FLOAT_EQ(point->sprite.GetUV2().x, 1.0f);
}

TEST_F(WindowCursorTest, ForcedCursorsSwitchToSpriteModeAndDrawTheSpriteAtItsHotSpot) {
  LoadForcedPointCursor();
  EXPECT_TRUE(cursor_.IsSpriteMode());
  EXPECT_TRUE(cursor_.IsSpriteVisible());
  // The update run by the load hid the system cursor.
  EXPECT_FALSE(cursor_.IsSystemCursorShown());
  // The count starts at 0 and a single hide takes it to -1.
  EXPECT_EQ(win32::GetCursorDisplayCount(), -1);

  // Drops whatever the load may have recorded, so that the one draw counted below is the cursor's.
  graphics_.Clear();
  cursor_.Draw();
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "ui/point.png");
  // The mouse at (0.5, 0.25) less the hot spot (0.5, 0): the sprite's top-left at (0, 0.25).
  float left = 1e9f, top = 1e9f;
  for (const ScreenVertex& v : draw.vertices) {
    left = std::min(left, v.x);
    top = std::min(top, v.y);
  }
  // Vertices lie half a pixel up and left of the pixel position: 0 x 1366 - 0.5 = -0.5 and 0.25 x
  // 768 - 0.5 = 191.5.
  EXPECT_FLOAT_EQ(left, -0.5f);
  EXPECT_FLOAT_EQ(top, 191.5f);
}

TEST_F(WindowCursorTest, WithoutTheScriptTheCursorsStayFilesAndNothingIsForced) {
  Write("point.cur", Cur(32));
  cursor_.Load();
  EXPECT_FALSE(cursor_.IsSpriteMode());
  EXPECT_FALSE(cursor_.Find("point")->sprite.HasImage());
  // Outside sprite mode, with custom cursors, each update shows the current handle.
  win32::SetSystemCursor(win32::SystemCursor::kHand);
  cursor_.Update(0.016f);
  EXPECT_EQ(win32::GetCurrentCursor(), cursor_.Find("point")->handle.get());
  cursor_.SetCustomCursors(false);
  win32::SetSystemCursor(win32::SystemCursor::kHand);
  // A second update without a draw in between does nothing. Without this Draw the check below
  // would pass even if the custom cursors were still on.
  cursor_.Draw();
  cursor_.Update(0.016f);
  EXPECT_EQ(win32::GetCurrentCursor(), nullptr);
}

TEST_F(WindowCursorTest, AnAnimatedCursorStepsWithTheUpdatesAndItsHandleIsNotRestarted) {
  // The rate of 6 counts sixtieths of a second, so a step lasts 0.1 s. Seven updates of 0.016 s
  // reach 0.112 s and so the second step, index 1. If each update set the handle anew from its
  // start, the animation would stay at step 0.
  Write("busy.ani", MakeAniFile({Cur(32), Cur(32)}, 6, {}, {}));
  cursor_.Load();
  cursor_.ApplyHandle();
  for (int frame = 0; frame < 7; ++frame) {
    cursor_.Update(0.016f);
    cursor_.Draw();
  }
  // 0.112 s: past the first step's 0.1 s.
  EXPECT_EQ(win32::GetCurrentCursorStep(), 1u);
}

TEST_F(WindowCursorTest, TheSystemCursorIsShownOnceOrUntilTheCountAgrees) {
  Write("point.cur", Cur(32));
  cursor_.Load();
  // Something else hid the cursor three times over.
  for (int i = 0; i < 3; ++i) win32::ShowCursor(false);
  // The cursor shows while the count is 0 or more. Three foreign hides and this one give -4; a
  // single show reaches -3 and leaves it hidden. With the second argument true, the shows repeat
  // until the count is 0.
  cursor_.SetSystemCursorVisible(false, false);
  EXPECT_EQ(win32::GetCursorDisplayCount(), -4);
  EXPECT_FALSE(cursor_.IsSystemCursorShown());
  cursor_.SetSystemCursorVisible(true, false);
  EXPECT_EQ(win32::GetCursorDisplayCount(), -3);
  EXPECT_FALSE(cursor_.IsSystemCursorShown());
  cursor_.SetSystemCursorVisible(true, true);
  EXPECT_EQ(win32::GetCursorDisplayCount(), 0);
  EXPECT_TRUE(cursor_.IsSystemCursorShown());
  // Already shown: nothing happens.
  cursor_.SetSystemCursorVisible(true, true);
  EXPECT_EQ(win32::GetCursorDisplayCount(), 0);
}

TEST_F(WindowCursorTest, NothingHappensBeforeTheLoad) {
  std::vector<std::string> calls;
  cursor_.SetSystemCursorVisible(false, true);
  cursor_.ApplyHandle();
  cursor_.SetEffect(std::make_unique<FakeCursorEffect>(&calls));
  cursor_.Update(0.1f);
  EXPECT_EQ(win32::GetCursorDisplayCount(), 0);
  EXPECT_EQ(cursor_.GetEffect(), nullptr);
  // The cursor takes ownership even though it cannot use the effect yet: it is destroyed without
  // having been started.
  EXPECT_EQ(calls, (std::vector<std::string>{"deleted"}));
}

TEST_F(WindowCursorTest, AnEffectStartsOnTheCurrentCursorFollowsTheMouseAndIsStoppedWhenReplaced) {
  LoadForcedPointCursor();
  // The load has already run this frame's update. The draw ends that frame, so the updates further
  // down are carried out.
  cursor_.Draw();
  std::vector<std::string> calls;
  cursor_.SetEffect(std::make_unique<FakeCursorEffect>(&calls));
  // A new effect is brought up to date at once: after the start it learns the cursor and the mouse
  // position and gets an update of no duration.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "cursor point", "position 0.000 0.250", "update 0.000 1"}));

  calls.clear();
  graphics_.Clear();
  cursor_.Update(0.05f);
  cursor_.Update(0.05f);  // a second update before the next draw does nothing
  cursor_.Draw();
  EXPECT_EQ(calls, (std::vector<std::string>{"position 0.000 0.250", "update 0.050 1", "under 1", "over 1"}));
  EXPECT_EQ(graphics_.Draws().size(), 1u);

  calls.clear();
  std::vector<std::string> secondCalls;
  cursor_.SetEffect(std::make_unique<FakeCursorEffect>(&secondCalls));
  // The old effect is stopped before it is destroyed, so it can still end its work in Stop.
  EXPECT_EQ(calls, (std::vector<std::string>{"stop", "deleted"}));
  EXPECT_EQ(secondCalls.front(), "start");
  // cursor_ belongs to the fixture and outlives the local vectors, so the effect has to go before
  // they do.
  cursor_.DeleteEffect();
  EXPECT_EQ(secondCalls.back(), "deleted");
}

// --- The manager -----------------------------------------------------------------------------------

// A loaded window cursor with the cursors "arrow", "hand", "busy" and "wait" and a manager
// showing through it.
class CursorManagerTest : public WindowCursorTest {
 protected:
  CursorManagerTest() {
    for (const char* name : {"arrow", "hand", "busy", "wait"}) Write(std::string(name) + ".cur", Cur(32));
    // manager_ is initialised before this body runs, so the manager is built on a cursor that is
    // not loaded yet. The files have to be written before this Load, which reads the folder.
    cursor_.Load();
  }

  std::string Shown() const { return cursor_.GetCurrent() ? cursor_.GetCurrent()->name : "none"; }

  WindowCursorManager manager_{cursor_};
};

TEST_F(CursorManagerTest, TheKindNamesFollowTheTableAndUnlistedNamesAreTheArrow) {
  // The table's entry is spelled with a bracket. With an underscore the name is unlisted and gives
  // kind 0, the arrow.
  EXPECT_EQ(GetSystemCursorKind("size)right"), 11);
  EXPECT_EQ(GetSystemCursorKind("size_right"), 0);
  EXPECT_EQ(GetSystemCursorKind("HAND_POINT"), 5);
  EXPECT_EQ(GetSystemCursorKind("size_all"), 16);
  EXPECT_EQ(GetSystemCursorOfKind(11), win32::SystemCursor::kSizeWE);
  EXPECT_EQ(GetSystemCursorOfKind(6), win32::SystemCursor::kWait);
  EXPECT_EQ(GetSystemCursorOfKind(17), win32::SystemCursor::kArrow);

  WindowCursorMap right;
  right.systemCursorName = "size)right";
  manager_.ApplyCursor(&right);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), win32::SystemCursor::kSizeWE);
  right.systemCursorName = "size_right";
  manager_.ApplyCursor(&right);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), win32::SystemCursor::kArrow);
  // Another cursor is put up first, so that the arrow seen afterwards must come from the null map.
  win32::SetSystemCursor(win32::SystemCursor::kHand);
  manager_.ApplyCursor(nullptr);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), win32::SystemCursor::kArrow);
}

TEST_F(CursorManagerTest, MapsAreListedByOrderAndAKindAlreadyListedIsIgnoredUnderAnyName) {
  // The arguments are name, image, kind, system cursor name and order. Kind 3 is taken by "hand",
  // so "pointer" is refused; an empty name or image is refused too. "late" passes -1 and gets
  // order 2, the number of maps listed so far, which puts it between 1 and 5.
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 5);
  manager_.AddCursorMap("hand", "hand", 3, "hand", 1);
  manager_.AddCursorMap("pointer", "busy", 3, "busy", 0);
  manager_.AddCursorMap("", "busy", 7, "busy", 0);
  manager_.AddCursorMap("nothing", "", 8, "busy", 0);
  manager_.AddCursorMap("late", "wait", 6, "busy", -1);  // order: two listed before it
  ASSERT_EQ(manager_.GetEntryCount(), 3u);
  EXPECT_EQ(manager_.GetEntryMap(0)->name, "hand");
  EXPECT_EQ(manager_.GetEntryMap(1)->name, "late");
  EXPECT_EQ(manager_.GetEntryMap(1)->order, 2);
  EXPECT_EQ(manager_.GetEntryMap(2)->name, "default");
  EXPECT_EQ(manager_.FindMap("pointer"), nullptr);
  EXPECT_EQ(manager_.GetEntryMap(3), nullptr);
}

TEST_F(CursorManagerTest, AForcedRequestWinsThenTheKindListedLast) {
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 0);
  manager_.AddCursorMap("hand", "hand", 3, "hand", 1);
  manager_.AddCursorMap("busy", "busy", 6, "busy", 1);
  manager_.AddCursorMap("wait", "wait", 7, "busy", 2);
  struct Case {
    std::vector<std::pair<int, bool>> requests;  // kind, forced
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{{3, false}, {6, false}}, "busy"},          // equal order: the one added later
      {{{7, false}, {3, false}}, "wait"},          // listed last
      {{{7, false}, {3, true}}, "hand"},           // forced wins
      {{{3, true}, {6, true}, {0, false}}, "busy"},  // among forced, the last listed
      {{{0, false}}, "arrow"},
  };
  for (const Case& c : cases) {
    // The cases share one manager. That works because Update empties the requests, so a case
    // starts with none left from the one before.
    for (const auto& [kind, forced] : c.requests) manager_.RequestCursor(kind, forced, false);
    EXPECT_TRUE(manager_.HasRequests());
    manager_.Update(false);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_FALSE(manager_.HasRequests());
    EXPECT_EQ(win32::GetCurrentCursor(), cursor_.GetCurrent()->handle.get());
  }
  // Requests last one frame: without new ones nothing changes.
  manager_.Update(false);
  EXPECT_EQ(Shown(), "arrow");
}

TEST_F(CursorManagerTest, RequestsByNameAndTheDefaultKind) {
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 0);
  manager_.AddCursorMap("hand", "hand", 3, "hand", 1);
  manager_.AddCursorMap("busy", "busy", 6, "busy", 2);
  // The name is found whatever its case, and the last argument applies the request without waiting
  // for Update.
  manager_.RequestCursorByName("HAND", false, true);  // immediate
  EXPECT_EQ(Shown(), "hand");
  // An unknown name is not ignored: it counts as kind 0 and replaces the hand with the arrow.
  manager_.RequestCursorByName("no such kind", false, true);
  EXPECT_EQ(Shown(), "arrow");
  manager_.SetDefaultCursorByName("busy");
  EXPECT_EQ(manager_.GetDefaultKind(), 6);
  manager_.ApplyDefaultCursor();
  EXPECT_EQ(Shown(), "busy");
  // Back to kind 0 applies the choice at once, with no request: the first kind.
  manager_.RequestCursor(3, false, true);
  manager_.SetDefaultKind(0);
  EXPECT_EQ(Shown(), "arrow");
}

TEST_F(CursorManagerTest, ClearingTheKindsForgetsTheirRequestsTheChoiceAndTheDefault) {
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 0);
  manager_.AddCursorMap("busy", "busy", 6, "busy", 1);
  manager_.SetDefaultKind(6);
  // The immediate request makes a choice and the next one stays pending, so ClearCursorMaps has
  // both to forget.
  manager_.RequestCursor(0, false, true);
  manager_.RequestCursor(6, true, false);
  manager_.ClearCursorMaps();
  EXPECT_EQ(manager_.GetEntryCount(), 0u);
  EXPECT_FALSE(manager_.HasRequests());
  EXPECT_EQ(manager_.FindMap("busy"), nullptr);
  EXPECT_EQ(manager_.GetCurrentIndex(), -1);
  EXPECT_EQ(manager_.GetDefaultKind(), 0);
  // The kinds and names are free again.
  manager_.AddCursorMap("busy", "wait", 0, "busy", 0);
  manager_.AddCursorMap("hand", "hand", 6, "hand", 1);
  EXPECT_EQ(manager_.FindMap("busy")->imageName, "wait");
  manager_.Update(true);
  // No request is pending, so "wait" comes from the new map of kind 0; the image once registered
  // for that kind is gone.
  EXPECT_EQ(Shown(), "wait");
}

TEST_F(CursorManagerTest, ItIsTheProcessCursorManagerWhileItLives) {
  EXPECT_EQ(WindowCursorManager::Current(), &manager_);
  ASSERT_EQ(ui::CursorRequests::Current(), &manager_);
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 0);
  manager_.AddCursorMap("hand", "hand", 3, "hand", 1);
  ui::CursorRequests::Current()->RequestCursorByName("hand", false, false);
  manager_.Update(false);
  EXPECT_EQ(Shown(), "hand");
  {
    WindowCursorManager other(cursor_);
    EXPECT_EQ(ui::CursorRequests::Current(), &other);
  }
  // The place is emptied when the second manager goes. It does not return to manager_, although
  // that one still lives.
  EXPECT_EQ(ui::CursorRequests::Current(), nullptr);
  EXPECT_EQ(WindowCursorManager::Current(), nullptr);
}

TEST_F(CursorManagerTest, WhenThePlayerUsesTheSystemCursorTheKindsSystemCursorShows) {
  FlowApp app;
  auto store = std::make_unique<GameRMS>(dir_.Path(), "save.rms");
  // The player's choice is a flag in the save store's header, so an application with a store is
  // needed for this path.
  store->GetHeader().flags |= GameRMS::SETTING_SYSTEM_CURSOR;
  app.SetGameRMS(std::move(store));
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 0);
  manager_.AddCursorMap("size", "hand", 13, "size_horz", 1);
  manager_.RequestCursor(13, false, true);
  EXPECT_EQ(win32::GetCurrentCursor(), nullptr);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), win32::SystemCursor::kSizeWE);
  // The game's own cursor is left as it was.
  EXPECT_EQ(Shown(), "arrow");
}

TEST_F(CursorManagerTest, TheEffectIsToldOfTheNewCursor) {
  std::vector<std::string> calls;
  cursor_.SetEffect(std::make_unique<FakeCursorEffect>(&calls));
  manager_.AddCursorMap("default", "arrow", 0, "arrow", 0);
  manager_.AddCursorMap("busy", "busy", 6, "busy", 1);
  // Drops the start-up calls, so that the single line below is the manager's change of cursor.
  calls.clear();
  manager_.RequestCursor(6, true, false);
  manager_.Update(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"cursor busy"}));
  cursor_.DeleteEffect();  // before the calls go
}

}  // namespace
