// The HUD's hint button, hint meter and the companion's place in the button, over a small
// "ui/game_screen.ui" of their own: how the orbs fill, how the meter drains and recharges on the
// HUD's frames, what a given and a refused hint do, which clicks ask at all, the button's images
// per hint style, and where the companion widget is made.
#include "game/mf2_hint_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/mf2_game_ui.h"
#include "game/mf2_pella.h"
#include "game/mf2_profile.h"
#include "hom/states/hom_game_state.h"
#include "tests/game/hud_texts_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_video_player.h"
#include "tests/support/panel_text.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

// The bar holds the hint button with the companion's place, four orbs (a fifth past a gap in the
// numbers), the hint bar and the two hint videos.
const std::string kHintScreen = PanelText(R"(
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  W("panel_topcenter", 0.25, 0.0, 0.5, 0.1, { Children = {
    W("panel_tooltip", 0, 0, 0.5, 0.1, { Children = { W("tooltip_text", 0.05, 0.02, 0.4, 0.06) } }),
  } }),
  W("panel_bottomcenter", 0.0, 0.85, 1.0, 0.1, { Children = {
    W("HintBtn", 0.02, 0.0, 0.08, 0.1, { Children = {
      W("HintPella", 0.01, 0.01, 0.06, 0.08),
      W("hint_orb1", 0.0, 0.0, 0.02, 0.02),
      W("hint_orb2", 0.02, 0.0, 0.02, 0.02),
      W("hint_orb3", 0.04, 0.0, 0.02, 0.02),
      W("hint_orb4", 0.06, 0.0, 0.02, 0.02),
      W("hint_orb6", 0.08, 0.0, 0.02, 0.02),
    } }),
    W("hint_progress", 0.02, 0.09, 0.08, 0.01, { Type = "progress" }),
    W("HintBtn_fx", 0.02, 0.0, 0.08, 0.1, { Type = "video", Video = "hint_ready" }),
    W("HintBtn_fx2", 0.02, 0.0, 0.08, 0.1, { Type = "video", Video = "hint_used" }),
  } }),
} })
)");

// The same bar with a hint button that has no place of its own for the companion.
constexpr const char* kScreenWithoutPlace = R"(
Panel = { Name = "game_screen", Pos = { 0, 0 }, Size = { 0, 0 }, Children = {
  { Name = "panel_bottomcenter", Pos = { 0, 0.85 }, Size = { 1, 0.1 }, Children = {
    { Name = "HintBtn", Pos = { 0.02, 0 }, Size = { 0.08, 0.1 } },
  } },
} }
)";

// Seconds a drained meter needs to become ready again. It must equal the timers SetUp writes as
// HO_TIMER_EASY and HO_TIMER_HARD, because the expected charges are worked out from it.
constexpr float kRecharge = 20.0f;
// Seconds the refusal message stays. It must equal the GLOBAL_HINT_TIME that SetUp writes.
constexpr float kGlobalHintTime = 3.0f;
// Orbs 1 to 4 of the panel. The one numbered 6 lies past the gap and is left out of the meter's
// count.
constexpr int kOrbs = 4;

// A game state that answers every hint request with the answer set and counts the requests.
class AnsweringGameState : public RecordingGameState {
 public:
  explicit AnsweringGameState(StateJournal& journal) : RecordingGameState(journal) {}
  // The meter and the profile counters treat 1 as a hint given; the tests use 2 and 0 for a
  // refused and a missing one. The kind asked for plays no part in the answer.
  int RequestHint(hom::HintKind /*kind*/) override {
    ++asked;
    return answer;
  }

  int answer = 1;
  // Counts from the making of this object, so a test that builds a new state starts again at 0.
  int asked = 0;
};

