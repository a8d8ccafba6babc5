// The guide manager: the open pages' order, the pages it makes and refuses, closing everything
// while the program runs and while it shuts down, greyed buttons, body links and the frame's walk
// over the open pages.
#include "aids/guide/guide_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"
#include "aids/run_state.h"
#include "tests/aids/guide/guide_fixture.h"
#include "tests/support/app_fakes.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using Lines = std::vector<std::string>;

// A guide that writes its links and its content page's moves.
class RecordingGuide : public guide::GuideManager {
 public:
  // The base is not called, so a followed link is only written down as "link kind:target" and
  // opens nothing that would disturb the list.
  void HandleLink(const std::string& kind, const std::string& target) override {
    calls.push_back("link " + kind + ":" + target);
  }
  void OnPageLeaving(guide::GuidePage* page) override { calls.push_back("leaving " + EntryOf(page)); }
  void OnPageChanged(guide::GuidePage* page) override { calls.push_back("changed " + EntryOf(page)); }

  Lines calls;

 private:
  // Gives "none" for a page of another kind, for a content page without an entry and for null,
  // since the cast of a null pointer yields null. A hook can therefore be recorded whatever page
  // it is handed.
  static std::string EntryOf(guide::GuidePage* page) {
    const auto* content = dynamic_cast<guide::GuideContentPage*>(page);
    return content && content->GetEntry() ? content->GetEntry()->name : "none";
  }
};

// A page kind that writes its updates and hides, closes itself when its panel is named so, and
// opens another page from its update when asked.
class ProbePage : public guide::GuidePage {
 public:
  using GuidePage::GuidePage;

  // Static, because the factory makes the pages through Make and a test has no other way to hand
  // them settings. All probe pages write into the one list, which is what lets a test check the
  // order across pages.
  static Lines trace;
  static std::string closing;
  static std::string opensOnUpdate;

  std::string GetTypeName() const override { return "probe"; }
  bool Open(const std::string&) override { return true; }
  // The close is only requested here. The hide that may follow in the trace comes from the guide's
  // own Update, so the trace shows when the guide acts on the request.
  void Update(float) override {
    const std::string name = GetPanel()->GetName();
    trace.push_back("update " + name);
    if (name == closing) RequestClose();
    if (!opensOnUpdate.empty()) {
      // The name is copied and the static cleared before the page opens, so only the first probe
      // page updated opens it. Without the copy, OpenPage would be handed an already emptied name.
      const std::string other = opensOnUpdate;
      opensOnUpdate.clear();
      guide_->OpenPage(other, "");
    }
  }
  // The trace is written first and the base still hides the panel, so visibility checks hold for
  // probe pages too.
  void Hide() override {
    trace.push_back("hide " + GetPanel()->GetName());
    GuidePage::Hide();
  }
  static guide::GuidePage* Make(guide::GuideManager* guide, ui::UIWidget* panel) { return new ProbePage(guide, panel); }
};

Lines ProbePage::trace;
std::string ProbePage::closing;
std::string ProbePage::opensOnUpdate;

class GuideManagerTest : public GuideTest {
 protected:
  // The fixture is built anew for each test, while the factory and the three statics live as long
  // as the process. Entering "probe" again does no harm, as a known kind keeps its first creator,
  // but the statics must be cleared or one test's trace would run into the next.
  GuideManagerTest() {
    guide::GuidePageFactory::Instance().Register(&ProbePage::Make, "probe");
    ProbePage::trace.clear();
    ProbePage::closing.clear();
    ProbePage::opensOnUpdate.clear();
  }
  // A probe page on a panel of that name.
  guide::GuidePage* AddProbe(const std::string& name) {
    // The panel file has to be on disk before CreatePage, which loads the panel by this name and
    // makes no page when that fails.
    dir_.Write("ui/" + name + ".ui", GuidePanel(name, ""));
    return guide_->CreatePage(name, "probe");
  }
  static bool Shows(const guide::GuidePage* page) { return page->GetPanel()->IsVisible(); }
};

