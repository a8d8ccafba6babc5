// The moving scale swap: pans whose pieces and platform items glide by the pan's share of the
// weight, frame by frame, the busy state while they move, the wait for swapped items to land, and
// the platform entries' faults.
#include "minigames/swaps/hom_minigame_movescaleswap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/swaps/scale_swap_fixture.h"

namespace swap_test {
namespace {

const char* const kLeftPlatform = "Item = \"pl\", CustomData = \"platform[left]\"";
const char* const kRightPlatform = "Item = \"pr\", CustomData = \"Platform[RIGHT]\"";

// The pans "left" (a, b, the platform item pl) and "right" (c, d, the platform item pr).
class MoveScaleSwapTest : public ScaleKindFixture {
 protected:
  MoveScaleSwapTest() {
    AddItem("pl", 60, 200, 240, 20);
    AddItem("pr", 300, 440, 240, 20);
  }
  hom::HOMMinigameMoveScaleSwap& PlayPans(const std::vector<std::string>& more = {kLeftPlatform, kRightPlatform},
                                          const std::string& parameters = "",
                                          const std::vector<std::string>& data = {"left|3", "left|1", "right|2",
                                                                                  "right|2"}) {
    ListScale(data, more);
    Play(std::make_unique<hom::HOMMinigameMoveScaleSwap>(&room_), parameters);
    return Move();
  }
  hom::HOMMinigameMoveScaleSwap& Move() const { return static_cast<hom::HOMMinigameMoveScaleSwap&>(*kind_); }
  // Every item's height now.
  std::map<std::string, float> Heights() const {
    std::map<std::string, float> heights;
    for (const char* name : {"a", "b", "c", "d", "pl", "pr"}) heights[name] = Where(Find(name)).y;
    return heights;
  }
  // Fails unless every named item stands lower than in the record by the drop, and no other moved.
  void ExpectDropped(const std::map<std::string, float>& before, const std::map<std::string, float>& drops) const {
    const std::map<std::string, float> now = Heights();
    for (const auto& [name, height] : before) {
      const auto drop = drops.find(name);
      EXPECT_NEAR(now.at(name) - height, drop == drops.end() ? 0.0f : drop->second, 1e-5f) << name;
    }
  }
  const hom::HOMMinigameMoveScaleSwap::Platform& PlatformOf(const std::string& pan) const {
    for (const auto& platform : Move().GetPlatforms()) {
      if (platform->group->name == pan) return *platform;
    }
    return *Move().GetPlatforms().front();
  }
};

TEST_F(MoveScaleSwapTest, APanSinksByItsShareOfTheWeightFrameByFrameWithItsPiecesAndPlatforms) {
  hom::HOMMinigameMoveScaleSwap& game = PlayPans({kLeftPlatform, kRightPlatform}, "MaxShift[0.1]");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
  ASSERT_EQ(game.GetPlatforms().size(), 2u);
  EXPECT_EQ(PlatformOf("left").lastWeight, -1);
  EXPECT_FALSE(game.IsBusy());
  const float x = Where(Find("pl")).x;

  // Each pan holds half the weight: 0.05 down over half a second.
  const std::map<std::string, float> start = Heights();
  game.RecomputeGroups();
  EXPECT_TRUE(game.IsBusy());
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    game.Tick(0.1f);
    const float drop = 0.01f * static_cast<float>(frame);
    ExpectDropped(start, {{"a", drop}, {"b", drop}, {"pl", drop}, {"c", drop}, {"d", drop}, {"pr", drop}});
  }
  game.Tick(0.01f);
  EXPECT_FALSE(game.IsBusy());
  EXPECT_FLOAT_EQ(Where(Find("pl")).x, x);

  // 3 for 2: the left pan rises to 3/8 of the shift and the right one sinks to 5/8, each
  // carrying the pieces lying on it now.
  game.SwapPair(Piece("a"), Piece("c"));
  std::map<std::string, float> before = Heights();
  game.Tick(0.25f);
  ExpectDropped(before, {{"b", -0.00625f}, {"c", -0.00625f}, {"pl", -0.00625f},
                         {"a", 0.00625f}, {"d", 0.00625f}, {"pr", 0.00625f}});
  EXPECT_TRUE(game.IsBusy());

  // Back to its earlier sum mid-glide: the pan glides back from where it stands.
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_NEAR(PlatformOf("left").start.y, 0.04375f, 1e-6f);
  before = Heights();
  game.Tick(0.25f);
  ExpectDropped(before, {{"a", 0.003125f}, {"b", 0.003125f}, {"pl", 0.003125f},
                         {"c", -0.003125f}, {"d", -0.003125f}, {"pr", -0.003125f}});
  game.Tick(0.3f);
  EXPECT_FALSE(game.IsBusy());
  EXPECT_NEAR(Where(Find("pl")).y - start.at("pl"), 0.05f, 1e-5f);

