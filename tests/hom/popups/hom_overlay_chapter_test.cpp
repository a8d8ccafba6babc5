// The chapter card started by the chapter manager: its fade-in, hold and fade-out as the
// manager's switches shape them, the card events and the end actions, a click that ends the
// hold, the wait for the chapter's story overlay, a card without a panel that still ends, and its
// refusal of saving.
#include "hom/popups/hom_overlay_chapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "core/vec.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/hint_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_prerequisite_watcher.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_story.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMChapter;
using hom::HOMOverlayChapter;
using hom::HOMPopupManager;
using Names = std::vector<std::string>;

// Quarter seconds add up exactly: the five-second hold has run out on the 21st update.
constexpr float kOverlayChapterFrame = 0.25f;
constexpr int kHoldEnds = 21;

constexpr const char* kChapters = R"({
  { Name = "told", Desc = "TOLD_TXT", Image = "ui_img/told.png", OnEndActions = "PROBE_NOW[end]" },
  { Name = "with_story", Cutscene = "intro" },
})";

// The card's panel; the panel's own picture gives way to its background child's. The title keeps
// its own orange.
std::string PanelFile(const std::string& background) {
  return "Panel = { Name = 'chapter', Pos = { 0, 0 }, Size = { 1, 1 }, MouseOff = 'ui_img/panel.png', Children = {"
         "  { Name = 'bg', Pos = { 0, 0 }, Size = { 1, 1 }" +
         (background.empty() ? std::string() : ", MouseOff = '" + background + "'") +
         " },"
         "  { Name = 'title_text', Pos = { 0.2, 0.5 }, Size = { 0.6, 0.1 }, TextColor = { 1.0, 0.5, 0.0, 1.0 } },"
         "  { Name = 'desc_text', Pos = { 0.2, 0.6 }, Size = { 0.6, 0.1 } },"
         "  { Name = 'image', Pos = { 0.4, 0.2 }, Size = { 0.2, 0.2 } },"
         "} }";
}

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

// A manager over the test's chapters and a game state in the hall, whose end actions are probes;
// the manager's cards are real chapter cards over that manager. The four card events are noted
// as "<update> <event>", counting the card's updates.
class HOMOverlayChapterTest : public WidgetTest {
 protected:
  HOMOverlayChapterTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    for (const char* image : {"ui_img/told.png", "ui_img/panel.png", "ui_img/card_bg.png"}) {
      graphics_.AddImage(image, 8, 8);
    }
    chapters_ = WriteAndReadTable<hom::ChapterData>(dir_, kChapters);
    hints_ = WriteAndReadTable<hom::GlobalHintData>(dir_, "{}");
    goals_ = WriteAndReadTable<hom::GoalData>(dir_, "{}");
    rooms_ = WriteAndReadTable<hom::RoomData>(dir_, "{ { Name = 'hall' } }");
    manager_ = std::make_unique<HOMChapter>(*chapters_, *hints_, *goals_, *rooms_);
    // The game's switches.
    manager_->fadeTextWithCard = manager_->syncFades = manager_->fadeInFromBlack = true;
    current_ = this;
    HOMChapter::SetCardMaker(&MakeCard);
    manager_->OnCardShown.SetListenerEx(this, &NoteShown, nullptr);
    manager_->OnCardVisible.SetListener(this, &Note, const_cast<char*>("visible"));
    manager_->OnCardTimeUp.SetListener(this, &Note, const_cast<char*>("time up"));
    manager_->OnCardGone.SetListener(this, &Note, const_cast<char*>("gone"));
    state_->records["hall"].Name = "hall";
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    EXPECT_TRUE(state_->OnEnter());
    state_->Update(kOverlayChapterFrame);
  }
  ~HOMOverlayChapterTest() override {
    HOMPopupManager::ResetInstance();
    manager_.reset();
    HOMChapter::SetCardMaker(nullptr);
    current_ = nullptr;
    hom::HOMPrerequisiteWatcher& watcher = hom::HOMPrerequisiteWatcher::Instance();
    watcher.Detach(watcher.GetState());
    state_.reset();
    app::ResetRunState();
    HOMStory::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    ProbeJournal().clear();
  }

  static std::unique_ptr<hom::HOMOverlay> MakeCard(const std::string& chapter) {
    return std::make_unique<HOMOverlayChapter>(chapter, *current_->manager_, *current_->chapters_);
  }
  static void NoteShown(hom::HOMOverlay* /*card*/, const hom::ChapterInfo* chapter, void* listener, void*) {
    auto* self = static_cast<HOMOverlayChapterTest*>(listener);
    self->events_.push_back(std::to_string(self->updates_) + " shown " + (chapter ? chapter->name : "-"));
  }
  static void Note(hom::HOMOverlay* /*card*/, void* listener, void* event) {
    auto* self = static_cast<HOMOverlayChapterTest*>(listener);
    self->events_.push_back(std::to_string(self->updates_) + " " + static_cast<const char*>(event));
  }

  // The chapter started by play; the popup manager's next update opens its card (no update of
  // the card yet), which is answered.
  HOMOverlayChapter* StartCard(const std::string& chapter) {
    EXPECT_TRUE(manager_->Start(chapter, HOMChapter::Reached::kByPlay, HOMChapter::RoomLoad::kKeep));
    HOMPopupManager::Instance().Update(kOverlayChapterFrame);
    return Card(chapter);
  }
  static HOMOverlayChapter* Card(const std::string& chapter) {
    return dynamic_cast<HOMOverlayChapter*>(HOMPopupManager::Instance().FindPopup(chapter, hom::kOverlayChapter, nullptr));
  }
  // One update of the popup manager, and so of the card.
  void Frame() {
    ++updates_;
    HOMPopupManager::Instance().Update(kOverlayChapterFrame);
  }
  // Updates until the card has gone (at most a bound); the updates it took.
  int RunOut() {
    const int start = updates_;
    for (int i = 0; i < 100 && HOMPopupManager::Instance().GetEntries().size() > 0; ++i) Frame();
    return updates_ - start;
  }
  static ui::UIWidget* Widget(const char* name) { return ui::UIManager::Instance().FindWidget(name); }
  int EndRuns() const { return static_cast<int>(std::count(ProbeJournal().begin(), ProbeJournal().end(), "execute end")); }

  inline static HOMOverlayChapterTest* current_ = nullptr;
  StateJournal journal_;
  GameStateOptions options_{journal_};
  ScopedKeywordStore store_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::GlobalHintData> hints_;
  std::unique_ptr<hom::GoalData> goals_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<HOMChapter> manager_;
  std::unique_ptr<RecordingGameState> state_ = std::make_unique<RecordingGameState>(journal_);
  Names events_;
  int updates_ = 0;
  // The calls of the test's fake overlays.
  Names overlayCalls_;
};

