// Dragging items by their state: the settings and their clamps, the tracker's phases, plain,
// path and turning drags, the drop with its actions and the room's drop handling, float layers,
// the drag effect, the loop sound and the debug drawing.
#include "hom/items/hom_item_state_drag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/screen_metrics.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/sound_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_font.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/room_layout_file.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "vfx/run_state.h"

namespace {

using hom::DragCommit;
using hom::DragPhase;
using hom::HOMItem;
using hom::HOMItemState;
using hom::ItemDragSettings;
using hom::Placement;
using hom::StateTiming;
using Lines = std::vector<std::string>;

// One record per drag kind. The probe actions DONE, VOL0, VOL1, TURNED and SHOOK run at once.
constexpr const char* kStates = R"({
  { Name = "slide", CanDragX = true, CanDragY = true, LeftClick = "slide2", OnDragDone = "DONE",
    OnDragToVolumeDone = "0['VOL0'],1['VOL1']", DragParams = "cursor['hand'],loop['rain']" },
  { Name = "slide2", CanDragX = true, CanDragY = true },
  { Name = "carry", CanDragX = true, CanDragY = true, LeftClick = "slide2", OnDragDone = "DONE",
    DragParams = "click_drag" },
  { Name = "across", CanDragX = true },
  { Name = "onscreen", CanDragX = true, CanDragY = true, DragConstrains = "noroom" },
  { Name = "free", CanDragX = true, CanDragY = true, DragConstrains = "noroom,noscreen" },
  { Name = "boxed", CanDragX = true, CanDragY = true, DragConstrains = "vol[1],noroom,noscreen" },
  { Name = "floating", CanDragX = true, DragParams = "float" },
  { Name = "ontop", CanDragX = true, DragParams = "float,stay_top" },
  { Name = "glowing", CanDragX = true, DragParams = "effect['aura']" },
  { Name = "bursting", CanDragX = true, DragParams = "effect['burst']" },
  { Name = "sparkling", CanDragX = true, DragParams = "effect['sparks']" },
  { Name = "rail", CanDragPath = "float" },
  { Name = "switch", CanDragPath = "jump" },
  { Name = "snapping", CanDragPath = "snap" },
  { Name = "dial", CanDragRotate = "dir[1]", OnDragRotate = "TURNED" },
  { Name = "knob", CanDragRotate = "steps[5],sound['bell']" },
  { Name = "latch", CanDragRotate = "steps[5],snap,sound['bell']" },
  { Name = "rattle", CanDragX = true, CanShake = "count[2],mag[0.05],sound['chime'],action['SHOOK']",
    DragConstrains = "noroom,noscreen" },
})";

// All three start visible and active, so a rule that asks for a hidden wall fails until a test
// hides the wall itself.
constexpr const char* kItems = R"({
  { Name = "box", IsVisible = true, IsActive = true },
  { Name = "wall", IsVisible = true, IsActive = true },
  { Name = "rock", IsVisible = true, IsActive = true },
})";

// A drag effect kind whose duration is limited when its record gives one; it counts its starts
// and keeps the values forwarded to it.
class ProbeDragEffect : public hom::HOMEffect {
 public:
  // The counter and the list belong to the fixture and are not owned here, so they must outlive
  // the effect.
  ProbeDragEffect(const hom::EffectInfo* record, int* starts, std::vector<Vec2>* forwarded)
      : HOMEffect(record), starts_(starts), forwarded_(forwarded) {}
  // Counts calls of Start alone. A drag that takes up an existing effect again without this call
  // leaves the count as it was, which the effect tests rely on.
  void Start() override {
    ++*starts_;
    HOMEffect::Start();
  }
  // A negative Duration means endless. The record burst gives 1, so it counts as limited and is
  // refused as a drag effect.
  bool IsEndless() const override { return GetRecord()->Duration < 0.0f; }
  // The two values are kept as one pair, so a single comparison checks both the values and the
  // number of calls.
  void ForwardToEffect(float first, float second) override { forwarded_->push_back(Vec2(first, second)); }

 private:
  int* starts_;
  std::vector<Vec2>* forwarded_;
};

// A room that records its drop handling and whether the held item said a scene item drops.
class DropRoom : public hom::HOMRoom {
 public:
  void OnItemDropped(HOMItem* item) override {
    // The flag is read during the call because it is down again once the drop is over; a test that
    // looked at it afterwards would see nothing.
    drops.push_back(item->GetName() + (hom::HOMDragItem::Instance().IsDroppingSceneItem() ? " flagged" : ""));
    // Written with the prefix of the probe actions' run lines, so Ran() lists the drop in order
    // among the actions, as in DONE, VOL0, drop.
    ProbeJournal().push_back("execute drop");
  }
  Lines drops;
};

// A controller that can write the dragged-item table directly.
class TableWriter : public HOMItemState {
 public:
  using HOMItemState::HOMItemState;
  // Writes the entry without a press, which lets a test put an item there that has no controller.
  static void Put(int pointer, HOMItem* item) { SetDragEntry(pointer, item); }
};

