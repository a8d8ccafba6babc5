// The wallpaper and concept-art screens: the pictures their lists show for the desktop's shape,
// the viewer a choice opens, and the wallpaper set from the viewer.
#include "aids/bonus/hom_ce_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler_win32.h"
#include "tests/aids/bonus/bonus_screens_fixture.h"
#include "tests/support/popup_boxes.h"
#include "ui/input/mouse_manager.h"

namespace {

using bonustest::BonusScreensTest;
using hom::HOMCEConceptArtPopupUI;
using hom::HOMCEConceptArtUI;
using hom::HOMCEWallpaperPopupUI;
using hom::HOMCEWallpaperUI;

// The game's window handler on a desktop of the test's size, found as at start-up; wallpapers
// are recorded and set unless the image name is empty.
class DesktopOfSize : public WindowHandlerWin32 {
 public:
  DesktopOfSize(int width, int height) : width_(width), height_(height) { desktopWide_ = DetectResolution(); }

  bool GetDesktopMode(int* width, int* height, int* bits) override {
    *width = width_;
    *height = height_;
    *bits = 32;
    return true;
  }
  bool SetWallpaper(const std::string& imagePath, std::string* /*error*/) override {
    wallpapers.push_back(imagePath);
    return !imagePath.empty();
  }

  std::vector<std::string> wallpapers;

 private:
  int width_;
  int height_;
};

class PictureScreensTest : public BonusScreensTest {
 protected:
  // The application on that desktop, and the four screens registered.
  void Start(int width, int height) {
    auto window = std::make_unique<DesktopOfSize>(width, height);
    window_ = window.get();
    app_ = std::make_unique<GameApp>(std::move(window));
    screens_ = std::make_unique<Screens>();
    for (hom::HOMUIPopup* screen : std::initializer_list<hom::HOMUIPopup*>{
             &screens_->wallpapers, &screens_->wallpaperViewer, &screens_->art, &screens_->artViewer}) {
      Popups().Register(screen);
    }
  }
  // The screens go before the application whose window they ask.
  ~PictureScreensTest() override {
    CloseAll();
    screens_.reset();
    app_.reset();
  }

  HOMCEWallpaperUI& wallpapers() { return screens_->wallpapers; }
  HOMCEWallpaperPopupUI& wallpaperViewer() { return screens_->wallpaperViewer; }
  HOMCEConceptArtUI& art() { return screens_->art; }
  HOMCEConceptArtPopupUI& artViewer() { return screens_->artViewer; }

  // The list's icons in every state and the file the viewer sets, for a desktop of that size.
  void ExpectVariants(int width, int height, int aspect, const std::string& suffix, const std::string& set) {
    Start(width, height);
    EXPECT_EQ(wallpapers().GetAspectIndex(), aspect);
    Open("wallpaper_ce");
    ASSERT_TRUE(IsShown("wallpaper_ce"));
    ASSERT_EQ(wallpapers().GetList()->GetItemCount(), 3);
    const char* names[] = {"hall", "study", "tower"};
    for (int index = 0; index < 3; ++index) {
      for (int state = 0; state < 3; ++state) {
        EXPECT_EQ(StateImage(Cell(wallpapers(), index), state), names[index] + suffix) << index << state;
      }
    }
    Choose(wallpapers(), 0);
    ASSERT_TRUE(IsShown("wallpaper_popup"));
    EXPECT_EQ(StateImage(Cell(wallpaperViewer(), 0), 0), "hall" + suffix);
    Release(wallpaperViewer(), "wallpaper_confirm");
    EXPECT_EQ(window_->wallpapers, (std::vector<std::string>{set}));
    Settle();
    EXPECT_EQ(PromptTexts(), "|txt_wallpaper_confirmed|OK_TXT");
  }

  static ui::UIWidget* Cell(const hom::HOMCEPictureScreen& screen, int index) {
    return screen.GetList()->GetItemCellWidget(index);
  }
  static int FirstShown(const hom::HOMCEPictureScreen& screen) {
    return screen.GetList()->GetVisibleIndices(true).front();
  }
  // A click on the list's item, as the list reports it.
  template <typename Screen>
  static void Choose(Screen& screen, int index) {
    ui::UIScrollList* list = screen.GetList();
    Screen::OnChosen(list, list->GetItemCellWidget(index), list->GetItemData(index), &screen);
    Settle();
  }

