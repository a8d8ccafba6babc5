// The guide's pages: chapter buttons, an entry in its layout with its neighbours and thumbnails,
// the two ways out of the content page, the picture popup's positions, and what each does with
// names it does not know.
#include "aids/guide/guide_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"
#include "core/log.h"
#include "tests/aids/guide/guide_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using Lines = std::vector<std::string>;

// A guide whose table of contents lies on a panel of the test's choosing.
class TocNamedGuide : public guide::GuideManager {
 public:
  // Init asks for this name when it makes the table of contents, so each case can bring a panel
  // with other buttons without touching the fixture's own files.
  explicit TocNamedGuide(std::string toc) : toc_(std::move(toc)) {}
  std::string GetTocPanelName() const override { return toc_; }

 private:
  std::string toc_;
};

class GuidePagesTest : public GuideTest {
 protected:
  static std::string StateImage(const ui::UIWidget* widget) { return ui::UIWidget::GetImageName(widget->GetImage(0)); }
  static bool Shows(const guide::GuidePage* page) { return page->GetPanel()->IsVisible(); }
  // The layouts sit inside the content page's panel, so both a layout panel and the widgets in it
  // are looked up from there.
  ui::UIWidget* LayoutPanel(const std::string& name) const { return In(Content(), name); }
};

