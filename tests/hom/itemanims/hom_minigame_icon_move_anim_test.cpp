// "icon_move": moves placed at once before animated moves are on, a match's two flights with their
// images fading into icons and the onward flight to the waypoint, the named effects along the
// way, the single icon flight and its turn, and the debug lines.
#include "hom/itemanims/hom_minigame_icon_move_anim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dd_man.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/minigame/hom_layout.h"
#include "tests/hom/itemanims/move_anim_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace {

using Flight = hom::HOMMinigameIconMoveAnim::Flight;

// An effect that writes "<name> at (x, y) size (w, h)" when it starts and "stop <name>" when it
// stops, and otherwise keeps the base behaviour.
class IconMoveProbeEffect : public hom::HOMEffect {
 public:
  IconMoveProbeEffect(const hom::EffectInfo* record, std::vector<std::string>* journal)
      : HOMEffect(record), journal_(journal) {}
  void Start() override {
    char line[160];
    std::snprintf(line, sizeof(line), "%s at (%.3f, %.3f) size (%.3f, %.3f)", GetRecord()->Name.c_str(),
                  GetPosition().x, GetPosition().y, GetSize().x, GetSize().y);
    journal_->push_back(line);
    HOMEffect::Start();
  }

 protected:
  void OnStop() override {
    journal_->push_back("stop " + GetRecord()->Name);
    HOMEffect::OnStop();
  }

 private:
  std::vector<std::string>* journal_;
};

// The moving kinds' fixture with the effects "puzzle_onbegin", "puzzle_onfollow" and
// "puzzle_onmatch" (recording probes), small icons of 40 × 40 pixels for the lamp's and the
// bell's images, and a waypoint at (0.8, 0.3) that centres what stands on it.
class IconMoveAnimTest : public MoveAnimTest {
 protected:
  IconMoveAnimTest() {
    graphics_.AddImage("icons/lamp_sm.png", 40, 40);
    graphics_.AddImage("icons/bell_sm.png", 40, 40);
    ui::SpriteSet& sprites = ui::SpriteSet::Instance();
    sprites.AddSprite(MakeSpriteDesc("icon_items/lamp.png_sm", "icons/lamp_sm.png"));
    sprites.AddSprite(MakeSpriteDesc("icon_items/bell.png_sm", "icons/bell_sm.png"));
    hom::HOMEffectFactory::Instance().Register(
        "iconprobe",
        [this](const hom::EffectInfo* record) { return std::make_unique<IconMoveProbeEffect>(record, &effects_); },
        hom::HOMEffectFactory::Present::kReplace);
    effectTable_ = data_.Read<hom::EffectData>(
        "{ { Name = 'puzzle_onbegin', Type = 'iconprobe' }, { Name = 'puzzle_onfollow', Type = 'iconprobe' },"
        "  { Name = 'puzzle_onmatch', Type = 'iconprobe' } }");
    manager_.UseEffectTable(effectTable_.get());
    waypoint_.pos = Vec2(0.8f, 0.3f);
    anim_ = Make("icon_move");
    anim_->SetAnimateMoves(1);
  }
  ~IconMoveAnimTest() override {
    anim_.reset();
    manager_.Reset();
    hom::HOMEffectFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
    dd::DDMan::Instance().Clear();
  }

  const std::vector<std::unique_ptr<Flight>>& Flights() const {
    return static_cast<const hom::HOMMinigameIconMoveAnim&>(*anim_).GetFlights();
  }

  // The effects started or stopped since the last call.
  std::vector<std::string> TakeEffects() {
    std::vector<std::string> taken;
    taken.swap(effects_);
    return taken;
  }