TEST_F(GuideManagerTest, ShowingAnOpenPageAgainMovesItToTheEndOfTheListAndToTheFrontOnce) {
  guide::GuideManager& guide = MakeGuide();
  EXPECT_TRUE(guide.IsActive());
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_FALSE(Shows(Toc())) << "made hidden";
  guide.OpenPage("guide_toc", "");
  guide.OpenPage("guide_popup", "maps[0]");
  EXPECT_EQ(OpenKinds(), (Lines{"toc", "popup"}));
  // The name is matched without regard to case. The page is already open, so it moves from first
  // to last, {toc, popup} to {popup, toc}, and is not listed twice.
  guide.OpenPage("GUIDE_TOC", "");
  EXPECT_EQ(OpenKinds(), (Lines{"popup", "toc"}));
  ui::UIManager& ui = ui::UIManager::Instance();
  EXPECT_GT(ui.IndexOfPanel(Toc()->GetPanel()), ui.IndexOfPanel(Popup()->GetPanel()));
  EXPECT_TRUE(Shows(Toc()));
  EXPECT_TRUE(Shows(Popup()));

  // A name without a page leaves the order as it was.
  guide.OpenPage("nothing", "");
  EXPECT_EQ(OpenKinds(), (Lines{"popup", "toc"}));
}

TEST_F(GuideManagerTest, APageIsMadeOncePerPanelAndOnlyOfAKnownKind) {
  guide::GuideManager& guide = MakeGuide();
  guide::GuidePage* toc = Toc();
  ASSERT_NE(toc, nullptr);
  // One panel carries one page: the second call returns null even though it asks for another kind,
  // and the first page stays in place.
  EXPECT_EQ(guide.CreatePage("guide_toc", "popup"), nullptr);
  EXPECT_EQ(guide.FindPage("guide_toc"), toc);
  EXPECT_EQ(toc->GetTypeName(), "toc");

  // An unknown kind leaves its panel loaded and hidden.
  dir_.Write("ui/extra.ui", GuidePanel("extra", ""));
  EXPECT_EQ(guide.CreatePage("extra", "nothing"), nullptr);
  EXPECT_EQ(guide.FindPage("extra"), nullptr);
  ui::UIWidget* extra = ui::UIManager::Instance().FindPanel("extra");
  ASSERT_NE(extra, nullptr);
  EXPECT_FALSE(extra->IsVisible());

  // A kind entered again keeps its first creator.
  guide::GuidePageFactory::Instance().Register(&ProbePage::Make, "toc");
  dir_.Write("ui/second_toc.ui", GuidePanel("second_toc", ""));
  // ProbePage would answer "probe", so the type name tells which of the two creators ran.
  EXPECT_EQ(guide.CreatePage("second_toc", "toc")->GetTypeName(), "toc");
}

TEST_F(GuideManagerTest, APagePanelThatDoesNotLoadLeavesTheGuideWithoutThatPage) {
  // The file goes before MakeGuide, because the guide loads its panels and makes its own pages
  // there.
  std::remove((dir_.Path() + "/ui/guide_popup.ui").c_str());
  guide::GuideManager& guide = MakeGuide();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_NE(Toc(), nullptr);
  guide.OpenPage("guide_popup", "maps[0]");
  EXPECT_FALSE(guide.HasOpenPages());
}