TEST_F(HOMOverlayChapterTest, TheCardFillsItsPanelFromTheChapterAndOpensHidden) {
  dir_.Write(HOMOverlayChapter::kPanelFile, PanelFile(""));
  HOMOverlayChapter* card = StartCard("told");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetChapter(), chapters_->Find("told"));
  ui::UIWidget* panel = card->GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetName(), HOMOverlayChapter::kPanelName);
  EXPECT_FALSE(panel->IsVisible()) << "hidden until its first update";
  EXPECT_FALSE(panel->GetImage(ui::UIWidget::kImageOff).HasImage()) << "the background child shows the picture";
  EXPECT_TRUE(card->HasBackgroundWithoutImage());
  EXPECT_EQ(Widget("title_text")->GetSourceText(), "told");
  EXPECT_EQ(Widget("desc_text")->GetSourceText(), "TOLD_TXT");
  EXPECT_EQ(ui::UIWidget::GetImageName(Widget("image")->GetImage(ui::UIWidget::kImageOff)), "ui_img/told.png");
  EXPECT_EQ(events_, Names{"0 shown told"});
  EXPECT_EQ(card->GetSaveVerdict(0), hom::SaveVerdict::kRefused) << "no saving while the card is listed";
  FakeOverlay other("other", hom::kOverlayDialog, &overlayCalls_);
  EXPECT_EQ(other.GetSaveVerdict(0), hom::SaveVerdict::kDone);
  Frame();
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(card->GetSaveVerdict(0), hom::SaveVerdict::kRefused);
}

