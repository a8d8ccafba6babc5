// The stream item: the clip opened lazily once visible, playing only while shown and not paused,
// closed when hidden and created again when shown, the placeholder of a clip without a frame,
// "CanClick" and "NoLoop", the animation-end event, and the cutscene bars of listed scenes.
#include "hom/items/kinds/hom_item_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_cutscene_bars.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::HOMItemStream;

// The records differ only in Properties, so "fire" stands for the defaults: it loops and takes no
// clicks. Items added under names without a record, such as "still", open their clips all the
// same.
constexpr const char* kStreamItems = R"({
  { Name = "fire", IsActive = true, IsVisible = true },
  { Name = "lever", IsActive = true, IsVisible = true, Properties = "CanClick" },
  { Name = "once", IsActive = true, IsVisible = true, Properties = "NoLoop" },
})";

// The fake streams' frame corner inside their texture.
const Vec2 kStreamExtent(0.625f, 0.703125f);

// Stream items on a 1366 × 768 renderer and room; the clip "scene" is listed as non-interactive.
// The renderer's streams are fakes that have a clip and a frame, except the files the test lists
// as frameless or unplayable.
class HOMItemStreamTest : public ::testing::Test {
 protected:
  HOMItemStreamTest() {
    // Opening a clip leaves the log's lock on for the decoder threads, and other tests in this
    // program open clips too: the lock the tests look for must be this test's own.
    Log::Instance().EnableLock(false);
    // Written before the two resets, so that a list loaded afterwards finds "scene" in it.
    data_.Write(hom::HOMNonInteractiveScenes::kFile, "Cutscenes = { 'scene' }");
    hom::HOMNonInteractiveScenes::ResetInstance();
    hom::HOMCutsceneBars::ResetInstance();
    // The items' recorded changes stay with the test.
    hom::HOMItemStateStore::SetCurrent(&store_);
    items_ = data_.Read<hom::ItemData>(kStreamItems);
    hom::HOMItem::UseItemTable(items_.get());
    room_.SetPixelSize(1366, 768);
    // The picture bears the clip's own file name, because that is the name the placeholder is
    // looked up by. "flames" has no such picture.
    graphics_.AddImage("still.ogv", 64, 64);
    // Notes the lock at the moment a stream is made. Checked only after the opening, a lock taken
    // too late for the decoder threads would look the same.
    streams_.onMade = [this](FakeTheoraStream&) { lockedWhenMade.push_back(Log::Instance().HasLock()); };
    hom::HOMItemRegistry::Instance().OnAnimationEnded.SetListener(this, &CountEnd, nullptr);
  }
  // The body runs before the members are destroyed, so the item table, the state store and the
  // listener are taken out of the global objects while they still exist. Left in place, those
  // pointers would dangle into the next test.
  ~HOMItemStreamTest() override {
    hom::HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(this);
    hom::HOMCutsceneBars::ResetInstance();
    hom::HOMNonInteractiveScenes::ResetInstance();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemStateStore::SetCurrent(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    Log::Instance().EnableLock(false);
  }

  // Placed at (683, 384) pixels, 137 × 77, showing the clip.
  HOMItemStream& Add(const std::string& name, const std::string& clip) {
    // The room takes ownership. Moving the unique_ptr leaves the item itself where it is, so the
    // returned reference stays good for as long as the room keeps the item.
    auto item = std::make_unique<HOMItemStream>(&room_);
    item->Init(name, "", 683, 384, 137, 77, 1, clip);
    HOMItemStream& added = *item;
    room_.AddItem(std::move(item));
    return added;
  }
  // Hidden or shown, with the visibility events sent at once.
  static void Show(HOMItemStream& item, bool shown) {
    item.SetVisible(shown);
    item.UpdateVisibility(true);
  }
  // Needs an opened clip: the pointer is not checked, and it is null before the first opening and
  // after a failed one. The cast holds because the streams come from the fake maker.
  static FakeTheoraStream& Stream(const HOMItemStream& item) { return *static_cast<FakeTheoraStream*>(item.GetStream()); }
  static void CountEnd(hom::HOMItem* item, void* listener, void*) {
    static_cast<HOMItemStreamTest*>(listener)->ended.push_back(item->GetName());
  }
  // Clears earlier draws first, so the result holds this item's alone. It is returned by value and
  // outlives the next clearing.
  std::vector<RecordingGraphics::Draw> DrawItem(HOMItemStream& item) {
    graphics_.Clear();
    item.Render(Vec2(0.0f, 0.0f), 1.0f);
    return graphics_.Draws();
  }

  // The order matters: streams_ is built from graphics_ and must come after it. Destruction runs
  // backwards, so the room and its items go before the store, the item table and the graphics.
  hom::HOMSysOpt options_;
  RecordingGraphics graphics_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMItemStateStore store_;
  hom::HOMRoom room_;
  FakeStreamMaker streams_{graphics_};
  std::vector<bool> lockedWhenMade;
  std::vector<std::string> ended;
};

TEST_F(HOMItemStreamTest, TheClipOpensOnTheFirstVisibleUpdateWithTheLogLockedAndStartsPaused) {
  hom::HOMItemFactory factory;
  hom::RegisterStreamItemKind(factory);
  hom::ItemDescriptor descriptor;
  // The text gives the name, then the kind and its argument in brackets. The built item is not
  // added to the room; the test owns it.
  std::unique_ptr<hom::HOMItem> built = factory.CreateItem("x[stream:clip]", &room_, &descriptor);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetTypeName(), "stream");

