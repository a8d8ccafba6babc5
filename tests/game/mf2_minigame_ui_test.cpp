// The game's mini-game screens on the HUD: which panel each of the thirteen kinds takes and shows
// and what its finish clears, the generic screen's skip at each difficulty, the instructions
// screen's status texts, the hint screen's text item, the zoom screen's item, the frog list's
// sub-panel, the pair screen's widgets, and a screen whose HUD panel is missing.
#include "game/mf2_minigame_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/strman.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_text.h"
#include "tests/game/minigame_screen_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/panel_text.h"
#include "tests/support/probe_actions.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using MF2MinigameUITest = MinigameScreenTest;

TEST_F(MF2MinigameUITest, EachKindShowsOnlyItsHudPanelAndGivesTheInventoryBackOnRelease) {
  const struct {
    const char* kind;
    int panel;
    bool clearsSkipTime;
  } kinds[] = {
      {"ui_generic", 4, true},      {"ui_instruction", 4, true}, {"ui_hint", 4, true},
      {"ui_prompt", 4, true},       {"ui_zoom", 4, true},         {"ui_zoom_cu", 3, false},    {"ui_ho", 5, true},
      {"ui_hosprite", 5, true},     {"ui_horeverse", 5, true},   {"ui_hofrog", 5, false},
      {"ui_hocomposite", 6, true},  {"ui_hopair", 7, true},      {"ui_pickycustomer", 8, true},
      {"ui_pickycustomer_vo", 8, true},
  };
  MF2GameUI& hud = EnterAt(0);
  for (const auto& row : kinds) {
    SCOPED_TRACE(row.kind);
    MinigameTrace trace;
    FakeMinigame game("probe", &trace, &room_, &record_);
    std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen(row.kind);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPanel(), hud.GetPanelSlide(row.panel).widget.Get()) << "the HUD's panel, not a loaded one";
    screen->SetMinigame(&game);
    screen->Setup();
    for (int panel = MF2GameUI::kInventoryPanel; panel < MF2GameUI::kPanelCount; ++panel) {
      EXPECT_EQ(PanelIn(panel), panel == row.panel) << "panel " << panel;
    }
    EXPECT_EQ(HudWidget(MF2GameUI::kInstructionsButton)->IsVisible(), row.panel != MF2GameUI::kInventoryPanel);

    SetProfileValue(profile::kMinigameSkipTime, 9);
    screen->OnGameFinished();
    EXPECT_EQ(GetProfileValue(profile::kMinigameSkipTime), row.clearsSkipTime ? 0 : 9);

    screen->Release();
    for (int panel = MF2GameUI::kInventoryPanel; panel < MF2GameUI::kPanelCount; ++panel) {
      EXPECT_EQ(PanelIn(panel), panel == MF2GameUI::kInventoryPanel) << "panel " << panel;
    }
    EXPECT_FALSE(HudWidget(MF2GameUI::kInstructionsButton)->IsVisible());
    screen->SetMinigame(nullptr);
  }
}

TEST_F(MF2MinigameUITest, AtHardTheSkipNeverOpensAndNoSkipCountsTowardsTheSillyGamer) {
  app_.AdoptAchievements(std::make_unique<Achievements>());
  EnterAt(2);
  MinigameTrace trace;
  FakeMinigame game("probe", &trace, &room_, &record_);
  std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_generic");
  auto& generic = dynamic_cast<MF2GenUI&>(*screen);
  screen->SetMinigame(&game);
  screen->Setup();
  ASSERT_NE(generic.GetNoSkip(), nullptr);
  EXPECT_TRUE(generic.GetNoSkip()->IsVisible());
  Pass(*screen, 100.0f);
  EXPECT_FALSE(generic.CanSkip());
  EXPECT_FALSE(generic.GetSkipButton()->IsActive());
  EXPECT_FLOAT_EQ(generic.GetSkipTimer().remaining, generic.GetSkipTimer().duration) << "the counter stays full";

  generic.GetNoSkip()->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(GameApp::CurrentAchievements()->GetCounter(MF2GenUI::kNoSkipCounter), 1);
  screen->Release();
  generic.GetNoSkip()->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(GameApp::CurrentAchievements()->GetCounter(MF2GenUI::kNoSkipCounter), 1) << "released, it is unhooked";
  screen->SetMinigame(nullptr);
  app_.AdoptAchievements(nullptr);
}