  DataFolder data_;
  std::unique_ptr<hom::EffectData> effectTable_;
  hom::HOMEffectManager& manager_ = hom::HOMEffectManager::Instance();
  std::vector<std::string> effects_;
  hom::HOMLayoutWaypoint waypoint_{nullptr};
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(IconMoveAnimTest, BeforeAnimatedMovesAreOnTheItemsArePlacedWithoutFlightsOrEffects) {
  std::unique_ptr<hom::HOMMinigameItemAnim> still = Make("icon_move");
  ASSERT_TRUE(still->MoveItem(lamp_, Vec2(0.5f, 0.6f), bell_, &waypoint_));
  ExpectAt(At(lamp_), 0.5f, 0.6f);
  // The bell centred on the waypoint.
  ExpectAt(At(bell_), 0.7f, 0.25f);
  ASSERT_TRUE(still->MoveItem(nullptr, Vec2(0.3f, 0.3f), bell_, nullptr));
  ExpectAt(At(bell_), 0.3f, 0.3f);
  EXPECT_FALSE(still->IsBusy());
  EXPECT_TRUE(static_cast<const hom::HOMMinigameIconMoveAnim&>(*still).GetFlights().empty());
  EXPECT_FALSE(lamp_->IsHidden());
  EXPECT_TRUE(effects_.empty());
}

TEST_F(IconMoveAnimTest, AMatchFliesBothImagesToTheMidpointAndLeavesTheItemsIconStandingOnTheWaypoint) {
  // Midpoint (0.3, 0.4); each image flies 0.2828 units (0.404 s) after its 0.3 s fade.
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.5f, 0.6f), bell_, &waypoint_));
  EXPECT_TRUE(anim_->IsBusy());
  EXPECT_TRUE(lamp_->IsHidden());
  EXPECT_TRUE(bell_->IsHidden());
  EXPECT_EQ(TakeEffects(), (std::vector<std::string>{"puzzle_onbegin at (0.100, 0.200) size (0.100, 0.050)",
                                                     "puzzle_onbegin at (0.500, 0.600) size (0.200, 0.100)"}));
  ASSERT_EQ(Flights().size(), 3u);
  const Flight* onward = Flights()[2].get();
  EXPECT_EQ(Flights()[0]->next, onward);
  EXPECT_TRUE(Flights()[0]->matchEffectAtEnd);
  EXPECT_FALSE(onward->active);
  EXPECT_EQ(onward->image, nullptr);
  ASSERT_NE(Flights()[1]->image, nullptr);

  // Both images and icons draw (the inactive onward flight does not).
  graphics_.Clear();
  anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 4u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "items/bell.png");
  EXPECT_EQ(graphics_.Draws()[1].texture, "icons/bell_sm.png");
  EXPECT_EQ(graphics_.Draws()[2].texture, "items/lamp.png");
  EXPECT_EQ(graphics_.Draws()[3].texture, "icons/lamp_sm.png");

  // The fades: then the icons are followed, each from its start centre less half the icon.
  anim_->Update(0.2f);
  EXPECT_TRUE(effects_.empty());
  anim_->Update(0.2f);
  EXPECT_EQ(TakeEffects(), (std::vector<std::string>{"puzzle_onfollow at (0.580, 0.630) size (0.040, 0.040)",
                                                     "puzzle_onfollow at (0.130, 0.205) size (0.040, 0.040)"}));
  anim_->Update(0.2f);
  anim_->Update(0.2f);
  // Half way: the follow effect keeps to the icon.
  const Flight& lampFlight = *Flights()[0];
  ASSERT_NE(lampFlight.followEffect, nullptr);
  const Vec2 icon = lampFlight.icon->GetPosition();
  EXPECT_NEAR(icon.x, 0.15f + 0.2f * (0.2f / (0.28284f * 1.4285715f)), 1e-3f);
  EXPECT_NEAR(lampFlight.followEffect->GetPosition().x, icon.x - 0.02f, 1e-5f);
  anim_->Update(0.2f);
  EXPECT_TRUE(effects_.empty());
  // Both land: the follow effects stop, the match plays where the lamp's flight ended.
  anim_->Update(0.2f);
  EXPECT_EQ(TakeEffects(), (std::vector<std::string>{"stop puzzle_onfollow", "stop puzzle_onfollow",
                                                     "puzzle_onmatch at (0.350, 0.425) size (0.000, 0.000)"}));
  ASSERT_EQ(Flights().size(), 1u);
  EXPECT_EQ(Flights()[0].get(), onward);
  EXPECT_TRUE(onward->active);
  EXPECT_TRUE(anim_->IsBusy());

  // 0.467 units on to the waypoint: 0.667 s.
  for (int i = 0; i < 4; ++i) anim_->Update(0.2f);
  EXPECT_TRUE(anim_->IsBusy());
  anim_->Update(0.2f);
  EXPECT_FALSE(anim_->IsBusy());
  ASSERT_EQ(Flights().size(), 1u);
  ExpectAt(onward->icon->GetPosition(), 0.8f, 0.3f);
  EXPECT_TRUE(lamp_->IsHidden());
  EXPECT_TRUE(bell_->IsHidden());
  graphics_.Clear();
  anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "icons/lamp_sm.png");
}

