// The guide's engine behind the framework's strategy guide: its pages as the framework guide's
// popups, the page the framework chooses for the room, body links as the framework's commands,
// the entry records and picture references it answers, and its life cycle.
#include "aids/guide/guide_engine_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/aids_startup.h"
#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"
#include "app/screens/ui_popup.h"
#include "hom/hom_strategyguide.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/aids/guide/guide_fixture.h"
#include "tests/support/keyword_store.h"
#include "tests/support/recording_popups.h"
#include "tests/support/recording_rooms.h"

namespace {

using guide::GuideEngineBridge;
using Lines = std::vector<std::string>;

// The library started as the game starts it, and the framework's guide started over it.
class GuideEngineBridgeTest : public GuideTest {
 protected:
  // The base constructor has already written the panels and tables when this body runs. StartUp
  // comes before Init so that the framework guide finds the engine in place, and the bridge is
  // fetched last.
  GuideEngineBridgeTest() {
    aids::StartUp();
    framework_.Init();
    bridge_ = GuideEngineBridge::Existing();
  }
  // The framework guide goes first, while the popup and room managers it worked with are still set
  // up. Those two are shared by the whole process, so they are reset to keep rooms and popups out
  // of the next test. After the shutdown test this is a second Shutdown, which has to be harmless.
  // The base destructor resets the aids state afterwards.
  ~GuideEngineBridgeTest() override {
    framework_.Shutdown();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMPopupManager::Instance().Reset();
    gameflow::UIPopupManager::Instance().Reset();
  }

  // The popup manager's frame: it performs the shows and hides asked for.
  static void PopupFrame() { gameflow::UIPopupManager::Instance().Update(0.1f); }
  // The name is what the guide compares with an entry's LocationInfo, without regard to case:
  // "hall" finds hall_1, whose location is 'Hall'.
  void Enter(const std::string& room) {
    hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked)->SetName(room);
  }
  guide::GuidePage* Page(const std::string& panel) const { return bridge_->FindPage(panel); }
  // Replaces the fixture's helper of the same name, which walks guide_; that pointer stays null
  // here because no test calls MakeGuide.
  std::vector<std::string> OpenKinds() const {
    std::vector<std::string> kinds;
    for (const guide::GuidePage* page : bridge_->GetOpenPages()) kinds.push_back(page->GetTypeName());
    return kinds;
  }
  // Needs the content page to exist, so it can't be used after Shutdown.
  const guide::GuideEntry* Shown() const {
    return dynamic_cast<guide::GuideContentPage*>(Page("guide_page"))->GetEntry();
  }
  // Returns the item inside the run's table, not a copy, since the link event passes an item's
  // address. An index past the end throws.
  static const guide::GuideBodyItem& BodyItem(const std::string& entry, size_t index) {
    return guide::GuideEntryData::Instance().Find(entry)->bodyItems.at(index);
  }

  std::string LastAccess() {
    std::string value;
    keywords_.Store().GetStringData().GetString("_HOMSGuide", "LastAccess", value, nullptr, nullptr, 2);
    return value;
  }

  // The store, options and popup recorder are declared ahead of framework_, so they are built
  // before it and destroyed after it.
  ScopedKeywordStore keywords_;
  RoomMakingOptions options_;
  RecordingPopups popups_;
  hom::HOMStrategyGuide framework_;
  // Not owned: the run reset takes the engine away, and the pointer must not be used after that.
  GuideEngineBridge* bridge_ = nullptr;
};

// The popup manager must hold the very panel object the page uses, and all three hooks stay empty.
TEST_F(GuideEngineBridgeTest, ThePagesPanelsArePopupsWithoutHooksOfTheirOwn) {
  ASSERT_NE(bridge_, nullptr);
  EXPECT_EQ(hom::HOMGuideEngine::Instance(), bridge_);
  EXPECT_EQ(bridge_->GetFrameworkGuide(), &framework_);
  for (const char* panel : {"guide_toc", "guide_page", "guide_popup"}) {
    ASSERT_NE(Page(panel), nullptr) << panel;
    const hom::HOMPopupManager::PopupHandlers* handlers = hom::HOMPopupManager::Instance().FindHandlers(panel);
    ASSERT_NE(handlers, nullptr) << panel;
    EXPECT_EQ(handlers->popup->GetPanel(), Page(panel)->GetPanel());
    EXPECT_EQ(handlers->open, nullptr);
    EXPECT_EQ(handlers->close, nullptr);
    EXPECT_EQ(handlers->update, nullptr);
  }
}

// Outside a room the contents come up. After entering one, the same call opens hall_1 and leaves
// the contents open below it. Take empties the record, so the second check sees only the new show.
TEST_F(GuideEngineBridgeTest, TheGuideOpensOnTheRoomsPageAndOnTheContentsOutsideARoom) {
  framework_.ShowPage("", "");
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_toc"}));
  EXPECT_EQ(OpenKinds(), (Lines{"toc"}));
  EXPECT_TRUE(framework_.HasOpenPage());

  Enter("hall");
  framework_.ShowPage("", "");
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_page"}));
  EXPECT_EQ(OpenKinds(), (Lines{"toc", "page"}));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->name, "hall_1");
  EXPECT_EQ(bridge_->GetPanelPage(*Page("guide_page")->GetPanel()), "hall_1");
  // The table of contents has no entry to name, so its answer is empty.
  EXPECT_EQ(bridge_->GetPanelPage(*Page("guide_toc")->GetPanel()), "");
}