// The room audio, the state and item tables, probe actions, the drag effects, a detached room with
// a wall that spans it (its scroll bounds 0..1), a box of 0.1 × 0.1 at (0.4, 0.4) under pointer
// 0, and the tracker on a clock the test moves.
class HOMItemStateDragTest : public homaudiotest::HOMAudioWorld {
 protected:
  // The order matters: the data files are written before they are read, the tables are put to use
  // before MakeRoom places items by name, and the tracker has its timer before it starts up.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    // Turning angles are measured in pixels of an 800 × 600 screen.
    screen_ = math::GetScreenMetrics();
    // The screen size is shared beyond this fixture. The earlier one is kept in screen_ and
    // published again in TearDown.
    math::PublishScreenSize(800, 600);
    dir_.Write("infos/soundmap.lua", "SoundMap = {}");
    dir_.Write("infos/sounds.lua", "Sounds = {}");
    dir_.Write("infos/itemstates.lua", std::string("ItemStates = ") + kStates);
    dir_.Write("infos/items.lua", std::string("Items = ") + kItems);
    dir_.Write("infos/effects.lua", R"(Effects = {
      { Name = "aura", Type = "dragprobe" },
      { Name = "burst", Type = "dragprobe", Duration = 1 },
      { Name = "sparks", Type = "part", File = "sparks.p2d" },
    })");
    // Particles living 1 s, born one every 0.05 s.
    dir_.Write("sparks.p2d", "Part2D = { { Image = 'spark.png', MaxC = 200, GenRate = 0.05, Lifespan = { 1, 1 }, "
                             "MaxSpeed = { 0, 0 } } }");
    sounds_ = DataFolder::Read<hom::SoundData>();
    states_ = DataFolder::Read<hom::ItemStateData>();
    items_ = DataFolder::Read<hom::ItemData>();
    effects_ = DataFolder::Read<hom::EffectData>();
    audio_.UseSoundTable(sounds_.get());
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    HOMItemState::UseStateTable(states_.get());
    HOMItem::UseItemTable(items_.get());
    // The manager is handed a bare pointer; the table stays owned by effects_, so TearDown resets
    // the manager before the fixture is destroyed.
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    hom::HOMEffectFactory::Instance().Register(
        "dragprobe", [this](const hom::EffectInfo* record) { return std::make_unique<ProbeDragEffect>(record, &effectStarts_, &forwarded_); },
        hom::HOMEffectFactory::Present::kReplace);
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    // These names match the ones used in kStates. CreateProbeNow makes probes that run at once, so
    // their journal lines are there as soon as the drop or turn is handled.
    for (const char* name : {"DONE", "VOL0", "VOL1", "TURNED", "SHOOK"}) {
      hom::HOMActionFactory::Instance().Register(name, &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    }
    // Without smoothing a frame lasts as long as the clock was moved, so the tests can count on
    // 0.1 s per Frame.
    timer_.SetSmoothing(0.0f);
    hom::HOMDragTracker::UseFrameTimer(&timer_);
    tracker_.Startup();
    MakeRoom(nullptr);
    // Throws away whatever was played while setting up, so a test hears its own sounds alone.
    TakeSounds();
  }

  void TearDown() override {
    // The room goes first, while the tables, the audio and the effect counters still exist:
    // destroying its items and their controllers also ends a drag that is still running and lets
    // go of its loop sound.
    room_.reset();
    // The particle systems of the drag effects went back to their cache.
    vfx::ResetVfxState();
    // The tracker is shut down before its timer is taken away, and the timer is taken away before
    // timer_ is destroyed with the fixture.
    tracker_.Shutdown();
    hom::HOMDragTracker::UseFrameTimer(nullptr);
    // Some tests end with the button held, for example after a cancelled drag. The mouse manager
    // is a singleton, so without this the next test would begin with a pressed pointer.
    mouse().ButtonUp(0, 0);
    mouse().MouseMove(0, Vec2());
    hom::HOMDragItem::ResetInstance();
    HOMItemState::ClearDraggedItems();
    // From here the shared pointers to the tables are cleared, since the tables are freed together
    // with the fixture.
    HOMItemState::UseStateTable(nullptr);
    HOMItem::UseItemTable(nullptr);
    hom::HOMEffectManager::Instance().Reset();
    // The factory holds a maker that captured this fixture, so it must not keep it past the test.
    hom::HOMEffectFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
    hom::RoomHooks::Reset();
    audio_.UseSoundTable(nullptr);
    math::PublishScreenSize(screen_.width, screen_.height);
    HOMAudioWorld::TearDown();
  }

  static input::MouseManager& mouse() { return input::MouseManager::Instance(); }

  // A fresh room (with the layout when given), its wall and its box.
  void MakeRoom(RoomLayoutFile* layout, const Vec2& boxAt = Vec2(0.4f, 0.4f),
                const Vec2& boxSize = Vec2(0.1f, 0.1f)) {
    // The old room is destroyed before the new one is built, so its items and their drags are gone
    // first. box_, wall_ and references to their controllers from before the call are then
    // invalid.
    room_.reset();
    room_ = std::make_unique<DropRoom>();
    room_->SetDetached(true);
    room_->SetPixelSize(800, 600);
    layout_ = layout ? layout->LoadInto(*room_, "drag") : nullptr;
    // A smaller layer number is further in front: the wall at 10 lies behind the box at 5.
    wall_ = &Place("wall", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 10);
    box_ = &Place("box", boxAt, boxSize, 5);
    // Has to follow the placing of the wall, whose extent from 0 to 1 gives the room its bounds.
    room_->ComputeBounds();
    // The item under the pointer is set by hand and not looked up by position, so a press goes to
    // the box wherever the test has moved it.
    room_->SetPointerItem(0, box_);
  }

  FakeItem& Place(const std::string& name, const Vec2& position, const Vec2& size, int layer) {
    auto item = std::make_unique<FakeItem>(room_.get());
    // The reference stays good after the move below, since only the owning pointer changes hands
    // and the item itself stays where it is.
    FakeItem& made = *item;
    made.InitRelative(name, "", position, size, layer, "");
    room_->AddItem(std::move(item));
    return made;
  }

  HOMItemState& Enter(const std::string& state, HOMItem* item = nullptr) {
    if (!item) item = box_;
    // The controller is made once per item and reused, so a reference returned earlier remains
    // valid when the same item enters a further state.
    if (!item->GetItemState()) item->AdoptItemState(std::make_unique<HOMItemState>(*item));
    item->GetItemState()->SetStateByName(state, StateTiming::kNow);
    return *item->GetItemState();
  }

  // One frame of dt: the tracker's clock, then the box's controller.
  void Frame(float dt = 0.1f) {
    // The clock moves before the timer is updated, and the timer before the controller, so the
    // controller works with this frame's time and pointer.
    clock_.now += dt;
    timer_.Update();
    // The box needs a controller by now, so Enter comes before the first Frame. Controllers of
    // other items get no update here.
    box_->GetItemState()->Update(dt);
  }
  // The pointer rests at the point (two frames: the first after a change of state ends the
  // change), goes down, and moves by the step: pressed, then dragging.
  void StartDrag(const Vec2& at, const Vec2& step = Vec2(0.01f, 0.0f)) {
    mouse().MouseMove(0, at);
    Frame();
    Frame();
    mouse().ButtonDown(0, 0);
    Frame();
    // The drag begins at this second point, not where the button went down. Pressed at (0.4, 0.4)
    // with a step of (0, 0.01), a box at (0.4, 0.4) follows the pointer 0.01 above it.
    mouse().MouseMove(0, at + step);
    Frame();
  }
  void MoveTo(const Vec2& at) {
    mouse().MouseMove(0, at);
    Frame();
  }
  void Release() {
    // Letting go of the button changes nothing by itself; the frame after it lets the controller
    // see the release and carry out the drop.
    mouse().ButtonUp(0, 0);
    Frame();
  }
  Vec2 BoxAt() const { return box_->GetPosition(Placement::kAbsolute); }
  static Lines Ran() {
    Lines ran;
    for (const std::string& line : ProbeJournal()) {
      // Keeps the lines that start with the prefix and cuts its 8 characters: "execute DONE"
      // becomes "DONE". Other journal lines are left out.
      if (line.rfind("execute ", 0) == 0) ran.push_back(line.substr(8));
    }
    // The whole journal is emptied, so each call gives what ran since the one before. Tests also
    // call Ran() just to forget what has happened so far.
    ProbeJournal().clear();
    return ran;
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemStateData> states_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::EffectData> effects_;
  LogCapture log_;
  // Items neither restore nor keep their places across tests.
  RecordingItemStore store_;
  FakeClock clock_;
  // Built from clock_, so it has to be declared after it.
  FrameTimer timer_{clock_};
  hom::HOMDragTracker& tracker_ = hom::HOMDragTracker::Instance();
  std::unique_ptr<DropRoom> room_;
  hom::HOMLayout* layout_ = nullptr;
  // Both are owned by room_ and dangle as soon as the room is reset.
  FakeItem* wall_ = nullptr;
  FakeItem* box_ = nullptr;
  int effectStarts_ = 0;
  std::vector<Vec2> forwarded_;
  math::ScreenMetrics screen_;
};

