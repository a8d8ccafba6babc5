#include "tests/game/scales_clockwork_player.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/mf2_minigame_scaleswap.h"
#include "game/minigames/mf2_minigame_triggerswap.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_genui.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/scales_artwork.h"
#include "ui/widgets/ui_progress.h"

namespace {

// The beam has come to its tilt when it shows the target within this many degrees.
constexpr float kWayTiltTolerance = 0.5f;
// Exchanges a player needs at most to level the scale, and lever clicks to set the clockwork.
constexpr int kWayMaxExchanges = 4;
constexpr size_t kWayMaxLeverClicks = 12;


// The angle in degrees as a signed turn, -180 to 180: the game keeps its angles in 0 … 360.
float SignedTurn(float degrees) {
  const float turn = std::fmod(degrees, 360.0f);
  return turn > 180.0f ? turn - 360.0f : (turn < -180.0f ? turn + 360.0f : turn);
}

using Pan = MF2MinigameScaleSwap::Group;

// The two pans in the game's own walk order.
std::vector<const Pan*> Pans(MF2MinigameScaleSwap& scales) {
  std::vector<const Pan*> pans;
  for (const auto& entry : scales.GetGroups()) pans.push_back(entry.second);
  return pans;
}

// The weight of the pan's pieces counted from their own weights.
int CountedWeight(MF2MinigameScaleSwap& scales, const Pan& pan) {
  int sum = 0;
  for (const int index : pan.members) sum += scales.GetWeights()[static_cast<size_t>(index)];
  return sum;
}

// The exchange of a weight of the first pan with one of the second that brings the pans nearest
// to level: the list indices of the two.
std::pair<int, int> LevellingExchange(MF2MinigameScaleSwap& scales) {
  const std::vector<const Pan*> pans = Pans(scales);
  const std::vector<int32_t>& weights = scales.GetWeights();
  std::pair<int, int> best{-1, -1};
  int bestGap = 1 << 20;
  for (const int a : pans[0]->members) {
    for (const int b : pans[1]->members) {
      const int moved = weights[static_cast<size_t>(a)] - weights[static_cast<size_t>(b)];
      const int gap = std::abs((pans[0]->current - moved) - (pans[1]->current + moved));
      if (gap < bestGap) best = {a, b}, bestGap = gap;
    }
  }
  return best;
}


// Where each dial stands (by list index), and what a lever does to that.
using DialSlots = std::vector<int>;

struct ClockworkModel {
  std::vector<int> dials;                    // list indices of the pieces the levers move
  std::vector<std::vector<int>> accepts;     // per dial: the slots it counts as home in
  const std::vector<MF2MinigameTriggerSwap::CycleTrigger>* levers = nullptr;

  // The piece standing in a trigger's target moves on into the next target's slot.
  DialSlots Fire(const DialSlots& at, size_t lever) const {
    const std::vector<int>& targets = (*levers)[lever].targets;
    DialSlots next = at;
    for (size_t d = 0; d < dials.size(); ++d) {
      for (size_t k = 0; k < targets.size(); ++k) {
        if (at[d] == targets[k]) next[d] = targets[(k + 1) % targets.size()];
      }
    }
    return next;
  }
  bool SetRight(const DialSlots& at, size_t dial) const {
    return std::find(accepts[dial].begin(), accepts[dial].end(), at[dial]) != accepts[dial].end();
  }
  bool Solved(const DialSlots& at) const { return RightShare(at) == 1.0f; }
  // The share of the dials whose hands are set right.
  float RightShare(const DialSlots& at) const {
    int right = 0;
    for (size_t d = 0; d < dials.size(); ++d) right += SetRight(at, d) ? 1 : 0;
    return dials.empty() ? 0.0f : static_cast<float>(right) / static_cast<float>(dials.size());
  }
};

DialSlots StandingDials(MF2MinigameTriggerSwap& clockwork, const ClockworkModel& model) {
  DialSlots at;
  for (const int index : model.dials) at.push_back(clockwork.GetPieces()[static_cast<size_t>(index)]->slot);
  return at;
}

// The dials are the pieces with an id; each counts as home in its own slot and in those of the
// group whose slot it started in.
ClockworkModel ReadClockwork(MF2MinigameTriggerSwap& clockwork) {
  ClockworkModel model;
  model.levers = &clockwork.GetCycleTriggers();
  auto& pieces = clockwork.GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto* piece = static_cast<const MF2MinigameTriggerSwap::Piece*>(pieces[i].get());
    bool lever = false;
    for (const auto& trigger : *model.levers) lever = lever || trigger.trigger == piece;
    if (lever) continue;
    model.dials.push_back(static_cast<int>(i));
    std::vector<int> accepts{static_cast<int>(i)};
    for (size_t slot = 0; slot < pieces.size(); ++slot) {
      const auto* standing = clockwork.FindPieceByHome(static_cast<int>(slot));
      const MF2MinigameTriggerSwap::GROUPSWAP_INFO* group =
          standing && !standing->group.empty() ? clockwork.FindGroup(standing->group) : nullptr;
      if (group && std::find(group->homes.begin(), group->homes.end(), static_cast<int>(i)) != group->homes.end()) {
        accepts.push_back(static_cast<int>(slot));
      }
    }
    model.accepts.push_back(accepts);
  }
  return model;
}