TEST_F(IconMoveAnimTest, ASingleIconFliesToTheWaypointOrTargetTurningOnceAndStaysThere) {
  lamp_->SetRotation(90.0f, hom::RotationTarget::kItem);
  // 0.35 units to the right: half a second, no image, no fade.
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.45f, 0.2f), nullptr, nullptr));
  ASSERT_EQ(Flights().size(), 1u);
  const Flight& flight = *Flights()[0];
  EXPECT_EQ(flight.image, nullptr);
  EXPECT_FALSE(flight.removeWhenDone);
  anim_->Update(0.25f);
  anim_->Update(0.25f);
  // Half way: (90 + (360 − 90) × 0.5) mod 360.
  EXPECT_NEAR(flight.icon->GetRotation(), 225.0f, 1e-3f);
  ExpectAt(flight.icon->GetPosition(), 0.325f, 0.225f);
  anim_->Update(0.01f);
  EXPECT_TRUE(anim_->IsBusy());
  anim_->Update(0.01f);
  EXPECT_FALSE(anim_->IsBusy());
  ExpectAt(flight.icon->GetPosition(), 0.5f, 0.225f);
  EXPECT_TRUE(effects_.empty());

  // With a waypoint the bell's icon goes to the bell's place on it.
  ASSERT_TRUE(anim_->MoveItem(bell_, Vec2(0.0f, 0.0f), nullptr, &waypoint_));
  ASSERT_EQ(Flights().size(), 2u);
  ExpectAt(Flights()[1]->endCentre, 0.8f, 0.3f);
  EXPECT_FALSE(anim_->MoveItem(nullptr, Vec2(0.0f, 0.0f), nullptr, nullptr));
}

TEST_F(IconMoveAnimTest, EveryActiveFlightDrawsOneDebugLine) {
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.5f, 0.6f), bell_, &waypoint_));
  anim_->RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(dd.GetLines().size(), 2u);
  for (const dd::Line2D& line : dd.GetLines()) EXPECT_EQ(line.colour, 0xFFFF0033u);
  ExpectAt(dd.GetLines()[0].from, 0.15f, 0.225f);
  ExpectAt(dd.GetLines()[0].to, 0.35f, 0.425f);
}

TEST_F(IconMoveAnimTest, EffectsWithoutRecordsAndMissingIconsLeaveTheFlightsRunning) {
  record_.Name = "quiet";
  // The ghost has neither image nor icon.
  ASSERT_TRUE(anim_->MoveItem(ghost_, Vec2(0.5f, 0.6f), lamp_, &waypoint_));
  graphics_.Clear();
  anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "items/lamp.png");
  EXPECT_EQ(graphics_.Draws()[1].texture, "icons/lamp_sm.png");
  for (int i = 0; i < 40 && anim_->IsBusy(); ++i) anim_->Update(0.1f);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_EQ(Flights().size(), 1u);
  EXPECT_TRUE(effects_.empty());
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
}

}  // namespace