// ---- settings ----

TEST(ItemDragSettingsTest, TurningLimitsAreWrappedAndOrderedAndTheSpeedKeptWithinRange) {
  // Angles outside the circle are wrapped first and then put in order: -30 becomes 330, which with
  // 90 gives 90 to 330, and 400 becomes 40. With no limits given the range is 0 to 360. The speed
  // is cut to 0 to 100, and of the direction just the sign counts, so -0.5 is -1.
  const struct Case {
    const char* rotate;
    float min;
    float max;
    float speed;
    int direction;
  } cases[] = {
      {"speed[2]", 0.0f, 360.0f, 2.0f, 0},
      {"min[300],max[60]", 60.0f, 300.0f, 1.0f, 0},
      {"min[-30],max[90]", 90.0f, 330.0f, 1.0f, 0},
      {"max[400]", 0.0f, 40.0f, 1.0f, 0},
      {"speed[250]", 0.0f, 360.0f, 100.0f, 0},
      {"speed[-1]", 0.0f, 360.0f, 0.0f, 0},
      {"dir[3]", 0.0f, 360.0f, 1.0f, 1},
      {"dir[-0.5]", 0.0f, 360.0f, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotate);
    hom::ItemStateInfo record;
    record.CanDragRotate.Parse(c.rotate, true);
    const ItemDragSettings s = ItemDragSettings::Read(record);
    EXPECT_TRUE(s.turns && s.any);
    EXPECT_FLOAT_EQ(s.turnMin, c.min);
    EXPECT_FLOAT_EQ(s.turnMax, c.max);
    EXPECT_FLOAT_EQ(s.turnSpeed, c.speed);
    EXPECT_EQ(s.turnDirection, c.direction);
  }
}

TEST(ItemDragSettingsTest, ShakeThresholdsDoubleFromTheMagnitudeUnlessGiven) {
  // A level that is not given is twice the one below it: 0.1 with mag2 0.3 gives 0.6 for the
  // third, not 0.4. With plain "on" the first level is 0.05, which gives 0.1 and 0.2.
  const struct Case {
    const char* shake;
    int strokes;
    float time;
    float levels[3];
  } cases[] = {
      {"on", 5, 0.2f, {0.05f, 0.1f, 0.2f}},
      {"mag[0.1]", 5, 0.2f, {0.1f, 0.2f, 0.4f}},
      {"mag[0.1],mag2[0.3]", 5, 0.2f, {0.1f, 0.3f, 0.6f}},
      {"count[3],time[1],mag3[0.9]", 3, 1.0f, {0.05f, 0.1f, 0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shake);
    hom::ItemStateInfo record;
    // Shaking is detected on items that can be dragged, so the record needs a drag direction as
    // well.
    record.CanDragX = true;
    record.CanShake.Parse(c.shake, true);
    const ItemDragSettings s = ItemDragSettings::Read(record);
    EXPECT_TRUE(s.detectsShake);
    EXPECT_EQ(s.shakeStrokes, c.strokes);
    EXPECT_FLOAT_EQ(s.shakeTime, c.time);
    EXPECT_FLOAT_EQ(s.shakeLevel1, c.levels[0]);
    EXPECT_FLOAT_EQ(s.shakeLevel2, c.levels[1]);
    EXPECT_FLOAT_EQ(s.shakeLevel3, c.levels[2]);
  }
  hom::ItemStateInfo still;
  still.CanShake.Parse("on", true);
  EXPECT_FALSE(ItemDragSettings::Read(still).detectsShake);  // no drag, no shake
}

TEST(ItemDragSettingsTest, ConstraintsFloatAndEffectOptionsAreRead) {
  hom::ItemStateInfo record;
  record.CanDragPath.Parse("jump,snap,stay_top", true);
  record.DragConstrains.Parse("vol[2],noscreen", true);
  record.DragParams.Parse("effect_cursor['sparks'],click_drag", true);
  const ItemDragSettings s = ItemDragSettings::Read(record);
  EXPECT_TRUE(s.alongPath && s.pathJump && s.pathSnap && s.staysOnTop && s.clickToDrag);
  // Staying on top is read apart from floating: stay_top alone does not make the item float.
  EXPECT_FALSE(s.floats);
  // Records count volumes from 1 and the setting from 0, so vol[2] is index 1. Without a volume
  // the index is -1.
  EXPECT_EQ(s.volumeIndex, 1);
  // The room and screen limits hold unless switched off by name; here noscreen is given and noroom
  // is not.
  EXPECT_TRUE(s.inRoom);
  EXPECT_FALSE(s.onScreen);
  // effect_cursor names the effect and also makes it follow the pointer, so one option fills two
  // settings.
  EXPECT_EQ(s.effect, "sparks");
  EXPECT_TRUE(s.effectFollowsCursor);
  EXPECT_EQ(ItemDragSettings::Read(hom::ItemStateInfo()).volumeIndex, -1);
}

// ---- the tracker's phases ----

TEST_F(HOMItemStateDragTest, APressOnlyMarksTheItemThenTheDragFloatsMovesAndEnds) {
  HOMItemState& state = Enter("slide");
  int started = 0;
  int ended = 0;
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  // The address of the counter serves as the listener's key and reaches the function as its second
  // argument. The function cannot capture anything, so it counts through that pointer.
  registry.OnDragStarted.SetListener(&started, [](HOMItem*, void* n, void*) { ++*static_cast<int*>(n); }, nullptr);
  registry.OnDragEnded.SetListener(&ended, [](HOMItem*, void* n, void*) { ++*static_cast<int*>(n); }, nullptr);
  hom::HOMDragItem::Instance().SetAnchor(2, 0.06f);
  Vec2 anchor;
  hom::HOMDragItem::Instance().GetAnchorOffset(&anchor);
  // With an anchor of zero length the checks of the grab offset below would hold without testing
  // anything.
  ASSERT_GT(anchor.Length(), 0.0f);
  // A cursor of its own shows that the drag puts "hand" in its place and that the drop brings this
  // one back.
  box_->SetCursor("look");

  mouse().MouseMove(0, Vec2(0.45f, 0.45f));
  Frame();
  mouse().ButtonDown(0, 0);
  Frame();
  // Pressed: the entry, with its glow, and nothing else.
  EXPECT_TRUE(state.IsDragged());
  // The press already fills the pointer's entry, which the broader phase returns; the narrower one
  // stays null until the pointer has moved.
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, nullptr, 0), box_);
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kDraggingOnly, nullptr, 0), nullptr);
  EXPECT_FALSE(HOMItemState::IsPointerDragging(nullptr, 0));
  EXPECT_FALSE(state.IsDragging());
  EXPECT_EQ(started, 0);
  EXPECT_EQ(box_->GetCursor(), "look");
  EXPECT_EQ(BoxAt(), Vec2(0.4f, 0.4f));

  // The drag begins where the pointer is; the grab offset comes in over 0.15 s.
  mouse().MouseMove(0, Vec2(0.46f, 0.45f));
  Frame();
  EXPECT_TRUE(state.IsDragging());
  EXPECT_TRUE(HOMItemState::IsPointerDragging(room_.get(), 0));
  // A second room checks that the entry is reported for the room the item is in and not for a
  // different one.
  hom::HOMRoom other;
  EXPECT_FALSE(HOMItemState::IsPointerDragging(&other, 0));
  EXPECT_FALSE(HOMItemState::IsPointerDragging(room_.get(), 1));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(box_->GetCursor(), "hand");
  // Taken from the pointer's place as the drag begins, (0.46, 0.45), and not from the press at
  // (0.45, 0.45), which gives (-0.06, -0.05).
  const Vec2 offset = Vec2(0.4f, 0.4f) - Vec2(0.46f, 0.45f);
  // One frame of 0.1 s out of 0.15 s has passed, so two thirds of the anchor have come in.
  EXPECT_NEAR((state.GetGrabOffset() - anchor * (0.1f / 0.15f)).Length(), 0.0f, 1e-5f);
  EXPECT_NEAR((BoxAt() - (Vec2(0.46f, 0.45f) + offset + state.GetGrabOffset())).Length(), 0.0f, 1e-5f);

  MoveTo(Vec2(0.5f, 0.5f));
  // After a second frame 0.2 s have passed, more than the 0.15 s, and the offset stops at the full
  // anchor.
  EXPECT_EQ(state.GetGrabOffset(), anchor);
  // The pointer's movement since the last update.
  EXPECT_EQ(state.GetDragDelta(), Vec2());
  mouse().MouseMove(0, Vec2(0.52f, 0.49f));
  // No frame has run since the move, so the pointer is compared with the last update at (0.5,
  // 0.5): 0.52 - 0.5 = 0.02 and 0.49 - 0.5 = -0.01.
  EXPECT_NEAR((state.GetDragDelta() - Vec2(0.02f, -0.01f)).Length(), 0.0f, 1e-5f);
  // Moved back so that the frame in Release finds the pointer where the box was last placed.
  mouse().MouseMove(0, Vec2(0.5f, 0.5f));
  EXPECT_NEAR((BoxAt() - (Vec2(0.5f, 0.5f) + offset + anchor)).Length(), 0.0f, 1e-5f);

  Release();
  EXPECT_FALSE(state.IsDragged());
  EXPECT_FALSE(state.IsDragging());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(box_->GetCursor(), "look");
  EXPECT_EQ(room_->drops, Lines{"box flagged"});
  EXPECT_FALSE(hom::HOMDragItem::Instance().IsDroppingSceneItem());
  // The registry lives longer than the counters, which are locals, so both listeners have to be
  // removed before the test returns.
  registry.OnDragStarted.RemoveListener(&started);
  registry.OnDragEnded.RemoveListener(&ended);
}