// The share the running clockwork's progress bar is filled to; -1 without the bar.
float ClockworkBar() {
  MF2MinigameTriggerSwap* clockwork = Clockwork();
  const auto* ui = clockwork ? dynamic_cast<const hom::HOMGenUI*>(clockwork->GetUI()) : nullptr;
  const ui::UIProgress* bar = ui ? ui->GetProgressBar() : nullptr;
  return bar ? bar->GetProgress(false) : -1.0f;
}

// The shortest sequence of levers that sets every dial right, searched breadth first.
std::vector<size_t> LeverSequence(const ClockworkModel& model, const DialSlots& start) {
  std::map<DialSlots, std::pair<DialSlots, size_t>> came;
  std::queue<DialSlots> open;
  open.push(start);
  came[start] = {start, 0};
  while (!open.empty()) {
    const DialSlots at = open.front();
    open.pop();
    if (model.Solved(at)) {
      std::vector<size_t> sequence;
      for (DialSlots step = at; step != start; step = came[step].first) sequence.insert(sequence.begin(), came[step].second);
      return sequence;
    }
    for (size_t lever = 0; lever < model.levers->size(); ++lever) {
      const DialSlots next = model.Fire(at, lever);
      if (came.count(next)) continue;
      came[next] = {at, lever};
      open.push(next);
    }
  }
  return {};
}

}  // namespace

MF2MinigameScaleSwap* Scales() { return dynamic_cast<MF2MinigameScaleSwap*>(RunningPuzzle(kScalesGame)); }

MF2MinigameTriggerSwap* Clockwork() {
  return dynamic_cast<MF2MinigameTriggerSwap*>(RunningPuzzle(kClockworkGame));
}

// Frames until the swap game (or the one named) has no piece in flight; a won game counts at once.
bool WaitForSwapIdle(GameApp& app, const char* game) {
  return TickUntilPuzzle(app, [game] {
    auto* swap = dynamic_cast<hom::HOMMinigameSwapBase*>(RunningPuzzle(game));
    if (!swap || swap->IsWon()) return true;
    for (const auto& piece : swap->GetPieces()) {
      if (piece->item.Get() && swap->IsItemBusy(piece->item.Get(), false)) return false;
    }
    return !swap->IsBusy();
  });
}

// The beam leans towards the second pan (a positive angle) when it is the heavier, towards the
// first when that one is, and comes to rest at that tilt.
void ExpectTheBeamLeansToTheHeavierPan(GameApp& app) {
  MF2MinigameScaleSwap* scales = Scales();
  ASSERT_NE(scales, nullptr);
  const std::vector<const Pan*> pans = Pans(*scales);
  ASSERT_EQ(pans.size(), 2u);
  const int first = CountedWeight(*scales, *pans[0]), second = CountedWeight(*scales, *pans[1]);
  EXPECT_EQ(first, pans[0]->current) << "the pan weighs what lies in it";
  EXPECT_EQ(second, pans[1]->current);
  const float target = SignedTurn(scales->GetTilt().target);
  if (first == second) {
    EXPECT_FLOAT_EQ(target, 0.0f);
  } else {
    EXPECT_EQ(target > 0.0f, second > first) << first << " against " << second << ": " << target;
  }
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    MF2MinigameScaleSwap* game = Scales();
    if (!game || game->IsWon()) return true;
    hom::HOMItem* beam = game->GetBeam();
    return beam && std::fabs(SignedTurn(beam->GetRotation() - game->GetTilt().target)) < kWayTiltTolerance;
  })) << "the beam turns to its tilt";
}

bool Level(MF2MinigameScaleSwap& scales) {
  const std::vector<const Pan*> pans = Pans(scales);
  return pans.size() == 2 && pans[0]->current == pans[1]->current;
}

// The piece of the running game's list index clicked at its middle.
void ClickSwapPiece(GameApp& app, const char* game, int index) {
  auto* swap = dynamic_cast<hom::HOMMinigameSwapBase*>(RunningPuzzle(game));
  ASSERT_NE(swap, nullptr) << game << " still runs";
  hom::HOMItem* item = swap->GetPieces()[static_cast<size_t>(index)]->item.Get();
  ASSERT_NE(item, nullptr);
  ClickAt(app, ItemCentre(*item));
  ASSERT_TRUE(WaitForSwapIdle(app, game)) << "the piece settles";
}

