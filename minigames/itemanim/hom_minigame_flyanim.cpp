#include "minigames/itemanim/hom_minigame_flyanim.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

constexpr float kFlyPi = 3.14159265358979f;
// How far a flight bulges sideways half way, in screen units.
constexpr float kFlyWobble = 0.1f;

// The record the animation's parameter text names, or none.
const FlyAnimInfo* FindFlyRecord(const std::string& name) {
  return name.empty() ? nullptr : FlyAnimData::Instance().Find(name);
}

// A hide leaves across the edge opposite to the one a show comes in from.
HOMMinigameFlyAnim::Edge MirroredFlyEdge(HOMMinigameFlyAnim::Edge edge) {
  using Edge = HOMMinigameFlyAnim::Edge;
  switch (edge) {
    case Edge::kTop: return Edge::kBottom;
    case Edge::kBottom: return Edge::kTop;
    case Edge::kLeft: return Edge::kRight;
    case Edge::kRight: return Edge::kLeft;
    case Edge::kSurround: return Edge::kSurround;
  }
  return edge;
}

}  // namespace

// ---- table ----

void FlyAnimData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<FlyAnimInfo>();
  info->Name = script::GetString(entry, "Name", "");
  const num::DataPlace place{kSource.file, info->Name};
  info->Duration = script::GetBoundedFloat(entry, "Duration", info->Duration, -minigames::kMaxItemAnimSeconds,
                                           minigames::kMaxItemAnimSeconds, place);
  info->Delay = script::GetBoundedFloat(entry, "Delay", info->Delay, -minigames::kMaxItemAnimSeconds,
                                        minigames::kMaxItemAnimSeconds, place);
  info->PlayOnStart = script::GetBool(entry, "PlayOnStart", info->PlayOnStart);
  info->PlayOnEnd = script::GetBool(entry, "PlayOnEnd", info->PlayOnEnd);
  info->RotationCount = script::GetBoundedInt(entry, "RotationCount", info->RotationCount,
                                              -minigames::kMaxItemAnimTurns, minigames::kMaxItemAnimTurns, place);
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

// ---- edge kinds ----

HOMMinigameFlyAnim::HOMMinigameFlyAnim(HOMMinigameBase* minigame, Edge edge)
    : HOMMinigameItemAnim(minigame), edge_(edge) {}

HOMMinigameFlyAnim::~HOMMinigameFlyAnim() = default;

HOMMinigameItemAnim* HOMMinigameFlyAnim::MakeTop(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyAnim(minigame, Edge::kTop);
}
HOMMinigameItemAnim* HOMMinigameFlyAnim::MakeBottom(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyAnim(minigame, Edge::kBottom);
}
HOMMinigameItemAnim* HOMMinigameFlyAnim::MakeLeft(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyAnim(minigame, Edge::kLeft);
}
HOMMinigameItemAnim* HOMMinigameFlyAnim::MakeRight(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyAnim(minigame, Edge::kRight);
}
HOMMinigameItemAnim* HOMMinigameFlyAnim::MakeSurround(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyAnim(minigame, Edge::kSurround);
}

void HOMMinigameFlyAnim::Setup() { info_ = FindFlyRecord(GetParameterText()); }

void HOMMinigameFlyAnim::Clear() {
  for (const std::unique_ptr<FlyEntry>& entry : entries_) {
    HOMItem* item = entry->item.Get();
    if (!item) continue;
    minigames::PlacePiece(item, entry->end);
    item->SetRotation(entry->baseRotation, RotationTarget::kItem);
    item->SetHidden(entry->hideAtEnd);
    item->UpdateVisibility(false);
  }
  entries_.clear();
}

bool HOMMinigameFlyAnim::IsItemBusy(HOMItem* item, int) {
  return item && minigames::FindEntry(entries_, item) != nullptr;
}

void HOMMinigameFlyAnim::FinishAll() {
  minigames::ExpireCounters(entries_, &FlyEntry::flight);
  Update(0.0f);
}

bool HOMMinigameFlyAnim::ShowItem(HOMItem* item, int value, int) {
  if (value) return false;
  return ShowItemAt(item, nullptr);
}

bool HOMMinigameFlyAnim::HideItem(HOMItem* item, int, int) { return HideItemAt(item, nullptr); }

bool HOMMinigameFlyAnim::ShowItemAt(HOMItem* item, const Vec2*) {
  if (!item || (info_ && !info_->PlayOnStart)) return false;
  AddEntry(*item, FlyWay::kIn);
  return true;
}

bool HOMMinigameFlyAnim::HideItemAt(HOMItem* item, const Vec2*) {
  if (!item || (info_ && !info_->PlayOnEnd)) return false;
  AddEntry(*item, FlyWay::kOut);
  return true;
}

