// The journal's story tab: arrows and page number following the book, pages read when the tab
// hides; and the flip tab: its flip made from the factory over the flip area, turns animated,
// queued while a flip runs and taken one per update, closing deferred until the flip ends, and
// the stock book flip turning a page.
#include "hom/journal/hom_journal_story_tab_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_book_flip.h"
#include "hom/journal/hom_journal_story_tab_flip_ui.h"
#include "script/script_constants.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/hom/journal/journal_screen_fixture.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_page_flip.h"
#include "tests/support/graphics_fakes.h"
#include "ui/ui_widget.h"
#include "vfx/effects/vfx_book.h"

namespace {

using hom::HOMJournalStoryTabFlipUI;
using hom::HOMJournalUI;
using Lines = std::vector<std::string>;
using Select = HOMJournal::Select;

// Seconds per update. A flip of 1.0 takes about ten of these steps and two flips of 2.0 take
// forty, which is where the loop limits further down come from.
constexpr float kFrame = 0.1f;
// The child widget through which the flip is drawn. Tests render it directly to see what a running
// flip puts on screen.
constexpr const char* kHelper = "__HOM_JOURNAL_UI_HELPER_";

// A game's screen built on the flip tab.
class FlipScreen : public HOMJournalUI {
 public:
  using HOMJournalUI::HOMJournalUI;
  void CreateTabs() override { AddTab(std::make_unique<HOMJournalStoryTabFlipUI>(*this, GetRoot())); }
  // The cast is unchecked. It holds because CreateTabs puts a flip tab first and adds no other.
  HOMJournalStoryTabFlipUI& Tab() const { return static_cast<HOMJournalStoryTabFlipUI&>(*GetTabs().front()); }
};

// A flip tab that makes its flip on each showing and deletes it on each hiding.
class RecreatingFlipTab : public HOMJournalStoryTabFlipUI {
 public:
  using HOMJournalStoryTabFlipUI::HOMJournalStoryTabFlipUI;
  bool RecreatesAnimation() const override { return true; }
};

class RecreatingScreen : public HOMJournalUI {
 public:
  using HOMJournalUI::HOMJournalUI;
  void CreateTabs() override { AddTab(std::make_unique<RecreatingFlipTab>(*this, GetRoot())); }
};

// The journal panel with the story tab's widgets (the flip area "flip_bg" at (0.1, 0.1), 0.1 ×
// 0.1, inside the panel at (0.1, 0.1)) and the goals tab's; the journal holds the letter (two
// pages) and the map (three): five pages, the first current.
class StoryTabTest : public JournalScreenFixture {
 protected:
  // Every test starts from the complete panel. One that needs a gap writes the panel again before
  // it first asks for the screen.
  StoryTabTest() { WritePanelWithout(""); }