TEST_F(HOMItemStateDragTest, TheClickThatEndsADragIsNoStateClickButAClickAfterAPressIs) {
  const struct Case {
    const char* what;
    const char* state;
    bool drags;
    Lines ran;
    std::string pending;
  } cases[] = {
      {"drag released", "slide", true, {"DONE", "drop"}, ""},
      {"carried and clicked down", "carry", true, {"DONE", "drop"}, ""},
      {"pressed only", "slide", false, {}, "slide2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRoom(nullptr);
    HOMItemState& state = Enter(c.state);
    mouse().MouseMove(0, Vec2(0.45f, 0.45f));
    Frame();
    mouse().ButtonDown(0, 0);
    Frame();
    // Pressing and releasing without moving picks the item up. The second press, held for one
    // frame, leads to the click that puts it down.
    if (std::string(c.state) == "carry") {
      // A click picks the item up; it follows the pointer without a button held.
      mouse().ButtonUp(0, 0);
      Frame();
      MoveTo(Vec2(0.5f, 0.45f));
      ASSERT_TRUE(state.IsDragging());
      mouse().ButtonDown(0, 0);
      Frame();
    } else if (c.drags) {
      MoveTo(Vec2(0.5f, 0.45f));
      ASSERT_TRUE(state.IsDragging());
    }
    // Forgets what ran up to here, so the next check shows what OnClick alone brings about.
    Ran();
    // The room hears the release before the controller's next update.
    mouse().ButtonUp(0, 0);
    // No frame lies between the release and this call, so OnClick has to finish the drag itself:
    // DONE and the drop run inside it and no state is left pending. After a mere press there is
    // nothing to drop, and the click makes slide2 pending.
    state.OnClick(hom::StateClick::kLeft);
    EXPECT_EQ(Ran(), c.ran);
    EXPECT_EQ(state.GetPendingName(), c.pending);
    EXPECT_FALSE(state.IsDragged());
    // The next update also finds the button up and must not drop the item a second time.
    Frame();
    EXPECT_EQ(Ran(), Lines{});
  }
}

TEST_F(HOMItemStateDragTest, AClickWhileAnotherItemIsPressedIsIgnored) {
  FakeItem& rock = Place("rock", Vec2(0.7f, 0.7f), Vec2(0.1f, 0.1f), 4);
  // The state slide changes to slide2 on a left click, so a click that was not ignored would show
  // as a pending name.
  HOMItemState& rocks = Enter("slide", &rock);
  Enter("slide");
  mouse().MouseMove(0, Vec2(0.45f, 0.45f));
  Frame();
  mouse().ButtonDown(0, 0);
  Frame();
  ASSERT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, room_.get(), 0), box_);
  rocks.OnClick(hom::StateClick::kLeft);
  EXPECT_EQ(rocks.GetPendingName(), "");
  // A controller made for another item during the press leaves the press alone.
  FakeItem& late = Place("rock", Vec2(0.1f, 0.7f), Vec2(0.1f, 0.1f), 4);
  // Entering a state on a new controller must not clear the pointer's entry, which still belongs
  // to the box.
  Enter("slide2", &late);
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, room_.get(), 0), box_);
  hom::HOMRoom other;
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, &other, 0), nullptr);
}

// ---- plain drags ----

