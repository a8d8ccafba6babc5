// The sounds of gestures and of the held item: an item's "DragStart", "DragRelease" and
// "DragClick" sounds from the pointer tracker, and its "OnInventory" sound when it lands back in
// its slot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/frame_timer.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_vfx_entry.h"
#include "ui/input/mouse_manager.h"

namespace {

using Sounds = std::vector<std::string>;

// The room audio on a bank of short sounds, the box's four sounds, a box in a detached room under
// the pointer, the tracker on a clock the test moves, and a profile whose inventory holds a box
// (its icon an effect).
class HOMDragSoundsTest : public homaudiotest::HOMAudioWorld {
 protected:
  // The files are written before they are read, and both tables are installed before the box's
  // Init. The box's record sets IsActive, which is what makes it draggable here without a
  // SetActive call.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    std::string bank = "SoundBank = {\n";
    // The four names share one wave file, because the tests tell sounds apart by name and not by
    // what is heard.
    for (const char* name : {"whoosh", "thud", "tick", "chime"}) {
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/hum.wav\" },\n";
    }
    dir_.Write("sounds/soundbank.lua", bank + "}");
    dir_.Write("infos/soundmap.lua", "SoundMap = {}");
    dir_.Write("infos/sounds.lua", R"(Sounds = {
      { Name = "box", DragStart = "whoosh", DragRelease = "thud", DragClick = "tick", OnInventory = "chime" },
    })");
    dir_.Write("infos/items.lua", R"(Items = {
      { Name = "box", IsVisible = true, IsActive = true, IconType = "video" },
    })");
    sounds_ = DataFolder::Read<hom::SoundData>();
    items_ = DataFolder::Read<hom::ItemData>();
    rooms_.UseSoundTable(sounds_.get());
    hom::HOMItem::UseItemTable(items_.get());
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    // Empties the record of played sounds, so that a test's first TakeSounds sees only what its
    // own steps caused.
    TakeSounds();

    // Without smoothing a frame lasts exactly as long as the clock was moved, which the hold times
    // in the tests rely on.
    timer_.SetSmoothing(0.0f);
    hom::HOMDragTracker::UseFrameTimer(&timer_);
    tracker_.Startup();
    room_.SetDetached(true);
    room_.SetPixelSize(800, 600);
    box_ = std::make_unique<FakeItem>(&room_);
    box_->Init("box", "", 400, 300, 80, 60, 2, "");
    room_.SetPointerItem(0, box_.get());
    handle_ = tracker_.AddRoomHandle(&room_, hom::ReleaseLookup::kByMode);
    // On the 800 by 600 room this is pixel (440, 330), the middle of the box that starts at (400,
    // 300) and measures 80 by 60.
    mouse().MouseMove(0, Vec2(0.55f, 0.55f));

    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    inventory_->Add("box", hom::HOMInventory::Arrival::kArrived, 1);
  }

  // The tracker, mouse, audio manager and profile data are singletons that outlive the fixture, so
  // each pointer they were given to a member is taken back before that member dies. The held item
  // is let go while its inventory still exists.
  void TearDown() override {
    held_.Release();
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    hom::HOMInventory::SetCurrent(nullptr);
    tracker_.RemoveHandle(handle_);
    tracker_.Shutdown();
    hom::HOMDragTracker::UseFrameTimer(nullptr);
    // A failed ASSERT can leave a test with the button down, which the next test would inherit.
    mouse().ButtonUp(0, 0);
    mouse().MouseMove(0, Vec2());
    box_.reset();
    rooms_.UseSoundTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  static input::MouseManager& mouse() { return input::MouseManager::Instance(); }

  // One frame of seconds, then the handle's update.
  int Step(float seconds, int flags = 0) {
    // The clock moves first, then the timer measures the frame, then the tracker reads it; in
    // another order the update would work with the previous frame's length.
    clock_.now += seconds;
    timer_.Update();
    return tracker_.Update(handle_, &position_, &item_, flags, nullptr, nullptr, 0);
  }


  hom::HOMSysOpt options_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemData> items_;
  // Declared before the timer, which keeps to this clock from its construction on.
  FakeClock clock_;
  FrameTimer timer_{clock_};
  hom::HOMDragTracker& tracker_ = hom::HOMDragTracker::Instance();
  hom::HOMRoom room_;
  std::unique_ptr<FakeItem> box_;
  int32_t handle_ = 0;
  Vec2 position_;
  hom::HOMItem* item_ = nullptr;
  std::unique_ptr<FakeInventory> inventory_;
  hom::HOMDragItem held_;
};