  // The panel without the named widget ("" keeps every one).
  void WritePanelWithout(const std::string& missing) {
    std::vector<std::string> names;
    for (const char* name : {"show_journal", "close_btn", "flip_bg", "right_arrow", "left_arrow", "page_number",
                             "show_goals", "close_btn2", "goals_bg", "title", "body"}) {
      if (name != missing) names.push_back(name);
    }
    WriteJournalPanel(names);
  }
  HOMJournal& Journal() {
    HOMJournal* journal = HOMJournal::GetCurrent();
    // ASSERT_NE cannot be used in a function that returns a value, so a missing journal is
    // reported with EXPECT_NE just ahead of the dereference.
    EXPECT_NE(journal, nullptr);
    return *journal;
  }
  // The letter is selected and the map is not, so the book stands on page 1. Pages 1 and 2 are the
  // letter's, 3 to 5 the map's: zero-based page 2 of the map is page 5 of the book.
  void FillJournal() {
    Journal().AddEntry("letter", "", Select::kYes);
    Journal().AddEntry("map", "", Select::kNo);
  }
  FlipScreen& UseFlipScreen() {
    // The factory has to be in place before the first call of Screen(), because the cast below
    // relies on the screen having been made by it.
    options_.makeScreen = [](hom::HOMPopupManager& popups) { return std::make_unique<FlipScreen>(popups); };
    return static_cast<FlipScreen&>(Screen());
  }
  // Counts from 1 over the whole book, not within the entry. The total is not wanted, so null is
  // passed for it.
  int PageNumber() {
    int page = 0;
    Journal().GetPageNumbers(&page, nullptr);
    return page;
  }
  bool Active(const std::string& name) { return Widget(name)->IsActive(); }
};

// The walk goes from page 1 to 5 and back, crossing from letter to map between 2 and 3. At each
// end there is one click too many: the second "5" and the second "1" show that it changes neither
// the number nor the arrows.
TEST_F(StoryTabTest, TheArrowsFollowTheBookAndThePageNumberCountsOverIt) {
  FillJournal();
  OpenNow();
  const struct {
    const char* click;
    const char* number;
    bool back;
    bool forward;
  } steps[] = {
      {nullptr, "1", false, true},       {"right_arrow", "2", true, true}, {"right_arrow", "3", true, true},
      {"right_arrow", "4", true, true},  {"right_arrow", "5", true, false}, {"right_arrow", "5", true, false},
      {"left_arrow", "4", true, true},   {"left_arrow", "3", true, true},  {"left_arrow", "2", true, true},
      {"left_arrow", "1", false, true},  {"left_arrow", "1", false, true},
  };
  for (const auto& step : steps) {
    // The opening step has no click, and a std::string must not be built from null, hence the
    // substitute word.
    SCOPED_TRACE(std::string(step.click ? step.click : "open") + " to " + step.number);
    if (step.click) Click(step.click);
    EXPECT_EQ(Text("page_number"), step.number);
    EXPECT_EQ(Active("left_arrow"), step.back);
    EXPECT_EQ(Active("right_arrow"), step.forward);
  }
}

TEST_F(StoryTabTest, HidingTheStoryTabSetsEveryNewPageRead) {
  options_.goalsTab = true;
  FillJournal();
  OpenNow();
  // Added while the book is already open, so its page is still new when the tab hides. The map's
  // later pages have not been leafed to either.
  Journal().AddEntry("diary", "", Select::kNo);
  ASSERT_TRUE(Journal().HasNewPages(HOMJournal::InGroup::kAny));
  Click("show_goals");
  // The tab change is looked at after one update, and the pages are checked once the goals tab is
  // known to be current.
  Screen().Update(kFrame);
  ASSERT_EQ(Screen().GetCurrentTab(), Screen().GetTabs()[1].get());
  EXPECT_FALSE(Journal().HasNewPages(HOMJournal::InGroup::kAny));
}

// The panel lacks one control.
class MissingControlTest : public StoryTabTest, public testing::WithParamInterface<const char*> {};

// Pages are turned through the tab's own methods, not by clicking, since the arrow may be the very
// control left out. The page must still go from 1 to 2 and back, whichever widget is gone.
TEST_P(MissingControlTest, TheOthersStillWorkAndThePagesStillTurn) {
  WritePanelWithout(GetParam());
  FillJournal();
  OpenNow();
  auto& tab = static_cast<hom::HOMJournalStoryTabUI&>(*Screen().GetCurrentTab());
  tab.NextPage();
  EXPECT_EQ(PageNumber(), 2);
  // Each widget is looked up before its state is read, because in one of the cases it does not
  // exist.
  if (Widget("page_number")) {
    EXPECT_EQ(Text("page_number"), "2");
  }
  if (Widget("left_arrow")) {
    EXPECT_TRUE(Active("left_arrow"));
  }
  tab.PreviousPage();
  EXPECT_EQ(PageNumber(), 1);
  if (Widget("left_arrow")) {
    EXPECT_FALSE(Active("left_arrow"));
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, MissingControlTest,
                         testing::Values("right_arrow", "left_arrow", "page_number", "flip_bg"));

// ---- the flip tab ----------------------------------------------------------------------------

class FlipTabTest : public StoryTabTest {
 protected:
  // The screen goes first, while flips_ is still alive: members are destroyed after this body. The
  // constants are a singleton, so a test that wrote a flip time removes the file and loads again,
  // or the next test would run with that time.
  ~FlipTabTest() override {
    HOMJournalUI::ResetInstance();  // its flip writes into flips_
    if (constants_) {
      std::remove((dir_.Path() + "/infos/constants.lua").c_str());
      script::ScriptConstants::Instance().LoadData();
    }
  }

  // Call it before the screen is made. 1.5 becomes "Data = 1.500000" in the Lua table, and the
  // load takes it into the shared constants; constants_ then tells the destructor to undo this.
  void UseFlipTime(float seconds) {
    dir_.Write("infos/constants.lua",
               "Constants = { { Name = 'PAGE_FLIP_TIME', Data = " + std::to_string(seconds) + " } }");
    script::ScriptConstants::Instance().LoadData();
    constants_ = true;
  }
  // Only these flip kinds from now on.
  void UseKinds(const std::vector<std::string>& kinds) {
    // Assigning alone would build the new fakes before destroying the old, whose destructor would
    // then have the last word on the factory. Resetting first keeps the two lifetimes apart.
    flips_.reset();
    flips_ = std::make_unique<FakePageFlips>(kinds);
  }
  // The flip screen opened on the filled journal's first page, the flips' calls so far dropped.
  HOMJournalStoryTabFlipUI& OpenFlipTab() {
    // The order matters: the screen is made with the flip tab, the journal is filled, and then the
    // panel opens on page 1. Take() drops what making and opening the flip recorded, so a test
    // sees just its own calls.
    FlipScreen& screen = UseFlipScreen();
    FillJournal();
    OpenNow();
    flips_->Take();
    return screen.Tab();
  }
  // Taking the calls empties the record, so each expectation covers what happened since the
  // previous look.
  Lines Calls() { return flips_->Take(); }
  // Goes through Screen() each time, so after ResetInstance it gives the tab of the new screen and
  // not a stale reference.
  HOMJournalStoryTabFlipUI& Tab() { return static_cast<FlipScreen&>(Screen()).Tab(); }

  std::unique_ptr<FakePageFlips> flips_ = std::make_unique<FakePageFlips>(std::vector<std::string>{"book", "default"});
  bool constants_ = false;
};

// One setup and its result: the kinds the factory knows, the widget left out of the panel, and the
// calls expected. An empty call list means that no flip is made.
struct BindingCase {
  std::vector<std::string> kinds;
  const char* missing;
  Lines calls;
};

class FlipBindingTest : public FlipTabTest, public testing::WithParamInterface<BindingCase> {};

// The flip area lies at 0.1 in a panel at 0.1, which gives the 0.20 of the expected rectangle.
// Without "flip_bg" the rectangle is the whole screen, 0 to 1. In the fallback cases "made" names
// the default kind while "create" still carries "book".
TEST_P(FlipBindingTest, TheFlipIsOfTheKindOrElseTheDefaultOverTheFlipAreaOrElseTheScreen) {
  const BindingCase& c = GetParam();
  UseFlipTime(1.5f);
  UseKinds(c.kinds);
  WritePanelWithout(c.missing);
  FlipScreen& screen = UseFlipScreen();
  EXPECT_EQ(Calls(), c.calls);
  EXPECT_EQ(screen.Tab().GetAnimation() != nullptr, !c.calls.empty());
  // Holds in the "swipe" case too: the duration is read even when there is no flip to use it.
  EXPECT_FLOAT_EQ(screen.Tab().GetFlipDuration(), 1.5f);
  // The helper is the panel's last child, so the flip is drawn over everything.
  std::vector<ui::UIWidget*> children;
  screen.GetRoot()->GetChildren(children);
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children.back()->GetName(), kHelper);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FlipBindingTest,
    testing::Values(BindingCase{{"book", "default"}, "", {"made book", "create book", "rect 0.20,0.20 0.10,0.10"}},
                    BindingCase{{"default"}, "", {"made default", "create book", "rect 0.20,0.20 0.10,0.10"}},
                    BindingCase{{"default"}, "flip_bg", {"made default", "create book", "rect 0.00,0.00 1.00,1.00"}},
                    BindingCase{{"swipe"}, "", {}}));

// With no flip there is nothing to wait for: two clicks in a row go straight from page 1 to 3
// without an update between them, and a close is not held back.
TEST_F(FlipTabTest, WithoutAnyKnownKindPagesTurnAtOnce) {
  UseKinds({});
  HOMJournalStoryTabFlipUI& tab = OpenFlipTab();
  EXPECT_EQ(tab.GetAnimation(), nullptr);
  Click("right_arrow");
  Click("right_arrow");
  EXPECT_EQ(PageNumber(), 3);
  EXPECT_FALSE(tab.IsBusy());
  Click("close_btn");
  Screen().Update(kFrame);
  Frame();
  EXPECT_FALSE(Screen().IsPanelVisible());
}

TEST_F(FlipTabTest, ATurnFlipsWithItsSoundAndNothingHappensAtEitherEnd) {
  // The audio manager is a singleton, so its backend is reset before the test and again at the
  // end.
  audiotest::ResetBackend();
  audio::AudioManager& audio = audio::AudioManager::Instance();
  auto provider = std::make_unique<FakeAudioProvider>();
  provider->events = {"journal_page_flip"};
  // release() hands the provider over, and kManagerDeletes makes the manager its owner; the test
  // must not delete it.
  ASSERT_TRUE(audio.Init(provider.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  // Returns how many flip sounds were requested since the last call. The count is read before the
  // events are processed, and all sounds are then stopped so that the next call starts from none.
  // Index 0 is the one event the provider lists.
  auto sounds = [&audio] {
    const int pending = audio.GetEventData(0)->pending;
    audio.ProcessSoundEvents();
    audio.StopAllSounds();
    return pending;
  };

  HOMJournalStoryTabFlipUI& tab = OpenFlipTab();
  ui::UIWidget* helper = Widget(kHelper);
  helper->Render(false);
  EXPECT_EQ(Calls(), Lines{});  // no flip runs: nothing is drawn

  Click("left_arrow");
  EXPECT_EQ(Calls(), Lines{});
  EXPECT_EQ(sounds(), 0);

  Click("right_arrow");
  // The order of the captures follows the direction: A then B going forward, B then A going back.
  // The page number already stands at 2 while the flip is still running.
  EXPECT_EQ(Calls(), (Lines{"capture A flip_bg", "capture B flip_bg", "start forward 1.00"}));
  EXPECT_EQ(sounds(), 1);
  EXPECT_EQ(PageNumber(), 2);
  EXPECT_TRUE(tab.IsBusy());
  helper->Render(false);
  EXPECT_EQ(Calls(), (Lines{"render 0.00,0.00 1.00"}));
  // Ten steps of 0.1 make up the second, and the eleventh allows for rounding. The limit keeps a
  // flip that does not end from hanging the test; the check below then fails instead.
  for (int i = 0; i < 11 && tab.IsBusy(); ++i) Screen().Update(kFrame);
  EXPECT_FALSE(tab.IsBusy());

  Click("left_arrow");
  EXPECT_EQ(Calls(), (Lines{"capture B flip_bg", "capture A flip_bg", "start backward 1.00"}));
  EXPECT_EQ(sounds(), 1);
  EXPECT_EQ(PageNumber(), 1);
  // The fake ends at once when hurried, so the next click meets an idle tab and is not queued.
  tab.GetAnimation()->Hurry();

  // Jumps to the last page, 5. The calls of the hurry and the jump are dropped before the click
  // that must do nothing.
  Journal().Display("map", 2);
  Calls();
  Click("right_arrow");
  EXPECT_EQ(Calls(), Lines{});
  EXPECT_EQ(sounds(), 0);
  EXPECT_EQ(PageNumber(), 5);

  audio.Release();
  audiotest::ResetBackend();
}

// The second click does not turn a page itself. It hurries the running flip and queues a 1, the
// entry for one page forward; the number stays 2 until an update takes that entry and starts the
// second flip.
TEST_F(FlipTabTest, AClickDuringAFlipFinishesItAndQueuesOneTurnTakenAtTheNextUpdate) {
  HOMJournalStoryTabFlipUI& tab = OpenFlipTab();
  Click("right_arrow");
  Calls();
  Click("right_arrow");
  EXPECT_EQ(Calls(), (Lines{"hurry"}));
  EXPECT_EQ(tab.GetQueue(), (std::deque<int>{1}));
  EXPECT_EQ(PageNumber(), 2);
  EXPECT_FALSE(tab.IsBusy());

  Screen().Update(kFrame);
  EXPECT_EQ(Calls(), (Lines{"capture A flip_bg", "capture B flip_bg", "start forward 1.00"}));
  EXPECT_TRUE(tab.GetQueue().empty());
  EXPECT_EQ(PageNumber(), 3);
  EXPECT_TRUE(tab.IsBusy());
}

TEST_F(FlipTabTest, QueuedTurnsAreCheckedAgainstTheLastPageWhenTaken) {
  flips_->hurryEnds = false;  // a hurried flip ends at the next update, so clicks pile up
  HOMJournalStoryTabFlipUI& tab = OpenFlipTab();
  // From page 3 the first click turns to 4 at once and the other two are queued, although just one
  // page is left. That is accepted here, because the check against the end comes when a turn is
  // taken.
  Journal().Display("map", 0);  // page 3 of 5
  Click("right_arrow");
  Click("right_arrow");
  Click("right_arrow");
  EXPECT_EQ(PageNumber(), 4);
  EXPECT_EQ(tab.GetQueue(), (std::deque<int>{1, 1}));
  Calls();

  const struct {
    Lines calls;
    int page;
    size_t queued;
  } updates[] = {
      {{}, 4, 2},  // the hurried flip ends
      {{"capture A flip_bg", "capture B flip_bg", "start forward 1.00", "hurry"}, 5, 1},  // more wait: hurried
      {{}, 5, 0},  // at the last page: the turn is dropped
  };
  for (size_t i = 0; i < std::size(updates); ++i) {
    SCOPED_TRACE(i);
    Screen().Update(kFrame);
    EXPECT_EQ(Calls(), updates[i].calls);
    EXPECT_EQ(PageNumber(), updates[i].page);
    EXPECT_EQ(tab.GetQueue().size(), updates[i].queued);
  }
}

// A close during a flip is remembered, not carried out: after an update and a frame the panel is
// still there. The update that ends the flip also completes the close, so a single frame is enough
// to hide the panel afterwards.
TEST_F(FlipTabTest, CloseWaitsForTheFlipAndASecondCloseFinishesIt) {
  HOMJournalStoryTabFlipUI& tab = OpenFlipTab();
  Click("right_arrow");
  Click("close_btn");
  Screen().Update(kFrame);
  Frame();
  EXPECT_TRUE(Screen().IsPanelVisible());
  EXPECT_TRUE(tab.IsClosing());
  while (tab.IsBusy()) Screen().Update(kFrame);
  Frame();
  EXPECT_FALSE(Screen().IsPanelVisible());
  EXPECT_FALSE(tab.IsClosing());

  OpenNow();
  Click("right_arrow");
  Calls();
  Click("close_btn");
  // The second close hurries the flip, which ends it in the fake. The close itself still needs an
  // update: the frame right after leaves the panel visible.
  Click("close_btn");
  EXPECT_EQ(Calls(), (Lines{"hurry"}));
  EXPECT_FALSE(tab.IsBusy());
  Frame();
  EXPECT_TRUE(Screen().IsPanelVisible());
  Screen().Update(kFrame);
  Frame();
  EXPECT_FALSE(Screen().IsPanelVisible());
}

// Making the screen makes no flip; each opening does, and also captures both pages straight away.
// The second round shows that a deleted flip is replaced by a new one.
TEST_F(FlipTabTest, AFlipMadeOnEachShowingLivesUntilTheJournalCloses) {
  options_.makeScreen = [](hom::HOMPopupManager& popups) { return std::make_unique<RecreatingScreen>(popups); };
  FillJournal();
  HOMJournalStoryTabFlipUI& tab = static_cast<HOMJournalStoryTabFlipUI&>(*Screen().GetTabs().front());
  EXPECT_EQ(tab.GetAnimation(), nullptr);
  EXPECT_EQ(Calls(), Lines{});
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    OpenNow();
    EXPECT_EQ(Calls(), (Lines{"made book", "create book", "rect 0.20,0.20 0.10,0.10", "capture B flip_bg",
                              "capture A flip_bg"}));
    Click("right_arrow");
    EXPECT_TRUE(tab.IsBusy());
    // Closed in the middle of a turn, so the flip is deleted while it is still running.
    CloseNow();
    EXPECT_EQ(tab.GetAnimation(), nullptr);
    Calls();
  }
}

// The root widget survives ResetInstance, and its helper child with it. The helper must therefore
// draw nothing once its tab is gone, and must draw for the next tab when a new screen takes up the
// same root.
TEST_F(FlipTabTest, APanelThatOutlivesItsScreenDrawsTheNextScreensFlip) {
  OpenFlipTab();
  ui::UIWidget* root = Screen().GetRoot();
  CloseNow();
  HOMJournalUI::ResetInstance();
  root->FindWidget(kHelper)->Render(false);  // the old tab is gone: nothing is drawn

  HOMJournalStoryTabFlipUI& tab = Tab();
  ASSERT_EQ(Screen().GetRoot(), root);
  OpenNow();
  Click("right_arrow");
  Calls();
  root->FindWidget(kHelper)->Render(false);
  EXPECT_EQ(Calls(), (Lines{"render 0.00,0.00 1.00"}));
  EXPECT_TRUE(tab.IsBusy());
}

TEST_F(FlipTabTest, TheStockBookFlipTurnsThePageOverTheFlipAreaAndAClickHurriesIt) {
  flips_.reset();  // the factory's own kinds
  std::vector<std::string> pageCalls;
  RecordingImageCache page(&pageCalls);
  page.Create(128, 64, 32);
  auto pool = std::make_unique<FakeImageCachePool>(&pageCalls);
  pool->lent = &page;
  // The pool is installed before the screen is made, so the flip borrows its pages from it. Each
  // loan is the local page above, which writes into pageCalls.
  graphics_.SetImageCachePool(std::move(pool));
  UseFlipTime(2.0f);
  FlipScreen& screen = UseFlipScreen();
  FillJournal();
  OpenNow();

  auto* flip = dynamic_cast<hom::HOMJournalBookFlip*>(screen.Tab().GetAnimation());
  ASSERT_NE(flip, nullptr);
  const vfx::VFXBook* book = flip->GetBook();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPosition(), Widget("flip_bg")->GetAbsolutePos());
  EXPECT_EQ(book->GetSize(), Widget("flip_bg")->GetSize());

  // Drops what opening recorded, so the list below holds just the two captures of this turn.
  pageCalls.clear();
  Click("right_arrow");
  EXPECT_TRUE(book->IsRunning());
  EXPECT_FLOAT_EQ(book->GetCounter().duration, 2.0f);
  EXPECT_EQ(book->GetTurn(), vfx::VFXBook::Turn::kForward);
  // Both pages are pictures of the journal panel's flip area.
  EXPECT_EQ(pageCalls, (Lines{"begin", "clear 00FFFFFF", "end", "begin", "clear 00FFFFFF", "end"}));
  // Empties the draw record, so that any draw found next comes from the helper.
  graphics_.Clear();
  Widget(kHelper)->Render(false);
  EXPECT_FALSE(graphics_.Draws().empty());

  Click("right_arrow");
  // Unlike the fake with its default setting, the stock flip keeps running when hurried; the
  // second turn waits in the queue.
  EXPECT_TRUE(book->IsHurried());
  EXPECT_EQ(screen.Tab().GetQueue().size(), 1u);
  int frames = 0;
  // Both conditions are needed: the tab can be idle between two flips while a turn is still
  // queued. The limit of 100 updates turns a hang into a failure.
  while (screen.Tab().IsBusy() || !screen.Tab().GetQueue().empty()) {
    ASSERT_LT(++frames, 100);
    Screen().Update(kFrame);
  }
  EXPECT_EQ(PageNumber(), 3);
  // Hurried, both turns take less than their four seconds.
  EXPECT_LT(frames, 40);

  HOMJournalUI::ResetInstance();  // the flip gives its pages back while the pool lives
  vfx::VFXBook::ResetPanelManager();
  // The pool holds a pointer to the local page, so it is removed before the page goes out of
  // scope.
  graphics_.SetImageCachePool(nullptr);
}

}  // namespace