TEST_F(HOMItemStateDragTest, APlainDragStaysWithinTheRoomTheScreenOrItsVolume) {
  // The camera's bounds are the screen limit. With a box of 0.1 they allow a top-left corner up to
  // 0.8 - 0.1 = 0.7 across and 0.9 - 0.1 = 0.8 down.
  hom::RoomHooks::Instance().cameraBounds = [](Vec2* min, Vec2* max) {
    *min = Vec2(0.0f, 0.0f);
    *max = Vec2(0.8f, 0.9f);
    return true;
  };
  // The box follows the pointer 0.01 above it.
  const struct Case {
    const char* state;
    Vec2 target;
    Vec2 expected;
  } cases[] = {
      // The wall spans the room: 0..1 wins over the camera's 0..0.8 × 0..0.9.
      {"slide", Vec2(1.5f, 1.5f), Vec2(0.9f, 0.9f)},
      {"slide", Vec2(-1.0f, 0.6f), Vec2(0.0f, 0.6f)},
      {"onscreen", Vec2(1.5f, 1.5f), Vec2(0.7f, 0.8f)},
      {"free", Vec2(1.5f, 1.45f), Vec2(1.5f, 1.45f)},
      {"across", Vec2(0.7f, 0.9f), Vec2(0.7f, 0.4f)},
      // Volume 1 runs from (0.3, 0.3) to (0.6, 0.55).
      {"boxed", Vec2(0.9f, 0.9f), Vec2(0.5f, 0.45f)},
      {"boxed", Vec2(0.35f, 0.32f), Vec2(0.35f, 0.32f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    RoomLayoutFile file;
    // This is the volume meant by vol[1], the first one added, although its type is 0. The limits
    // for the box's corner are 0.6 - 0.1 = 0.5 and 0.55 - 0.1 = 0.45; the second volume would stop
    // it at 0.1.
    file.layout.AddVolume(Vec2(0.3f, 0.3f), Vec2(0.6f, 0.55f), 0);
    file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f), 1);
    MakeRoom(&file);
    Enter(c.state);
    // The pointer grabs the box at its top-left corner.
    StartDrag(Vec2(0.4f, 0.4f), Vec2(0.0f, 0.01f));
    // The 0.01 makes up for the gap between pointer and corner, so the corner itself aims at the
    // target.
    MoveTo(c.target + Vec2(0.0f, 0.01f));
    EXPECT_NEAR(BoxAt().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(BoxAt().y, c.expected.y, 1e-5f);
    Release();
  }
}

// The box may be dragged only while the wall is hidden; the first record names the box by its
// record, the second also names an item the room lacks.
TEST_F(HOMItemStateDragTest, APrerequisiteThatBlocksTheDragKeepsTheItemPutUntilItHolds) {
  const struct Case {
    const char* what;
    const char* rules;
    int missingLines;
  } cases[] = {
      {"a rule on room items", R"({ { Item = "box", ItemHidden = "wall", BlockDrag = true } })", 0},
      {"a rule naming an unknown item", R"({ { Item = "box", ItemHidden = "wall, ghost", BlockDrag = true } })", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRoom(nullptr);
    // Cleared for each case, as the number of log lines is compared at its end.
    log_.Clear();
    dir_.Write("infos/prerequisites.lua", std::string("Prerequisites = ") + c.rules);
    std::unique_ptr<hom::PrerequisiteData> rules = DataFolder::Read<hom::PrerequisiteData>();
    HOMItem::UsePrerequisiteTable(rules.get());
    HOMItemState& state = Enter("slide");
    // The attempt goes through press and move as usual; a rule that blocks the drag stops it at
    // the press already, so not even the pointer's entry is made.
    StartDrag(Vec2(0.45f, 0.45f), Vec2(0.05f, 0.0f));
    MoveTo(Vec2(0.6f, 0.45f));
    EXPECT_FALSE(state.IsDragged()) << "the rule blocks the press";
    EXPECT_EQ(BoxAt(), Vec2(0.4f, 0.4f));
    Release();

    wall_->SetVisible(false);
    // The refusal is asked again after half a second.
    for (int frame = 0; frame < 6; ++frame) Frame();
    StartDrag(Vec2(0.45f, 0.45f), Vec2(0.05f, 0.0f));
    EXPECT_TRUE(state.IsDragging()) << "once the rule holds, the box is dragged";
    MoveTo(Vec2(0.6f, 0.45f));
    // The drag begins with the pointer at 0.5 and the box at 0.4, so a pointer at 0.6 brings the
    // box to about 0.5.
    EXPECT_GT(BoxAt().x, 0.45f);
    Release();
    // The rule is asked many times in a case, yet the unknown name is logged once. It does not
    // block the drag either, which was allowed as soon as the wall was hidden.
    EXPECT_EQ(log_.Count(MSG_BADDATA, "names item 'ghost', which room"), c.missingLines);
    // The rules are a local of the loop, so the table is taken out of use before they are freed.
    HOMItem::UsePrerequisiteTable(nullptr);
  }
}

TEST_F(HOMItemStateDragTest, AnItemWithoutARoomIsNotDraggedAndMissingLayoutsLimitNothing) {
  FakeItem loose(nullptr);
  loose.SetPosition(Vec2(0.1f, 0.1f), Placement::kAbsolute);
  HOMItemState& state = Enter("slide", &loose);
  // Called directly, since an item outside a room gets no pointer. The assert is logged, the call
  // returns and the item stays where it was.
  state.DragMove(Vec2(0.3f, 0.3f));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(loose.GetPosition(Placement::kAbsolute), Vec2(0.1f, 0.1f));

  // No layout: the volume limit, the volume actions and the path drag do nothing.
  Enter("boxed");
  StartDrag(Vec2(0.4f, 0.4f), Vec2(0.0f, 0.01f));
  MoveTo(Vec2(0.8f, 0.8f));
  // The state names volume 1, but with no layout there is no volume to hold the box back.
  EXPECT_NEAR(BoxAt().x, 0.8f, 1e-5f);
  Release();
  Enter("slide");
  StartDrag(Vec2(0.8f, 0.8f), Vec2(0.0f, 0.01f));
  Ran();
  Release();
  // Just the volume actions drop out; DONE and the room's handling still run.
  EXPECT_EQ(Ran(), (Lines{"DONE", "drop"}));
  Enter("rail");
  // Read here because the drags before have moved the box away from its first place.
  const Vec2 before = BoxAt();
  StartDrag(Vec2(0.85f, 0.85f));
  MoveTo(Vec2(0.5f, 0.5f));
  EXPECT_EQ(BoxAt(), before);
  Release();
}

TEST_F(HOMItemStateDragTest, APointerEntryWithoutAControllerIsAProgrammingError) {
  TableWriter::Put(3, wall_);
  // Whether an item is being dragged is known to its controller. The wall has none, so the answer
  // is false and an assert is logged.
  EXPECT_FALSE(HOMItemState::IsPointerDragging(nullptr, 3));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kDraggingOnly, nullptr, 3), nullptr);
  // The broader phase returns the entry without asking the controller, so the wall is still found.
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, nullptr, 3), wall_);
  HOMItemState::ClearDraggedItems();
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, nullptr, 3), nullptr);
}

// ---- the drop ----

TEST_F(HOMItemStateDragTest, TheDropRunsOnDragDoneThenTheVolumeActionsThenTheRoomsDropHandling) {
  const struct Case {
    const char* what;
    Vec2 to;
    Lines ran;
  } cases[] = {
      {"inside both", Vec2(0.1f, 0.1f), {"DONE", "VOL0", "VOL1", "drop"}},
      {"inside the second", Vec2(0.6f, 0.6f), {"DONE", "VOL1", "drop"}},
      // The room keeps the box at x 0.9 at most, half out of both.
      {"half out of both", Vec2(0.95f, 0.6f), {"DONE", "drop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomLayoutFile file;
    // The last argument is the type, which selects the action in OnDragToVolumeDone: type 0 runs
    // VOL0 and type 1 runs VOL1. A box at (0.6, 0.6) lies past 0.5 and so outside this volume.
    file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f), 0);
    file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.8f, 1.0f), 1);
    // A second volume of type 1 holding the box too: the type runs once.
    file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.75f, 0.9f), 1);
    MakeRoom(&file);
    Enter("slide");
    StartDrag(Vec2(0.4f, 0.4f), Vec2(0.0f, 0.01f));
    MoveTo(c.to);
    // Forgets what ran during the drag, so the list below holds the drop alone.
    Ran();
    Release();
    EXPECT_EQ(Ran(), c.ran);
    EXPECT_EQ(room_->drops, Lines{"box flagged"});
  }
}