  HOMItemStream& fire = Add("fire", "flames");
  Show(fire, false);
  fire.Update(0.1f);
  EXPECT_TRUE(streams_.asked.empty()) << "a hidden item opens nothing";
  EXPECT_EQ(fire.GetPendingName(), "flames");
  EXPECT_FALSE(Log::Instance().HasLock());

  fire.SetVisible(true);
  // A step of zero separates opening from playing: the clip is made and set up, but does not run
  // yet.
  fire.Update(0.0f);
  ASSERT_EQ(streams_.asked, std::vector<std::string>{"flames"});
  EXPECT_EQ(lockedWhenMade, std::vector<bool>{true}) << "the decoder threads log";
  ASSERT_NE(fire.GetStream(), nullptr);
  EXPECT_EQ(fire.GetEffectObject(), fire.GetStream());
  EXPECT_EQ(fire.GetImage(), "flames");
  EXPECT_TRUE(fire.GetPendingName().empty());
  FakeTheoraStream& stream = Stream(fire);
  EXPECT_EQ(stream.waits, (std::vector<std::pair<int, int>>{{25, 10}}));
  EXPECT_TRUE(stream.IsLooping());
  ASSERT_FALSE(stream.pauses.empty());
  EXPECT_TRUE(stream.pauses.back()) << "a zero step leaves the clip paused";
  std::vector<std::string> resources;
  fire.CollectResources(resources);
  EXPECT_EQ(resources, std::vector<std::string>{"flames[stream]"});

  // Playing: the clip runs and the room draws again.
  room_.Update(0.0f);
  ASSERT_FALSE(room_.HasChanged());
  fire.Update(0.1f);
  EXPECT_FALSE(stream.pauses.back());
  EXPECT_TRUE(room_.HasChanged());
  // A paused item holds its clip.
  fire.SetPaused(true);
  // Cleared again, since the playing step above left the mark set. A held clip has no new picture
  // to show and must not make the room redraw.
  room_.Update(0.0f);
  ASSERT_FALSE(room_.HasChanged());
  fire.Update(0.1f);
  EXPECT_TRUE(stream.pauses.back());
  EXPECT_FALSE(room_.HasChanged());
}

