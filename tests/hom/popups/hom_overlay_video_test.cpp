// The video overlay: which video it loads for a name and its entry, skipping, the panel parts
// that slide in and out around it, drawing it inside the room or over the UI, its stream's
// pausing and end, the finished callback and its refusal of saving.
#include "hom/popups/hom_overlay_video.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "cutscene/vfx_entry_factory.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/data/room_presentation_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMOverlayVideo;
using hom::PointerButton;

// Drives the video overlay by hand against fakes: the fixture installs a table of entries and a
// panel file, Started loads and starts one overlay, and the tests then call Update, Close or the
// render methods and read what changed. Layered videos come from the entry factory, streams from
// the fake stream maker, whose newest stream is kept in lastStream_. The entry table and the
// factory's video maker are shared by the whole process, so the fixture sets them before a test
// loads anything and undoes both afterwards.
constexpr const char* kVideoOverlayEntries = R"({
  { Name = "framed", UIPanel = "vpanel", Text = "title[Hello]; caption[World] | nothing[x]" },
  { Name = "locked", DisableSkip = true },
  { Name = "clip", Type = "stream" },
  { Name = "inside", Type = "stream", EmbedItem = "door", EmbedLayer = 2 },
  { Name = "lost", Type = "stream", EmbedItem = "nowhere", EmbedLayer = 3 },
  { Name = "over", Type = "stream", RenderOverUI = true },
})";

// The panel with its four edge parts and two text fields.
constexpr const char* kVideoOverlayPanel =
    "Panel = { Name = 'vpanel', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
    "  { Name = 'panel_top', Pos = { 0.1, 0.0 }, Size = { 0.8, 0.1 } },"
    "  { Name = 'panel_bottom', Pos = { 0.1, 0.9 }, Size = { 0.8, 0.1 } },"
    "  { Name = 'panel_left', Pos = { 0.0, 0.1 }, Size = { 0.1, 0.8 } },"
    "  { Name = 'panel_right', Pos = { 0.9, 0.1 }, Size = { 0.1, 0.8 } },"
    "  { Name = 'title', Pos = { 0.2, 0.0 }, Size = { 0.6, 0.05 } },"
    "  { Name = 'caption', Pos = { 0.2, 0.95 }, Size = { 0.6, 0.05 } },"
    "} }";

// A layered video of ten frames of 0.1 s that, skipped, jumps to its end.
class SkippableVideo : public FakeVideo {
 public:
  SkippableVideo() : FakeVideo(10, 0.1f) {}
  void Tick(float dt, bool force) override {
    // A skip request takes effect at the next Tick and is cleared there, so it acts once; the
    // click that sets it does not move the video by itself.
    if (skipRequested) {
      // 2.0 lies past the 1.0 s that ten frames of 0.1 s last, so the video has ended however
      // small dt is.
      time_ = 2.0f;
      skipRequested = false;
      return;
    }
    FakeVideo::Tick(dt, force);
  }
  static cutscene::VFXEntry* Make() { return new SkippableVideo(); }
};

class VideoOverlayTest : public WidgetTest {
 protected:
  VideoOverlayTest() {
    // Takes the place of the standard maker under the same key, so it has to be registered before
    // an overlay loads a layered video.
    cutscene::VFXEntryFactory::Instance().Register(&SkippableVideo::Make, cutscene::Video::kTypeKey, true);
    entries_ = WriteAndReadTable<hom::VideoOverlayData>(dir_, kVideoOverlayEntries);
    // The overlay class gets a plain pointer; entries_ keeps ownership and must live as long as
    // the pointer is in use.
    HOMOverlayVideo::UseEntryTable(entries_.get());
    dir_.Write("ui/vpanel.ui", kVideoOverlayPanel);
    // Remembers the newest stream; when another one is made, its address replaces the earlier one.
    streams_.onMade = [this](FakeTheoraStream& stream) { lastStream_ = &stream; };
  }
  // This body runs before the members are destroyed, so the table pointer is withdrawn while
  // entries_ still exists. The entries and the maker sit in singletons and would otherwise carry
  // over into the next test.
  ~VideoOverlayTest() override {
    HOMOverlayVideo::UseEntryTable(nullptr);
    cutscene::VFXEntryManager::Instance().ClearAll(cutscene::EntryClearMode::kAll);
    cutscene::VFXEntryFactory::Instance().Register(&cutscene::VFXEntryFactory::Make<cutscene::Video>,
                                                   cutscene::Video::kTypeKey, true);
  }