TEST_F(GuideManagerTest, CloseAllHidesTheOpenPagesWhileTheProgramRunsAndOnlyForgetsThemWhileItDoesNot) {
  guide::GuideManager& guide = MakeGuide();
  AddProbe("probe_a");
  AddProbe("probe_b");
  guide.OpenPage("probe_a", "");
  guide.OpenPage("probe_b", "");
  guide.CloseAll();
  // CloseAll walks from the back of the list: probe_b was opened last and is hidden first.
  EXPECT_EQ(ProbePage::trace, (Lines{"hide probe_b", "hide probe_a"})) << "the last first";
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_TRUE(guide.FindPage("probe_a")->IsCloseRequested());

  // An application that is not running (it has not started, or is shutting down).
  ProbePage::trace.clear();
  // Built halfway through on purpose, so that the same guide is seen first closing in the ordinary
  // way and then under an application that is not running.
  FakeGameApp app(new FakeWindowHandler(800, 600, 800, 600));
  guide.OpenPage("probe_a", "");
  guide.OpenPage("guide_toc", "");
  // Now the list is merely emptied. No Hide is called, so the trace stays empty, the contents
  // panel stays visible and no close request is set.
  guide.CloseAll();
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_TRUE(ProbePage::trace.empty());
  EXPECT_TRUE(Shows(Toc()));
  EXPECT_FALSE(Toc()->IsCloseRequested());
}