TEST_F(GuideEngineBridgeTest, BodyLinksOpenTheirEntryOrThePopupAtTheNamedPicture) {
  Enter("Hall");
  framework_.ShowPage("", "");
  popups_.Take();
  auto& links = guide::GuideLayoutManager::Instance().GetLinkEvent();
  // Item 0 is "back[page:intro_2]". The content page is already open and changes its entry without
  // asking for another show, as the next Take confirms.
  links.Notify(&BodyItem("hall_1", 0));
  EXPECT_EQ(Shown()->name, "intro_2");

  // Item 1 is "map[set:maps[cellar]]"; 'cellar' is second after 'attic', hence index 1.
  links.Notify(&BodyItem("hall_1", 1));
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_popup"}));
  auto* popup = dynamic_cast<guide::GuideImagePopup*>(Page("guide_popup"));
  EXPECT_EQ(popup->GetIndex(), 1);
  EXPECT_EQ(In(popup, "caption")->GetText(), "The cellar");
  EXPECT_EQ(OpenKinds(), (Lines{"page", "popup"}));
}

// The page was opened directly, without the contents below it, and closing it brings the contents
// up. The show and hide are only requests at first: the panels change when the popup manager has
// its next frame.
TEST_F(GuideEngineBridgeTest, AClosingPageLeavesTheOpenPagesAndThePopupManagerHidesIt) {
  framework_.ShowPage("guide_page", "intro_1");
  PopupFrame();
  EXPECT_TRUE(Page("guide_page")->GetPanel()->IsVisible());
  popups_.Take();
  Click(Page("guide_page"), "exit_btn");
  framework_.Update(0.1f);
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_toc", "hide guide_page"}));
  EXPECT_EQ(OpenKinds(), (Lines{"toc"}));
  EXPECT_EQ(bridge_->GetOpenPageCount(), 1);
  PopupFrame();
  EXPECT_FALSE(Page("guide_page")->GetPanel()->IsVisible());
  EXPECT_TRUE(Page("guide_toc")->GetPanel()->IsVisible());
}

// Moving with the next button updates the stored name too, not just opening a page.
TEST_F(GuideEngineBridgeTest, TheEntryThePageMovesToIsRememberedAsTheLastRead) {
  framework_.ShowPage("guide_page", "intro_1");
  EXPECT_EQ(LastAccess(), "intro_1");
  Click(Page("guide_page"), "next_btn");
  EXPECT_EQ(Shown()->name, "intro_2");
  EXPECT_EQ(LastAccess(), "intro_2");
}

// The records follow the file's order, so hall_1 is at index 3 after the three intro entries.
// 'broken' counts among the six although its layout has no panel.
TEST_F(GuideEngineBridgeTest, EntriesAreRecordsMadeOnceAndPicturesAreFoundByImage) {
  const std::vector<hom::GuideEntryInfo>& entries = bridge_->GetEntries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[3].name, "hall_1");
  EXPECT_EQ(entries[3].chapter, "Hall");
  EXPECT_EQ(entries[3].locationInfo, "Hall");
  // The same address on a second call shows the list isn't rebuilt.
  EXPECT_EQ(&bridge_->GetEntries(), &entries);

  std::string page;
  EXPECT_TRUE(bridge_->BuildImagePage("maps", "CELLAR", page));
  EXPECT_EQ(page, "maps[1]");
  // An unknown picture in a known set falls back to index 0, whereas an unknown set returns false
  // and leaves the output string untouched.
  EXPECT_TRUE(bridge_->BuildImagePage("maps", "nowhere", page));
  EXPECT_EQ(page, "maps[0]");
  page = "kept";
  EXPECT_FALSE(bridge_->BuildImagePage("charts", "cellar", page));
  EXPECT_EQ(page, "kept");
}

// After Shutdown the bridge still exists but has no pages, so a further ShowPage opens nothing.
// Only the run reset removes the engine itself.
TEST_F(GuideEngineBridgeTest, ShutdownDeletesThePagesAndTheRunResetTakesTheEngineOut) {
  framework_.ShowPage("guide_toc", "");
  framework_.Shutdown();
  EXPECT_EQ(bridge_->GetFrameworkGuide(), nullptr);
  EXPECT_EQ(Page("guide_toc"), nullptr);
  EXPECT_FALSE(framework_.HasOpenPage());
  framework_.ShowPage("guide_toc", "");
  EXPECT_FALSE(framework_.HasOpenPage());

  // From here bridge_ may no longer be used; the checks below go through the static accessors.
  aids::ResetAidsState();
  EXPECT_EQ(hom::HOMGuideEngine::Instance(), nullptr);
  EXPECT_EQ(GuideEngineBridge::Existing(), nullptr);
}

}  // namespace