TEST_F(HOMItemStateDragTest, AFloatingItemRisesPastAllOthersAndOnlyStayTopKeepsTheLayer) {
  const struct Case {
    const char* state;
    int whileDragged;
    int afterDrop;
  } cases[] = {
      {"floating", 3, 5},
      {"ontop", 3, 3},
      {"slide", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    MakeRoom(nullptr);
    // The rock at 4 lies in front of the box at 5. To pass it the floating box has to go to 3;
    // without the rock it would stop at 4.
    Place("rock", Vec2(0.7f, 0.7f), Vec2(0.1f, 0.1f), 4);
    Enter(c.state);
    StartDrag(Vec2(0.45f, 0.45f));
    EXPECT_EQ(box_->GetLayer(), c.whileDragged);
    Release();
    EXPECT_EQ(box_->GetLayer(), c.afterDrop);
  }
}

TEST_F(HOMItemStateDragTest, CancellingPutsThePressedItemBackWithoutItsDropActions) {
  HOMItemState& state = Enter("slide");
  StartDrag(Vec2(0.45f, 0.45f));
  MoveTo(Vec2(0.7f, 0.6f));
  Ran();
  // The button is still down here. Cancelling returns the box to where it was pressed and runs
  // neither DONE nor the room's drop handling.
  state.CancelDrag();
  EXPECT_EQ(BoxAt(), Vec2(0.4f, 0.4f));
  EXPECT_FALSE(state.IsDragged());
  EXPECT_EQ(Ran(), Lines{});
  // The pointer moves on with the button held, and the cancelled drag must not start again.
  MoveTo(Vec2(0.2f, 0.2f));
  EXPECT_EQ(BoxAt(), Vec2(0.4f, 0.4f));
}

// ---- path drags ----

// Two paths crossing at (0.5, 0.5): across from (0.2, 0.5) to (0.8, 0.5), down from (0.5, 0.2) to
// (0.5, 0.8). The box of 0.04 × 0.04 stands centred on the crossing.
class HOMItemStatePathTest : public HOMItemStateDragTest {
 protected:
  void SetUp() override {
    // The base set-up makes a room without a layout, which MakeRoom replaces below.
    HOMItemStateDragTest::SetUp();
    RoomLayoutFile file;
    hom::HOMLayout& layout = file.layout;
    auto* left = layout.CreateWaypoint(Vec2(0.2f, 0.5f), 0, 0.0f, -1, -1);
    // This waypoint is put into both paths and so forms the crossing at which an item can change
    // from one to the other.
    auto* cross = layout.CreateWaypoint(Vec2(0.5f, 0.5f), 0, 0.0f, -1, -1);
    auto* right = layout.CreateWaypoint(Vec2(0.8f, 0.5f), 0, 0.0f, -1, -1);
    auto* top = layout.CreateWaypoint(Vec2(0.5f, 0.2f), 0, 0.0f, -1, -1);
    auto* bottom = layout.CreateWaypoint(Vec2(0.5f, 0.8f), 0, 0.0f, -1, -1);
    // Straight paths: their splines run through the waypoints as lines.
    for (hom::HOMLayoutWaypoint* first : {left, top}) {
      hom::HOMLayoutPath* path = layout.CreatePath(first);
      layout.AddWaypointToPath(path, cross);
      // Paths are told apart by their first waypoint: the one from the left ends on the right, the
      // one from the top at the bottom.
      layout.AddWaypointToPath(path, first == left ? right : bottom);
      path->linear = true;
    }
    MakeRoom(&file, Vec2(0.48f, 0.48f), Vec2(0.04f, 0.04f));
  }
  Vec2 Centre() const { return box_->GetCenter(Placement::kAbsolute); }
  // The drag begins with the pointer 0.004 right of the crossing, where the box's centre is.
  void StartAtCrossing() { StartDrag(Vec2(0.5f, 0.5f), Vec2(0.004f, 0.0f)); }
};

TEST_F(HOMItemStatePathTest, TheItemFollowsItsPathInLimitedStepsAndJumpsOnlyWhereAllowed) {
  // Twelve frames of 0.012 make 0.144, hence the ends at 0.5 + 0.144 = 0.644. In the first case
  // the pointer leaves downwards while rail keeps the item on the path across, so it stays at the
  // crossing.
  const struct Case {
    const char* state;
    Vec2 towards;
    Vec2 end;
  } cases[] = {
      {"rail", Vec2(0.0f, 1.0f), Vec2(0.5f, 0.5f)},
      // Each frame the item moves 0.02 of the path's length of 0.6 (0.012) towards the pointer.
      {"switch", Vec2(0.0f, 1.0f), Vec2(0.5f, 0.644f)},
      {"switch", Vec2(1.0f, 0.0f), Vec2(0.644f, 0.5f)},
      {"rail", Vec2(1.0f, 0.0f), Vec2(0.644f, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.towards.x > 0.0f ? " right" : " down"));
    // Earlier cases have moved the box, so it is put back with its centre on the crossing, 0.48 +
    // 0.02 = 0.5.
    box_->SetPosition(Vec2(0.48f, 0.48f), Placement::kAbsolute);
    Enter(c.state);
    StartAtCrossing();
    for (int i = 1; i <= 12; ++i) {
      const Vec2 before = Centre();
      // The pointer runs far ahead of the item.
      MoveTo(Vec2(0.504f, 0.5f) + c.towards * (0.03f * i));
      EXPECT_LE((Centre() - before).Length(), 0.02f + 1e-4f);
    }
    // The tolerance is one step of 0.012, so a single frame more or less at the start does not
    // matter.
    EXPECT_NEAR(Centre().x, c.end.x, 0.012f);
    EXPECT_NEAR(Centre().y, c.end.y, 0.012f);
    Release();
    // Two cases in a row use the state switch; passing through slide2 makes the next Enter a
    // change of state.
    Enter("slide2");
  }
}

TEST_F(HOMItemStatePathTest, ASnappingPathDragLandsOnTheNearestWaypointAndFloatsNothingElse) {
  Enter("snapping");
  StartAtCrossing();
  MoveTo(Vec2(0.53f, 0.5f));
  MoveTo(Vec2(0.56f, 0.5f));
  // Makes sure the box has left the crossing; otherwise the checks after the release would hold
  // without any snapping.
  ASSERT_GT(Centre().x, 0.51f);
  Release();
  // The box was a few hundredths from the crossing and more than 0.2 from the right waypoint at
  // 0.8, so the crossing is nearest.
  EXPECT_NEAR(Centre().x, 0.5f, 1e-5f);
  EXPECT_NEAR(Centre().y, 0.5f, 1e-5f);
  EXPECT_EQ(box_->GetLayer(), 5);
}

// ---- turning drags ----

// The pointer on a circle of 120 pixels of the 800 × 600 screen round the centre, at the screen
// angle given.
Vec2 OnCircle(const Vec2& centre, float degrees) {
  // At 0 degrees the pointer is straight above the centre and at 90 to its left. The 120 pixels
  // are 120 / 800 = 0.15 across and 120 / 600 = 0.2 down, so the circle is round in pixels but not
  // in these coordinates.
  const float radians = degrees * 3.14159265f / 180.0f;
  return centre + Vec2(-std::sin(radians) * 0.15f, -std::cos(radians) * 0.2f);
}

TEST_F(HOMItemStateDragTest, AForwardOnlyTurnNeverTurnsBackAndCountsFullTurns) {
  HOMItemState& state = Enter("dial");
  const Vec2 centre = box_->GetCenter(Placement::kAbsolute);
  StartDrag(OnCircle(centre, 0.0f), OnCircle(centre, 5.0f) - OnCircle(centre, 0.0f));
  Ran();
  // The pointer stands at 5 degrees when the drag begins, and that angle counts as no turn.
  EXPECT_NEAR(box_->GetRotation(), 0.0f, 1e-3f);
  // Two and a half turns forwards, in steps of 10 degrees.
  for (int degrees = 15; degrees <= 905; degrees += 10) MoveTo(OnCircle(centre, static_cast<float>(degrees)));
  // From 5 to 905 degrees are 900, or two full turns and 180 degrees. TURNED runs once for each
  // full turn, and the rest is the box's rotation.
  EXPECT_EQ(Ran(), (Lines{"TURNED", "TURNED"}));
  EXPECT_NEAR(box_->GetRotation(), 180.0f, 0.5f);
  EXPECT_EQ(state.GetRotationDirection(), 1);
  // Backwards: the box stays.
  for (int degrees = 895; degrees >= 805; degrees -= 10) MoveTo(OnCircle(centre, static_cast<float>(degrees)));
  EXPECT_NEAR(box_->GetRotation(), 180.0f, 0.5f);
  // Forwards again: it turns on from where it stopped.
  for (int degrees = 815; degrees <= 845; degrees += 10) MoveTo(OnCircle(centre, static_cast<float>(degrees)));
  // The pointer went back to 805 and on to 845. The 40 degrees count from the turning point, not
  // from 905, so 180 + 40 = 220.
  EXPECT_NEAR(box_->GetRotation(), 220.0f, 0.5f);
  EXPECT_EQ(Ran(), Lines{});
  Release();
}

TEST_F(HOMItemStateDragTest, TurningStepsSnapAtOnceOrOnTheDropAndPlayTheTurnSound) {
  const Vec2 centre = box_->GetCenter(Placement::kAbsolute);
  {
    SCOPED_TRACE("knob: snapped while dragging");
    Enter("knob");
    StartDrag(OnCircle(centre, 0.0f), OnCircle(centre, 5.0f) - OnCircle(centre, 0.0f));
    TakeSounds();
    // The pointer has gone 60 - 5 = 55 degrees since the drag began; with steps of 360 / 5 = 72
    // the nearest is 72.
    MoveTo(OnCircle(centre, 60.0f));
    // Five steps over the full turn: 0, 72, 144, 216, 288 (and 360).
    EXPECT_NEAR(box_->GetRotation(), 72.0f, 1e-3f);
    EXPECT_EQ(TakeSounds(), Lines{"bell"});
    // A turn of 65 degrees still rounds to 72, and the sound is played when the step changes, so
    // nothing is heard.
    MoveTo(OnCircle(centre, 70.0f));
    EXPECT_NEAR(box_->GetRotation(), 72.0f, 1e-3f);
    EXPECT_EQ(TakeSounds(), Lines{});
    Release();
  }
  {
    SCOPED_TRACE("latch: snapped on the drop");
    // The knob left the box at 72 degrees; the latch has to start from 0 for the angles below to
    // hold.
    box_->SetRotation(0.0f, hom::RotationTarget::kItem);
    Enter("latch");
    StartDrag(OnCircle(centre, 0.0f), OnCircle(centre, 5.0f) - OnCircle(centre, 0.0f));
    MoveTo(OnCircle(centre, 60.0f));
    // The drag began with the pointer at 5 degrees.
    EXPECT_NEAR(box_->GetRotation(), 55.0f, 0.5f);
    TakeSounds();
    Release();
    // The option snap puts the rounding off until the drop, where 55 becomes 72 and the bell
    // sounds once.
    EXPECT_NEAR(box_->GetRotation(), 72.0f, 1e-3f);
    EXPECT_EQ(TakeSounds(), Lines{"bell"});
  }
}

// ---- shaking ----

TEST_F(HOMItemStateDragTest, ShakingTheDraggedItemRunsTheShakeActionAndPlaysItsStrokes) {
  // This state switches the room and screen limits off, so the strokes below are not cut short.
  Enter("rattle");
  StartDrag(Vec2(0.45f, 0.45f));
  Ran();
  TakeSounds();
  bool sounded = false;
  for (int i = 0; i < 6; ++i) {
    // The pointer swings between 0.6 and 0.3, so after the first move each stroke is 0.3 long,
    // well above the first level of 0.05, and reverses the direction.
    MoveTo(Vec2(i % 2 ? 0.3f : 0.6f, 0.45f));
    // Collected over the frames, because TakeSounds is called in each one and a stroke's sound may
    // fall in any of them.
    sounded = sounded || !TakeSounds().empty();
  }
  EXPECT_TRUE(sounded);
  const Lines ran = Ran();
  // The test asks for at least one run, since six strokes with a count of 2 may set the action off
  // more than once.
  EXPECT_GE(std::count(ran.begin(), ran.end(), "SHOOK"), 1);
  Release();
}

// ---- effect, loop sound, debug drawing ----

TEST_F(HOMItemStateDragTest, AnEndlessDragEffectRunsWithTheDragAndFollowsTheItem) {
  Enter("glowing");
  StartDrag(Vec2(0.45f, 0.45f));
  EXPECT_EQ(effectStarts_, 1);
  MoveTo(Vec2(0.6f, 0.45f));
  Release();
  // The second drag restarts the same effect.
  StartDrag(Vec2(0.6f, 0.45f));
  // Still 1: the effect made for the first drag is kept and taken up again, not made and started
  // anew.
  EXPECT_EQ(effectStarts_, 1);
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "Only effects without limited duration can be used as drag effects!"));
  Release();
}