TEST_F(GuideManagerTest, ShutdownClosesTheContentPageWithoutReopeningTheTableOfContentsAndDeletesThePages) {
  guide::GuideManager& guide = MakeGuide();
  guide.OpenPage("guide_page", "intro_1");
  // Both panels are fetched before Shutdown, because Content() and Toc() find nothing once the
  // pages are deleted. The panels themselves stay loaded in the UI manager, so the pointers remain
  // good.
  ui::UIWidget* page = Content()->GetPanel();
  ui::UIWidget* toc = Toc()->GetPanel();
  guide.Shutdown();
  EXPECT_FALSE(guide.IsActive());
  EXPECT_FALSE(guide.HasOpenPages());
  EXPECT_FALSE(page->IsVisible());
  // Leaving the content page by its exit button brings up the table of contents. Closing it
  // through Shutdown must not.
  EXPECT_FALSE(toc->IsVisible());
  EXPECT_EQ(guide.FindPage("guide_page"), nullptr);
  // The exit button no longer reaches a page.
  page->FindWidget("exit_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);

  // Started again, it makes its pages anew on the panels already loaded.
  guide.Init();
  ASSERT_NE(Content(), nullptr);
  EXPECT_EQ(Content()->GetPanel(), page);
}

TEST_F(GuideManagerTest, AButtonIsGreyedWhenDisabledAndWhiteWhenEnabled) {
  guide::GuideManager& guide = MakeGuide();
  ui::UIWidget* button = In(Toc(), "exit_btn");
  // Disabled, enabled and disabled again, so the way back to white is checked as well as greying a
  // button that had been restored.
  for (const bool enabled : {false, true, false}) {
    guide.SetButtonEnabled(Toc(), button, enabled);
    const float shade = enabled ? 1.0f : 0.5f;
    // A colour channel has eight bits, and half of 255 is 127.5, which it cannot hold. Storing 127
    // or 128 is off by half a step, 0.5 / 255, and the tolerance allows just that.
    EXPECT_NEAR(Shade(button), shade, 0.5f / 255.0f) << enabled;
    EXPECT_NEAR(TextShade(button), shade, 0.5f / 255.0f) << enabled;
    // The top byte is the alpha: greying darkens the colour and must not make the button
    // see-through.
    EXPECT_EQ(button->GetColor() >> 24, 0xFFu) << "opaque";
    EXPECT_EQ(button->GetTextBox().GetColour() >> 24, 0xFFu) << "opaque";
  }
  // A null button has to be accepted; the check is that the call returns.
  guide.SetButtonEnabled(Toc(), nullptr, true);
}

TEST_F(GuideManagerTest, ABodyLinkReachesTheLinkHookOnlyWhileAPageIsOpen) {
  RecordingGuide& guide = MakeGuide<RecordingGuide>();
  // The comma splits the body into two items: items[0] is plain text, items[1] is the text "go"
  // with a link of kind "page" and target "hall_1".
  const std::vector<guide::GuideBodyItem> items = guide::GuideEntryData::ParseBody("plain, go[page:hall_1]");
  auto& links = guide::GuideLayoutManager::Instance().GetLinkEvent();
  // Notifying the event directly stands for a click on a body item, without needing a laid out
  // list.
  links.Notify(&items[1]);
  EXPECT_TRUE(guide.calls.empty()) << "no page open";

  guide.OpenPage("guide_toc", "");
  // The plain item goes first and adds no call, so the single recorded link must come from the
  // second.
  links.Notify(&items[0]);
  links.Notify(&items[1]);
  EXPECT_EQ(guide.calls, (Lines{"link page:hall_1"}));

  // The link event belongs to a singleton that outlives this guide, so Shutdown has to take the
  // guide off it.
  guide.Shutdown();
  guide.OpenPage("guide_toc", "");
  links.Notify(&items[1]);
  EXPECT_EQ(guide.calls.size(), 1u) << "no longer listening";
}

TEST_F(GuideManagerTest, EachOpenPageIsUpdatedThenHiddenWhenItAsksAndPagesOpenedMeanwhileWait) {
  guide::GuideManager& guide = MakeGuide();
  // An update with no page open must simply do nothing.
  guide.Update(0.1f);
  AddProbe("probe_a");
  AddProbe("probe_b");
  AddProbe("probe_c");
  guide.OpenPage("probe_a", "");
  guide.OpenPage("probe_b", "");
  ProbePage::closing = "probe_b";
  // The walk goes from the last page to the first, so probe_b is updated first and is the one that
  // opens probe_c, in the same update in which it asks to close.
  ProbePage::opensOnUpdate = "probe_c";
  guide.Update(0.1f);
  EXPECT_EQ(ProbePage::trace, (Lines{"update probe_b", "hide probe_b", "update probe_a"}));
  // probe_b has left the list and probe_c was added behind probe_a, but probe_c's first update
  // comes only in the next frame, where it leads as the last page.
  EXPECT_EQ(guide.GetOpenPages(), (std::vector<guide::GuidePage*>{guide.FindPage("probe_a"), guide.FindPage("probe_c")}));

  ProbePage::trace.clear();
  guide.Update(0.1f);
  EXPECT_EQ(ProbePage::trace, (Lines{"update probe_c", "update probe_a"}));
}

TEST_F(GuideManagerTest, TheContentPageMovesWithinItsChapterBetweenTheGuidesHooks) {
  RecordingGuide& guide = MakeGuide<RecordingGuide>();
  guide.OpenPage("guide_page", "intro_2");
  Click(Content(), "next_btn");
  Click(Content(), "next_btn");
  Click(Content(), "prev_btn");
  // Each move calls the leaving hook while the page still has its old entry, then the changed hook
  // with the new one. Opening intro_2 calls neither, and the second "next_btn" adds nothing
  // because intro_3 is the last of its chapter.
  EXPECT_EQ(guide.calls, (Lines{"leaving intro_2", "changed intro_3", "leaving intro_3", "changed intro_2"}))
      << "nothing past the chapter's end";
}

// The run's reset takes the page factory back to its own kinds: a kind a run entered or
// replaced does not reach the next run in the process.
TEST_F(GuideManagerTest, TheRunsResetForgetsThePageKindsARunEntered) {
  guide::GuidePageFactory& factory = guide::GuidePageFactory::Instance();
  // The third argument makes the new creator replace the one already entered; without it the call
  // would leave "toc" as it was.
  factory.Register(&ProbePage::Make, "toc", true);
  ASSERT_TRUE(factory.HasEntry("probe"));
  aids::ResetAidsState();
  EXPECT_FALSE(factory.HasEntry("probe"));
  for (const char* kind : {"toc", "page", "popup"}) EXPECT_TRUE(factory.HasEntry(kind)) << kind;
  // A panel of its own is needed, because "guide_toc" already has its page once the guide is made
  // and a second CreatePage on it would return null.
  dir_.Write("ui/fresh_toc.ui", GuidePanel("fresh_toc", ""));
  guide::GuideManager& guide = MakeGuide();
  EXPECT_EQ(guide.CreatePage("fresh_toc", "toc")->GetTypeName(), "toc") << "the factory's own contents page";
}

}  // namespace