TEST_F(MF2MinigameUITest, BelowHardTheSkipOpensAfterTwiceTheSkipTimeAndAUsedSkipIsOwed) {
  // The sample's skip times: 15 s on easy, twice that on normal.
  const struct {
    int difficulty;
    float skipTime;
  } rows[] = {{0, 15.0f}, {1, 30.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.difficulty);
    EnterAt(row.difficulty);
    MinigameTrace trace;
    FakeMinigame game("probe", &trace, &room_, &record_);
    std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_generic");
    auto& generic = dynamic_cast<MF2GenUI&>(*screen);
    screen->SetMinigame(&game);
    screen->Setup();
    EXPECT_FALSE(generic.GetNoSkip()->IsVisible());
    Pass(*screen, 2.0f * row.skipTime - 0.1f);
    EXPECT_FALSE(generic.GetSkipButton()->IsActive()) << "not before twice the skip time";
    Pass(*screen, 0.3f);
    EXPECT_TRUE(generic.GetSkipButton()->IsActive());
    EXPECT_TRUE(generic.CanSkip());

    SetProfileValue(profile::kMinigameSkipTime, 0);
    screen->OnSkip();
    EXPECT_EQ(GetProfileValue(profile::kMinigameSkipTime), static_cast<int>(row.skipTime));
    EXPECT_FALSE(generic.CanSkip()) << "one skip";
    screen->Release();
    screen->SetMinigame(nullptr);
    MF2GameUI::ResetInstance();
  }
}

// A negative skip time in the constants opens the skip at once and owes nothing, and the time
// owed so far, read from the save at the int's end, stays there.
TEST_F(MF2MinigameUITest, ANegativeSkipTimeOwesNothingAndTheOwedTimeIsHeldAtTheIntsEnd) {
  EnterAt(0);
  MinigameTrace trace;
  FakeMinigame game("probe", &trace, &room_, &record_);
  std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_generic");
  auto& generic = dynamic_cast<MF2GenUI&>(*screen);
  screen->SetMinigame(&game);
  const struct {
    const char* skipTime;
    int owedBefore;
    int owedAfter;
  } cases[] = {{"-30", 7, 7}, {"15", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skipTime);
    UseConstants(std::string(R"({ Name = "SKIP_TIMER_EASY", Data = )") + c.skipTime + " }");
    screen->Setup();
    Pass(*screen, 0.1f);
    EXPECT_EQ(generic.CanSkip(), c.skipTime[0] == '-') << "a negative time is no time";
    SetProfileValue(profile::kMinigameSkipTime, c.owedBefore);
    screen->OnSkip();
    EXPECT_EQ(GetProfileValue(profile::kMinigameSkipTime), c.owedAfter);
  }
  screen->Release();
  screen->SetMinigame(nullptr);
  MF2GameUI::ResetInstance();
}

TEST_F(MF2MinigameUITest, TheInstructionsScreenShowsAStatusTextTheTablesKnowUnderTheMinigamesName) {
  ASSERT_TRUE(lang::WriteStringTable("localization/screens.bin", {{"mg1_done", L"All done."}, {"lone", L"Alone."}}));
  ASSERT_TRUE(lang::StrMan::Instance().Load("localization/screens.bin"));
  const struct {
    const char* minigame;
    const char* status;
    const char* shown;
  } rows[] = {
      {"mg1", "done", "All done."}, {"mg1", "other", ""}, {"mg1", "", ""}, {"", "lone", "Alone."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.minigame) + " " + row.status);
    EnterAt(0);
    record_.Name = row.minigame;
    MinigameTrace trace;
    FakeMinigame game(row.minigame, &trace, &room_, &record_);
    std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_instruction");
    screen->SetMinigame(&game);
    screen->Setup();
    ASSERT_TRUE(screen->CanShowMessage());
    screen->ShowMessage("", row.status);
    EXPECT_EQ(HudWidget(MF2GameUI::kInstructionsText)->GetText(), row.shown);
    EXPECT_EQ(PanelIn(MF2GameUI::kInstructionsPanel), *row.shown != '\0');
    screen->Release();
    screen->SetMinigame(nullptr);
    MF2GameUI::ResetInstance();
  }
  lang::StrMan::Instance().Clear();
}