  // A started overlay of that name and kind; null (with a failure) when it does not load.
  std::unique_ptr<HOMOverlayVideo> Started(const std::string& name, const std::string& kind = "") {
    auto overlay = std::make_unique<HOMOverlayVideo>();
    // ASSERT_TRUE needs a void function, so a failed load is recorded here and the code still goes
    // on to Start.
    EXPECT_TRUE(overlay->Load(name, kind)) << name;
    overlay->Start("ignored", "ignored");
    return overlay;
  }

  LogCapture log_;
  FakeStreamMaker streams_{graphics_};
  FakeTheoraStream* lastStream_ = nullptr;
  std::unique_ptr<hom::VideoOverlayData> entries_;
};

TEST_F(VideoOverlayTest, TheNameAndItsEntryChooseTheVideo) {
  struct Case {
    const char* name;
    const char* kind;
    bool loads;
    // The kind the overlay settled on, readable even after a failed load: "broken" still reports
    // "stream".
    const char* kindPlayed;
    bool stream;
  };
  const Case cases[] = {
      {"", "video", false, "", false},
      {"intro", "", true, "video", false},          // no entry: the caller's kind, "video" when empty
      {"clip", "video", true, "stream", true},      // the entry's kind wins
      {"cutaway", "stream", true, "stream", true},  // no entry: a stream of that name
      {"broken", "stream", false, "stream", false},  // a file that cannot play
      {"intro", "bogus", false, "bogus", false},     // an entry kind nobody makes
  };
  streams_.unplayable.insert("broken");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.kind);
    HOMOverlayVideo overlay;
    EXPECT_EQ(overlay.Load(c.name, c.kind), c.loads);
    // For the empty name only the refusal is checked.
    if (!*c.name) continue;
    EXPECT_EQ(overlay.GetVideoKind(), c.kindPlayed);
    EXPECT_EQ(overlay.GetStream() != nullptr, c.stream);
    // A failed load leaves neither object behind: "broken" has no stream and "bogus" has no video.
    EXPECT_EQ(overlay.GetVideo() != nullptr, c.loads && !c.stream);
  }
  // An unknown name has no panel and no embedding.
  HOMOverlayVideo plain;
  ASSERT_TRUE(plain.Load("intro", "video"));
  plain.Start("", "");
  EXPECT_EQ(plain.GetEntry(), nullptr);
  EXPECT_EQ(plain.GetPanel(), nullptr);
  EXPECT_TRUE(plain.GetSlidingPanels().empty());
}