// Puts the small hint panel, short known timers and the numbered images in place before a HUD is
// entered, then offers helpers that click, pass time and read the widgets back. Tests that need an
// answer to the click go through PlayAt; the others call EnterAt themselves.
class MF2HintButtonTest : public HUDTextsTest {
 protected:
  void SetUp() override {
    HUDTextsTest::SetUp();
    // A skip in the base set-up returns from the base function alone, so this one has to stop by
    // itself before it writes files.
    if (IsSkipped()) return;
    Write("ui/game_screen.ui", kHintScreen);
    UseConstants(R"({ Name = "HO_TIMER_EASY", Data = 20 }, { Name = "HO_TIMER_HARD", Data = 20 },
                    { Name = "GLOBAL_HINT_TIME", Data = 3 })");
    // Image numbers count from 1 while the stored style counts from 0, so these two serve the
    // styles 0 and 2 of the image test.
    for (int style : {1, 3}) {
      for (const char* pattern : {MF2GameUI::kHintButtonOffImage, MF2GameUI::kHintButtonOnImage,
                                  MF2GameUI::kHintProgressEmptyImage, MF2GameUI::kHintProgressFullImage}) {
        const std::string name = FormatName(pattern, style);
        ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, "ui_img/" + name + ".png"));
      }
    }
  }

  void TearDown() override {
    // Null where a test made no state or has already dropped it. The state exits while the HUD and
    // the rest of the base fixture still stand.
    if (state_) state_->OnExit();
    state_.reset();
    HUDTextsTest::TearDown();
  }

  // The pattern must hold exactly one integer conversion, as "hint_orb%d" with 3 gives
  // "hint_orb3". A result over 63 characters would be cut short.
  static std::string FormatName(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof(name), pattern, number);
    return name;
  }

  // The HUD entered at the difficulty with its bar slid in, and a game state answering hints.
  MF2GameUI& PlayAt(int difficulty) {
    MF2GameUI& hud = EnterAt(difficulty);
    // Long enough for the bar's slide to end; a click on the hint button during the slide asks
    // nothing.
    Pass(0.6f);
    // A state still held from an earlier call would be destroyed here without its OnExit, so tests
    // that come through twice exit and reset it first.
    state_ = std::make_unique<AnsweringGameState>(journal_);
    // EXPECT rather than ASSERT, since an ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(state_->OnEnter());
    return hud;
  }

  void ClickHint() const { Click(MF2GameUI::kHintButton); }
  // The HUD's time passes, and the widgets' (the videos') with it.
  void Run(float seconds) {
    // Time passes in frames of at most 0.1 s: Run(0.25f) makes steps of 0.1, 0.1 and 0.05. The
    // small bound keeps a rounding remainder from adding one more tiny frame.
    while (seconds > 1e-5f) {
      const float step = std::min(seconds, 0.1f);
      ui::UIManager::Instance().Update(step);
      hud_->Update(step);
      seconds -= step;
    }
  }

  // The alpha of each orb, 0–1.
  std::vector<float> OrbAlphas() const {
    std::vector<float> alphas;
    for (int i = 1; i <= kOrbs; ++i) {
      // Alpha is the colour's top byte: 0x66 there is 102 / 255 = 0.4, an orb two fifths lit.
      alphas.push_back(static_cast<float>(Widget(FormatName("hint_orb%d", i).c_str())->GetColor() >> 24) / 255.0f);
    }
    return alphas;
  }

  // Null also when the widget exists but is not a video.
  ui::UIVideoWidget* Video(const char* name) const { return dynamic_cast<ui::UIVideoWidget*>(Widget(name)); }
  // The clip a hint video plays; null before it was made.
  FakeVideoPlayer* Clip(const std::string& video) const {
    for (const auto& player : videos_.live) {
      // The panel names a clip without folder or extension: Video = "hint_ready" is found as
      // "cutscenes/hint_ready.lua". The pointer returned is borrowed from the host's list.
      if (player->fileName == "cutscenes/" + video + ".lua") return player.get();
    }
    return nullptr;
  }
  ui::UIProgress* Bar() const { return dynamic_cast<ui::UIProgress*>(Widget(MF2GameUI::kHintProgress)); }
  std::string ImageOf(const char* widget, int slot) const {
    return ui::UIWidget::GetImageName(Widget(widget)->GetImage(slot));
  }

  FakeVideoPlayerHost videos_;
  // Declared before the state built on a reference to it, so that it is destroyed after that
  // state.
  StateJournal journal_;
  std::unique_ptr<AnsweringGameState> state_;
};