TEST_F(HOMItemStreamTest, TheFrameIsDrawnInTheItemsRectangleAndAFramelessClipShowsThePlaceholder) {
  HOMItemStream& fire = Add("fire", "flames");
  fire.SetColor(Vec4(1.0f, 0.0f, 1.0f, 0.5f));
  fire.SetAlpha(0.5f);
  fire.Update(0.0f);
  std::vector<RecordingGraphics::Draw> draws = DrawItem(fire);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, "flames");
  // The right and bottom edges are 683 + 137 = 820 and 384 + 77 = 461.
  ExpectQuadBox(QuadBoundsOf(draws[0].vertices, 0, false), 683.0f, 384.0f, 820.0f, 461.0f, 1.0f);
  // The frame fills only part of its texture, so the coordinates stop at the frame's corner.
  // Running to 1 would show texels outside the picture.
  ExpectQuadBox(QuadBoundsOf(draws[0].vertices, 0, true), 0.0f, 0.0f, kStreamExtent.x, kStreamExtent.y, 1e-4f);
  // 0.5 from SetAlpha times 0.5 from the colour gives 0.25.
  EXPECT_EQ(draws[0].vertices[0].colour, MakeColorARGB(1.0f, 0.0f, 1.0f, 0.25f)) << "the item's alpha times its colour's";

  LogCapture log;
  // Must be listed before the update below, which makes the stream.
  streams_.frameless.insert("still.ogv");
  HOMItemStream& still = Add("still", "still.ogv");
  still.Update(0.0f);
  EXPECT_TRUE(log.Contains(MSG_WARNING,
                           "Current stream does not have valid frame, attempting to use placeholder image 'still.ogv' !!"));
  ASSERT_TRUE(still.GetPlaceholder().HasImage());
  draws = DrawItem(still);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, "still.ogv");
  ExpectQuadBox(QuadBoundsOf(draws[0].vertices, 0, false), 683.0f, 384.0f, 820.0f, 461.0f, 1.0f);
  // Unlike a stream's texture, the placeholder is a whole picture, so its coordinates run the full
  // 0 to 1.
  ExpectQuadBox(QuadBoundsOf(draws[0].vertices, 0, true), 0.0f, 0.0f, 1.0f, 1.0f, 1e-4f);
  still.Update(0.1f);
  EXPECT_EQ(log.Count("does not have valid frame"), 1) << "warned once per clip";

  // A hidden item draws nothing.
  Show(fire, false);
  EXPECT_TRUE(DrawItem(fire).empty());
}

TEST_F(HOMItemStreamTest, AClipThatCannotBeMadeLeavesTheItemWithoutStream) {
  streams_.unplayable.insert("gone");
  HOMItemStream& fire = Add("fire", "gone");
  float length = -1.0f;
  float time = -1.0f;
  EXPECT_FALSE(fire.GetPlayTime(length, time)) << "the time query opens the pending clip first";
  EXPECT_EQ(streams_.asked, std::vector<std::string>{"gone"});
  EXPECT_EQ(fire.GetStream(), nullptr);
  // With no stream, seeking and refreshing answer false, while updating, drawing and collecting
  // resources pass without effect.
  EXPECT_FALSE(fire.SetPlayTime(1.0f));
  EXPECT_FALSE(fire.RefreshVisibility());
  fire.Update(0.1f);
  EXPECT_TRUE(DrawItem(fire).empty());
  std::vector<std::string> resources;
  fire.CollectResources(resources);
  EXPECT_TRUE(resources.empty());
}

TEST_F(HOMItemStreamTest, OnlyCanClickMakesTheItemHittable) {
  struct Case {
    const char* name;
    bool hit;
  };
  for (const Case& c : {Case{"fire", false}, Case{"lever", true}}) {
    HOMItemStream& item = Add(c.name, "flames");
    item.Update(0.0f);
    // In pixels this is (751.5, 422.5), well inside the rectangle, so a miss is due to the lacking
    // property and not to the place.
    const Vec2 centre = item.GetPosition(hom::Placement::kAbsolute) + item.GetSize() * 0.5f;
    EXPECT_EQ(item.HitTest(centre), c.hit) << c.name;
    EXPECT_EQ(item.CanClick(), c.hit) << c.name;
  }
}

