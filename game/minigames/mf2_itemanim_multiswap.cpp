#include "game/minigames/mf2_itemanim_multiswap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/math_angle.h"
#include "graphics/dd_man.h"
#include "graphics/quad_builder.h"
#include "hom/items/hom_item.h"

namespace {

constexpr float kMinSpeed = 0.00001f;
constexpr float kDefaultSpeed = 1.0f;
// A group by distance takes this many seconds per unit of distance and of speed.
constexpr float kSecondsPerDistance = 5.0f;
// The arc centre lies this share of the path's length out from its middle, a quarter turn from
// the path's direction.
constexpr float kArcOffset = 0.25f;
constexpr float kQuarterTurn = 1.57079f;
// Degrees to radians, turning against the sweep's sense.
constexpr float kSweepToRadians = -0.01745f;
constexpr float kDebugBoxHalf = 0.01f;
constexpr uint32_t kDebugRed = 0xFFFF0000u;

}  // namespace

MF2MultiSwapAnim::MF2MultiSwapAnim(hom::HOMMinigameBase* minigame, Duration duration)
    : HOMMinigameItemAnim(minigame), duration_(duration) {}

MF2MultiSwapAnim::~MF2MultiSwapAnim() = default;

hom::HOMMinigameItemAnim* MF2MultiSwapAnim::MakeByDistance(hom::HOMMinigameBase* minigame) {
  return new MF2MultiSwapAnim(minigame, Duration::kByDistance);
}

hom::HOMMinigameItemAnim* MF2MultiSwapAnim::MakeConstant(hom::HOMMinigameBase* minigame) {
  return new MF2MultiSwapAnim(minigame, Duration::kConstant);
}

void MF2MultiSwapAnim::Setup() {
  speed_ = kDefaultSpeed;
  const std::string& text = GetParameterText();
  if (text.empty()) return;
  // A text that is no number reads as 0, which the floor below turns into the default; so does
  // one that is not finite, which would make a move that never ends.
  const float speed = std::strtof(text.c_str(), nullptr);
  speed_ = !std::isfinite(speed) || speed < kMinSpeed ? kDefaultSpeed : speed;
}

bool MF2MultiSwapAnim::IsBusy() {
  return std::any_of(groups_.begin(), groups_.end(), [](const std::unique_ptr<Group>& group) {
    return !group->moves.empty();
  });
}

bool MF2MultiSwapAnim::IsItemBusy(hom::HOMItem* item, int /*mode*/) { return item && FindGroupOf(item); }

MF2MultiSwapAnim::Group* MF2MultiSwapAnim::FindGroupOf(const hom::HOMItem* item) const {
  for (const std::unique_ptr<Group>& group : groups_) {
    if (minigames::FindEntry(group->moves, item)) return group.get();
  }
  return nullptr;
}

MF2MultiSwapAnim::Group& MF2MultiSwapAnim::AddGroup(const Vec2& from, const Vec2& to) {
  auto group = std::make_unique<Group>();
  const float seconds =
      duration_ == Duration::kConstant ? speed_ : (to - from).Length() * speed_ * kSecondsPerDistance;
  group->counter = math::Counter(seconds);
  groups_.push_back(std::move(group));
  return *groups_.back();
}

bool MF2MultiSwapAnim::MoveItemPair(hom::HOMItem* item1, hom::HOMItem* item2, int a, int b, const Vec2& target1,
                                    const Vec2& target2, int /*c*/, int /*d*/) {
  if (!item1 || !item2 || !GetAnimateMoves()) return false;
  Group* joined = FindGroupOf(item1);
  if (!joined) joined = FindGroupOf(item2);
  // A new group lasts as long as the longer of its two moves asks.
  const Vec2 from1 = item1->GetPosition(hom::Placement::kAbsolute);
  const Vec2 from2 = item2->GetPosition(hom::Placement::kAbsolute);
  const bool firstLonger = (target1 - from1).Length() >= (target2 - from2).Length();
  Group& group = joined ? *joined : firstLonger ? AddGroup(from1, target1) : AddGroup(from2, target2);
  AddMove(group, item1, target1, a);
  AddMove(group, item2, target2, b);
  ShapeArcs(group);
  return true;
}

void MF2MultiSwapAnim::AddMove(Group& group, hom::HOMItem* item, const Vec2& to, int flag) {
  for (const std::unique_ptr<Group>& other : groups_) {
    auto& moves = other->moves;
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [item](const std::unique_ptr<Move>& move) { return move->item == item; }),
                moves.end());
  }
  auto move = std::make_unique<Move>();
  move->item = item;
  move->from = item->GetPosition(hom::Placement::kAbsolute);
  move->to = to;
  move->flag = static_cast<uint8_t>(flag);
  group.moves.push_back(std::move(move));
}

void MF2MultiSwapAnim::ShapeArcs(Group& group) {
  for (const std::unique_ptr<Move>& move : group.moves) {
    Vec2 out = (move->from - move->to) * kArcOffset;
    RotateScreenVector(&out, kQuarterTurn);
    move->centre = (move->from + move->to) * 0.5f + out;
    move->sweep = math::ScreenVectorAngle(move->from - move->centre, move->to - move->centre);
  }
}

Vec2 MF2MultiSwapAnim::PointOnArc(const Move& move, float progress) {
  Vec2 arm = move.from - move.centre;
  RotateScreenVector(&arm, progress * move.sweep * kSweepToRadians);
  return move.centre + arm;
}

void MF2MultiSwapAnim::Update(float dt) {
  // The walks skip what an arrival's listener drops, and leave what it adds to the next update.
  minigames::UpdateEntries(groups_, [&](Group& group) {
    if (group.moves.empty()) return minigames::EntryFate::kEnded;
    group.counter.Update(dt);
    const bool arrived = group.counter.IsDone();
    const float progress = group.counter.GetProgress();
    minigames::UpdateEntries(group.moves, [&](Move& move) {
      hom::HOMItem* item = move.item.Get();
      if (!arrived) {
        minigames::PlacePiece(item, PointOnArc(move, progress));
        return minigames::EntryFate::kRunning;
      }
      minigames::PlacePiece(item, move.to);
      if (item) arrived_.Notify(item);
      return minigames::EntryFate::kEnded;
    });
    return minigames::EntryFate::kRunning;
  });
}

void MF2MultiSwapAnim::RenderDebug(const Vec2& origin, float scale) {
  dd::DDMan& dd = dd::DDMan::Instance();
  const Vec2 half(kDebugBoxHalf, kDebugBoxHalf);
  for (const std::unique_ptr<Group>& group : groups_) {
    for (const std::unique_ptr<Move>& move : group->moves) {
      const hom::HOMItem* item = move->item.Get();
      if (!item) continue;
      const Vec2 at = move->centre + item->GetSize() * 0.5f;
      dd.AddBox2D((at - half - origin) * scale, (at + half - origin) * scale, kDebugRed, false);
    }
  }
}

num::NotifyEvent<hom::HOMItem>* MF2MultiSwapAnim::GetItemEvent(int kind) {
  return kind == kArrivalEvent ? &arrived_ : nullptr;
}
