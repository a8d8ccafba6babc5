// The companion Pella and its widget: the class registration, the companion made, replaced and
// remembered in the profile's string data, its moods after each action as the hint meter stands,
// the frozen companion, and what a stored name without a record or a missing save store do.
#include "game/mf2_pella.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/save/gen_string_data.h"
#include "core/log.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_hint_meter.h"
#include "game/pet/pet.h"
#include "game/pet/pet_action.h"
#include "game/pet/pet_data.h"
#include "game/pet/pet_helper_menu.h"
#include "game/run_state.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/pet/pet_fixture.h"
#include "tests/support/keyword_store.h"
#include "ui/ui_widget.h"

namespace {

// Each mood's action plays an animation of its own.
constexpr const char* kActions = R"(pet_actions = {
  { Name = "default", PlayAnimation = "default" },
  { Name = "idle", PlayAnimation = "default" },
  { Name = "inactive", PlayAnimation = "jump" },
  { Name = "casting", PlayAnimation = "land" },
  { Name = "nohint", PlayAnimation = "jump" },
})";

// The companion widget (0.2 × 0.3 at 0.1, 0.2) under a plain parent, the HUD whose hint it
// follows (without a panel: only its meter counts), and a save store with a profile.
class MF2PellaWidgetTest : public PetTest {
 protected:
  // The action table is written first and the store made before the HUD and the widget, so both
  // already stand when those are built. The widget is released from its unique_ptr only after
  // AddChild took it: from then on the parent deletes it.
  MF2PellaWidgetTest() {
    Write(pet::PetActionData::kFile, kActions);
    store_ = std::make_unique<ScopedKeywordStore>();
    hud_ = std::make_unique<MF2GameUI>();
    parent_ = std::make_unique<ui::UIWidget>(nullptr, "hint_button");
    parent_->Init("hint_button", Vec2(0.1f, 0.2f), Vec2(0.2f, 0.3f));
    auto widget = std::make_unique<MF2PellaWidget>(parent_.get());
    widget->Init(MF2PellaWidget::kName, Vec2(0.0f, 0.0f), parent_->GetSize());
    EXPECT_TRUE(parent_->AddChild(widget.get()));
    widget_ = widget.release();
  }
  // Takes everything down in the reverse order of its making: the parent deletes the widget first,
  // while the HUD it follows and the store still exist.
  ~MF2PellaWidgetTest() override {
    parent_.reset();
    hud_.reset();
    store_.reset();
  }

  // The profile's stored companion name; "" without an entry or a store.
  std::string Stored() const {
    // A test may have dropped the store already; the name then stays empty instead of a null store
    // being read.
    HOMGameRMS* store = HOMGameRMS::Instance();
    std::string name;
    if (store) store->GetStringData().GetString(MF2PellaWidget::kSaveSet, MF2PellaWidget::kSaveKey, name, nullptr,
                                                nullptr, 2);
    return name;
  }
  // Writes the profile entry past the widget, so a test can plant a name that SetPet would refuse.
  // It needs a living store, since the instance isn't checked.
  void Store(const std::string& name) const {
    HOMGameRMS::Instance()->GetStringData().SetString(MF2PellaWidget::kSaveSet, MF2PellaWidget::kSaveKey, name);
  }
  // A missing companion or action gives "(none)", so a comparison fails with readable text instead
  // of a null access.
  std::string ActionName() const {
    pet::Pet* pet = widget_->GetPet();
    return pet && pet->GetAction() ? pet->GetAction()->GetName() : std::string("(none)");
  }
  // Runs the widget until the companion's current animation has wrapped once.
  void RunToActionEnd() const {
    // The animation has to take more than one update step and end within the second. A failed
    // ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE. A companion
    // must exist.
    widget_->Update(kUpdateStep);
    ASSERT_FALSE(widget_->GetPet()->IsAnimationFinished());
    widget_->Update(kUpdateStep);
    ASSERT_TRUE(widget_->GetPet()->IsAnimationFinished());
  }

  std::unique_ptr<ScopedKeywordStore> store_;
  std::unique_ptr<MF2GameUI> hud_;
  std::unique_ptr<ui::UIWidget> parent_;
  // Owned by parent_; it dangles once the parent is reset.
  MF2PellaWidget* widget_ = nullptr;
};