// The alphas after given updates, with and without the game's switches: the hold runs out on
// the 21st update; with the switches the texts and the picture fade out with the background,
// without them the texts wait for it to have gone.
TEST_F(HOMOverlayChapterTest, TheCardFadesInHoldsAndFadesOutAsTheSwitchesSay) {
  struct Step {
    int update;
    float in, out, content;
  };
  struct Case {
    bool gameSwitches;
    std::vector<Step> steps;
    int lastUpdate;
  };
  const std::vector<Case> cases = {
      {true, {{1, 0.25f, 1, 0.25f}, {4, 1, 1, 1}, {20, 1, 1, 1}, {21, 0.75f, 0.75f, 0.75f}, {24, 0, 0, 0}}, 25},
      {false, {{1, 0.25f, 1, 0.25f}, {4, 1, 1, 1}, {21, 1, 0.75f, 1}, {24, 1, 0, 1}, {26, 0.5f, 0, 0.5f}}, 29},
  };
  dir_.Write(HOMOverlayChapter::kPanelFile, PanelFile(""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameSwitches ? "the game's switches" : "no switches");
    manager_->fadeTextWithCard = manager_->syncFades = c.gameSwitches;
    updates_ = 0;
    events_.clear();
    ProbeJournal().clear();
    HOMOverlayChapter* card = StartCard("told");
    ASSERT_NE(card, nullptr);
    ui::UIWidget* title = Widget("title_text");
    ui::UIWidget* image = Widget("image");
    for (const Step& step : c.steps) {
      while (updates_ < step.update) Frame();
      SCOPED_TRACE(step.update);
      EXPECT_FLOAT_EQ(card->GetInAlpha(), step.in);
      EXPECT_FLOAT_EQ(card->GetOutAlpha(), step.out);
      EXPECT_FLOAT_EQ(card->GetContentAlpha(), step.content);
      // The title keeps its orange and takes the fade-in's alpha.
      EXPECT_TRUE(title->IsVisible());
      EXPECT_EQ(title->GetTextBox().GetColour() & 0x00FFFFFFu, 0x00FF7F00u);
      EXPECT_EQ(Alpha(title->GetTextBox().GetColour()), static_cast<uint32_t>(step.in * 255.0f));
      // From black while the hold runs, then white at the content's alpha.
      const bool holding = step.update < kHoldEnds;
      EXPECT_EQ(image->GetColor(), holding ? MakeColorARGB(step.in, step.in, step.in, 1.0f)
                                           : MakeColorARGB(1.0f, 1.0f, 1.0f, step.content));
      EXPECT_EQ(EndRuns(), 0);
      EXPECT_EQ(manager_->GetCurrent(), chapters_->Find("told")) << "the chapter is presented";
    }
    const int left = RunOut();
    EXPECT_EQ(updates_, c.lastUpdate) << left;
    EXPECT_EQ(events_, (Names{"0 shown told", "1 visible", "21 time up", std::to_string(c.lastUpdate) + " gone"}));
    EXPECT_EQ(EndRuns(), 1) << "the end actions run once";
    EXPECT_EQ(manager_->GetCurrent(), nullptr) << "the card's closing ends the presentation";
    EXPECT_FALSE(Widget("chapter")->IsVisible());
  }
}

// A click on the background during the hold ends it at once; the fade-out runs at its normal
// speed, or faster when the manager lets clicks speed it up. A click after the hold changes
// nothing.
TEST_F(HOMOverlayChapterTest, AClickDuringTheHoldEndsItNow) {
  struct Case {
    bool clickSpeedsFade;
    int lastUpdate;
  };
  dir_.Write(HOMOverlayChapter::kPanelFile, PanelFile(""));
  // Clicked on update 8: out-alpha 0.75, 0.5, 0.25, 0 at normal speed, then gone; at four times
  // the speed out-alpha and then in-alpha are spent by the next update.
  for (const Case& c : {Case{false, 13}, Case{true, 10}}) {
    SCOPED_TRACE(c.clickSpeedsFade);
    manager_->clickSpeedsFade = c.clickSpeedsFade;
    updates_ = 0;
    events_.clear();
    HOMOverlayChapter* card = StartCard("told");
    ASSERT_NE(card, nullptr);
    while (updates_ < 8) Frame();
    ui::UIWidget* background = Widget("bg");
    ASSERT_TRUE(background->IsInteractive());
    background->FireEvent(ui::UIWidget::kEventLmbRelease);
    EXPECT_TRUE(card->GetDisplayTimer().IsDone());
    EXPECT_EQ(card->IsFast(), c.clickSpeedsFade);
    EXPECT_EQ(events_.back(), "8 time up") << "at once";
    Frame();
    EXPECT_FLOAT_EQ(card->GetOutAlpha(), c.clickSpeedsFade ? 0.0f : 0.75f);
    background->FireEvent(ui::UIWidget::kEventLmbRelease);
    RunOut();
    EXPECT_EQ(updates_, c.lastUpdate);
    EXPECT_EQ(events_, (Names{"0 shown told", "1 visible", "8 time up", std::to_string(c.lastUpdate) + " gone"}));
    EXPECT_FALSE(background->IsInteractive()) << "the closed card lets go of its background";
  }
}

// A chapter with a cutscene shows its card once the story overlay has come and asked to go.
TEST_F(HOMOverlayChapterTest, ACardWaitsForItsChaptersStoryOverlay) {
  dir_.Write(HOMOverlayChapter::kPanelFile, PanelFile(""));
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.QueuePopup(std::make_unique<HOMOverlayChapter>("with_story", *manager_, *chapters_), hom::OverlayPlace::kFront,
                    "", "", "");
  Frame();
  HOMOverlayChapter* card = Card("with_story");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsWaitingForStory());
  ui::UIWidget* panel = card->GetPanel();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(panel->IsVisible()) << "no story overlay yet";
  EXPECT_FLOAT_EQ(card->GetDisplayTimer().remaining, HOMChapter::kCardTime) << "the hold waits";
  // The story runs in front of it.
  auto story = std::make_unique<FakeOverlay>("story", hom::kOverlayStory, &overlayCalls_);
  FakeOverlay* storyOverlay = story.get();
  storyOverlay->answers.runsBehind = true;
  popups.QueuePopup(std::move(story), hom::OverlayPlace::kFront, "", "", "");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(card->IsWaitingForStory());
  EXPECT_FALSE(panel->IsVisible()) << "the story shows";
  EXPECT_FLOAT_EQ(card->GetDisplayTimer().remaining, HOMChapter::kCardTime);
  EXPECT_EQ(events_, Names{"1 shown with_story"}) << "not visible yet";
  storyOverlay->RequestClose();
  Frame();
  EXPECT_TRUE(panel->IsVisible()) << "the story has asked to go";
  EXPECT_LT(card->GetDisplayTimer().remaining, HOMChapter::kCardTime);
}

