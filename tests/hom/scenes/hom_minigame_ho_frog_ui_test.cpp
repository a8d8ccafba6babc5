// The frog find-list UI: groups of entry widgets under the record's container, the found icons,
// the group's video once a group is complete, and one set of groups however often Setup runs.
#include "hom/scenes/hom_minigame_ho_frog_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_video_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

using hom::HOMHOFrogUI;
using hom::HOMMinigameListEntry;

// Exercises the frog find-list UI on a small widget tree and checks icons, visibility and video
// state after each fill. Start sets up the game from the record, links it with a new UI and lets
// that UI build its groups from the container named in the record's custom data. SetFound then
// rewrites the game's entries, and InitUI passes them to the UI, which matches them to widgets by
// name. Whether a fill is the first since Setup matters, because it decides where a completed
// group's video stands.
class FrogProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  void InitUI() override {
    if (GetUI()) GetUI()->SetEntries(&GetCells(), GetCellCount(), false);
  }
};

class HOFrogUITest : public WidgetTest {
 protected:
  // A panel whose container "ponds" holds "pond1" (entries "fly" and "bug" and a video) and
  // "pond2" (entry "worm", no video).
  HOFrogUITest() {
    record_.Name = "frog_ho";
    record_.CustomData = "ponds";
    graphics_.AddImage("icons/frog.png", 40, 40);
    // Builds six sprites, such as "icon_fly_sm" and "icon_fly_sm_found". They share one image
    // file, so the tests tell the icons apart by sprite name alone.
    for (const char* name : {"fly", "bug", "worm"}) {
      for (const char* suffix : {"", "_found"}) {
        const std::string icon = std::string("icon_") + name + "_sm" + suffix;
        ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(icon, "icons/frog.png"));
      }
    }
    game_ = std::make_unique<FrogProbeGame>(&room_);
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "frog_panel");
    panel_->Init("frog_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    auto* ponds = AddPlain(panel_.get(), "ponds", Vec2(0.0f, 0.0f));
    auto* pond1 = AddPlain(ponds, "pond1", Vec2(0.1f, 0.1f));
    AddPlain(pond1, "fly", Vec2(0.15f, 0.1f));
    AddPlain(pond1, "bug", Vec2(0.25f, 0.1f));
    std::unique_ptr<ui::UIVideoWidget> video =
        BuildKind<ui::UIVideoWidget>("{ Name = 'video', Pos = {0.1, 0.1}, Size = {0.2, 0.2}, Video = 'splash' }");
    // Looping is switched on so that the later check for a video that does not loop proves the UI
    // turned it off.
    video->SetLooping(true);
    video_ = video.get();
    pond1->AddChild(video.release());
    auto* pond2 = AddPlain(ponds, "pond2", Vec2(0.5f, 0.1f));
    AddPlain(pond2, "worm", Vec2(0.55f, 0.3f));
  }
  ~HOFrogUITest() override {
    if (ui_) ui_->Release();
    game_->SetUI(nullptr);
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  // Positions are panel coordinates, not offsets from the parent: "bug" is placed at x 0.25 under
  // a parent at 0.1 and is expected back at 0.25.
  static ui::UIWidget* AddPlain(ui::UIWidget* parent, const std::string& name, Vec2 position) {
    auto* widget = new ui::UIWidget(nullptr, name);
    widget->Init(name, position, Vec2(0.05f, 0.05f));
    parent->AddChild(widget);
    return widget;
  }

  // The record is read during this call, so a test that wants another container must change
  // "CustomData" first.
  HOMHOFrogUI& Start() {
    game_->Setup(&record_);
    ui_ = std::make_unique<HOMHOFrogUI>(&room_, panel_.get());
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
    ui_->LoadPanel();
    ui_->Setup();
    return *ui_;
  }

  void SetFound(const std::vector<std::pair<std::string, bool>>& found) {
    std::vector<HOMMinigameListEntry>& cells = game_->GetCells();
    cells.clear();
    for (const auto& [name, isFound] : found) {
      HOMMinigameListEntry entry;
      entry.name = name;
      entry.found = isFound;
      cells.push_back(entry);
    }
  }

  std::string Icon(const std::string& name) {
    return ui::UIWidget::GetImageName(panel_->FindWidget(name)->GetImage(ui::UIWidget::kImageOff));
  }

  // Declared before the panel and therefore destroyed after it, so the player host outlives the
  // video widget.
  FakeVideoPlayerHost host_;
  LogCapture log_;
  hom::HOMSysOpt options_;
  BoundedRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<FrogProbeGame> game_;
  std::unique_ptr<ui::UIWidget> panel_;
  // Not owned here: the pointer was taken before the widget was released into the tree, and it is
  // valid only while the panel lives.
  ui::UIVideoWidget* video_ = nullptr;
  std::unique_ptr<HOMHOFrogUI> ui_;
};