void ExpectAlphas(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  // Leaves this function on a mismatch, so the loop can't index past the shorter list; the calling
  // test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  // The tolerance covers the rounding of an alpha to a byte, which is at most 1 / 255, about
  // 0.004.
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << ", orb " << i + 1;
}

// ---------------------------------------------------------------------------------------------
// The meter

TEST_F(MF2HintButtonTest, TheOrbsFillOneAfterAnotherAndShowEmptyWhileDisabled) {
  MF2GameUI& hud = EnterAt(0);
  // A meter of the test's own, bound to the HUD's widgets. The HUD gets no frames in this test, so
  // its own meter doesn't move the same orbs meanwhile.
  MF2HintMeter meter;
  meter.Bind(*hud.GetRoot());
  EXPECT_EQ(meter.GetOrbCount(), 4u) << "the orbs end before the first number missing";
  EXPECT_TRUE(meter.IsReady());
  ExpectAlphas(OrbAlphas(), {1, 1, 1, 1}, "ready");

  meter.Use();
  EXPECT_FALSE(meter.IsReady());
  EXPECT_EQ(meter.GetCharge(), 0.0f) << "no charge while draining";
  ExpectAlphas(OrbAlphas(), {1, 1, 1, 1}, "the drain starts full");
  // The drain takes 20 / 10 = 2 s, so after 1 s half is left: 4 x 0.5 = 2 orbs, emptied from the
  // last one back.
  meter.Update(1.0f);
  ExpectAlphas(OrbAlphas(), {1, 1, 0, 0}, "half drained in a tenth of the half time");
  // Runs 0.05 s past the drain's end. That surplus isn't credited to the refill: it would add
  // 0.0025 to the charge, and the first row below allows 0.0001.
  meter.Update(1.05f);
  ASSERT_FALSE(meter.IsDraining());
  ExpectAlphas(OrbAlphas(), {0, 0, 0, 0}, "drained: the refill starts from nothing");

  // The rows add up: 5, 10, 12 and 18 s of the 20. At 12 s the charge is 0.6, and 0.6 x 4 = 2.4
  // lights two orbs fully and the third at 0.4; at 18 s, 0.9 x 4 = 3.6.
  const struct {
    float seconds;
    float charge;
    std::vector<float> orbs;
  } rows[] = {
      {5.0f, 0.25f, {1, 0, 0, 0}},
      {5.0f, 0.5f, {1, 1, 0, 0}},
      {2.0f, 0.6f, {1, 1, 0.4f, 0}},
      {6.0f, 0.9f, {1, 1, 1, 0.6f}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.charge);
    meter.Update(row.seconds);
    EXPECT_NEAR(meter.GetCharge(), row.charge, 1e-4f);
    ExpectAlphas(OrbAlphas(), row.orbs, "charging");
    EXPECT_FALSE(meter.IsReady());
  }
  // Reaches 20.1 s, just past the full time, so that rounding in the sums can't leave the meter
  // short.
  meter.Update(2.1f);
  EXPECT_TRUE(meter.IsReady());
  ExpectAlphas(OrbAlphas(), {1, 1, 1, 1}, "ready again");

  meter.SetEnabled(false);
  // Reset after disabling leaves the meter empty and not ready.
  meter.Reset();
  EXPECT_FALSE(meter.IsReady());
  EXPECT_EQ(meter.GetCharge(), 0.0f);
  ExpectAlphas(OrbAlphas(), {0, 0, 0, 0}, "disabled");
  // Half as long again as a full recharge.
  meter.Update(30.0f);
  EXPECT_FALSE(meter.IsReady()) << "a disabled meter never becomes ready";
}