// The hint screen over a room with its text item "hint_text" and a plain item "plain"; hiding the
// text item runs until it is settled, showing it is done at once.
class MF2GenHintUITest : public MinigameScreenTest {
 protected:
  void SetUp() override {
    MinigameScreenTest::SetUp();
    if (IsSkipped()) return;
    hom::HOMActionFactory& actions = hom::HOMActionFactory::Instance();
    actions.Register("HIDE_ITEM", &CreateProbe, hom::HOMActionFactory::Replace::kReplace);
    actions.Register("SHOW_ITEM", &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    auto text = std::make_unique<hom::HOMItemText>(&room_);
    text->Init("hint_text", std::string(), 100, 100, 300, 40, 5, std::string());
    text_ = text.get();
    room_.AddItem(std::move(text));
    auto plain = std::make_unique<FakeItem>(&room_);
    plain->Init("plain", std::string(), 0, 0, 10, 10, 0, std::string());
    room_.AddItem(std::move(plain));
    ProbeJournal().clear();
  }
  void TearDown() override {
    hom::HOMActionFactory::Instance().Reset();
    ProbeJournal().clear();
    MinigameScreenTest::TearDown();
  }
  std::wstring Shown() const { return text_->GetTextBox().GetSourceText(); }
  bool Acting() const { return !text_->GetActionRunner().GetPending().empty(); }

  hom::HOMItemText* text_ = nullptr;
};

TEST_F(MF2GenHintUITest, ANewStatusTextDropsTheOldOneAndShowsOnceTheItemsActionsHaveEnded) {
  EnterAt(0);
  record_.CustomData = "hint_text[ui_img/hint_drop.png]";
  MinigameTrace trace;
  FakeMinigame game("probe", &trace, &room_, &record_);
  std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_hint");
  auto& hint = dynamic_cast<MF2GenHintUI&>(*screen);
  screen->SetMinigame(&game);
  screen->Setup();
  ASSERT_EQ(hint.GetTextItem(), text_);
  EXPECT_EQ(hint.GetDropImage(), "ui_img/hint_drop.png");
  ASSERT_TRUE(screen->CanShowMessage());

  screen->ShowMessage("", "FIRST_HINT");
  EXPECT_EQ(Shown(), L"FIRST_HINT") << "an empty item takes it at once";
  EXPECT_TRUE(TakeExecutedProbes().empty());
  const size_t items = room_.GetItems().size();
  screen->ShowMessage("", "FIRST_HINT");
  EXPECT_TRUE(TakeExecutedProbes().empty()) << "the same text changes nothing";
  EXPECT_EQ(room_.GetItems().size(), items);

  screen->ShowMessage("", "SECOND_HINT");
  EXPECT_EQ(TakeExecutedProbes(), std::vector<std::string>{"HIDE_ITEM"});
  EXPECT_EQ(hint.GetPendingText(), L"SECOND_HINT");
  screen->ShowMessage("", "THIRD_HINT");
  EXPECT_EQ(hint.GetPendingText(), L"SECOND_HINT") << "one change at a time";
  ASSERT_TRUE(Acting());
  screen->Update(0.1f);
  EXPECT_EQ(Shown(), L"FIRST_HINT") << "not while the item still hides";
  text_->GetActionRunner().GetPending().front()->Finish();
  text_->UpdateActions(0.1f);
  ASSERT_FALSE(Acting());
  screen->Update(0.1f);
  EXPECT_EQ(Shown(), L"SECOND_HINT");
  EXPECT_EQ(TakeExecutedProbes(), std::vector<std::string>{"SHOW_ITEM"});
  EXPECT_TRUE(hint.GetPendingText().empty());
  screen->Release();
  screen->SetMinigame(nullptr);
}

TEST_F(MF2GenHintUITest, WithoutATextItemTheScreenLogsAndDropsItsStatusTexts) {
  EnterAt(0);
  for (const char* custom : {"", "plain[ui_img/hint_drop.png]", "missing"}) {
    SCOPED_TRACE(custom);
    const int logged = log_.Count(MSG_BADDATA, "no text item found for mf_hint ui.");
    record_.CustomData = custom;
    MinigameTrace trace;
    FakeMinigame game("probe", &trace, &room_, &record_);
    std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_hint");
    screen->SetMinigame(&game);
    screen->Setup();
    EXPECT_EQ(log_.Count(MSG_BADDATA, "no text item found for mf_hint ui."), logged + 1);
    EXPECT_EQ(dynamic_cast<MF2GenHintUI&>(*screen).GetTextItem(), nullptr);
    screen->ShowMessage("", "A_HINT");
    screen->Update(0.1f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(TakeExecutedProbes().empty());
    screen->Release();
    screen->SetMinigame(nullptr);
  }
}

TEST_F(MF2MinigameUITest, TheZoomItemFollowsTheMouseAtThreeUnitsASecondInsideThePlayArea) {
  EnterAt(0);
  auto layer = std::make_unique<FakeItem>(&room_, "zoom");
  layer->Init("lens", std::string(), 0, 0, 10, 10, 0, std::string());
  layer->SetSize(Vec2(0.1f, 0.1f));
  layer->SetActive(true);
  hom::HOMItem* lens = layer.get();
  room_.AddItem(std::move(layer));
  ui::UIManager& mouse = ui::UIManager::Instance();
  mouse.OnMove(mouse.GetMousePosition(), Vec2(0.5f, 0.4f));
  MinigameTrace trace;
  FakeMinigame game("probe", &trace, &room_, &record_);
  std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_zoom");
  auto& zoom = dynamic_cast<MF2GenZoomUI&>(*screen);
  screen->SetMinigame(&game);
  screen->Setup();
  ASSERT_EQ(zoom.GetZoomItem(), lens);
  EXPECT_FALSE(lens->IsActive()) << "it takes no clicks";

  const auto expectAt = [lens](float x, float y, const char* what) {
    const Vec2 at = lens->GetPosition(hom::Placement::kAbsolute);
    EXPECT_NEAR(at.x, x, 1e-4f) << what;
    EXPECT_NEAR(at.y, y, 1e-4f) << what;
  };
  expectAt(0.5f, 0.4f, "placed at the mouse");
  screen->Update(0.1f);
  expectAt(0.45f, 0.35f, "closer than 3 × dt: centred on the mouse at once");
  mouse.OnMove(mouse.GetMousePosition(), Vec2(0.5f, 0.75f));
  screen->Update(0.05f);
  expectAt(0.45f, 0.5f, "farther: 0.15 nearer");
  // Far outside the play area (x 0–1, y 0–0.85) it stops at its edge, less half its size.
  mouse.OnMove(mouse.GetMousePosition(), Vec2(3.0f, 2.0f));
  for (int frame = 0; frame < 20; ++frame) {
    screen->Update(0.1f);
    const Vec2 at = lens->GetPosition(hom::Placement::kAbsolute);
    EXPECT_LE(at.x, 0.95f + 1e-4f);
    EXPECT_LE(at.y, 0.8f + 1e-4f);
  }
  expectAt(0.95f, 0.8f, "at the corner");
  screen->Release();
  screen->SetMinigame(nullptr);
}

TEST_F(MF2MinigameUITest, TheFrogListAddsItsGamesSubPanelToTheHudPanelAndTakesItAwayWithItself) {
  Write("ui/frog_pond.ui", PanelText("Panel = W('frog_pond', 0, 0, 0.2, 0.1, { Children = { W('lily_pads', 0, 0, 0.2, 0.1) } })"));
  MF2GameUI& hud = EnterAt(0);
  ui::UIWidget* listPanel = hud.GetPanelSlide(mf2screen::kFindListPanel).widget.Get();
  ASSERT_NE(listPanel, nullptr);
  record_.Name = "frog_pond";
  record_.CustomData = "lily_pads";
  MinigameTrace trace;
  FakeMinigame game("frog_pond", &trace, &room_, &record_);
  const Vec2 offset = hud.GetPanelOffset(MF2GameUI::kBottomPanel) + hud.GetPanelOffset(mf2screen::kFindListPanel);
  {
    std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_hofrog");
    auto& frog = dynamic_cast<MF2HOFrogUI&>(*screen);
    screen->SetMinigame(&game);
    screen->Setup();
    ui::UIWidget* sub = frog.GetSubPanel();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetParent(), listPanel);
    EXPECT_EQ(ui::UIManager::Instance().FindPanel("frog_pond"), nullptr) << "no longer a panel of its own";
    EXPECT_TRUE(sub->IsVisible());
    EXPECT_TRUE(sub->IsActive());
    EXPECT_NEAR(sub->GetPos().x, offset.x, 1e-5f);
    EXPECT_NEAR(sub->GetPos().y, offset.y, 1e-5f);
    EXPECT_EQ(frog.FindGroupContainer(), sub->FindWidget("lily_pads"));
    EXPECT_EQ(frog.GetSubPanel(), sub) << "added once";
    screen->Release();
    screen->SetMinigame(nullptr);
  }
  EXPECT_EQ(listPanel->FindWidget("frog_pond"), nullptr) << "deleted with the screen";
}

TEST_F(MF2MinigameUITest, AFrogSubPanelThatDoesNotLoadIsLoggedAndTriedAgainWhenNextAskedFor) {
  EnterAt(0);
  record_.Name = "no_pond";
  record_.CustomData = "lily_pads";
  MinigameTrace trace;
  FakeMinigame game("no_pond", &trace, &room_, &record_);
  std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_hofrog");
  auto& frog = dynamic_cast<MF2HOFrogUI&>(*screen);
  screen->SetMinigame(&game);
  const std::string failed = "Failed to setup HO FrOG widgets for minigame no_pond !!";
  screen->Setup();
  EXPECT_EQ(log_.Count(MSG_ERROR, failed), 1);
  EXPECT_EQ(frog.GetSubPanel(), nullptr);
  EXPECT_EQ(frog.FindGroupContainer(), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, failed), 2);
  screen->Release();
  screen->SetMinigame(nullptr);
}

