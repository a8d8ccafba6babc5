// The colour blot: the pens of the item list, picking one (and hiding it), strokes that paint only
// inside the picked pen's volume, the weighted hint and the games that cannot paint.
#include "minigames/drawing/hom_minigame_colorblot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/minigame/hom_layout.h"
#include "minigames/drawing/hom_inkblot_splash_item.h"
#include "tests/minigames/drawing/inkblot_game_fixture.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

using hom::HOMMinigameColorBlot;

// The pens' list over the layout of two volumes (type 0 left, type 1 right), hiding the pen
// picked.
class ColorBlotTest : public InkblotGameTest {
 protected:
  // The record is filled here but read only when StartBlot makes the game, so a test can still
  // change a field first: one clears the layout, another names a list with a single pen.
  ColorBlotTest() {
    record_.Type = "colorblot";
    record_.ItemList = "pens";
    record_.Layout = "two";
    // The pen's icon, as the system options name it for an item without a record.
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("icon_pen_b_lg", "rooms/pen.png"));
  }
  // ink_ is let go before the sprite set is cleared, so nothing it holds outlives the sprites
  // registered for these tests.
  ~ColorBlotTest() override {
    ink_.reset();
    ui::SpriteSet::Instance().Clear();
  }
  // The parameters reach the record only through this call. The default hides the picked pen; a
  // test that wants the pens to stay in sight passes an empty text.
  HOMMinigameColorBlot& StartBlot(const std::string& parameters = "HideSelected[1]") {
    return Start<HOMMinigameColorBlot>(parameters);
  }
  // One short stroke at the place: a press and a release.
  void Dab(const Vec2& at) {
    Press(at);
    Release();
  }
  // The uncovered sample points inside the volume of the type.
  int Uncovered(const HOMMinigameColorBlot& game, int type) const {
    // The grid holds just the points not yet painted over, and CheckSolved is what takes covered
    // ones out. A count read after painting is therefore stale until CheckSolved has run.
    int count = 0;
    for (const Vec2& point : game.GetSampleGrid()) count += game.GetLayout()->IsPointInVolume(point, type) ? 1 : 0;
    return count;
  }
};

// One place in the type 0 volume, one in the type 1 volume and one in neither. The tests dab at
// these to tell which volumes the picked pen may paint.
const Vec2 kLeft(0.15f, 0.25f);
const Vec2 kRight(0.75f, 0.25f);
const Vec2 kOutside(0.45f, 0.8f);

TEST_F(ColorBlotTest, ThePensAreTheEntriesWithoutCustomDataWithTheirVolumeTypes) {
  HOMMinigameColorBlot& game = StartBlot();
  ASSERT_EQ(game.GetPens().size(), 3u);
  // The numbers are the types the layout's volumes are matched by. The layout has types 0 and 1
  // only, so pen_c with 6 is a full pen that can be picked but has nowhere to paint.
  const std::vector<std::pair<std::string, int>> expected = {{"pen_a", 0}, {"pen_b", 1}, {"pen_c", 6}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(game.GetPens()[i]->item.Get(), Item(expected[i].first));
    EXPECT_EQ(game.GetPens()[i]->volume, expected[i].second);
    EXPECT_EQ(game.GetPens()[i]->entry->Item, expected[i].first);
  }
  EXPECT_EQ(game.GetFromItem(), Item("from_pic")) << "the pictures are the ink blot's";
  EXPECT_EQ(game.GetToItem(), Item("to_pic"));
  EXPECT_EQ(game.GetSelectedPen(), nullptr);
}

TEST_F(ColorBlotTest, NothingPaintsBeforeAPenAndThePenOfVolumeTwoPaintsOnlyTypeOne) {
  HOMMinigameColorBlot& game = StartBlot();
  for (const Vec2& at : {kLeft, kRight, kOutside}) Dab(at);
  EXPECT_EQ(Blots(), 0u) << "no pen picked";

  EXPECT_EQ(game.OnItemClicked(Item("pen_b")), 1);
  ASSERT_NE(game.GetSelectedPen(), nullptr);
  EXPECT_EQ(game.GetSelectedPen()->item.Get(), Item("pen_b"));
  EXPECT_TRUE(game.GetCursorSprite().HasImage()) << "the pen's icon follows the pointer";
  for (const Vec2& at : {kLeft, kOutside}) Dab(at);
  EXPECT_EQ(Blots(), 0u) << "outside the pen's volume";
  Dab(kRight);
  // A tenth further right and down is still inside the right volume, so both dabs count and the
  // total is two.
  Dab(kRight + Vec2(0.1f, 0.1f));
  ASSERT_EQ(Blots(), 2u);
  // Blot positions are relative to the splash item's corner while the layout works in screen
  // positions. Without adding the corner the volume test would look at the wrong place.
  const Vec2 corner = Splash()->GetPosition(hom::Placement::kAbsolute);
  for (const auto& blot : Splash()->GetSplash()->GetPrimitives()) {
    EXPECT_TRUE(game.GetLayout()->IsPointInVolume(blot->GetPosition() + corner, 1));
  }
}