TEST_F(MF2HintButtonTest, AfterAHintTheMeterDrainsInATenthAndRechargesInTheFullTimeOnTheHudsFrames) {
  MF2GameUI& hud = PlayAt(0);
  ASSERT_TRUE(hud.IsHintReady());
  EXPECT_FALSE(Bar()->IsVisible()) << "no bar while ready";
  ClickHint();
  ASSERT_EQ(state_->asked, 1);
  ASSERT_FALSE(hud.IsHintReady());

  // 1.9 s, one frame short of the drain's 2 s; the next 0.2 s carries it past the end.
  Run(kRecharge / 10.0f - 0.1f);
  EXPECT_TRUE(hud.GetHintMeter().IsDraining());
  Run(0.2f);
  EXPECT_FALSE(hud.GetHintMeter().IsDraining()) << "drained in a tenth of the recharge time";
  EXPECT_TRUE(Bar()->IsVisible());
  // At most one frame of refill has run by now: 0.1 / 20 = 0.005.
  EXPECT_LT(Bar()->GetProgress(false), 0.01f);

  // Popups stand the meter still, and the companion with it.
  HoldPopup(true);
  // Unheld, these 5 s would bring the charge to about 0.25.
  Run(5.0f);
  EXPECT_TRUE(hud.GetPellaWidget()->IsFrozen());
  EXPECT_LT(Bar()->GetProgress(false), 0.01f) << "no charge under a popup";
  HoldPopup(false);
  Run(kRecharge / 2.0f);
  EXPECT_FALSE(hud.GetPellaWidget()->IsFrozen());
  EXPECT_NEAR(Bar()->GetProgress(false), 0.5f, 0.01f) << "the bar shows the charge";

  ASSERT_NE(Clip("hint_ready"), nullptr);
  // Taken as a baseline, so that the checks below count just the restarts from here on.
  const int restarts = Clip("hint_ready")->restarts;
  // Ends at about 19.7 s of refill, still short of ready; the 0.5 s after it crosses 20.
  Run(kRecharge / 2.0f - 0.3f);
  EXPECT_FALSE(hud.IsHintReady());
  EXPECT_FALSE(Video(MF2GameUI::kHintReadyVideo)->IsVisible());
  Run(0.5f);
  EXPECT_TRUE(hud.IsHintReady()) << "ready after the full recharge time";
  EXPECT_FALSE(Bar()->IsVisible());
  EXPECT_TRUE(Video(MF2GameUI::kHintReadyVideo)->IsVisible());
  EXPECT_EQ(Clip("hint_ready")->restarts, restarts + 1) << "the ready glow plays as the meter becomes ready";
  EXPECT_TRUE(Video(MF2GameUI::kHintReadyVideo)->IsHidingWhenEnded()) << "once";
  // Run also updates the widgets, which lets the clip reach its end and hide itself.
  Run(3.0f);
  EXPECT_EQ(Clip("hint_ready")->restarts, restarts + 1) << "not again while the meter stays ready";
  EXPECT_FALSE(Video(MF2GameUI::kHintReadyVideo)->IsVisible()) << "gone at its end";
}

// ---------------------------------------------------------------------------------------------
// The click

TEST_F(MF2HintButtonTest, AGivenHintIsCountedEmptiesTheMeterCastsAndPlaysTheUsedGlow) {
  MF2GameUI& hud = PlayAt(0);
  // Three different starting values, so that a counter raised in another's place would show.
  SetProfileValue(profile::kChapterHints, 2);
  SetProfileValue(profile::kTotalHints, 7);
  SetProfileValue(profile::kMinigameHints, 0);
  // It would last 10 s and no time passes before the check, so only the click can have removed it.
  hud.ShowMessageUtf8("stale", 10.0f, 50);
  ClickHint();
  EXPECT_EQ(state_->asked, 1);
  EXPECT_EQ(GetProfileValue(profile::kChapterHints), 3);
  EXPECT_EQ(GetProfileValue(profile::kTotalHints), 8);
  EXPECT_EQ(GetProfileValue(profile::kMinigameHints), 1);
  EXPECT_FALSE(hud.HasMessage()) << "the click clears the message, whatever its priority";
  EXPECT_TRUE(hud.GetHintMeter().IsDraining());
  EXPECT_EQ(hud.GetPellaWidget()->GetMode(), MF2PellaWidget::kCasting);
  ui::UIVideoWidget* used = Video(MF2GameUI::kHintUsedVideo);
  EXPECT_TRUE(used->IsVisible());
  EXPECT_TRUE(used->IsHidingWhenEnded());
  ASSERT_NE(Clip("hint_used"), nullptr);
  EXPECT_EQ(Clip("hint_used")->restarts, 1);

  ClickHint();
  EXPECT_EQ(state_->asked, 1) << "no second hint while the meter drains";
  EXPECT_EQ(GetProfileValue(profile::kTotalHints), 8);
}