TEST_F(MF2PellaWidgetTest, TheHudRegistersPellaWithoutReplacingAnEarlierClass) {
  // The fixture registered its noting pet under "pella" before the HUD was made.
  std::unique_ptr<pet::Pet> first = pet::CreatePet("pella");
  EXPECT_NE(nullptr, dynamic_cast<NotingPet*>(first.get())) << "the first creator stays";

  // The old HUD goes before the new one is made; assignment alone would build the new one while
  // the old still lived. The factory is emptied in between, because a creator already under
  // "pella" would win again.
  hud_.reset();
  pet::PetFactory::Instance().Clear();
  hud_ = std::make_unique<MF2GameUI>();
  std::unique_ptr<pet::Pet> own = pet::CreatePet("pella");
  EXPECT_NE(nullptr, dynamic_cast<MF2Pella*>(own.get())) << "the HUD's class on an empty factory";
}

TEST_F(MF2PellaWidgetTest, TheLatestWidgetIsTheCompanionWidgetUntilItGoesOrTheRunResets) {
  // There is one pointer and no stack of earlier widgets: when the later widget goes, the pointer
  // becomes null and does not return to widget_, which is still alive. The run's reset clears it
  // too, although the widget named again still exists.
  EXPECT_EQ(MF2PellaWidget::GetCurrent(), widget_);
  {
    MF2PellaWidget other;
    EXPECT_EQ(MF2PellaWidget::GetCurrent(), &other);
  }
  EXPECT_EQ(MF2PellaWidget::GetCurrent(), nullptr) << "the widget going takes the pointer along";
  MF2PellaWidget again;
  game::ResetGameState();
  EXPECT_EQ(MF2PellaWidget::GetCurrent(), nullptr);
}

TEST_F(MF2PellaWidgetTest, SetPetMakesOrRemovesTheCompanionAndStoresTheName) {
  widget_->SetPet("pella");
  pet::Pet* made = widget_->GetPet();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsInitialised()) << "in its default state";
  ASSERT_NE(made->GetHelperMenu(), nullptr);
  EXPECT_EQ(made->GetHelperMenu()->GetPet(), made);
  EXPECT_EQ(widget_->GetMode(), MF2PellaWidget::kIdle);
  EXPECT_EQ(ActionName(), "idle");
  EXPECT_EQ(Stored(), "pella");

  // "NONE" is stored like a name, so a companion sent away differs from a profile without an
  // entry, which reads as "".
  widget_->SetPet("NONE");
  EXPECT_EQ(widget_->GetPet(), nullptr);
  EXPECT_EQ(Stored(), "NONE");

  // A companion is made again first, so that the unknown type has both a living pet to remove and
  // a stored name to leave alone.
  widget_->SetPet("pella");
  widget_->SetPet("ghost");
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "pet", "Illegal pet type ghost"));
  EXPECT_EQ(widget_->GetPet(), nullptr) << "the old companion is gone and no other came";
  EXPECT_EQ(Stored(), "pella") << "an unknown type leaves the profile's companion";
}

TEST_F(MF2PellaWidgetTest, EachModeStartsItsActionAndPerformActionAnyOther) {
  widget_->SetMode(MF2PellaWidget::kCasting);
  EXPECT_EQ(widget_->GetMode(), MF2PellaWidget::kCasting) << "kept without a companion";
  // Without a companion this has nothing to act on and must simply return.
  widget_->PerformAction("nohint");

  widget_->SetPet("pella");
  const struct {
    int mode;
    const char* action;
  } rows[] = {{MF2PellaWidget::kInactive, "inactive"}, {MF2PellaWidget::kCasting, "casting"},
              {MF2PellaWidget::kIdle, "idle"}, {7, "idle"}};
  // The row with 7 shows that a mode without an action of its own is kept as given, while the
  // companion plays "idle".
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    widget_->SetMode(row.mode);
    EXPECT_EQ(widget_->GetMode(), row.mode);
    EXPECT_EQ(ActionName(), row.action);
  }
  widget_->PerformAction("nohint");
  EXPECT_EQ(ActionName(), "nohint");
}

