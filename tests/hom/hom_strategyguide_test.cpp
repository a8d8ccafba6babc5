// The strategy guide's page choice: conditions over plain pages, sub-rooms falling back to their
// top room, the last page read, the table of contents, the location forms, the panels' commands
// and the linear order's data check.

#include "hom/hom_strategyguide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/hint_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "tests/support/fake_guide_engine.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_rooms.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMStrategyGuide;
using Lines = std::vector<std::string>;

class HOMStrategyGuideTest : public ::testing::Test {
 protected:
  ~HOMStrategyGuideTest() override { hom::HOMRoomManager::Instance().Reset(); }

  // Puts a room of the name on top of the stack, under the parent when one is given.
  hom::HOMRoom* Enter(const std::string& name, hom::HOMRoom* parent = nullptr) {
    hom::HOMRoom* room = hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked);
    room->SetName(name);
    room->SetParentRoom(parent);
    return room;
  }
  std::string LastAccess() {
    std::string value;
    keywords_.Store().GetStringData().GetString("_HOMSGuide", "LastAccess", value, nullptr, nullptr, 2);
    return value;
  }
  void SetLastAccess(const std::string& page) {
    keywords_.Store().GetStringData().SetString("_HOMSGuide", "LastAccess", page);
  }

  ScopedKeywordStore keywords_;
  RoomMakingOptions options_;
  FakeGuideEngine engine_;
  HOMStrategyGuide guide_;
  LogCapture log_;
};

TEST_F(HOMStrategyGuideTest, APageWhoseConditionHoldsBeatsAPlainOneForTheSameRoom) {
  engine_.Add("Gate_Open", "Hall", "gate_open");
  engine_.Add("Hall_Start", "Hall", "");
  Enter("Hall");
  keywords_.Set("gate_open");
  guide_.ShowPage("", "");
  EXPECT_EQ(engine_.Take(), (Lines{"show guide_page Gate_Open"}));
  EXPECT_EQ(LastAccess(), "Gate_Open");

  keywords_.Clear();
  guide_.ShowPage("", "");
  EXPECT_EQ(engine_.Take(), (Lines{"show guide_page Hall_Start"}));
}

TEST_F(HOMStrategyGuideTest, ASubRoomWithoutAPageOpensItsTopRoomsPageWithTheFallbacks) {
  engine_.Add("Hall_Later", "Hall", "later");
  engine_.Add("Hall_Last", "Hall", "last");
  engine_.Add("Cellar", "Cellar", "");
  hom::HOMRoom* hall = Enter("Hall");
  Enter("Hall_Zoom", hall);
  EXPECT_EQ(guide_.GetRoomName(false), "Hall_Zoom");
  EXPECT_EQ(guide_.GetRoomName(true), "Hall");

  // Only unmet pages: the first of them.
  guide_.ShowPage("", "");
  EXPECT_EQ(engine_.Take(), (Lines{"show guide_page Hall_Later"}));

  // The last page read comes before the unmet ones, and is taken out as it is read.
  SetLastAccess("Cellar");
  EXPECT_EQ(guide_.ChoosePage(), &engine_.entries[2]);
  EXPECT_EQ(LastAccess(), "");
  EXPECT_EQ(guide_.ChoosePage(), &engine_.entries[0]);

  // A zoom with a page of its own opens it.
  engine_.Add("Zoom", "hall_zoom", "");
  EXPECT_EQ(guide_.ChoosePage(), &engine_.entries[3]);
}

TEST_F(HOMStrategyGuideTest, OutsideAnyRoomTheTableOfContentsOpens) {
  engine_.Add("Hall_Start", "Hall", "");
  SetLastAccess("Hall_Start");
  guide_.ShowPage("", "");
  EXPECT_EQ(engine_.Take(), (Lines{"show guide_toc "}));
  EXPECT_EQ(LastAccess(), "Hall_Start");
}

TEST_F(HOMStrategyGuideTest, AnOldLastPageOrAPageOfAnEmptyChapterIsNeverOffered) {
  engine_.Add("Hidden", "Hall", "", "");
  engine_.Add("Shown", "Hall", "unmet");
  Enter("Hall");
  EXPECT_FALSE(guide_.IsChapterOpen(""));
  EXPECT_FALSE(guide_.IsChapterNameOpen(nullptr));
  const std::string c1 = "c1";
  EXPECT_TRUE(guide_.IsChapterNameOpen(&c1));

  for (const char* stale : {"Gone", "Hidden"}) {
    SetLastAccess(stale);
    EXPECT_EQ(guide_.TakeLastPage(), nullptr) << stale;
    EXPECT_EQ(LastAccess(), "") << stale;
  }
  guide_.ShowPage("", "");
  EXPECT_EQ(engine_.Take(), (Lines{"show guide_page Shown"}));
}