TEST_F(MF2HintButtonTest, ARefusedOrMissingHintShowsNoHintsHereAndLeavesTheMeterReady) {
  // Both answers must end alike: no count, no drain, no used glow, just the message.
  for (int answer : {2, 0}) {
    SCOPED_TRACE(answer);
    MF2GameUI& hud = PlayAt(0);
    state_->answer = answer;
    ClickHint();
    EXPECT_EQ(state_->asked, 1);
    EXPECT_EQ(hud.GetMessage(), L"NO_HINTS_HERE");
    EXPECT_TRUE(hud.IsHintReady());
    EXPECT_EQ(GetProfileValue(profile::kTotalHints), 0);
    EXPECT_FALSE(Video(MF2GameUI::kHintUsedVideo)->IsVisible());
    // The message keeps the global-hint time.
    Pass(kGlobalHintTime * 0.9f);
    EXPECT_EQ(hud.GetMessage(), L"NO_HINTS_HERE");
    // 2.7 s have passed and the message stood; 0.6 s more make 3.3, past its 3 s.
    Pass(kGlobalHintTime * 0.2f);
    EXPECT_FALSE(hud.HasMessage());
    // Exits the state before the next round's PlayAt replaces it; the new one counts its requests
    // from 0.
    state_->OnExit();
    state_.reset();
  }
}