TEST_F(MF2MinigameUITest, ThePairScreenCountsInItsStatusWidgetAndLeavesByItsOwnHiddenButton) {
  MF2GameUI& hud = EnterAt(0);
  std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen("ui_hopair");
  auto& pair = dynamic_cast<MF2HOPairUI&>(*screen);
  ui::UIWidget* panel = hud.GetPanelSlide(mf2screen::kPairPanel).widget.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(pair.GetCounterText(), panel->FindWidget(MF2HOPairUI::kCounter));
  ASSERT_EQ(pair.GetLeaveButton(), panel->FindWidget(MF2HOPairUI::kLeave));
  EXPECT_FALSE(pair.GetLeaveButton()->IsVisible());
}

TEST_F(MF2MinigameUITest, WithoutItsHudPanelAScreenHasNoPanelAndItsWidgetFeaturesDoNothing) {
  std::filesystem::remove(GameFolder() + "/ui/panel_minigame.ui");
  std::filesystem::remove(GameFolder() + "/ui/panel_minigame_hopair.ui");
  EnterAt(2);
  for (const char* kind : {"ui_generic", "ui_hopair"}) {
    SCOPED_TRACE(kind);
    MinigameTrace trace;
    FakeMinigame game("probe", &trace, &room_, &record_);
    std::unique_ptr<hom::HOMMinigameUIBase> screen = MakeScreen(kind);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPanel(), nullptr);
    screen->SetMinigame(&game);
    screen->Setup();
    Pass(*screen, 1.0f);
    screen->OnGameFinished();
    screen->Release();
    screen->SetMinigame(nullptr);
  }
  EXPECT_TRUE(PanelIn(MF2GameUI::kInventoryPanel));
}

}  // namespace
