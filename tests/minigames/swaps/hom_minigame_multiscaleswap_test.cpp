// The multi-scale swap: each pan's share of the weight on a widget panel's gauges or an indicator
// set's values, the divisor the options choose, the gauges held back while swapped items fly, and
// the indicator entry's faults.
#include "minigames/swaps/hom_minigame_multiscaleswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "tests/minigames/swaps/scale_swap_fixture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"

namespace swap_test {
namespace {

std::string Gauge(const std::string& name, const std::string& type, const std::string& extra = "") {
  return "{ Name = '" + name + "', Type = '" + type + "', Pos = { 0, 0 }, Size = { 0.1, 0.05 }" + extra + " },";
}

// The panel "gauges" holds a progress bar "left", a slider "right" and a check box "extra"; the
// panel "meters" two progress bars that move at one unit a second.
class MultiScaleSwapTest : public ScaleKindFixture {
 protected:
  MultiScaleSwapTest() {
    data_.Write("ui/gauges.ui", "Panel = { Name = 'gauges', Pos = { 0, 0 }, Size = { 0.2, 0.1 }, Children = { " +
                                    Gauge("left", "Progress") + Gauge("right", "Slider") +
                                    Gauge("extra", "CheckBox") + " } }");
    const std::string slow = ", ProgressSpeed = 1";
    data_.Write("ui/meters.ui", "Panel = { Name = 'meters', Pos = { 0, 0 }, Size = { 0.2, 0.1 }, Children = { " +
                                    Gauge("left", "Progress", slow) + Gauge("right", "Progress", slow) + " } }");
  }