void LevelTheScale(GameApp& app) {
  MF2MinigameScaleSwap* scales = Scales();
  ASSERT_NE(scales, nullptr);
  EXPECT_FALSE(scales->IsBalanced()) << "the scale is dealt out of balance";
  ASSERT_NO_FATAL_FAILURE(ExpectTheBeamLeansToTheHeavierPan(app));
  for (int exchange = 0; exchange < kWayMaxExchanges && !Level(*Scales()); ++exchange) {
    const auto [a, b] = LevellingExchange(*Scales());
    ASSERT_GE(a, 0);
    ASSERT_NO_FATAL_FAILURE(ClickSwapPiece(app, kScalesGame, a));
    ASSERT_NO_FATAL_FAILURE(ClickSwapPiece(app, kScalesGame, b));
    ASSERT_NE(Scales(), nullptr) << "the scale stays open until it is level";
    ASSERT_NO_FATAL_FAILURE(ExpectTheBeamLeansToTheHeavierPan(app));
  }
  EXPECT_TRUE(Level(*Scales()));
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return Scales() == nullptr; })) << "the level scale closes";
}

bool GlowsWhilePressed(GameApp& app, hom::HOMItem& item) {
  MoveTo(app, ItemCentre(item));
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  const bool glowing = item.IsGlowForced();
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  return glowing;
}

void ExpectAPressedLeverGlows(GameApp& app) {
  MF2MinigameTriggerSwap* clockwork = Clockwork();
  ASSERT_NE(clockwork, nullptr);
  const ClockworkModel model = ReadClockwork(*clockwork);
  ASSERT_FALSE(model.dials.empty());
  hom::HOMItem* dial = clockwork->GetPieces()[static_cast<size_t>(model.dials.front())]->item.Get();
  ASSERT_NE(dial, nullptr);
  EXPECT_FALSE(GlowsWhilePressed(app, *dial)) << "a dial is never moved by hand";
  ASSERT_TRUE(WaitForSwapIdle(app, kClockworkGame));
  const DialSlots before = StandingDials(*clockwork, model);
  // A lever that does not set the clockwork right, so that the game stays open.
  size_t pressed = 0;
  while (pressed + 1 < model.levers->size() && model.Solved(model.Fire(before, pressed))) ++pressed;
  hom::HOMItem* lever = clockwork->GetCycleTriggers()[pressed].trigger->item.Get();
  ASSERT_NE(lever, nullptr);
  EXPECT_TRUE(GlowsWhilePressed(app, *lever)) << "the pressed lever glows";
  EXPECT_FALSE(lever->IsGlowForced()) << "and goes dark when released";
  ASSERT_TRUE(WaitForSwapIdle(app, kClockworkGame));
  ASSERT_NE(Clockwork(), nullptr);
  EXPECT_EQ(StandingDials(*Clockwork(), model), model.Fire(before, pressed)) << "the released lever moved its dials";
}

void SetTheClockworkRight(GameApp& app) {
  MF2MinigameTriggerSwap* clockwork = Clockwork();
  ASSERT_NE(clockwork, nullptr);
  ASSERT_EQ(clockwork->GetCycleTriggers().size(), static_cast<size_t>(sample::kClockworkLeverCount));
  EXPECT_EQ(clockwork->GetNoHintGroup(), "twin");
  const ClockworkModel model = ReadClockwork(*clockwork);
  ASSERT_EQ(model.dials.size(), static_cast<size_t>(sample::kClockworkDialCount));
  DialSlots at = StandingDials(*clockwork, model);
  EXPECT_NEAR(ClockworkBar(), model.RightShare(at), 1e-4f) << "the bar counts the hands set right from the start";
  const std::vector<size_t> sequence = LeverSequence(model, at);
  ASSERT_FALSE(sequence.empty()) << "the shuffled dials are not yet right, and the levers can set them";
  ASSERT_LE(sequence.size(), kWayMaxLeverClicks);
  for (const size_t lever : sequence) {
    ASSERT_NE(Clockwork(), nullptr);
    hom::HOMItem* item = Clockwork()->GetCycleTriggers()[lever].trigger->item.Get();
    ASSERT_NE(item, nullptr);
    at = model.Fire(at, lever);
    ClickAt(app, ItemCentre(*item));
    ASSERT_TRUE(WaitForSwapIdle(app, kClockworkGame)) << "the dials settle";
    if (Clockwork() && !Clockwork()->IsWon()) {
      EXPECT_EQ(StandingDials(*Clockwork(), model), at) << "lever " << lever + 1 << " moved its dials one place on";
      EXPECT_NEAR(ClockworkBar(), model.RightShare(at), 1e-4f) << "the bar counts the hands set right";
    }
  }
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return Clockwork() == nullptr; })) << "the set clockwork closes";
}

void OpenTheScales(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(WaitForRoom(app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_scales", sample::kStudyScalesPlace, kScalesGame));
}