TEST_F(HOMItemStateDragTest, TwoValuesForwardedReachTheDragEffectOnlyWhileThereIsOne) {
  HOMItemState& state = Enter("glowing");
  state.ForwardToEffect(1.0f, 2.0f);
  EXPECT_TRUE(forwarded_.empty()) << "no drag has made the effect yet";
  StartDrag(Vec2(0.45f, 0.45f));
  state.ForwardToEffect(0.25f, -3.0f);
  // Exactly one pair: the values sent before the drag were dropped, not kept for the effect that
  // came later.
  EXPECT_EQ(forwarded_, (std::vector<Vec2>{Vec2(0.25f, -3.0f)}));
  Release();
}

TEST_F(HOMItemStateDragTest, TheDragEffectIsDrawnWithItsItemAndASecondDragEmitsAgain) {
  RecordingGraphics graphics(800, 600);
  graphics.AddImage("spark.png", 32, 32);
  // The particles drawn when the room draws the box.
  const auto sparks = [this, &graphics] {
    // Cleared first and then counted by texture, so neither earlier draws nor the box's own
    // drawing add to the number.
    graphics.Clear();
    box_->Render(Vec2(), 1.0f);
    return std::count_if(graphics.Draws().begin(), graphics.Draws().end(),
                         [](const RecordingGraphics::Draw& draw) { return draw.texture == "spark.png"; });
  };
  Enter("sparkling");
  EXPECT_EQ(sparks(), 0);
  StartDrag(Vec2(0.45f, 0.45f));
  EXPECT_GT(sparks(), 0);
  Release();
  // The soft stop of the drop lets the particles live out.
  EXPECT_GT(sparks(), 0);

  // Dragged again before they have died, the same effect emits again: after more than a
  // particle's life there are still particles to draw.
  StartDrag(Vec2(0.5f, 0.45f));
  // Fifteen frames make 1.5 s, longer than the 1 s a particle lives, so what is drawn now was born
  // in the second drag.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_GT(sparks(), 0);
  Release();
}