void HOMMinigameFlyAnim::CancelItem(HOMItem* item, bool) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [item](const std::unique_ptr<FlyEntry>& entry) { return entry->item.Get() == item; });
  if (item && it != entries_.end()) entries_.erase(it);
}

void HOMMinigameFlyAnim::AddEntry(HOMItem& item, FlyWay way) {
  auto entry = std::make_unique<FlyEntry>();
  entry->item = &item;
  const Vec2 at = item.GetPosition(Placement::kAbsolute);
  if (way == FlyWay::kIn) {
    entry->end = at;
    entry->start = OffScreenPoint(at, item.GetSize(), way);
  } else {
    entry->start = at;
    entry->end = OffScreenPoint(at, item.GetSize(), way);
  }
  entry->baseRotation = item.GetRotation();
  entry->spinSign = CRand() == 0 ? 1 : -1;
  entry->hideAtEnd = way == FlyWay::kOut;
  const float duration = info_ ? info_->Duration : 0.5f;
  const float delay = info_ ? info_->Delay : 0.1f;
  const float wait = delay * static_cast<float>(entries_.size());
  entry->delay = math::Counter(duration, wait);
  entry->flight = math::Counter(duration);
  entries_.push_back(std::move(entry));
  minigames::PlacePiece(&item, entries_.back()->start);
  // A piece flying out stays in sight while it waits.
  item.SetHidden(way == FlyWay::kIn);
  item.UpdateVisibility(false);
}

Vec2 HOMMinigameFlyAnim::OffScreenPoint(const Vec2& position, const Vec2& size, FlyWay way) const {
  const Edge edge = way == FlyWay::kOut ? MirroredFlyEdge(edge_) : edge_;
  switch (edge) {
    case Edge::kTop: return Vec2(position.x, -size.y);
    case Edge::kBottom: return Vec2(position.x, 1.0f);
    case Edge::kLeft: return Vec2(-size.x, position.y);
    case Edge::kRight: return Vec2(1.0f, position.y);
    case Edge::kSurround: break;
  }
  switch (CRand() % 4) {
    case 0: return Vec2(Random::Instance().RangeFloat(-size.x, 1.0f), -size.y);
    case 1: return Vec2(Random::Instance().RangeFloat(-size.x, 1.0f), 1.0f);
    case 2: return Vec2(-size.x, Random::Instance().RangeFloat(-size.y, 1.0f));
    default: return Vec2(1.0f, Random::Instance().RangeFloat(-size.y, 1.0f));
  }
}

Vec2 HOMMinigameFlyAnim::Wobble(float t) const {
  const float w = kFlyWobble * std::sin(kFlyPi * t);
  switch (edge_) {
    case Edge::kTop: return Vec2(w, 0.0f);
    case Edge::kBottom: return Vec2(-w, 0.0f);
    case Edge::kLeft: return Vec2(0.0f, -w);
    case Edge::kRight: return Vec2(0.0f, w);
    case Edge::kSurround: break;
  }
  return Vec2(0.0f, 0.0f);
}

void HOMMinigameFlyAnim::Update(float dt) {
  minigames::UpdateEntries(entries_, [&](FlyEntry& entry) {
    return Advance(entry, dt) ? minigames::EntryFate::kRunning : minigames::EntryFate::kEnded;
  });
}

bool HOMMinigameFlyAnim::Advance(FlyEntry& entry, float dt) {
  HOMItem* item = entry.item.Get();
  if (!item) return false;
  if (entry.delay.remaining >= 0.0f) {
    entry.delay.Update(dt);
    minigames::PlacePiece(item, entry.start);
    return true;
  }
  entry.flight.Update(dt);
  if (entry.flight.IsDone()) {
    minigames::PlacePiece(item, entry.end);
    item->SetRotation(entry.baseRotation, RotationTarget::kItem);
    item->SetHidden(entry.hideAtEnd);
    item->UpdateVisibility(false);
    return false;
  }
  const float t = entry.flight.GetProgress();
  const float turns = static_cast<float>(info_ ? info_->RotationCount : 1);
  item->SetRotation(static_cast<float>(entry.spinSign) * turns * t * 360.0f + entry.baseRotation,
                    RotationTarget::kItem);
  minigames::PlacePiece(item, entry.start + (entry.end - entry.start) * t + Wobble(t));
  minigames::ShowPiece(item);
  return true;
}

// ---- fly_central ----

HOMMinigameFlyCentralAnim::~HOMMinigameFlyCentralAnim() = default;

HOMMinigameItemAnim* HOMMinigameFlyCentralAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyCentralAnim(minigame);
}

void HOMMinigameFlyCentralAnim::Setup() { info_ = FindFlyRecord(GetParameterText()); }

void HOMMinigameFlyCentralAnim::Clear() {
  for (const std::unique_ptr<CentralMove>& move : moves_) {
    HOMItem* item = move->glide.item.Get();
    minigames::PlacePiece(item, move->glide.target);
    // A show cleared before its start would otherwise leave the piece hidden for good.
    if (move->way == CentralWay::kShow) minigames::ShowPiece(item);
  }
  moves_.clear();
}