TEST_F(MF2PellaWidgetTest, AfterEachActionTheMoodFollowsTheHintOnlyWhenRestoredSo) {
  // In the second row the hint is used up: Restore still starts idle, and the action's end turns
  // the mood to inactive. In the third the hint is ready, yet the mood returns to inactive because
  // the widget doesn't follow it.
  const struct {
    const char* what;
    bool followsHint;
    bool hintReady;
    int startMode;
    int endMode;
    const char* endAction;
  } rows[] = {
      {"following a ready hint", true, true, MF2PellaWidget::kIdle, MF2PellaWidget::kIdle, "idle"},
      {"following a recharging hint", true, false, MF2PellaWidget::kIdle, MF2PellaWidget::kInactive, "inactive"},
      {"not following", false, true, MF2PellaWidget::kInactive, MF2PellaWidget::kInactive, "inactive"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Refills the meter, which the row before may have used up.
    hud_->GetHintMeter().Reset();
    if (!row.hintReady) hud_->GetHintMeter().Use();
    ASSERT_EQ(hud_->IsHintReady(), row.hintReady);
    // Restore takes the companion's name from the profile, so the entry has to be there first.
    Store("pella");
    widget_->Restore(row.followsHint);
    ASSERT_NE(widget_->GetPet(), nullptr);
    EXPECT_EQ(widget_->FollowsHint(), row.followsHint);
    EXPECT_EQ(widget_->GetMode(), row.startMode) << "made without asking the hint";
    // Idle for now: the action's end decides again.
    widget_->SetMode(MF2PellaWidget::kIdle);
    ASSERT_NO_FATAL_FAILURE(RunToActionEnd());
    EXPECT_EQ(widget_->GetMode(), row.endMode);
    EXPECT_EQ(ActionName(), row.endAction);
    // By the table in kActions, "idle" plays "default" and "inactive" plays "jump", so the
    // animation's name tells which mood's action is running.
    EXPECT_EQ(widget_->GetPet()->GetAnimation()->name, row.endMode == MF2PellaWidget::kIdle ? "default" : "jump")
        << "the mood's action runs instead of the pet's own chain";
  }
}

TEST_F(MF2PellaWidgetTest, AFrozenCompanionStandsStillButIsDrawnAtTheWidgetsBottomCentre) {
  widget_->SetPet("pella");
  pet::Pet* companion = widget_->GetPet();
  ASSERT_NE(companion, nullptr);
  widget_->SetFrozen(true);
  const float before = companion->GetBiped().GetTime();
  widget_->Update(0.5f);
  EXPECT_EQ(companion->GetBiped().GetTime(), before) << "frozen";
  // Drops earlier draws, so that whatever is found afterwards comes from this Render.
  graphics_.Clear();
  EXPECT_TRUE(widget_->Render(false));
  EXPECT_FALSE(graphics_.Draws().empty()) << "drawn all the same";
  // The widget fills its parent at (0.1, 0.2) with size (0.2, 0.3): the centre is x = 0.1 + 0.2 /
  // 2 = 0.2 and the bottom y = 0.2 + 0.3 = 0.5.
  EXPECT_NEAR(companion->position.x, 0.2f, 1e-5f);
  EXPECT_NEAR(companion->position.y, 0.5f, 1e-5f);
  EXPECT_NEAR(companion->GetBiped().origin.x, 0.2f, 1e-5f);
  EXPECT_NEAR(companion->GetBiped().origin.y, 0.5f, 1e-5f);
  EXPECT_EQ(companion->GetBiped().scale, 1.0f);

  widget_->SetFrozen(false);
  widget_->Update(kUpdateStep);
  EXPECT_GT(companion->GetBiped().GetTime(), before);

  widget_->SetVisible(false);
  // Read anew, because the unfrozen update has moved the time on.
  const float hidden = companion->GetBiped().GetTime();
  EXPECT_FALSE(widget_->Update(kUpdateStep));
  EXPECT_EQ(companion->GetBiped().GetTime(), hidden) << "a hidden widget moves nothing";
}

TEST_F(MF2PellaWidgetTest, AStoredNameWithoutARecordOrNoStoreLeavesTheWidgetWithoutACompanion) {
  Store("ghost");
  widget_->Restore(true);
  EXPECT_EQ(widget_->GetPet(), nullptr);
  EXPECT_EQ(Stored(), "ghost") << "the profile keeps its entry";

  // A living companion is needed here, so that the null after Restore shows it was removed and not
  // merely never made.
  widget_->SetPet("pella");
  // The store's instance goes with it, so Store() must not be called from here on.
  store_.reset();
  ASSERT_EQ(HOMGameRMS::Instance(), nullptr);
  widget_->Restore(true);
  EXPECT_EQ(widget_->GetPet(), nullptr) << "nothing to read: none";
  widget_->SetPet("pella");
  EXPECT_NE(widget_->GetPet(), nullptr) << "a companion all the same, only not remembered";
}

}  // namespace