  // Two pieces of equal weight across the pans change no sum: nothing glides.
  game.SwapPair(Piece("a"), Piece("c"));
  game.Tick(0.6f);
  before = Heights();
  game.SwapPair(Piece("c"), Piece("d"));
  EXPECT_FALSE(game.IsBusy());
  game.Tick(0.25f);
  EXPECT_NEAR(Heights().at("pl"), before.at("pl"), 1e-6f);
  EXPECT_NEAR(Heights().at("pr"), before.at("pr"), 1e-6f);
}

TEST_F(MoveScaleSwapTest, TheGlideLastsShiftTimeAndSinksMaxShiftForTheWholeWeight) {
  struct Case {
    const char* parameters;
    float seconds;
    float shift;
  };
  const Case cases[] = {
      {"", 0.5f, 0.1f},
      {"ShiftTime[0],MaxShift[0]", 0.5f, 0.1f},
      {"ShiftTime[-2],MaxShift[-1]", 0.5f, 0.1f},
      {"ShiftTime[1],MaxShift[0.3]", 1.0f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    // The left pan holds everything.
    hom::HOMMinigameMoveScaleSwap& game =
        PlayPans({kLeftPlatform, kRightPlatform}, c.parameters, {"left|3", "left|1", "right|0", "right|0"});
    EXPECT_FLOAT_EQ(game.GetShiftTime(), c.seconds);
    const float from = Where(Find("pl")).y;
    game.RecomputeGroups();
    game.Tick(c.seconds - 0.01f);
    EXPECT_TRUE(game.IsBusy());
    EXPECT_LT(Where(Find("pl")).y - from, c.shift);
    game.Tick(0.02f);
    EXPECT_NEAR(Where(Find("pl")).y - from, c.shift, 1e-5f);
    game.Tick(0.01f);
    EXPECT_FALSE(game.IsBusy());
    // An empty pan stays put.
    EXPECT_NEAR(PlatformOf("right").current.y, 0.0f, 1e-6f);
  }
}

TEST_F(MoveScaleSwapTest, ThePansWaitUntilTheSwappedItemsHaveLanded) {
  RegisterProbeItemAnim("moveprobe");
  record_.ItemAnim = "moveprobe";
  hom::HOMMinigameMoveScaleSwap& game = PlayPans();
  const std::map<std::string, float> start = Heights();
  ProbeItemAnims().answersTrue.insert("moveprobe itembusy d");
  game.RecomputeGroups();
  EXPECT_TRUE(game.IsMoving());
  game.Tick(0.1f);
  game.Tick(0.1f);
  ExpectDropped(start, {});
  EXPECT_TRUE(game.IsBusy());
  ProbeItemAnims().answersTrue.clear();
  game.Tick(0.1f);
  EXPECT_FALSE(game.IsMoving());
  ExpectDropped(start, {{"a", 0.01f}, {"b", 0.01f}, {"pl", 0.01f}, {"c", 0.01f}, {"d", 0.01f}, {"pr", 0.01f}});
}

TEST_F(MoveScaleSwapTest, PlatformEntriesWithoutAGroupOrAnItemAreWarnedAndThePanStillMoves) {
  hom::HOMMinigameMoveScaleSwap& game =
      PlayPans({kLeftPlatform, "Item = \"pr\", CustomData = \"platform[]\"",
                "Item = \"ghost\", CustomData = \"platform[left]\""});
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Platform item 'pr' has no group info in CustomData!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Could not find platform item 'ghost' in room!!"), 1);
  // The entry without a group is an ordinary piece, on no pan.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "pr"}));
  EXPECT_EQ(Weighs("pr"), -1);
  ASSERT_NE(game.FindPlatformList("LEFT"), nullptr);
  EXPECT_EQ(game.FindPlatformList("left")->items.size(), 1u);
  // The right pan has no platform items; its pieces move all the same.
  EXPECT_EQ(game.FindPlatformList("right"), nullptr);
  const std::map<std::string, float> start = Heights();
  game.RecomputeGroups();
  game.Tick(0.6f);
  ExpectDropped(start, {{"a", 0.05f}, {"b", 0.05f}, {"pl", 0.05f}, {"c", 0.05f}, {"d", 0.05f}});
}

}  // namespace
}  // namespace swap_test