bool HOMMinigameFlyCentralAnim::ShowItem(HOMItem* item, int value, int) {
  if (!item || value || (info_ && !info_->PlayOnStart)) return false;
  Request(*item, CentralWay::kShow);
  return true;
}

bool HOMMinigameFlyCentralAnim::HideItem(HOMItem* item, int, int) { return HideItemAt(item, nullptr); }

bool HOMMinigameFlyCentralAnim::HideItemAt(HOMItem* item, const Vec2*) {
  // Without a record pieces do not fly out.
  if (!item || !info_ || !info_->PlayOnEnd) return false;
  Request(*item, CentralWay::kHide);
  return true;
}

void HOMMinigameFlyCentralAnim::CancelItem(HOMItem* item, bool) {
  const auto it = std::find_if(moves_.begin(), moves_.end(), [item](const std::unique_ptr<CentralMove>& move) {
    return move->glide.item.Get() == item;
  });
  if (item && it != moves_.end()) moves_.erase(it);
}

void HOMMinigameFlyCentralAnim::Request(HOMItem& item, CentralWay way) {
  auto move = std::make_unique<CentralMove>();
  move->glide.item = &item;
  move->place = item.GetPosition(Placement::kAbsolute);
  move->glide.start = move->place;
  move->glide.target = move->place;
  move->way = way;
  moves_.push_back(std::move(move));
  minigames::HidePiece(&item);
  (way == CentralWay::kShow ? showPending_ : hidePending_) = true;
  started_ = false;
}

void HOMMinigameFlyCentralAnim::Update(float dt) {
  if (!showPending_ && !hidePending_) return;
  if (!started_) {
    Start();
  } else {
    Advance(dt);
  }
}

void HOMMinigameFlyCentralAnim::Start() {
  started_ = true;
  if (moves_.empty()) return;
  // Every start works from the places the requests saw, not from where an interrupted flight
  // left the pieces, and each move keeps its own way: a hide requested earlier must not turn
  // later shows around, and a restarted piece still ends where the game put it.
  Vec2 sum(0.0f, 0.0f);
  for (const std::unique_ptr<CentralMove>& move : moves_) {
    const HOMItem* item = move->glide.item.Get();
    const Vec2 size = item ? item->GetSize() : Vec2(0.0f, 0.0f);
    sum += move->place + size * 0.5f;
  }
  centre_ = sum * (1.0f / static_cast<float>(moves_.size()));
  const float duration = info_ ? info_->Duration : 0.5f;
  for (const std::unique_ptr<CentralMove>& move : moves_) {
    Vec2 direction = move->place - centre_;
    direction.Normalize();
    const Vec2 away = move->place + direction;
    move->glide.start = move->way == CentralWay::kShow ? away : move->place;
    move->glide.target = move->way == CentralWay::kShow ? move->place : away;
    move->glide.timer = math::Counter(duration);
    HOMItem* item = move->glide.item.Get();
    minigames::PlacePiece(item, move->glide.start);
    minigames::ShowPiece(item);
  }
}

bool HOMMinigameFlyCentralAnim::HeldByUI() const {
  const HOMMinigameBase* minigame = GetMinigame();
  const HOMMinigameUIBase* ui = minigame ? minigame->GetUI() : nullptr;
  return ui && ui->HoldsItemAnimations();
}

void HOMMinigameFlyCentralAnim::Advance(float dt) {
  if (moves_.empty() || HeldByUI()) return;
  minigames::UpdateEntries(moves_, [dt](CentralMove& move) {
    HOMItemMoveEntry& glide = move.glide;
    HOMItem* item = glide.item.Get();
    glide.timer.Update(dt);
    if (glide.timer.IsDone()) {
      minigames::PlacePiece(item, glide.target);
      return minigames::EntryFate::kEnded;
    }
    minigames::PlacePiece(item, glide.start + (glide.target - glide.start) * glide.timer.GetProgress());
    return minigames::EntryFate::kRunning;
  });
  if (moves_.empty()) {
    showPending_ = false;
    hidePending_ = false;
  }
}

void RegisterFlyItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameFlyAnim::MakeTop, "fly_top", false);
  factory.Register(&HOMMinigameFlyAnim::MakeBottom, "fly_bottom", false);
  factory.Register(&HOMMinigameFlyAnim::MakeLeft, "fly_left", false);
  factory.Register(&HOMMinigameFlyAnim::MakeRight, "fly_right", false);
  factory.Register(&HOMMinigameFlyAnim::MakeSurround, "fly_surround", false);
  factory.Register(&HOMMinigameFlyCentralAnim::Make, "fly_central", false);
}

}  // namespace hom