TEST_F(HOFrogUITest, GroupsComeFromTheContainerWithTheirPlainChildrenAndAQuietVideo) {
  HOMHOFrogUI& ui = Start();
  ASSERT_EQ(ui.GetGroups().size(), 2u);
  EXPECT_EQ(ui.GetGroups()[0]->entries.Count(), 2u);
  EXPECT_EQ(ui.GetGroups()[0]->video.Get(), video_);
  EXPECT_EQ(ui.GetGroups()[1]->entries.Count(), 1u);
  EXPECT_EQ(ui.GetGroups()[1]->video.Get(), nullptr);
  EXPECT_FALSE(video_->IsVisible());
  EXPECT_FALSE(video_->IsActive());
  EXPECT_FALSE(video_->IsLooping());
  EXPECT_EQ(Icon("fly"), "icon_fly_sm");
  EXPECT_EQ(Icon("worm"), "icon_worm_sm");
  // Any name counts as listed, even one without a widget, whereas a position is given only for a
  // real entry, found without regard to case.
  EXPECT_TRUE(ui.IsEntryListed("anything"));
  Vec2 position;
  ASSERT_TRUE(ui.GetEntryPosition("BUG", &position));
  EXPECT_NEAR(position.x, 0.25f, 1e-5f);
  EXPECT_FALSE(ui.GetEntryPosition("frog", &position));
}

TEST_F(HOFrogUITest, FoundEntriesShowTheFoundIconAndTurnBackWhenUnfound) {
  Start();
  SetFound({{"fly", true}, {"bug", false}, {"worm", false}});
  game_->InitUI();
  EXPECT_EQ(Icon("fly"), "icon_fly_sm_found");
  EXPECT_EQ(Icon("bug"), "icon_bug_sm");
  // One of the two entries of "pond1" is found, so the group is not complete and its video stays
  // hidden.
  EXPECT_FALSE(video_->IsVisible());
  SetFound({{"fly", false}, {"bug", false}, {"worm", false}});
  game_->InitUI();
  EXPECT_EQ(Icon("fly"), "icon_fly_sm");
}

TEST_F(HOFrogUITest, ACompleteGroupShowsItsVideoAtItsLastFrameOnlyOnTheFirstFill) {
  struct Case {
    bool completeOnFirstFill;
    bool atEnd;
  };
  // In the first run "fly" and "bug" are both found on the first fill, so the video must already
  // stand at its end. In the second run an earlier fill has only "fly" found; completing the group
  // afterwards must leave the video's time short of its length.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.completeOnFirstFill);
    Start();
    if (!c.completeOnFirstFill) {
      SetFound({{"fly", true}, {"bug", false}});
      game_->InitUI();
    }
    SetFound({{"fly", true}, {"bug", true}, {"worm", false}});
    game_->InitUI();
    EXPECT_TRUE(video_->IsVisible());
    EXPECT_TRUE(video_->IsActive());
    ASSERT_NE(host_.Latest(), nullptr);
    EXPECT_EQ(host_.Latest()->time >= host_.Latest()->Length(), c.atEnd);
    EXPECT_FALSE(panel_->FindWidget("fly")->IsVisible());
    EXPECT_TRUE(panel_->FindWidget("worm")->IsVisible());
    ui_->Release();
    EXPECT_FALSE(video_->IsVisible());
    ui_.reset();
    game_->SetUI(nullptr);
    // Both runs share one panel and host. A player left at its end could pass for one moved there
    // by the next run, and entries left hidden would satisfy the visibility check even if the UI
    // hid nothing.
    host_.Latest()->time = 0.0f;
    for (const char* name : {"fly", "bug"}) panel_->FindWidget(name)->SetVisible(true);
  }
}

TEST_F(HOFrogUITest, AnotherSetupLeavesOneSetOfGroups) {
  HOMHOFrogUI& ui = Start();
  SetFound({{"worm", true}});
  game_->InitUI();
  ui.Setup();
  ASSERT_EQ(ui.GetGroups().size(), 2u);
  // The repeated Setup also starts the fill count afresh and drops the found icon of "worm" until
  // entries are set again.
  EXPECT_TRUE(ui.IsFirstFill());
  EXPECT_EQ(Icon("worm"), "icon_worm_sm");
}

TEST_F(HOFrogUITest, APanelWithoutTheContainerGivesNoGroups) {
  record_.CustomData = "lake";
  HOMHOFrogUI& ui = Start();
  // The "fly" widget still exists in the panel, but without a group holding it the fill has
  // nothing to change and no position is reported.
  SetFound({{"fly", true}});
  game_->InitUI();
  EXPECT_TRUE(ui.GetGroups().empty());
  Vec2 position;
  EXPECT_FALSE(ui.GetEntryPosition("fly", &position));
}

}  // namespace