TEST_F(HOMItemStreamTest, NoLoopStopsAtTheEndAndTheEndFiresOnce) {
  HOMItemStream& once = Add("once", "flames");
  once.Update(0.0f);
  FakeTheoraStream& stream = Stream(once);
  EXPECT_FALSE(stream.IsLooping());
  stream.onEnd.Notify(&stream);
  EXPECT_EQ(ended, std::vector<std::string>{"once"});

  // Another stream's end is not the item's.
  FakeTheoraStream other("other", 8, 8, Vec2(1.0f, 1.0f));
  // This goes through the other stream's own event with that stream as sender, and the count must
  // stay at 1.
  other.onEnd.Notify(&other);
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(HOMItemStreamTest, HidingClosesTheClipAndShowingCreatesItAgain) {
  HOMItemStream& fire = Add("fire", "flames");
  fire.Update(0.0f);
  // The reference stays usable across hiding and showing, because hiding closes the clip but keeps
  // the stream object.
  FakeTheoraStream& stream = Stream(fire);
  Show(fire, false);
  EXPECT_EQ(stream.closes, 1);
  EXPECT_FALSE(stream.HasClip());
  // Taken before the hidden item's update. The later check for more than updates + 1 leaves room
  // for one count from that step, so showing must add its own.
  const int updates = stream.updates;
  fire.Update(0.1f);
  EXPECT_TRUE(stream.pauses.back()) << "a hidden item's clip does not run";

  Show(fire, true);
  // Counts creations on an existing stream: the first opening, done by the maker, is not among
  // them.
  EXPECT_EQ(stream.creates, 1);
  EXPECT_TRUE(stream.HasClip());
  EXPECT_GT(stream.updates, updates + 1) << "shown, the clip takes its frame at once";
  fire.Update(0.1f);
  EXPECT_FALSE(stream.pauses.back());
  EXPECT_EQ(streams_.asked.size(), 1u) << "the same stream plays on";

  // A new clip replaces the stream at the next opening.
  fire.SetImage("smoke");
  fire.Update(0.1f);
  EXPECT_EQ(streams_.asked, (std::vector<std::string>{"flames", "smoke"}));
}

TEST_F(HOMItemStreamTest, RefreshVisibilityReportsTheLastVisibilityOnceAndTheNextUpdateOpensAgain) {
  HOMItemStream& fire = Add("fire", "flames");
  fire.Update(0.0f);
  // Sends the visibility once, so that there is a last state for the refresh to report.
  fire.UpdateVisibility(true);
  EXPECT_TRUE(fire.RefreshVisibility());
  EXPECT_FALSE(fire.RefreshVisibility()) << "cleared by the first answer";

  // A clip set meanwhile opens at the next update, which reports the change.
  fire.SetImage("smoke");
  fire.Update(0.1f);
  EXPECT_EQ(streams_.asked, (std::vector<std::string>{"flames", "smoke"}));
  EXPECT_TRUE(fire.RefreshVisibility());

  fire.CloseClip();
  // The stream is still there to be asked: closing drops its clip, not the object.
  EXPECT_FALSE(Stream(fire).HasClip());
}

TEST_F(HOMItemStreamTest, AListedSceneHoldsTheBarsOnlyWhileItPlays) {
  hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  // The clip's name decides the listing, not the item's: the item is called "fire" and plays
  // "scene", while "lever" plays an unlisted clip.
  HOMItemStream& scene = Add("fire", "scene");
  HOMItemStream& fire = Add("lever", "flames");
  scene.Update(0.0f);
  fire.Update(0.1f);
  EXPECT_TRUE(scene.IsNonInteractive());
  EXPECT_FALSE(fire.IsNonInteractive());
  EXPECT_FALSE(fire.HoldsBars());
  EXPECT_FALSE(scene.HoldsBars()) << "not playing yet";

  scene.Update(0.1f);
  EXPECT_TRUE(scene.HoldsBars());
  EXPECT_TRUE(bars.HasClients());
  scene.SetPaused(true);
  scene.Update(0.1f);
  EXPECT_FALSE(scene.HoldsBars()) << "a paused scene gives them back";
  EXPECT_FALSE(bars.HasClients());
  scene.SetPaused(false);
  scene.Update(0.1f);
  EXPECT_TRUE(scene.HoldsBars());
  // Set by hand, as the fake does not reach an end by itself here. The item notices at its next
  // update, and clearing the flag below lets it take the bars again.
  Stream(scene).finished = true;
  scene.Update(0.1f);
  EXPECT_FALSE(scene.HoldsBars()) << "an ended scene gives them back";
  Stream(scene).finished = false;
  scene.Update(0.1f);
  ASSERT_TRUE(scene.HoldsBars());
  Show(scene, false);
  scene.Update(0.1f);
  EXPECT_FALSE(scene.HoldsBars()) << "a hidden scene gives them back";

  Show(scene, true);
  scene.Update(0.1f);
  ASSERT_TRUE(scene.HoldsBars());
  // No update runs between these notifications and the checks, so the event itself makes the scene
  // keep or release the bars, depending on which room it carries.
  hom::HOMRoomManager::Instance().GetAcquiredEvent().Notify(&room_);
  EXPECT_TRUE(scene.HoldsBars()) << "its own room taken again";
  hom::HOMRoom next;
  hom::HOMRoomManager::Instance().GetAcquiredEvent().Notify(&next);
  EXPECT_FALSE(scene.HoldsBars()) << "another room taken";
  EXPECT_FALSE(bars.HasClients());
}

}  // namespace