TEST_F(HOMStrategyGuideTest, LocationFormsNameRoomsChaptersOrBoth) {
  hom::ChapterInfo chapter;
  struct Case {
    const char* location;
    const hom::ChapterInfo* chapter;
    const char* room;
    bool matches;
  };
  const Case cases[] = {
      {"Hall", nullptr, "hall", true},
      {"Cellar;Hall|Attic", nullptr, "Hall", true},
      {"Cellar,Attic", nullptr, "Hall", false},
      // '%' alone is a room list holding "%".
      {"%", nullptr, "Hall", false},
      {"%", nullptr, "%", true},
      {"%c1,c2", nullptr, "Hall", true},
      // The chapter list must name the current chapter, which no name of this table is.
      {"%c1,c2", &chapter, "Hall", false},
      {"c1[Hall]", nullptr, "Hall", true},
      {"c1[Hall]", nullptr, "Cellar", false},
      {"c1[Hall]", &chapter, "Hall", false},
      {"Hall", &chapter, "", true},
      {"", nullptr, "Hall", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guide_.MatchesLocation(c.location, c.chapter, c.room), c.matches) << c.location << " / " << c.room;
  }
}

TEST_F(HOMStrategyGuideTest, ThePanelsCommandsShowImagesAndPagesAndRememberPagesOnly) {
  engine_.imageSets = {"maps"};
  guide_.OnCommand("set", "maps[2]");
  guide_.OnCommand("page", "Hall_Start");
  guide_.OnCommand("page", "");
  guide_.OnCommand("jump", "Hall_Start");
  EXPECT_EQ(engine_.Take(), (Lines{"show guide_popup maps:2", "show guide_page Hall_Start"}));
  EXPECT_EQ(LastAccess(), "Hall_Start");

  guide_.OnCommand("set", "charts[1]");
  EXPECT_TRUE(engine_.Take().empty());
  EXPECT_EQ(log_.Count(MSG_WARNING, "Could not find image set charts !!"), 1);

  // A page panel that shows is remembered; another panel is not.
  engine_.panelPage = "Cellar";
  ui::UIWidget popup(nullptr, "guide_popup");
  guide_.OnPanelShown(&popup);
  EXPECT_EQ(LastAccess(), "Hall_Start");
  ui::UIWidget page(nullptr, "GUIDE_PAGE");
  guide_.OnPanelShown(&page);
  EXPECT_EQ(LastAccess(), "Cellar");
}

// A guide that walks its pages in order, from the last.
class LinearGuide : public HOMStrategyGuide {
 public:
  bool UsesLinearOrder() const override { return true; }
  bool LinearFromEnd() const override { return fromEnd; }
  bool fromEnd = true;
};

TEST_F(HOMStrategyGuideTest, TheLinearOrderTakesTheLastPageWhoseConditionHoldsAndFlagsPagesWithout) {
  engine_.Add("Intro", "", "");
  engine_.Add("Step1", "", "step1");
  engine_.Add("Broken", "", "");
  engine_.Add("Step2", "", "step2");
  Enter("Hall");
  keywords_.Set("step1");
  LinearGuide guide;
  EXPECT_EQ(guide.ChoosePage(), &engine_.entries[1]);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Linear algorithm requires valid strategy guide LocationData for entry 'Broken' !!"),
            1);
  keywords_.Set("step2");
  EXPECT_EQ(guide.ChoosePage(), &engine_.entries[3]);

  // From the front the walk ends at the first page whose condition fails.
  keywords_.Clear();
  keywords_.Set("step2");
  guide.fromEnd = false;
  EXPECT_EQ(guide.ChoosePage(), &engine_.entries[0]);
  keywords_.Set("step1");
  EXPECT_EQ(guide.ChoosePage(), &engine_.entries[3]);
}

}  // namespace

namespace {

TEST_F(HOMStrategyGuideTest, TheGuideIsUpdatedThroughItsEngineOnlyWhileAPageShows) {
  EXPECT_FALSE(guide_.HasOpenPage());
  engine_.openPages = 2;
  EXPECT_TRUE(guide_.HasOpenPage());
  guide_.Update(0.25f);
  EXPECT_FLOAT_EQ(engine_.updated, 0.25f);
}

TEST_F(HOMStrategyGuideTest, TheEngineStartsItsPagesForTheGuideAndForgetsItAtShutdown) {
  guide_.Init();
  EXPECT_EQ(engine_.startedFor, &guide_);
  guide_.Shutdown();
  EXPECT_EQ(engine_.startedFor, nullptr);
}

TEST(HOMStrategyGuideWithoutEngineTest, NothingIsOpenAndUpdatesDoNothing) {
  HOMStrategyGuide guide;
  guide.Init();
  EXPECT_FALSE(guide.HasOpenPage());
  guide.Update(0.25f);
  guide.Shutdown();
}

}  // namespace