  struct Screens {
    HOMCEWallpaperUI wallpapers;
    HOMCEWallpaperPopupUI wallpaperViewer;
    HOMCEConceptArtUI art;
    HOMCEConceptArtPopupUI artViewer;
  };
  std::unique_ptr<GameApp> app_;
  DesktopOfSize* window_ = nullptr;
  std::unique_ptr<Screens> screens_;
};

// The list's icons and the file set from the viewer for a desktop of that size.
TEST_F(PictureScreensTest, AWideDesktopGetsThe16x9IconsAndFiles) {
  ExpectVariants(1366, 768, 1, "_i169.png", "hall169.jpg");
}

TEST_F(PictureScreensTest, ARegularDesktopGetsThe4x3IconsAndFiles) {
  ExpectVariants(1024, 768, 0, "_i43.png", "hall43.jpg");
}

TEST_F(PictureScreensTest, TheViewerOpensAtTheChosenWallpaperAndSetsTheOneItShows) {
  Start(1024, 768);
  Open("wallpaper_ce");
  Choose(wallpapers(), 2);
  ASSERT_TRUE(IsShown("wallpaper_popup"));
  EXPECT_EQ(FirstShown(wallpaperViewer()), 2);
  Release(wallpaperViewer(), "wallpaper_confirm");
  wallpaperViewer().GetList()->QueueScrollColumns(-1, true);
  Settle();
  ASSERT_EQ(FirstShown(wallpaperViewer()), 1);
  Release(wallpaperViewer(), "wallpaper_confirm");
  EXPECT_EQ(window_->wallpapers, (std::vector<std::string>{"tower43.jpg", "study43.jpg"}));

  // A choice in the viewer only scrolls it; a viewer opened without a record stays put.
  HOMCEWallpaperUI::OnChosen(wallpaperViewer().GetList(), nullptr, WallpaperData::Instance().GetItem(0), nullptr);
  CloseAll();
  Settle();
  Open("wallpaper_popup");
  EXPECT_TRUE(IsShown("wallpaper_popup"));
  EXPECT_EQ(FirstShown(wallpaperViewer()), 1);
}

TEST_F(PictureScreensTest, AWallpaperThatCannotBeSetTellsThePlayerSo) {
  Start(1366, 768);
  Open("wallpaper_ce");
  Choose(wallpapers(), 2);
  Release(wallpaperViewer(), "wallpaper_confirm");
  Settle();
  EXPECT_EQ(window_->wallpapers, (std::vector<std::string>{""})) << "the tower has no wide picture: still handed on";
  EXPECT_EQ(PromptTexts(), "|txt_wallpaper_failed|OK_TXT");
}

TEST_F(PictureScreensTest, ClosingTheViewerAsksForTheWallpaperList) {
  Start(1024, 768);
  Open("wallpaper_popup", WallpaperData::Instance().GetItem(1));
  ASSERT_TRUE(IsShown("wallpaper_popup"));
  EXPECT_FALSE(IsShown("wallpaper_ce"));
  EXPECT_EQ(FirstShown(wallpaperViewer()), 1);
  Release(wallpaperViewer(), "exit_btn");
  Settle();
  EXPECT_TRUE(IsShown("wallpaper_ce"));
  EXPECT_EQ(FirstShown(wallpapers()), 0);
}

TEST_F(PictureScreensTest, TheConceptArtListShowsIconsAndItsViewerTheLargePictures) {
  Start(1024, 768);
  Open("concept_art_ce");
  ASSERT_TRUE(IsShown("concept_art_ce"));
  EXPECT_EQ(StateImage(Cell(art(), 0), 0), "sketch_off.png");
  EXPECT_EQ(StateImage(Cell(art(), 0), 1), "sketch_on.png");
  Choose(art(), 1);
  ASSERT_TRUE(IsShown("concept_art_popup_ce"));
  EXPECT_EQ(FirstShown(artViewer()), 1);
  artViewer().GetList()->QueueScrollColumns(-1, true);
  Settle();
  EXPECT_EQ(StateImage(Cell(artViewer(), 0), 0), "sketch_big.png");
  EXPECT_EQ(StateImage(Cell(artViewer(), 0), 1), "sketch_big_on.png");
  Release(artViewer(), "exit_btn");
  Settle();
  EXPECT_TRUE(IsShown("concept_art_ce")) << "left as it was";
  EXPECT_FALSE(IsShown("concept_art_popup_ce"));
}

// The viewer's middle half of the screen, with the area behind it that covers the whole screen:
// a click it takes closes the viewer only with the pointer outside the viewer.
TEST_F(PictureScreensTest, TheConceptArtViewerClosesOnAClickAroundItAndNotOnOneInsideIt) {
  dir_.Write("ui/concept_art_popup_ce.ui",
             "Panel = { Name = 'concept_art_popup_ce', Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 }, Children = { "
             "{ Name = 'outside_area', Pos = { -0.25, -0.25 }, Size = { 1, 1 } }, "
             "{ Name = 'exit_btn', Size = { 0.05, 0.05 } }, " +
                 bonustest::PictureList(1) + " } }");
  Start(1024, 768);
  Open("concept_art_ce");
  const struct {
    Vec2 pointer;
    bool closes;
  } clicks[] = {{{0.5f, 0.5f}, false}, {{0.26f, 0.74f}, false}, {{0.1f, 0.5f}, true}, {{0.5f, 0.9f}, true}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
    Choose(art(), 0);
    ASSERT_TRUE(IsShown("concept_art_popup_ce"));
    input::MouseManager::Instance().MouseMove(0, c.pointer);
    Release(artViewer(), "outside_area");
    Settle();
    EXPECT_EQ(IsShown("concept_art_popup_ce"), !c.closes);
    EXPECT_TRUE(IsShown("concept_art_ce"));
  }
}

TEST_F(PictureScreensTest, PanelsWithoutAListShowNothingButCountAsLoaded) {
  for (const char* name : {"wallpaper_ce", "wallpaper_popup", "concept_art_ce", "concept_art_popup_ce"}) {
    dir_.Write(std::string("ui/") + name + ".ui",
               bonustest::BonusPanel(name, "{ Name = 'wallpaper_confirm', Size = { 0.05, 0.05 } },"));
  }
  Start(1024, 768);
  EXPECT_TRUE(hom::GetBonusSections().wallpapers);
  EXPECT_TRUE(hom::GetBonusSections().conceptArt);
  Open("wallpaper_popup", WallpaperData::Instance().GetItem(0));
  EXPECT_TRUE(IsShown("wallpaper_popup"));
  EXPECT_EQ(wallpaperViewer().GetList(), nullptr);
  Release(wallpaperViewer(), "wallpaper_confirm");
  EXPECT_TRUE(window_->wallpapers.empty());
}

}  // namespace
