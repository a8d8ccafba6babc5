// The framework's spotlight: its grid and hole, fading in and out, sliding the hole, zooming the
// room view towards an item and back, and putting the view back to rest when it goes.
#include "hom/tutorial/hom_tutorial_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/hom/tutorial/hom_tutorial_fixture.h"
#include "tests/support/fake_alpha_grid.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMTutorialFX;
using Zoom = hom::HOMTutorialFXBase::Zoom;

// Tolerance for values built up by adding many float frames. Where a run goes one frame past the
// end of a change, the value has stopped at its limit and is compared with EXPECT_FLOAT_EQ
// instead.
constexpr float kNear = 1e-4f;

// The framework's spotlight drawing through a fake grid.
class GridSpotlight : public HOMTutorialFX {
 public:
  // The journal is borrowed and handed on to the grid, so it has to outlive the spotlight.
  GridSpotlight(hom::HOMTutorial* tutorial, std::vector<std::string>* journal)
      : HOMTutorialFX(tutorial), journal_(journal) {}
  // The cast holds because CreateGrid below makes nothing but a FakeAlphaGrid.
  FakeAlphaGrid* Grid() const { return static_cast<FakeAlphaGrid*>(GetGrid()); }

 protected:
  std::unique_ptr<vfx::VFXAlphaGrid> CreateGrid() override { return std::make_unique<FakeAlphaGrid>(journal_); }

 private:
  std::vector<std::string>* journal_;
};

class HOMTutorialFXTest : public HOMTutorialFixture {
 protected:
  // The order matters: the tutorial reads the loaded table and the spotlight points at the
  // tutorial. Init is a separate call because CreateGrid is virtual and could not reach
  // GridSpotlight's override from the base constructor.
  HOMTutorialFXTest() {
    Load(R"({ { Name = "a", Type = "wait" } })");
    owner_ = std::make_unique<hom::HOMTutorial>(state_.get(), *steps_);
    spot_ = std::make_unique<GridSpotlight>(owner_.get(), &grid_);
    spot_->Init();
  }
  // The spotlight goes before the tutorial it points at, and both go before the base fixture drops
  // state_, whose room view the spotlight still resets on its way out.
  ~HOMTutorialFXTest() override {
    spot_.reset();
    owner_.reset();
  }

  // Runs the spotlight for the seconds in frames of 0.05 s.
  void Run(float seconds) {
    // The small margin keeps rounding from adding a frame: Run(0.1f) makes two updates, at 0 and
    // 0.05, and stops at 0.1.
    for (float run = 0.0f; run < seconds - 1e-4f; run += 0.05f) spot_->Update(0.05f);
  }

  std::vector<std::string> grid_;
  std::unique_ptr<hom::HOMTutorial> owner_;
  std::unique_ptr<GridSpotlight> spot_;
};