TEST_F(GuidePagesTest, ChapterButtonsAreNumberedWithoutGapsAndTakeTheChaptersInOrder) {
  // There are three chapters. Five buttons make five slots, of which the last two are hidden. In
  // "toc_gap" the count stops at the missing 3, so button 4 gets no slot. With two buttons the
  // third chapter is not offered at all.
  const struct {
    const char* panel;
    std::vector<int> buttons;
    std::vector<bool> shown;
  } cases[] = {
      {"toc_five", {1, 2, 3, 4, 5}, {true, true, true, false, false}},
      {"toc_gap", {1, 2, 4}, {true, true}},
      {"toc_two", {1, 2}, {true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    dir_.Write(std::string("ui/") + c.panel + ".ui", GuidePanel(c.panel, ChapterButtons(c.buttons)));
    TocNamedGuide guide(c.panel);
    guide.Init();
    auto* toc = dynamic_cast<guide::GuideTocPage*>(guide.FindPage(c.panel));
    ASSERT_NE(toc, nullptr);
    guide.OpenPage(c.panel, "");
    // Must hold before the loop below indexes the slots by the size of the expected list.
    ASSERT_EQ(toc->GetSlots().size(), c.shown.size());
    for (size_t i = 0; i < c.shown.size(); ++i) {
      ui::UIWidget* button = toc->GetSlots()[i].button;
      EXPECT_EQ(button->IsVisible(), c.shown[i]) << i;
    }
    ui::UIWidget* second = toc->GetSlots()[1].button;
    // The text and picture of a chapter are children of its button and carry the button's number,
    // so the second chapter's title is in "chapter_2_text".
    EXPECT_EQ(second->FindWidget("chapter_2_text")->GetText(), "Hall");
    EXPECT_EQ(StateImage(second->FindWidget("chapter_2_image")), "hall.png");
    guide.Shutdown();
  }
}

TEST_F(GuidePagesTest, AChapterButtonOpensItsFirstEntryAndTheTableOfContentsClosesAtTheNextUpdate) {
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_toc", "");
  // The chapter without entries and the button without chapter do nothing.
  Click(Toc(), "chapter_3");
  Click(Toc(), "chapter_4");
  EXPECT_EQ(OpenKinds(), (Lines{"toc"}));
  EXPECT_FALSE(Toc()->IsCloseRequested());

  // The click opens the content page at once but only requests the close of the table of contents.
  // Both are therefore listed until Update acts on the request.
  Click(Toc(), "chapter_2");
  EXPECT_EQ(OpenKinds(), (Lines{"toc", "page"}));
  EXPECT_EQ(Content()->GetEntry()->name, "hall_1");
  guide.Update(0.1f);
  EXPECT_EQ(OpenKinds(), (Lines{"page"}));
  EXPECT_FALSE(Shows(Toc()));
}

TEST_F(GuidePagesTest, AnEntryFillsItsLayoutAndGreysTheNeighboursItLacks) {
  guide::GuideManager& guide = MakeGuide();
  // The content page takes the entry name before the bracket and ignores what is inside; only the
  // popup uses it as a position.
  guide.OpenPage("guide_page", "intro_1[anything]");
  guide::GuideContentPage* page = Content();
  ASSERT_EQ(page->GetEntry()->name, "intro_1");
  EXPECT_TRUE(LayoutPanel("plain")->IsVisible());
  EXPECT_FALSE(LayoutPanel("framed")->IsVisible());
  EXPECT_EQ(LayoutPanel("plain_title")->GetText(), "Arrival");
  EXPECT_EQ(page->GetBodyList(), LayoutPanel("plain_body"));
  ASSERT_NE(page->GetBodyList()->GetCell(0, 0), nullptr);
  EXPECT_EQ(page->GetBodyList()->GetCell(0, 0)->text, L"first");

  // What each entry should show before the next click. intro_1 has no previous entry and intro_3
  // no next one, so that button is at half shade. The last row repeats intro_3 because a click on
  // the greyed button does not move the page.
  const struct {
    const char* entry;
    float prev, next;
  } steps[] = {{"intro_1", 0.5f, 1.0f}, {"intro_2", 1.0f, 1.0f}, {"intro_3", 1.0f, 0.5f}, {"intro_3", 1.0f, 0.5f}};
  for (const auto& step : steps) {
    EXPECT_EQ(page->GetEntry()->name, step.entry);
    EXPECT_NEAR(Shade(In(page, "prev_btn")), step.prev, 0.01f) << step.entry;
    EXPECT_NEAR(Shade(In(page, "next_btn")), step.next, 0.01f) << step.entry;
    Click(page, "next_btn");
  }
  // intro_2 uses the "framed" layout, so the plain panel was hidden on the way and has to be shown
  // again for intro_3.
  EXPECT_TRUE(LayoutPanel("plain")->IsVisible()) << "intro_3 again in the plain layout";
}

TEST_F(GuidePagesTest, TheShutdownButtonLeavesTheGuideAndTheExitButtonReturnsToTheContents) {
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_page", "hall_1");
  // Both ways out only request the close, which Update then carries out. This one leaves no page
  // behind, while "exit_btn" below brings up the table of contents.
  Click(Content(), "shutdown_btn");
  EXPECT_EQ(OpenKinds(), (Lines{"page"})) << "until the next update";
  guide.Update(0.1f);
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_FALSE(Shows(Content()));
  EXPECT_FALSE(Shows(Toc()));

  guide.OpenPage("guide_page", "hall_1");
  Click(Content(), "exit_btn");
  guide.Update(0.1f);
  EXPECT_EQ(OpenKinds(), (Lines{"toc"}));
  EXPECT_FALSE(Shows(Content()));
  EXPECT_TRUE(Shows(Toc()));
  // A second update shows that the contents page was opened without a close request left on it.
  guide.Update(0.1f);
  EXPECT_EQ(OpenKinds(), (Lines{"toc"})) << "the contents stay";
}

TEST_F(GuidePagesTest, ThePopupClampsItsPositionAndGreysTheEndsOfTheSet) {
  guide::GuideManager& guide = MakeGuide();
  // The set has three pictures, places 0 to 2. Place 9 is brought down to 2 and -1 up to 0. A name
  // without brackets, or with something other than a number in them, gives 0. The set's name is
  // matched without regard to case.
  const struct {
    const char* argument;
    int index;
    const char* image;
    const char* caption;
    float prev, next;
  } cases[] = {
      {"maps[9]", 2, "tower.png", "The tower", 1.0f, 0.5f},
      {"maps[-1]", 0, "attic.png", "The attic", 0.5f, 1.0f},
      {"maps[1]", 1, "cellar", "The cellar", 1.0f, 1.0f},
      {"MAPS", 0, "attic.png", "The attic", 0.5f, 1.0f},
      {"maps[x2]", 0, "attic.png", "The attic", 0.5f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    // The popup stays open between the cases, so every later case also checks that a new argument
    // replaces the picture, caption and button shades of the one before.
    guide.OpenPage("guide_popup", c.argument);
    guide::GuideImagePopup* popup = Popup();
    ASSERT_TRUE(Shows(popup));
    EXPECT_EQ(popup->GetIndex(), c.index);
    EXPECT_EQ(In(popup, "title")->GetText(), c.image);
    // "cellar" names a picture by a name the test's renderer has no file for.
    if (std::string(c.image).find('.') != std::string::npos) {
      EXPECT_EQ(StateImage(In(popup, "image")), c.image);
    }
    EXPECT_EQ(In(popup, "caption")->GetText(), c.caption);
    EXPECT_NEAR(Shade(In(popup, "prev_btn")), c.prev, 0.01f);
    EXPECT_NEAR(Shade(In(popup, "next_btn")), c.next, 0.01f);
  }
  // From the first picture: next twice, then once more at the end, then back.
  guide.OpenPage("guide_popup", "maps[0]");
  // The position goes 0, 1, 2 and stays at 2, as the set does not wrap round. One step back then
  // lands on place 1.
  for (int i = 0; i < 3; ++i) Click(Popup(), "next_btn");
  EXPECT_EQ(Popup()->GetIndex(), 2);
  Click(Popup(), "prev_btn");
  EXPECT_EQ(In(Popup(), "caption")->GetText(), "The cellar");
}

TEST_F(GuidePagesTest, ThePopupClosesAtOnceByItsExitAndOpenedAgainItStays) {
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_popup", "maps[1]");
  // No Update is needed here, unlike on the content page: the popup leaves the list and is hidden
  // within the click.
  Click(Popup(), "exit_btn");
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_FALSE(Shows(Popup()));

  guide.OpenPage("guide_popup", "maps[2]");
  // A close request left over from the exit would take the reopened popup away in this update.
  guide.Update(0.1f);
  EXPECT_EQ(OpenKinds(), (Lines{"popup"}));
  EXPECT_TRUE(Shows(Popup()));
  EXPECT_EQ(Popup()->GetIndex(), 2);
}

TEST_F(GuidePagesTest, ThumbnailsFollowTheEntrysSetAndOpenThePopupAtThePicturesFirstPlace) {
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_page", "intro_1");
  const auto& slots = Content()->GetThumbnails()->GetSlots();
  // Three slots exist because the panel has three thumbnail widgets; an entry's set decides how
  // they are filled.
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(In(Content(), "thumbnail_2_caption")->GetText(), "The cellar");
  EXPECT_EQ(StateImage(In(Content(), "thumbnail_3_image")), "tower.png");

  // "dup" lists its second picture twice: the third thumbnail opens the popup at the second.
  Click(Content(), "next_btn");
  ASSERT_EQ(Content()->GetEntry()->name, "intro_2");
  EXPECT_EQ(In(Content(), "thumbnail_3_caption")->GetText(), "Twice");
  Click(Content(), "thumbnail_3");
  EXPECT_EQ(OpenKinds(), (Lines{"page", "popup"}));
  // The third slot lies at place 2, but the popup is asked for a picture, whose first place in the
  // set is 1.
  EXPECT_EQ(Popup()->GetIndex(), 1);

  // An entry without thumbnails hides them all; a click on a hidden slot does nothing.
  Click(Popup(), "exit_btn");
  Click(Content(), "next_btn");
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(In(Content(), "thumbnail_" + std::to_string(i))->IsVisible()) << i;
  Click(Content(), "thumbnail_1");
  EXPECT_EQ(OpenKinds(), (Lines{"page"}));
}

// The body shows two rows at a time: the scroll buttons show while the entry has more.
TEST_F(GuidePagesTest, TheBodyListScrollsToItsStartAndToItsEndWhileItHoldsMoreThanItShows) {
  // The list is 0.08 high with rows of 0.04 and no spacing, hence the two rows. Automatic row
  // height is off so that the text cannot change this count. Both files are written before
  // MakeGuide, which reads them.
  dir_.Write("ui/plain.ui",
             GuidePanel("plain", GuideWidget("plain_title") + GuideWidget("plain_image") + GuideWidget("plain_caption") +
                                     GuideWidget("plain_body", "",
                                                 ", Type = 'list', Size = { 0.5, 0.08 }, CanScrollVert = true,"
                                                 " AutoRowHeight = false, RowHeight = 0.04, RowSpacing = 0")));
  // Eight, two and three items at one row each: well over the two visible rows, exactly filling
  // them, and one too many.
  dir_.Write("infos/guide_entries.lua", R"(GuideEntries = {
      { Name = 'long', Chapter = 'Intro', Layout = 'plain', Text = 'a, b, c, d, e, f, g, h' },
      { Name = 'fits', Chapter = 'Intro', Layout = 'plain', Text = 'a, b' },
      { Name = 'three', Chapter = 'Intro', Layout = 'plain', Text = 'a, b, c' } })");
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_page", "long");
  ui::UIListWidget* body = Content()->GetBodyList();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(In(Content(), "scroll_up")->IsVisible());
  EXPECT_TRUE(In(Content(), "scroll_down")->IsVisible());
  Click(Content(), "scroll_down");
  EXPECT_GT(body->GetFirstVisibleRow(), 0);
  Click(Content(), "scroll_up");
  EXPECT_EQ(body->GetFirstVisibleRow(), 0);

  // The buttons are on when this starts, from "long". The order switches them off and on twice, so
  // a state kept from the entry before would show.
  const struct {
    const char* entry;
    bool arrows;
  } cases[] = {{"fits", false}, {"three", true}, {"fits", false}, {"long", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    guide.OpenPage("guide_page", c.entry);
    EXPECT_EQ(In(Content(), "scroll_up")->IsVisible(), c.arrows);
    EXPECT_EQ(In(Content(), "scroll_down")->IsVisible(), c.arrows);
  }
}

TEST_F(GuidePagesTest, AnUnknownEntryKeepsAClosedPageClosedAndAnOpenOneAsItLooks) {
  guide::GuideManager& guide = MakeGuide();
  // A closed page refuses to open for a name it cannot find, so it is neither listed nor shown.
  guide.OpenPage("guide_page", "nobody");
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_FALSE(Shows(Content()));

  guide.OpenPage("guide_page", "intro_1");
  // The page was open already and stays listed. Its entry becomes null while the widgets keep the
  // text of intro_1, so what is on screen no longer tells which entry is set.
  guide.OpenPage("guide_page", "nobody");
  EXPECT_EQ(OpenKinds(), (Lines{"page"}));
  EXPECT_EQ(Content()->GetEntry(), nullptr);
  EXPECT_EQ(LayoutPanel("plain_title")->GetText(), "Arrival");
  // With a null entry there is no place in a chapter to move from, so the button must do nothing.
  Click(Content(), "next_btn");
  EXPECT_EQ(Content()->GetEntry(), nullptr) << "no neighbours without an entry";
}

TEST_F(GuidePagesTest, AnEntryWithAnUnknownLayoutLeavesTheShownLayoutButItsThumbnailsFollow) {
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_page", "intro_2");
  // Capturing starts after the first page has opened, so the error found can only come from the
  // entry "broken".
  LogCapture log;
  guide.OpenPage("guide_page", "broken");
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "guide_pages", "Error setting guide layout to missing !!"));
  EXPECT_EQ(Content()->GetEntry()->name, "broken");
  // The page has no layout of its own now, although the panel of intro_2's layout is still visible
  // with its old title. Code that needs the layout must allow for null here.
  EXPECT_EQ(Content()->GetLayout(), nullptr);
  EXPECT_TRUE(LayoutPanel("framed")->IsVisible());
  EXPECT_EQ(LayoutPanel("framed_title")->GetText(), "Gate");
  // The thumbnails are filled apart from the layout, so they change even when the layout could not
  // be set.
  EXPECT_EQ(In(Content(), "thumbnail_1_caption")->GetText(), "The attic") << "the set of the new entry";
}

TEST_F(GuidePagesTest, ThePopupOfAnUnknownSetShowsNothing) {
  guide::GuideManager& guide = MakeGuide();
  // An unknown set differs from a bad position, which is clamped: the popup is neither listed nor
  // shown, and its set is null.
  guide.OpenPage("guide_popup", "charts[1]");
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_FALSE(Shows(Popup()));
  EXPECT_EQ(Popup()->GetSet(), nullptr);
}

}  // namespace