TEST_F(VideoOverlayTest, AStreamWaitsForItsFirstFramePlaysOnceAndStaysPausedWhileTheOverlayIs) {
  std::unique_ptr<HOMOverlayVideo> overlay = Started("clip");
  ASSERT_NE(lastStream_, nullptr);
  FakeTheoraStream& stream = *lastStream_;
  EXPECT_EQ(stream.waits, (std::vector<std::pair<int, int>>{{25, 10}}));
  EXPECT_FALSE(stream.IsLooping());
  // Starting leaves the stream paused; it takes an Update with time in it to let it run.
  EXPECT_EQ(stream.pauses, (std::vector<bool>{true}));
  stream.pauses.clear();
  overlay->UpdateIdle();
  overlay->Update(0.0f);
  overlay->Update(0.1f);
  // One value for each call above: UpdateIdle pauses, an Update of 0 s pauses, and the Update of
  // 0.1 s lets the stream play.
  EXPECT_EQ(stream.pauses, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(overlay->IsCloseRequested());
  stream.finished = true;
  overlay->Update(0.1f);
  EXPECT_TRUE(overlay->IsClosed()) << "a finished stream closes the overlay";
}

TEST_F(VideoOverlayTest, AClickSkipsTheVideoUnlessTheEntryForbidsItAndIsAlwaysTaken) {
  std::unique_ptr<HOMOverlayVideo> free = Started("intro", "video");
  std::unique_ptr<HOMOverlayVideo> locked = Started("locked", "video");
  EXPECT_FALSE(locked->CanSkip());
  for (HOMOverlayVideo* overlay : {free.get(), locked.get()}) {
    EXPECT_TRUE(overlay->OnClick(Vec2(0.5f, 0.5f), PointerButton::kSecondary));
    // Skipping shows up at the next Update. The steps are tiny on purpose: two of 0.01 s come
    // nowhere near the video's 1 s, so a close after them can only come from a click.
    overlay->Update(0.01f);
    EXPECT_FALSE(overlay->IsCloseRequested()) << "a secondary release skips nothing";
    EXPECT_TRUE(overlay->OnClick(Vec2(0.5f, 0.5f), PointerButton::kPrimary));
    // Comes before any Update has acted on the first click, so an overlay that is already being
    // skipped still takes input.
    EXPECT_TRUE(overlay->OnClickIndexed(2, Vec2(0.5f, 0.5f), PointerButton::kPrimary));
    overlay->Update(0.01f);
  }
  EXPECT_TRUE(free->IsClosed());
  EXPECT_FALSE(locked->IsCloseRequested());
  EXPECT_FALSE(locked->GetVideo()->skipRequested);
  // The locked one still ends with its video.
  locked->Update(1.0f);
  // 0.01 + 0.01 + 1.0 = 1.02 s, just past the 1 s the video lasts.
  EXPECT_TRUE(locked->IsClosed());
}

TEST_F(VideoOverlayTest, ThePanelsPartsSlideInAndTheOverlayClosesOnlyOnceAllHaveSlidOut) {
  std::unique_ptr<HOMOverlayVideo> overlay = Started("framed", "video");
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("vpanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(overlay->GetPanel(), panel);
  EXPECT_TRUE(panel->IsVisible());
  // The entry's text list assigns by widget name, and both ";" and "|" separate its items. Its
  // last item names a widget the panel lacks, which must do no harm.
  EXPECT_EQ(panel->FindWidget("title")->GetText(), "Hello");
  EXPECT_EQ(panel->FindWidget("caption")->GetText(), "World");
  ASSERT_EQ(overlay->GetSlidingPanels().size(), 4u);
  ui::UIWidget* top = panel->FindWidget("panel_top");
  ui::UIWidget* right = panel->FindWidget("panel_right");
  EXPECT_NEAR(top->GetPos().y, -1.0f, 1e-4f) << "the top part starts one screen above";
  EXPECT_NEAR(right->GetPos().x, 1.9f, 1e-4f) << "the right part starts one screen to the right";
  // 0.6 s is enough for the whole slide: the top part goes from -1.0 to its resting 0.0, the right
  // one from 1.9 to 0.9.
  overlay->Update(0.6f);
  EXPECT_NEAR(top->GetPos().y, 0.0f, 1e-4f);
  EXPECT_NEAR(right->GetPos().x, 0.9f, 1e-4f);

  // With parts to slide out, Close only begins the closing; the Updates that follow complete it.
  overlay->Close("");
  EXPECT_TRUE(overlay->ArePanelsClosing());
  overlay->Update(0.3f);
  EXPECT_FALSE(overlay->IsClosed()) << "the parts are still sliding out";
  EXPECT_LT(top->GetPos().y, 0.0f);
  overlay->Update(0.3f);
  EXPECT_TRUE(overlay->IsClosed());
  EXPECT_NEAR(top->GetPos().y, -1.0f, 1e-4f);
  // The panel outlives the overlay, so its parts can still be read. Destroying the overlay hides
  // the panel and undoes the slide; otherwise the next user would find the top part at -1.0.
  overlay.reset();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_NEAR(top->GetPos().y, 0.0f, 1e-4f) << "each part is put back where it was";
  EXPECT_NEAR(right->GetPos().x, 0.9f, 1e-4f);
}

TEST_F(VideoOverlayTest, AMissingPanelOrPartOnlyLeavesThatOut) {
  // Replaces the fixture's panel file, so it must be written before Started loads the entry. The
  // two text fields are gone too, which covers text for absent widgets.
  dir_.Write("ui/vpanel.ui",
             "Panel = { Name = 'vpanel', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
             "  { Name = 'panel_left', Pos = { 0.0, 0.1 }, Size = { 0.1, 0.8 } } } }");
  std::unique_ptr<HOMOverlayVideo> overlay = Started("framed", "video");
  // There is a slot for each of the four edges even when its widget is absent; such a slot never
  // slides and so cannot hold up the closing.
  ASSERT_EQ(overlay->GetSlidingPanels().size(), 4u);
  int moving = 0;
  for (const auto& part : overlay->GetSlidingPanels()) moving += part->IsSliding() ? 1 : 0;
  EXPECT_EQ(moving, 1);
  overlay->Close("");
  overlay->Update(0.6f);
  EXPECT_TRUE(overlay->IsClosed());
}

TEST_F(VideoOverlayTest, EmbeddedTheVideoDrawsAtTheLayerBelowItsItemAndNotInTheOverlayPass) {
  BoundedRoom room;
  auto door = std::make_unique<FakeItem>(&room);
  door->Init("door", "", 0, 0, 100, 100, 5, "");
  room.AddItem(std::move(door));
  std::unique_ptr<HOMOverlayVideo> overlay = Started("inside");
  // The room is given after Start, and the render item is looked for from here on.
  overlay->SetRoom(&room);
  hom::HOMVideoOverlayItem* item = overlay->GetRenderItem();
  ASSERT_NE(item, nullptr);
  // One below the door's layer, 5 - 1 = 4. The entry's own EmbedLayer of 2 is not used, because
  // the item was found.
  EXPECT_EQ(item->GetLayer(), 4);
  EXPECT_EQ(item->GetName(), "_inside_render_helper");
  EXPECT_EQ(item->GetTypeName(), "__video_overlay_render_helper");
  // The item must not catch the pointer, or it would take clicks meant for the room's own items.
  EXPECT_FALSE(item->HitTest(Vec2(0.5f, 0.5f)));

  graphics_.Clear();
  overlay->Render(Vec2(0.0f, 0.0f), 1.0f);
  overlay->RenderUI(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty()) << "the overlay pass leaves the video to the room";
  item->Draw(Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);
}

TEST_F(VideoOverlayTest, AMissingEmbedItemIsLoggedAndTheEntrysLayerUsed) {
  BoundedRoom room;
  std::unique_ptr<HOMOverlayVideo> overlay = Started("lost");
  overlay->SetRoom(&room);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_overlay_video", "Could not find item 'nowhere' in room!!"));
  ASSERT_NE(overlay->GetRenderItem(), nullptr);
  // Without an item to sit below, EmbedLayer is taken as it stands: 3, with nothing subtracted.
  EXPECT_EQ(overlay->GetRenderItem()->GetLayer(), 3);
  // Closing takes the item out of the room.
  overlay->Close("");
  EXPECT_TRUE(overlay->IsClosed());
  EXPECT_EQ(overlay->GetRenderItem(), nullptr);
}

TEST_F(VideoOverlayTest, OverTheUITheVideoDrawsInTheRoomPassOfTheOverlays) {
  std::unique_ptr<HOMOverlayVideo> overlay = Started("over");
  graphics_.Clear();
  // RenderOverUI moves the drawing from Render to RenderUI; it must not happen in both, or the
  // video would be drawn twice a frame.
  overlay->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  overlay->RenderUI(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);
  // Plain entries draw in the overlay pass.
  std::unique_ptr<HOMOverlayVideo> plain = Started("clip");
  // Drops the draw recorded for the first overlay, so the counts below belong to the plain one.
  graphics_.Clear();
  plain->RenderUI(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  plain->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);
}

TEST_F(VideoOverlayTest, TheFinishedCallbackRunsOnceAtDeletionAndSavingIsRefusedMeanwhile) {
  // Declared before the overlay because the callback, which runs while the overlay is being
  // destroyed, writes to it.
  int calls = 0;
  std::unique_ptr<HOMOverlayVideo> overlay = Started("intro", "video");
  const HOMOverlayVideo* expected = overlay.get();
  overlay->SetFinishedCallback([&](HOMOverlayVideo& video) {
    ++calls;
    EXPECT_EQ(&video, expected);
  });
  EXPECT_EQ(overlay->GetSaveVerdict(0), hom::SaveVerdict::kRefused);
  // 2.0 s is past the video's 1 s. The overlay is then closed but still exists, and the callback
  // waits for its destruction.
  overlay->Update(2.0f);
  EXPECT_TRUE(overlay->IsClosed());
  EXPECT_EQ(calls, 0) << "the video's end is not the overlay's deletion";
  overlay.reset();
  EXPECT_EQ(calls, 1);
  // The video type has no display name of its own, which is also why the manager's dump lists a
  // video under "Unknown".
  EXPECT_EQ(HOMOverlayVideo::GetTypeName(hom::kOverlayVideo), "Unknown");
}

}  // namespace
