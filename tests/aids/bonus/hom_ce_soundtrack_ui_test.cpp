// The soundtrack player: what each button does to the music, the half-second hold-off on quick
// clicks, the slider, the question when the music is off, and the music given back on closing.
#include "aids/bonus/hom_ce_soundtrack_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "aids/bonus/bonus_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "core/log.h"
#include "tests/aids/bonus/bonus_screens_fixture.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "ui/widgets/ui_slider.h"

namespace {

using bonustest::BonusScreensTest;
using hom::HOMCESoundtrackUI;
using Calls = std::vector<std::string>;

// Music whose position and length the test sets; the calls are recorded as "play <name>",
// "start", "start default", "stop", "seek <seconds>" and "unmute <volume>". It has a length
// only while it runs.
class ScriptedMusic : public HOMCESoundtrackUI::Music {
 public:
  // Only records the name: without a Start the music is not running and has no length.
  void Play(const std::string& name) override { calls.push_back("play " + name); }
  void Start(bool fromDefault) override {
    calls.push_back(fromDefault ? "start default" : "start");
    running = true;
  }
  void Stop() override {
    calls.push_back("stop");
    running = false;
  }
  // The position is hidden while stopped but not cleared, so after a restart it reads as before
  // unless the player seeks.
  float GetPosition() override { return running ? position : 0.0f; }
  float GetLength() override { return running ? length : 0.0f; }
  void SetPosition(float seconds) override {
    // A stream writes 4.0f as "4" and 2.5f as "2.5", which keeps the expected calls short;
    // std::to_string would pad them with zeros.
    std::ostringstream text;
    text << "seek " << seconds;
    calls.push_back(text.str());
    position = seconds;
  }
  bool IsSilent() override { return silent; }
  void Unmute(int volume) override {
    calls.push_back("unmute " + std::to_string(volume));
    // Takes effect at once, so a player that asks IsSilent() again right after unmuting may go on
    // to play.
    silent = false;
  }
  // The calls since the last take.
  Calls Take() { return std::exchange(calls, {}); }

  Calls calls;
  bool running = false;
  bool silent = false;
  float position = 0.0f;
  float length = 10.0f;
};

// A save store whose music volume comes back at 75.
class QuietStore : public GameRMS {
 public:
  using GameRMS::GameRMS;
  // The value the tests look for both in the saved header and in the "unmute 75" call.
  float GetDefaultMusicVolume() override { return 75.0f; }
};

// A hidden-object state with music of its own.
class ForestState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  std::string GetMusicName() override { return "forest"; }
};

class SoundtrackTest : public BonusScreensTest {
 protected:
  SoundtrackTest() {
    auto music = std::make_unique<ScriptedMusic>();
    // The raw pointer is taken before the move, since player_ owns the music from then on; store_
    // below is borrowed from the application in the same way.
    music_ = music.get();
    player_.UseMusic(std::move(music));
    auto store = std::make_unique<QuietStore>(dir_.Path() + "/", "save.rms");
    store_ = store.get();
    app_.SetGameRMS(std::move(store));
    flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    flow_.JumpToState("mainmenu");
  }
  ~SoundtrackTest() override {
    // Leaves whatever state a test entered before the popups are closed and the flow's states are
    // let go.
    flow_.JumpToState("mainmenu");
    CloseAll();
    // The flow's states go while the trace they write lives.
    app::ResetRunState();
    app_.SetGameRMS(nullptr);
  }