TEST_F(MF2HintButtonTest, TheClickAsksOnlyWithHintsOnTheBarStillAReadyMeterAndAGameState) {
  MF2GameUI& hud = EnterAt(0);
  ClickHint();  // no game state yet
  // Without a state the click stays silent: not even the refusal message appears.
  EXPECT_FALSE(hud.HasMessage());
  state_ = std::make_unique<AnsweringGameState>(journal_);
  ASSERT_TRUE(state_->OnEnter());
  // EnterAt lets no time pass for the slide, so the bar is still on its way in.
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kSlidingIn);
  ClickHint();
  EXPECT_EQ(state_->asked, 0) << "not while the bar slides";
  Pass(0.6f);
  ClickHint();
  EXPECT_EQ(state_->asked, 1);

  // The fresh state PlayAt makes below starts at 0 requests, which is what the check on hard
  // relies on.
  state_->OnExit();
  state_.reset();
  MF2GameUI& hard = PlayAt(2);
  EXPECT_FALSE(hard.AreHintsEnabled());
  EXPECT_FALSE(hard.IsHintReady());
  ExpectAlphas(OrbAlphas(), {0, 0, 0, 0}, "the disabled meter shows empty");
  ClickHint();
  EXPECT_EQ(state_->asked, 0) << "no hints on hard";
  EXPECT_FALSE(hard.HasMessage());
  // Twice the recharge time, so a meter that charged while disabled would be ready by now.
  Pass(kRecharge * 2.0f);
  EXPECT_FALSE(hard.IsHintReady());
  // The bar shows whenever the meter isn't ready, so on hard it stands there empty.
  EXPECT_TRUE(Bar()->IsVisible());
  EXPECT_EQ(Bar()->GetProgress(false), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Images and set-up

TEST_F(MF2HintButtonTest, TheHintStyleNumbersTheButtonsAndTheBarsImagesFromOne) {
  const struct {
    int style;
    int number;
  } rows[] = {{0, 1}, {2, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.style);
    // The style is a profile value and needs a current player; the second round keeps the player
    // of the first.
    if (!store_->GetCurrentProfile()) AddPlayer("ada");
    SetProfileValue(profile::kHintButtonStyle, row.style);
    // Entered after the style is stored, since entering is what puts the style's images on the
    // widgets.
    EnterAt(0);
    const std::string off = FormatName(MF2GameUI::kHintButtonOffImage, row.number);
    const std::string on = FormatName(MF2GameUI::kHintButtonOnImage, row.number);
    EXPECT_EQ(ImageOf(MF2GameUI::kHintButton, ui::UIWidget::kImageOff), off);
    EXPECT_EQ(ImageOf(MF2GameUI::kHintButton, ui::UIWidget::kImageOver), on);
    // Pointed at and pressed, the button shows the same "on" image.
    EXPECT_EQ(ImageOf(MF2GameUI::kHintButton, ui::UIWidget::kImageClick), on);
    EXPECT_EQ(ImageOf(MF2GameUI::kHintProgress, ui::UIProgress::kImageEmpty),
              FormatName(MF2GameUI::kHintProgressEmptyImage, row.number));
    EXPECT_EQ(ImageOf(MF2GameUI::kHintProgress, ui::UIProgress::kImageFull),
              FormatName(MF2GameUI::kHintProgressFullImage, row.number));
  }
}

TEST_F(MF2HintButtonTest, SetupPlacesTheCompanionInItsPlaceAndEnterRestoresItFollowingTheHintsOnlyWhenOn) {
  MF2GameUI& hud = EnterAt(0);
  MF2PellaWidget* pella = hud.GetPellaWidget();
  ASSERT_NE(pella, nullptr);
  EXPECT_EQ(pella, MF2PellaWidget::GetCurrent());
  ui::UIWidget* place = Widget(MF2GameUI::kHintPella);
  EXPECT_EQ(pella->GetParent(), place);
  std::vector<ui::UIWidget*> children;
  place->GetChildren(children);
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children.back(), pella) << "its last child";
  EXPECT_EQ(pella->GetAbsolutePos().x, place->GetAbsolutePos().x);
  EXPECT_EQ(pella->GetAbsolutePos().y, place->GetAbsolutePos().y);
  EXPECT_EQ(pella->GetSize().x, place->GetSize().x);
  EXPECT_EQ(pella->GetSize().y, place->GetSize().y);
  EXPECT_TRUE(pella->FollowsHint());
  // With no companion the widget is still made and placed; it just holds no pet.
  EXPECT_EQ(pella->GetPet(), nullptr) << "the profile has no companion";
  std::string stored;
  ASSERT_TRUE(store_->GetStringData().GetString(MF2PellaWidget::kSaveSet, MF2PellaWidget::kSaveKey, stored, nullptr,
                                                nullptr, 2));
  // Having no companion is stored as a value of its own, not as a missing entry.
  EXPECT_EQ(stored, MF2PellaWidget::kNone);
  for (const char* name : {MF2GameUI::kHintReadyVideo, MF2GameUI::kHintUsedVideo}) {
    EXPECT_TRUE(Video(name)->IsPinned()) << name;
    EXPECT_FALSE(Video(name)->IsVisible()) << name;
  }

  EXPECT_FALSE(EnterAt(2).GetPellaWidget()->FollowsHint()) << "hints off on hard";

  // A button without the companion's place holds the companion itself.
  hud_.reset();
  // The HUD goes first, then the widgets, so that the next EnterAt builds its screen from the
  // panel written below.
  ui::UIManager::Instance().Reset();
  Write("ui/game_screen.ui", kScreenWithoutPlace);
  MF2GameUI& plain = EnterAt(0);
  ASSERT_NE(plain.GetPellaWidget(), nullptr);
  EXPECT_EQ(plain.GetPellaWidget()->GetParent(), Widget(MF2GameUI::kHintButton));
  EXPECT_EQ(plain.GetPellaWidget()->GetSize().x, Widget(MF2GameUI::kHintButton)->GetSize().x);
  // This panel also lacks the hint bar and both videos, so entering has to cope with their absence
  // too.
  EXPECT_TRUE(plain.IsHintReady()) << "a meter without orbs still works";
}

}  // namespace