  template <typename Kind>
  Kind* AddPanelItem(const std::string& name, const std::string& panel) {
    auto item = std::make_unique<Kind>(&room_);
    item->Init(name, panel, 560, 420, 160, 60, 5, "");
    item->SetActive(true);
    Kind* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // The pieces on the pans "left" (a, b) and "right" (c, d) with the weights given, and the
  // indicator entry "board" after them.
  hom::HOMMinigameMultiScaleSwap& PlayPans(const std::vector<int>& weights, const std::string& parameters = "") {
    ListScale({"left|" + std::to_string(weights[0]), "left|" + std::to_string(weights[1]),
               "right|" + std::to_string(weights[2]), "right|" + std::to_string(weights[3])},
              {"Item = \"board\""});
    Play(std::make_unique<hom::HOMMinigameMultiScaleSwap>(&room_), parameters);
    return Multi();
  }
  hom::HOMMinigameMultiScaleSwap& Multi() const { return static_cast<hom::HOMMinigameMultiScaleSwap&>(*kind_); }
  ui::UIWidget* GaugeOf(hom::HOMItemWidget* board, const std::string& name) const {
    return board->GetPanel()->FindWidget(name);
  }
  float Shows(hom::HOMItemWidget* board, const std::string& name) const {
    return hom::GetIndicatorValue(*GaugeOf(board, name));
  }
  float PanSum(const std::string& pan) const { return static_cast<float>(Scale().GetGroups().Find(pan)->current); }
  float Progress(hom::HOMItemWidget* board, const std::string& name, bool shown) const {
    return static_cast<ui::UIProgress*>(GaugeOf(board, name))->GetProgress(shown);
  }
};

TEST_F(MultiScaleSwapTest, EachPanShowsItsShareOfTheDivisorTheOptionsChoose) {
  hom::HOMItemWidget* board = AddPanelItem<hom::HOMItemWidget>("board", "gauges");
  struct Case {
    std::vector<int> weights;
    const char* parameters;
    float left;
    float right;
    int total;
  };
  const Case cases[] = {
      // Of the total weight.
      {{3, 0, 1, 0}, "", 0.75f, 0.25f, 4},
      // Of MaxWeight, whatever the total.
      {{4, 0, 2, 2}, "MaxWeight[10]", 0.4f, 0.4f, 8},
      {{4, 0, 2, 2}, "MaxWeight[10.9]", 0.4f, 0.4f, 8},
      {{4, 0, 2, 2}, "MaxWeight[-3]", 0.5f, 0.5f, 8},
      // Held at a limit far above any sum rather than turned into an integer out of range.
      {{4, 0, 2, 2}, "MaxWeight[30000000000]", 0.0f, 0.0f, 8},
      // Of twice the pan's own target: a pan at its target is at the middle.
      {{3, 1, 1, 1}, "UnbalancedGroups,Normalize", 0.5f, 0.5f, 6},
      // Normalize alone is not read.
      {{3, 1, 1, 1}, "Normalize", 4.0f / 6.0f, 2.0f / 6.0f, 6},
      // Nothing to share.
      {{0, 0, 0, 0}, "", 0.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    // A value no case shows, so that a gauge left alone fails.
    static_cast<ui::UIProgress*>(GaugeOf(board, "left"))->SetProgress(0.9f, true);
    static_cast<ui::UISliderBase*>(GaugeOf(board, "right"))->SetValue(0.9f);
    hom::HOMMinigameMultiScaleSwap& game = PlayPans(c.weights, c.parameters);
    EXPECT_EQ(game.GetTotalWeight(), c.total);
    game.RecomputeGroups();
    EXPECT_NEAR(Shows(board, "left"), c.left, 1e-4f);
    EXPECT_NEAR(Shows(board, "right"), c.right, 1e-4f);
  }

  // Together MaxWeight gives way, and any two pieces may be exchanged, also on one pan.
  log_.Clear();
  hom::HOMMinigameMultiScaleSwap& game = PlayPans({3, 1, 1, 1}, "UnbalancedGroups,Normalize,MaxWeight[10]");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "MaxWeight and Normalize parameters do not work together!!"), 1);
  EXPECT_EQ(game.GetMaxWeight(), 0);
  EXPECT_TRUE(game.IsNormalize());
  EXPECT_TRUE(game.IsSameGroupSwap());
  EXPECT_TRUE(game.CanSwapPieces(Piece("a"), Piece("b")));
}

TEST_F(MultiScaleSwapTest, AWidgetPanelsGaugesGoByKindAndAnIndicatorSetByName) {
  hom::HOMItemWidget* board = AddPanelItem<hom::HOMItemWidget>("board", "gauges");
  auto* slider = static_cast<ui::UISliderBase*>(GaugeOf(board, "right"));
  slider->SetEnableInput(true);
  ListScale({"left|3", "left|1", "extra|2", "right|2"}, {"Item = \"board\""});
  Play(std::make_unique<hom::HOMMinigameMultiScaleSwap>(&room_));
  EXPECT_EQ(Multi().GetIndicator(), board);
  EXPECT_FALSE(Multi().IsIndicatorSet());
  // A pan whose widget is of no gauge kind is left alone.
  auto* box = static_cast<ui::UICheckBox*>(GaugeOf(board, "extra"));
  box->SetChecked(true);
  Multi().RecomputeGroups();
  EXPECT_NEAR(Progress(board, "left", false), 0.5f, 1e-4f);
  EXPECT_FALSE(slider->GetEnableInput());
  EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-4f);
  EXPECT_TRUE(box->IsChecked());
  // The exchange moves the share at once.
  Multi().SwapPair(Piece("a"), Piece("d"));
  EXPECT_NEAR(Progress(board, "left", false), 0.375f, 1e-4f);
  EXPECT_NEAR(slider->GetValue(), 0.375f, 1e-4f);
  Close();