TEST_F(ColorBlotTest, PickingThePenAgainChangesNothingAndAnotherShowsTheOldOneAgain) {
  HOMMinigameColorBlot& game = StartBlot();
  hom::HOMItem* penA = Item("pen_a");
  hom::HOMItem* penB = Item("pen_b");
  EXPECT_EQ(game.OnItemClicked(penB), 1);
  EXPECT_FALSE(penB->IsVisible()) << "HideSelected";
  // A second click on the picked pen is still answered with 1, but it does not toggle: the pen
  // stays selected and hidden.
  EXPECT_EQ(game.OnItemClicked(penB), 1);
  EXPECT_EQ(game.GetSelectedPen()->item.Get(), penB);
  EXPECT_FALSE(penB->IsVisible()) << "still hidden";
  EXPECT_EQ(game.OnItemClicked(penA), 1);
  EXPECT_EQ(game.GetSelectedPen()->item.Get(), penA);
  EXPECT_TRUE(penB->IsVisible());
  EXPECT_FALSE(penA->IsVisible());
  // 0 means the click was not taken as a pen. Neither another item nor null drops the current
  // selection, which the last line of the test confirms.
  EXPECT_EQ(game.OnItemClicked(Item("to_pic")), 0) << "no pen";
  EXPECT_EQ(game.OnItemClicked(nullptr), 0);
  EXPECT_EQ(game.GetSelectedPen()->item.Get(), penA);
}

TEST_F(ColorBlotTest, ThePickedPensIconIsDrawnCentredOnThePointer) {
  HOMMinigameColorBlot& game = StartBlot();
  ASSERT_EQ(game.OnItemClicked(Item("pen_b")), 1);
  Mouse().MouseMove(0, Vec2(0.5f, 0.5f));
  // Clearing after the pick leaves only what RenderOver draws. The icon is then expected as the
  // last draw, which puts it on top of everything else the game draws in that pass.
  graphics_.Clear();
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics_.Draws().empty());
  const RecordingGraphics::Draw& icon = graphics_.Draws().back();
  EXPECT_EQ(icon.texture, "rooms/pen.png");
  float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
  for (const ScreenVertex& vertex : icon.vertices) {
    xMin = std::min(xMin, vertex.x);
    xMax = std::max(xMax, vertex.x);
    yMin = std::min(yMin, vertex.y);
    yMax = std::max(yMax, vertex.y);
  }
  // Half the sum of the extremes is the icon's centre. Vertices sit half a pixel back for the
  // pixel centres, so 0.5 is added before comparing with 1366 / 2 = 683 and 768 / 2 = 384.
  EXPECT_NEAR((xMin + xMax) * 0.5f + 0.5f, 683.0f, 0.6f);
  EXPECT_NEAR((yMin + yMax) * 0.5f + 0.5f, 384.0f, 0.6f);
}

TEST_F(ColorBlotTest, WithoutHideSelectedThePensStayInSight) {
  HOMMinigameColorBlot& game = StartBlot("");
  EXPECT_EQ(game.OnItemClicked(Item("pen_b")), 1);
  EXPECT_TRUE(Item("pen_b")->IsVisible());
}

TEST_F(ColorBlotTest, APenWhoseVolumeTheLayoutLacksNeverPaints) {
  HOMMinigameColorBlot& game = StartBlot();
  // Picking succeeds even though no volume has type 6; the refusal comes later, at each point, so
  // all three dabs leave nothing.
  EXPECT_EQ(game.OnItemClicked(Item("pen_c")), 1);
  for (const Vec2& at : {kLeft, kRight, kOutside}) Dab(at);
  EXPECT_EQ(Blots(), 0u);
  game.EndGame();
  EXPECT_EQ(UILocks(), 0);
}