  void OpenPlayer() {
    // Registered on the first opening rather than in the constructor, so a test can first write
    // its own panel file; later openings reuse the popup.
    if (!player_.GetPopup()) Popups().Register(&player_);
    Open("soundtrack_ce");
    ASSERT_TRUE(IsShown("soundtrack_ce"));
  }
  ui::UIWidget* Child(int track, const char* name) const {
    ui::UIWidget* cell = player_.GetList()->GetItemCellWidget(track);
    // Null when the track has no cell or the cell lacks that widget, which the test with the
    // reduced panel depends on.
    return cell ? cell->FindWidget(name) : nullptr;
  }
  void Click(int track, const char* button) {
    ui::UIWidget* widget = Child(track, button);
    ASSERT_NE(widget, nullptr) << button;
    // The event goes straight to the widget, so no pointer position is involved.
    widget->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  void PressPlay(int track) { Click(track, "soundtrack_play"); }
  // The same button does both: a first press pauses the track, the next one resumes it.
  void PressPause(int track) { Click(track, "soundtrack_stop"); }
  ui::UISlider* Slider(int track) const { return static_cast<ui::UISlider*>(Child(track, "soundtrack_slider")); }
  HOMCESoundtrackUI::TrackItem& Track(int track) const { return *player_.GetTracks()[track]; }
  // The frames of that long.
  void Run(float seconds) { player_.Update(seconds); }

  FlowTrace trace_;
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  FakeGameApp app_{new FakeWindowHandler(1024, 768, 1024, 768)};
  QuietStore* store_ = nullptr;
  ScriptedMusic* music_ = nullptr;
  HOMCESoundtrackUI player_;
};

TEST_F(SoundtrackTest, QuickClicksWaitForTheHoldOffAndOnlyTheLastOfThemPlays) {
  OpenPlayer();
  ASSERT_EQ(player_.GetTracks().size(), 3u);
  EXPECT_EQ(Child(1, "soundtrack_title")->GetText(), "Waltz");
  EXPECT_EQ(StateImage(Child(0, "soundtrack_play"), 0), "theme_off.png");
  EXPECT_EQ(StateImage(Child(0, "soundtrack_play"), 1), "theme_on.png");
  EXPECT_FALSE(Child(0, "soundtrack_stop")->IsVisible());

  PressPlay(0);
  EXPECT_EQ(music_->Take(), (Calls{"play theme", "start"}));
  EXPECT_TRUE(Child(0, "soundtrack_stop")->IsVisible());
  EXPECT_TRUE(Child(0, "soundtrack_slider")->IsVisible());
  EXPECT_TRUE(Child(0, "soundtrack_slider_bg")->IsVisible());
  EXPECT_FALSE(Child(0, "soundtrack_play")->IsActive());
  // The second click comes 0.4 after the first and is held back. It restarts the wait, so at 0.8
  // still nothing plays although the first half second is long over; the third click then takes
  // its place as the pending one.
  Run(0.4f);
  PressPlay(1);
  Run(0.4f);
  PressPlay(2);
  EXPECT_TRUE(music_->Take().empty());
  EXPECT_EQ(player_.GetPending(), &Track(2));
  PressPlay(2);
  // 0.45 after the last click is still within the half second; the 0.1 that follows makes it 0.55
  // and lets the pending track start.
  Run(0.45f);
  EXPECT_TRUE(music_->Take().empty()) << "half a second after the third click, not yet";
  Run(0.1f);
  EXPECT_EQ(music_->Take(), (Calls{"play finale", "start"}));
  EXPECT_EQ(player_.GetCurrent(), &Track(2));
  EXPECT_FALSE(Track(0).playing);
  EXPECT_FALSE(Child(0, "soundtrack_stop")->IsVisible());
  EXPECT_TRUE(Child(0, "soundtrack_play")->IsActive());
  Run(1.0f);
  EXPECT_TRUE(music_->Take().empty()) << "the second track never plays";
}

TEST_F(SoundtrackTest, PauseStopsTheMusicAndResumeGoesOnFromTheSlider) {
  OpenPlayer();
  PressPlay(0);
  // At 4 of a length of 10 the slider should stand at 0.4. The step of 0.6 takes the player past
  // the hold-off.
  music_->position = 4.0f;
  Run(0.6f);
  EXPECT_FLOAT_EQ(Slider(0)->GetValue(), 0.4f) << "the slider follows the music";
  EXPECT_EQ(StateImage(Child(0, "soundtrack_stop"), 0), "btn_play");
  music_->Take();

  PressPause(0);
  EXPECT_EQ(music_->Take(), (Calls{"stop"}));
  EXPECT_TRUE(Track(0).paused);
  // The images swap roles: btn_play is shown while the track plays and btn_stop while it is
  // paused, in all three button states.
  for (int state = 0; state < 3; ++state) EXPECT_EQ(StateImage(Child(0, "soundtrack_stop"), state), "btn_stop");
  // Stopped music reports 0 for both position and length, so a player that went on following it
  // would lose the place to resume from.
  Run(0.6f);
  EXPECT_FLOAT_EQ(Slider(0)->GetValue(), 0.4f) << "kept while paused";

  PressPause(0);
  // The slider's 0.4 of the length 10 gives the seek to 4. It has to come after the start, because
  // there is no length to multiply while the music is stopped.
  EXPECT_EQ(music_->Take(), (Calls{"play theme", "start", "seek 4"}));
  EXPECT_FALSE(Track(0).paused);
  EXPECT_TRUE(Track(0).playing);
  EXPECT_EQ(StateImage(Child(0, "soundtrack_stop"), 2), "btn_play");
}

// A resume within the hold-off used to be queued; when the hold-off ended the track was current
// and not paused, so nothing played while the screen showed it playing.
TEST_F(SoundtrackTest, PauseAndResumeRightAfterTheStartKeepTheMusicPlaying) {
  OpenPlayer();
  PressPlay(0);
  Run(0.1f);
  PressPause(0);
  Run(0.1f);
  PressPause(0);
  // All three presses fall within 0.2, yet none is held back. The music never moved from 0, hence
  // the seek to 0.
  EXPECT_EQ(music_->Take(), (Calls{"play theme", "start", "stop", "play theme", "start", "seek 0"}));
  EXPECT_TRUE(music_->running);
  EXPECT_EQ(player_.GetPending(), nullptr);
  // Runs well past the hold-off to show that nothing was left queued to play again.
  Run(1.0f);
  EXPECT_TRUE(music_->Take().empty());
  EXPECT_TRUE(music_->running);
  EXPECT_EQ(player_.GetCurrent(), &Track(0));
}

TEST_F(SoundtrackTest, DraggingTheSliderSeeksOnceTheHoldOffIsOver) {
  OpenPlayer();
  PressPlay(1);
  Slider(1)->SetValue(0.5f);
  Click(1, "soundtrack_slider");
  EXPECT_EQ(music_->Take(), (Calls{"play waltz", "start"})) << "no seek within half a second of the start";
  Run(0.6f);
  // Set afresh because the step above lets the slider follow the music back to 0. Half of the
  // length 10 then gives the seek to 5.
  Slider(1)->SetValue(0.5f);
  Click(1, "soundtrack_slider");
  EXPECT_EQ(music_->Take(), (Calls{"seek 5"}));

  // Paused, the slider only keeps the place the resume goes on from.
  PressPause(1);
  // No seek is recorded for this move; the resume turns it into one, 0.25 of 10 being 2.5.
  Slider(1)->SetValue(0.25f);
  Click(1, "soundtrack_slider");
  PressPause(1);
  EXPECT_EQ(music_->Take(), (Calls{"stop", "play waltz", "start", "seek 2.5"}));
}

TEST_F(SoundtrackTest, WithTheMusicOffThePlayerAsksAndYesSwitchesItOnAndPlays) {
  // Both sides are off: the saved volume, which Yes has to raise to 75, and the running music,
  // which it has to unmute.
  store_->SetMusicVolume(0.0f);
  music_->silent = true;
  OpenPlayer();
  PressPlay(0);
  Settle();
  EXPECT_TRUE(music_->Take().empty());
  EXPECT_EQ(YesNoTexts(), "Enable_music_txt|YES_TXT|NO_TXT");
  ASSERT_TRUE(PressYes());
  EXPECT_EQ(store_->GetHeader().musicVolume, 75.0f);
  EXPECT_EQ(music_->Take(), (Calls{"unmute 75", "play theme", "start"})) << "at once, through the hold-off";
}

TEST_F(SoundtrackTest, WithTheMusicOffNoPlaysNothing) {
  music_->silent = true;
  OpenPlayer();
  PressPlay(2);
  Settle();
  ASSERT_FALSE(YesNoTexts().empty());
  Run(1.0f);
  CloseAll();
  // rfind with position 0 matches only at the beginning, so this rejects calls that start with
  // "play" and allows others, such as the "start default" made on closing.
  for (const std::string& call : music_->Take()) EXPECT_NE(call.rfind("play", 0), 0u) << call;
  EXPECT_EQ(player_.GetCurrent(), nullptr);
}

TEST_F(SoundtrackTest, ClosingGivesTheMusicBackToTheScreenBehind) {
  OpenPlayer();
  PressPlay(0);
  Release(player_, "exit_btn");
  Settle();
  // With no hidden-object state behind the player, the default music starts without a "play"
  // before it.
  EXPECT_EQ(music_->Take(), (Calls{"play theme", "start", "start default"})) << "from the main menu";
  EXPECT_EQ(player_.GetCurrent(), nullptr);
  EXPECT_FALSE(Track(0).playing);

  StateJournal journal;
  GameStateOptions options(journal);
  // With this state current, HOMGameState::GetCurrent() is set, and closing plays the music that
  // the state names instead of the default.
  flow_.AddState("game", std::make_unique<ForestState>(journal));
  flow_.JumpToState("game");
  ASSERT_NE(HOMGameState::GetCurrent(), nullptr);
  OpenPlayer();
  PressPlay(1);
  music_->Take();
  Release(player_, "exit_btn");
  Settle();
  EXPECT_EQ(music_->Take(), (Calls{"play forest", "start"}));
  // The state writes to journal, a local of this test, so it has to be left before journal goes
  // out of scope.
  flow_.JumpToState("mainmenu");
}

TEST_F(SoundtrackTest, AnItemWithoutSomeOfItsWidgetsPlaysWithTheOthers) {
  // Each item has only its play button here, and the file has to be in place before OpenPlayer
  // registers the popup.
  dir_.Write("ui/soundtrack_ce.ui",
             bonustest::BonusPanel("soundtrack_ce",
                                   "{ Type = 'scrolllist', Name = 'scroll_list', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.3 }, "
                                   "SmoothScroll = false, Sample = 'track', Children = { { Name = 'track', Size = { 0.5, "
                                   "0.1 }, Children = { { Name = 'soundtrack_play', Size = { 0.05, 0.05 } } } } } },"));
  LogCapture log;
  OpenPlayer();
  PressPlay(0);
  EXPECT_EQ(music_->Take(), (Calls{"play theme", "start"}));
  // Goes past the hold-off, so the player's update also runs for a playing track that has no
  // slider or pause button.
  Run(0.6f);
  EXPECT_EQ(Track(0).pauseButton.Get(), nullptr);
  EXPECT_FALSE(log.Contains(MSG_FATAL, "PROGRAMMER ASSERT"));
  // A null widget and a null track are each turned away with one logged assert, which makes the 2
  // counted below.
  player_.BindItem(nullptr, &Track(0));
  player_.BindItem(Child(0, "soundtrack_play"), nullptr);
  EXPECT_EQ(log.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
}

TEST_F(SoundtrackTest, APanelWithoutAListCountsAsLoaded) {
  dir_.Write("ui/soundtrack_ce.ui", bonustest::BonusPanel("soundtrack_ce", ""));
  // Registering alone is enough for the section to count as loaded; the popup is opened only
  // afterwards.
  Popups().Register(&player_);
  EXPECT_TRUE(hom::GetBonusSections().soundtrack);
  EXPECT_TRUE(player_.GetTracks().empty());
  Open("soundtrack_ce");
  EXPECT_TRUE(IsShown("soundtrack_ce"));
}

}  // namespace