// Each case runs one whole gesture on the same handle, and TakeSounds after every step pins the
// sound to the frame that caused it.
TEST_F(HOMDragSoundsTest, GesturesPlayTheItemsDragSoundsUnlessMuted) {
  const struct Case {
    const char* what;
    int flags;
    float holdSeconds;
    // What the release plays: a click gives only "tick" and a drag only "thud", never both.
    Sounds atEnd;
  } cases[] = {
      {"click", 0, 0.1f, {"tick"}},
      {"drag", 0, 0.6f, {"thud"}},
      {"muted click", hom::kDragSilent, 0.1f, {}},
      {"muted drag", hom::kDragSilent, 0.6f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tracker's own limit decides which states to expect: 0.1 s stays below it and 0.6 s goes
    // beyond it.
    const bool drags = c.holdSeconds > hom::HOMDragTracker::kDragTime;
    // A frame with the button up lets the handle find the box first, so the next step can report
    // the press.
    Step(0.1f, c.flags);
    mouse().ButtonDown(0, 0);
    ASSERT_EQ(Step(0.1f, c.flags), hom::kDragPressed);
    EXPECT_EQ(TakeSounds(), Sounds{});
    ASSERT_EQ(Step(c.holdSeconds, c.flags), drags ? hom::kDragStarted : hom::kDragPressed);
    // The start sound belongs to the frame in which the press turns into a drag; a click never
    // gets it, and the silent flag removes the sound but not the state.
    EXPECT_EQ(TakeSounds(), drags && c.flags == 0 ? Sounds{"whoosh"} : Sounds{});
    mouse().ButtonUp(0, 0);
    ASSERT_EQ(Step(0.1f, c.flags), drags ? hom::kDragDropped : hom::kDragClicked);
    EXPECT_EQ(TakeSounds(), c.atEnd);
  }
}

TEST_F(HOMDragSoundsTest, AnItemLandingInItsSlotPlaysItsInventorySound) {
  // Must be in place before Take, since the box's icon is an effect of this kind.
  ScopedFakeVFXKind kind(hom::HOMDragItem::kEffectKind);
  const hom::ItemInfo* box = items_->Find("box");
  const struct Case {
    const char* what;
    // Where the inventory shows the box, in screen units; the flight back ends here.
    Vec2 slot;
    // Updates of 0.3 s until the box is back.
    int updates;
  } cases[] = {
      {"a flight across the screen", Vec2(0.1f, 0.9f), 2},
      {"a drop on its own slot", Vec2(0.5f, 0.5f), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inventory_->slots = {{"box", c.slot}};
    // The drop starts from the pointer, so the second case, with its slot at (0.5, 0.5), has no
    // distance to fly and lands in the first update.
    mouse().MouseMove(0, Vec2(0.5f, 0.5f));
    held_.Take(box);
    held_.Drop(hom::DropFlight::kFlyBack, hom::FlightSpin::kNone);
    // Neither picking up nor letting go makes a sound; only the landing does.
    EXPECT_EQ(TakeSounds(), Sounds{});
    for (int update = 1; update <= c.updates; ++update) {
      // Letting go does not free the entry: it stays held for as long as the box is in flight.
      EXPECT_TRUE(inventory_->FindEntry("box")->held);
      held_.Update(0.3f);
      // The long flight is silent after 0.3 s and chimes at 0.6 s, so the sound is tied to the
      // landing update.
      EXPECT_EQ(TakeSounds(), update == c.updates ? Sounds{"chime"} : Sounds{});
    }
    EXPECT_TRUE(held_.GetFlights().empty());
    EXPECT_FALSE(inventory_->FindEntry("box")->held);
  }
}

}  // namespace