TEST_F(ColorBlotTest, WithoutALayoutNoPointIsTakenAndNoHintShown) {
  // This must come before StartBlot, which sets the game up from the record. Pens can still be
  // picked without a layout, but no point lies in a volume and ShowHint answers 0.
  record_.Layout.clear();
  HOMMinigameColorBlot& game = StartBlot();
  EXPECT_EQ(game.OnItemClicked(Item("pen_a")), 1);
  for (const Vec2& at : {kLeft, kRight, kOutside}) Dab(at);
  EXPECT_EQ(Blots(), 0u);
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(inkRoom_.hinted.empty());
  game.EndGame();
}

TEST_F(ColorBlotTest, TheHintPicksVolumesInProportionToTheirUncoveredPoints) {
  HOMMinigameColorBlot& game = StartBlot();
  const int left = Uncovered(game, 0);
  const int right = Uncovered(game, 1);
  ASSERT_GT(left, 0);
  ASSERT_GT(right, left) << "the right volume is the larger";
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ASSERT_EQ(game.ShowHint(nullptr), 2);
  std::map<std::string, int> counts;
  for (const std::string& name : inkRoom_.hinted) ++counts[name];
  ASSERT_EQ(static_cast<int>(inkRoom_.hinted.size()), kDraws);
  // With 20 points left and 60 right, say, the share would be 0.25 and pen_a would get about 1000
  // of the 4000 hints. The tolerance of 0.03 is over three standard deviations at this number of
  // draws, so chance alone rarely breaks it.
  const double share = static_cast<double>(left) / static_cast<double>(left + right);
  EXPECT_NEAR(counts["pen_a"] / static_cast<double>(kDraws), share, 0.03);
  EXPECT_NEAR(counts["pen_b"] / static_cast<double>(kDraws), 1.0 - share, 0.03);
}

TEST_F(ColorBlotTest, AVolumeWithNothingLeftIsChosenOnlyAsTheFirstOnTheTopDraw) {
  HOMMinigameColorBlot& game = StartBlot();
  // The left volume (the first) is painted over completely.
  CoverRect(Vec2(0.0f, 0.0f) - Splash()->GetPosition(hom::Placement::kAbsolute),
            Vec2(0.3f, 0.5f) - Splash()->GetPosition(hom::Placement::kAbsolute));
  // The order matters: the cover has to be taken in by a frame before CheckSolved can drop the
  // covered points from the grid, and only then does the left volume weigh nothing.
  Frame();
  game.CheckSolved();
  ASSERT_EQ(Uncovered(game, 0), 0);
  const int right = Uncovered(game, 1);
  // With a single point left each draw would equal the sum, and pen_b would never be hinted.
  ASSERT_GT(right, 1);
  constexpr int kDraws = 3000;
  // The same seed is set twice. The first run counts how often a draw from 1 to right hits the
  // top, and the second lets ShowHint use the same sequence. This holds only while each hint takes
  // exactly one draw with these bounds; another random call inside ShowHint would shift the
  // sequence.
  Random::Instance().Seed(29);
  int top = 0;
  for (int i = 0; i < kDraws; ++i) top += Random::Instance().RangeInt(1, right) == right ? 1 : 0;
  Random::Instance().Seed(29);
  for (int i = 0; i < kDraws; ++i) ASSERT_EQ(game.ShowHint(nullptr), 2);
  std::map<std::string, int> counts;
  for (const std::string& name : inkRoom_.hinted) ++counts[name];
  EXPECT_GT(top, 0);
  // If right were 50, draws 1 to 49 would go to pen_b and a draw of 50 to pen_a, although its
  // volume has no points left.
  EXPECT_EQ(counts["pen_a"], top) << "the first, empty volume only on the draw equal to the sum";
  EXPECT_EQ(counts["pen_b"], kDraws - top);
}

TEST_F(ColorBlotTest, AVolumeWithoutAPenGivesNoHint) {
  record_.ItemList = "onepen";
  HOMMinigameColorBlot& game = StartBlot();
  ASSERT_EQ(game.GetPens().size(), 1u);
  int shown = 0, none = 0;
  // The conditional picks which counter goes up. A volume is chosen first and its pen looked for
  // afterwards, so choosing the right volume gives no hint instead of falling back to pen_a.
  for (int i = 0; i < 200; ++i) (game.ShowHint(nullptr) == 2 ? shown : none)++;
  EXPECT_GT(shown, 0);
  EXPECT_GT(none, 0) << "the right volume has no pen";
  EXPECT_EQ(static_cast<int>(inkRoom_.hinted.size()), shown);
  for (const std::string& name : inkRoom_.hinted) EXPECT_EQ(name, "pen_a");
}

}  // namespace