TEST_F(HOMTutorialFXTest, InitMakesAFortyCellGridWithOneSoftHoleAndStaysInvisible) {
  EXPECT_EQ(grid_, (std::vector<std::string>{"size 40x40"}));
  ASSERT_EQ(spot_->Grid()->GetZones().size(), 1u);
  const vfx::VFXAlphaGrid::ALPHA_ZONE& hole = *spot_->Grid()->GetZones().front();
  EXPECT_EQ(hole.position, Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(hole.radius, 0.25f);
  EXPECT_FLOAT_EQ(hole.inner, 0.5f);
  EXPECT_FALSE(spot_->IsShowing());
  // While invisible, neither call reaches the grid: its update count stays 0 and the journal keeps
  // only the size line.
  spot_->Update(0.1f);
  spot_->Render(Vec2(), 1.0f);
  EXPECT_EQ(spot_->Grid()->updates, 0);
  EXPECT_EQ(grid_.size(), 1u);
  EXPECT_FLOAT_EQ(spot_->RadiusFor(Vec2(0.2f, 0.4f)), 0.33f);
}

TEST_F(HOMTutorialFXTest, AFocusWhileInvisiblePlacesTheHoleAtOnceAndFadesInOverTwoSeconds) {
  spot_->Focus(Vec2(0.2f, 0.3f), 0.1f, Zoom::kRest);
  EXPECT_EQ(spot_->GetHolePosition(), Vec2(0.2f, 0.3f));
  EXPECT_FLOAT_EQ(spot_->GetHoleRadius(), 0.1f);
  // Full darkness is 0.8 after two seconds, so 0.4 is reached after one. The same value goes into
  // the alpha of the grid's colour.
  Run(1.0f);
  EXPECT_NEAR(spot_->GetDarkness(), 0.4f, kNear);
  EXPECT_NEAR(spot_->Grid()->GetColour().w, 0.4f, kNear);
  const vfx::VFXAlphaGrid::ALPHA_ZONE& hole = *spot_->Grid()->GetZones().front();
  EXPECT_EQ(hole.position, Vec2(0.2f, 0.3f));
  EXPECT_FLOAT_EQ(hole.radius, 0.1f);
  // One frame more than the two seconds: 2.05 s at 0.4 per second would give 0.82, so this also
  // shows the stop at 0.8.
  Run(1.05f);
  EXPECT_FLOAT_EQ(spot_->GetDarkness(), 0.8f);
  // Drawn over the whole screen while showing, whatever the grid covered before.
  spot_->Grid()->SetPosition(Vec2(0.3f, 0.3f));
  spot_->Grid()->SetSize(Vec2(0.5f, 0.5f));
  spot_->Render(Vec2(), 1.0f);
  EXPECT_EQ(grid_.back(), "render");
  EXPECT_EQ(spot_->Grid()->rectPosition, Vec2(0.0f, 0.0f));
  EXPECT_EQ(spot_->Grid()->rectSize, Vec2(1.0f, 1.0f));
}

TEST_F(HOMTutorialFXTest, ASecondFocusSlidesAndResizesTheHoleAtOneUnitPerSecond) {
  spot_->Focus(Vec2(0.2f, 0.5f), 0.1f, Zoom::kRest);
  Run(2.05f);
  spot_->Focus(Vec2(0.8f, 0.5f), 0.3f, Zoom::kRest);
  // Visible: no jump, no new fade.
  EXPECT_EQ(spot_->GetHolePosition(), Vec2(0.2f, 0.5f));
  // Position and radius move at the same speed but independently: after 0.1 s x has gone from 0.2
  // to 0.3 and the radius from 0.1 to 0.2.
  Run(0.1f);
  EXPECT_NEAR(spot_->GetHolePosition().x, 0.3f, kNear);
  EXPECT_NEAR(spot_->GetHoleRadius(), 0.2f, kNear);
  EXPECT_FLOAT_EQ(spot_->GetDarkness(), 0.8f);
  Run(0.1f);
  EXPECT_NEAR(spot_->GetHoleRadius(), 0.3f, kNear);
  // The radius arrived after 0.2 s, while x needs 0.6 s for its way to 0.8. At 0.7 s in total it
  // has stopped there without overshooting.
  Run(0.5f);
  EXPECT_NEAR(spot_->GetHolePosition().x, 0.8f, kNear);
}

TEST_F(HOMTutorialFXTest, AFadeOutHalfWayTurnsBackFromTheDarknessReachedTwiceAsFast) {
  spot_->Focus(Vec2(0.5f, 0.5f), 0.1f, Zoom::kRest);
  Run(1.0f);
  ASSERT_NEAR(spot_->GetDarkness(), 0.4f, kNear);
  spot_->FadeOut();
  EXPECT_TRUE(spot_->IsFadingOut());
  // Fading out runs at 0.8 per second, so 0.25 s takes 0.4 down to 0.2.
  Run(0.25f);
  EXPECT_NEAR(spot_->GetDarkness(), 0.2f, kNear);
  // A focus meanwhile turns it back in from there.
  spot_->Focus(Vec2(0.5f, 0.5f), 0.1f, Zoom::kRest);
  EXPECT_FALSE(spot_->IsFadingOut());
  Run(0.5f);
  EXPECT_NEAR(spot_->GetDarkness(), 0.4f, kNear);
  spot_->FadeOut();
  // From 0.4 at 0.8 per second the darkness is gone after 0.5 s, and with it both the showing and
  // the fading state.
  Run(0.5f);
  EXPECT_FALSE(spot_->IsShowing());
  EXPECT_FALSE(spot_->IsFadingOut());
}

TEST_F(HOMTutorialFXTest, AnItemFocusZoomsTheRoomViewInAroundTheItemAndAWidgetFocusZoomsBack) {
  // Place needs a current room to put the item into.
  EnterIn("hall");
  hom::HOMItem* key = Place("key");
  const Vec2 centre = key->GetPosition(hom::Placement::kAbsolute) + key->GetSize() * 0.5f;
  math::Scrolling& view = state_->GetScrolling();
  hom::FocusOnItem(*spot_, *key);
  EXPECT_NEAR(spot_->GetHolePosition().x, centre.x, kNear);
  EXPECT_NEAR(spot_->GetHolePosition().y, centre.y, kNear);
  EXPECT_NEAR(spot_->GetHoleRadius(), spot_->RadiusFor(key->GetSize()), kNear);
  // The zoom takes one second from 1.0 to 1.1, so half a second gives 1.05.
  Run(0.5f);
  EXPECT_NEAR(view.GetZoom(), 1.05f, kNear);
  Run(0.55f);
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.1f);
  // The centre stays where it was on the screen.
  EXPECT_NEAR(view.GetPosition().x, centre.x * 0.1f, kNear);
  // The factor is the zoom gained, 1.1 - 1.0: a centre at 0.5 needs the view moved by 0.05 to stay
  // in place.
  EXPECT_NEAR(view.GetPosition().y, centre.y * 0.1f, kNear);

  ui::UIWidget widget;
  widget.SetAbsolutePos(Vec2(0.1f, 0.8f));
  widget.SetSize(Vec2(0.1f, 0.1f));
  hom::FocusOnWidget(*spot_, widget);
  Run(1.05f);
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
  EXPECT_EQ(view.GetPosition(), Vec2(0.0f, 0.0f));
  // The hole aims at the widget's middle: 0.1 + 0.1 / 2 = 0.15 across and 0.8 + 0.05 = 0.85 down.
  EXPECT_NEAR(spot_->GetHolePosition().x, 0.15f, kNear);
  EXPECT_NEAR(spot_->GetHolePosition().y, 0.85f, kNear);
}

TEST_F(HOMTutorialFXTest, GoingPutsTheRoomViewBackToRest) {
  math::Scrolling& view = state_->GetScrolling();
  // Set on the view directly, without a focus, so the reset cannot depend on the spotlight having
  // zoomed itself.
  view.SetPosition(Vec2(0.3f, 0.2f));
  view.SetZoom(1.1f);
  spot_.reset();
  EXPECT_EQ(view.GetPosition(), Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

}  // namespace