TEST_F(HOMItemStateDragTest, ALimitedDragEffectIsRefusedOnceUntilAnotherStateIsEntered) {
  const std::string refusal = "Only effects without limited duration can be used as drag effects!";
  Enter("bursting");
  StartDrag(Vec2(0.45f, 0.45f));
  Release();
  // The second drag in the same state meets the same limited effect, but the refusal is logged
  // once per entered state.
  StartDrag(Vec2(0.55f, 0.45f));
  Release();
  EXPECT_EQ(log_.Count(MSG_BADDATA, refusal), 1);
  EXPECT_EQ(effectStarts_, 0);
  // Leaving the state and entering it again forgets the refusal, so the next drag logs it a second
  // time.
  Enter("slide2");
  Enter("bursting");
  StartDrag(Vec2(0.6f, 0.45f));
  Release();
  EXPECT_EQ(log_.Count(MSG_BADDATA, refusal), 2);
}

TEST_F(HOMItemStateDragTest, TheLoopSoundPlaysWhileTheItemIsItsPointersEntry) {
  Enter("slide");
  EXPECT_EQ(audio_.FindActiveLoop("rain"), nullptr);
  StartDrag(Vec2(0.45f, 0.45f));
  const HOMAudioManager::ACTIVE_LOOP* loop = audio_.FindActiveLoop("rain");
  ASSERT_NE(loop, nullptr);
  // The loop is owned by the item, not by its controller, which is how the drop finds the right
  // owner to remove.
  EXPECT_EQ(loop->owners, (std::vector<const void*>{box_}));
  MoveTo(Vec2(0.5f, 0.5f));
  Release();
  // Looked up again, as the earlier pointer may no longer hold. The loop may be gone or still be
  // there without an owner; either means that the item has let go of it.
  loop = audio_.FindActiveLoop("rain");
  EXPECT_TRUE(!loop || loop->owners.empty());
}

TEST_F(HOMItemStateDragTest, TheDebugDrawingShowsTheTurnSoFarOnlyWhileDragging) {
  RecordingGraphics graphics(800, 600);
  RecordingFont font("debug", 16);
  // The manager keeps a pointer to a local font, so it is taken back at the end of the test.
  FontManager::Instance().SetDefaultFont(&font);
  // A layout of one volume of type 3: its debug drawing captions the volume "3".
  RoomLayoutFile file;
  file.layout.AddVolume(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), 3);
  MakeRoom(&file);
  HOMItemState& state = Enter("dial");
  const auto texts = [&graphics] {
    Lines out;
    // Reads the texts drawn since the last call and clears the draws afterwards, so the two checks
    // do not mix.
    for (const RecordingFont::Text& text : RecordingFont::TextsOf(graphics.Draws())) out.push_back(text.text);
    graphics.Clear();
    return out;
  };
  // Without a drag nothing is drawn at all, not even the caption of the volume.
  state.RenderDebug(Vec2(), 1.0f);
  EXPECT_EQ(texts(), Lines{});

  const Vec2 centre = box_->GetCenter(Placement::kAbsolute);
  StartDrag(OnCircle(centre, 0.0f), OnCircle(centre, 5.0f) - OnCircle(centre, 0.0f));
  MoveTo(OnCircle(centre, 30.0f));
  state.RenderDebug(Vec2(), 1.0f);
  char expected[32];
  // Formatted from the current value, so the text can be compared exactly while the angle itself
  // is checked with a tolerance below: 30 - 5 = 25 degrees.
  std::snprintf(expected, sizeof expected, "rot dir: %.3f", state.GetDraggedTurn());
  // The layout's drawing comes first.
  EXPECT_EQ(texts(), (Lines{"3", expected}));
  EXPECT_NEAR(state.GetDraggedTurn(), 25.0f, 0.5f);
  Release();
  FontManager::Instance().SetDefaultFont(nullptr);
}

}  // namespace

namespace {

TEST_F(HOMItemStateDragTest, ResetAndDestructionLetGoOfADragWithoutItsDropActions) {
  HOMItemState& state = Enter("floating");
  StartDrag(Vec2(0.45f, 0.45f));
  // One in front of the box, the frontmost item of the room.
  ASSERT_EQ(box_->GetLayer(), 4);
  Ran();
  // Reset while the button is held ends the drag and gives the box its layer 5 back, but the drop
  // handling does not run.
  state.Reset();
  EXPECT_FALSE(state.IsDragged());
  EXPECT_FALSE(state.IsDragging());
  EXPECT_EQ(box_->GetLayer(), 5);
  EXPECT_EQ(Ran(), Lines{});
  // The release that follows finds no drag any more, so it must not bring the drop after all.
  Release();
  EXPECT_EQ(Ran(), Lines{});

  Enter("slide");
  StartDrag(Vec2(0.45f, 0.45f));
  ASSERT_EQ(HOMItemState::GetDraggedItem(DragPhase::kDraggingOnly, room_.get(), 0), box_);
  // Destroys the box and its controller in the middle of a drag. box_ dangles from here on, so
  // Frame and Release can no longer be used in this test.
  room_.reset();
  // The table holds bare item pointers, so the controller has to remove its entry when it is
  // destroyed; a leftover would point to a freed item.
  EXPECT_EQ(HOMItemState::GetDraggedItem(DragPhase::kPressedOrDragging, nullptr, 0), nullptr);
  const HOMAudioManager::ACTIVE_LOOP* loop = audio_.FindActiveLoop("rain");
  EXPECT_TRUE(!loop || loop->owners.empty());
}

}  // namespace