  // An indicator set: values set at once while shuffling, animated otherwise.
  room_.RemoveItem(board);
  hom::HOMItemIndicatorSet* meters = AddPanelItem<hom::HOMItemIndicatorSet>("board", "meters");
  PlayPans({3, 1, 2, 2});
  EXPECT_TRUE(Multi().IsIndicatorSet());
  kind_->StartGame();
  const float left = PanSum("left") / 8.0f;
  EXPECT_NEAR(Progress(meters, "left", true), left, 1e-4f);
  EXPECT_NEAR(Progress(meters, "right", true), PanSum("right") / 8.0f, 1e-4f);
  // Out of balance a (3) and b (1) lie on different pans, so their exchange moves both sums.
  Multi().SwapPair(Piece("a"), Piece("b"));
  EXPECT_NEAR(Progress(meters, "left", false), PanSum("left") / 8.0f, 1e-4f);
  EXPECT_NE(PanSum("left") / 8.0f, left);
  EXPECT_NEAR(Progress(meters, "left", true), left, 1e-4f);
}

TEST_F(MultiScaleSwapTest, TheGaugesKeepTheirValuesWhileSwappedItemsFly) {
  RegisterProbeItemAnim("gaugeprobe");
  record_.ItemAnim = "gaugeprobe";
  hom::HOMItemWidget* board = AddPanelItem<hom::HOMItemWidget>("board", "gauges");
  hom::HOMMinigameMultiScaleSwap& game = PlayPans({3, 1, 2, 2});
  game.RecomputeGroups();
  EXPECT_TRUE(game.IsRefreshPending());
  game.Tick(0.01f);
  EXPECT_FALSE(game.IsRefreshPending());
  EXPECT_NEAR(Shows(board, "left"), 0.5f, 1e-4f);

  // a for c: 3 against 5 once both have landed.
  ProbeItemAnims().answersTrue.insert("gaugeprobe itembusy a");
  ProbeItemAnims().answersTrue.insert("gaugeprobe itembusy c");
  game.SwapPair(Piece("a"), Piece("c"));
  game.Tick(0.1f);
  EXPECT_NEAR(Shows(board, "left"), 0.5f, 1e-4f);
  ProbeItemAnims().answersTrue.erase("gaugeprobe itembusy a");
  game.Tick(0.1f);
  EXPECT_NEAR(Shows(board, "right"), 0.5f, 1e-4f);
  EXPECT_TRUE(game.IsRefreshPending());
  ProbeItemAnims().answersTrue.clear();
  game.Tick(0.1f);
  EXPECT_NEAR(Shows(board, "left"), 0.375f, 1e-4f);
  EXPECT_NEAR(Shows(board, "right"), 0.625f, 1e-4f);
}

TEST_F(MultiScaleSwapTest, AMissingSecondOrWrongIndicatorIsWarnedAndTheGameRunsWithout) {
  AddPanelItem<hom::HOMItemWidget>("board", "gauges");
  AddItem("plain", 600, 60, 40, 40);
  AddPanelItem<hom::HOMItemIndicator>("single", "gauges");
  struct Case {
    std::vector<std::string> entries;
    const char* warning;
    const char* indicator;  // "" none
  };
  const Case cases[] = {
      {{"Item = \"board\"", "Item = \"plain\""},
       "Warning: More than one indicator item 'plain' exists in itemlist data!!", "board"},
      {{"Item = \"ghost\"", "Item = \"board\""}, "Warning: Could not find itemlist item 'ghost' in room!!", "board"},
      {{"Item = \"plain\""},
       "Warning: Item 'plain' is not a correct indicator object, should be 'widget' or 'indicatorset' only!!", ""},
      {{"Item = \"single\""},
       "Warning: Item 'single' is not a correct indicator object, should be 'widget' or 'indicatorset' only!!", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    log_.Clear();
    ListScale({"left|3", "left|1", "right|2", "right|2"}, c.entries);
    Play(std::make_unique<hom::HOMMinigameMultiScaleSwap>(&room_));
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.warning), 1);
    hom::HOMItem* indicator = Multi().GetIndicator();
    EXPECT_EQ(indicator ? indicator->GetName() : std::string(), c.indicator);
    // The entries without data are no pieces and draw no piece warning.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(log_.Count("does not contain CustomData"), 0);
    kind_->StartGame();
    EXPECT_FALSE(Scale().IsBalanced());
  }
}

}  // namespace
}  // namespace swap_test