// A cutscene that never shows a story overlay: the story manager's end of its story releases it.
TEST_F(HOMOverlayChapterTest, TheStoryManagersEndOfStoryReleasesAWaitingCard) {
  dir_.Write(HOMOverlayChapter::kPanelFile, PanelFile(""));
  HOMPopupManager::Instance().QueuePopup(std::make_unique<HOMOverlayChapter>("with_story", *manager_, *chapters_),
                                         hom::OverlayPlace::kFront, "", "", "");
  Frame();
  HOMOverlayChapter* card = Card("with_story");
  ASSERT_NE(card, nullptr);
  Frame();
  EXPECT_FALSE(card->GetPanel()->IsVisible());
  HOMStory::Instance().OnStoryStopped().Notify(nullptr);
  EXPECT_FALSE(card->IsWaitingForStory());
  Frame();
  EXPECT_TRUE(card->GetPanel()->IsVisible());
  HOMPopupManager::ResetInstance();
  EXPECT_FALSE(HOMStory::Instance().OnStoryStopped().HasListener(card)) << "a deleted card no longer listens";
}

// Without a panel nothing shows and no card-opened event fires, but the card's five seconds and
// its fade still run: it ends and the end actions run.
TEST_F(HOMOverlayChapterTest, WithoutAPanelTheCardStillEndsAndRunsTheEndActions) {
  LogCapture log;
  HOMOverlayChapter* card = StartCard("told");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetPanel(), nullptr);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load UI panel ui/chapter.ui!")) << "the UI manager's own line";
  RunOut();
  EXPECT_EQ(updates_, 25);
  EXPECT_EQ(events_, (Names{"21 time up", "25 gone"}));
  EXPECT_EQ(EndRuns(), 1);
  EXPECT_EQ(manager_->GetCurrent(), nullptr);
}

// A background with a picture hides the room while the hold runs and fades from black itself;
// without one the card darkens the room by drawing black over it, less and less as the hold runs.
TEST_F(HOMOverlayChapterTest, TheBackgroundFadesFromBlackWithItsPictureOrTheRoomDarkensWithoutOne) {
  struct Case {
    const char* background;
    bool seeThroughInHold;
    int blackQuads;
  };
  for (const Case& c : {Case{"ui_img/card_bg.png", false, 0}, Case{"", true, 1}}) {
    SCOPED_TRACE(c.background);
    dir_.Write(HOMOverlayChapter::kPanelFile, PanelFile(c.background));
    ui::UIManager::Instance().RemoveAllPanels();
    updates_ = 0;
    HOMOverlayChapter* card = StartCard("told");
    ASSERT_NE(card, nullptr);
    ui::UIWidget* background = Widget("bg");
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_EQ(card->IsSeeThrough(), c.seeThroughInHold);
    if (!card->HasBackgroundWithoutImage()) {
      EXPECT_EQ(background->GetColor(), MakeColorARGB(0.5f, 0.5f, 0.5f, 1.0f)) << "from black";
    }
    graphics_.Clear();
    HOMPopupManager::Instance().Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(static_cast<int>(graphics_.Draws().size()), c.blackQuads);
    if (c.blackQuads > 0) {
      const RecordingGraphics::Draw& quad = graphics_.Draws()[0];
      EXPECT_EQ(quad.texture, "");
      // Half a second of five: nine tenths black.
      EXPECT_EQ(quad.vertices[0].colour, MakeColorARGB(0.0f, 0.0f, 0.0f, 0.9f));
    }
    while (updates_ < kHoldEnds) Frame();
    EXPECT_TRUE(card->IsSeeThrough()) << "fading out";
    if (!card->HasBackgroundWithoutImage()) {
      EXPECT_EQ(background->GetColor(), MakeColorARGB(1.0f, 1.0f, 1.0f, 0.75f)) << "white, fading out";
    }
    graphics_.Clear();
    HOMPopupManager::Instance().Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(graphics_.Draws().empty()) << "no darkening once the hold is over";
    RunOut();
  }
}

}  // namespace
