/*
 * Compares the player's strokes with paths sampled into points, one item-list entry after another.
 * StartPath loads the layout an entry names and turns its splines, or else its links, into path
 * points. Each drawn point is flagged on or off the path as it is added; CheckSolved then marks
 * covered path points and decides between solved, not yet and failed. Failing wipes strokes and
 * coverage but keeps the path, while solving starts a pause after which Tick moves to the next
 * one. A pathIndex_ below 0 means no path is chosen, and one at the path count that all are done.
 */
#include "minigames/drawing/hom_minigame_traceline.h"

#include <algorithm>
#include <cmath>

#include "core/geometry.h"
#include "core/log.h"
#include "core/random.h"
#include "core/spline2d.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

constexpr float kTraceBrushPixels = 4.0f;
// Without a bigger choice a segment holds 40 target points, or a tenth of a long path.
constexpr int kTraceShortSegment = 40;
constexpr int kTraceSegmentsOfLongPath = 10;
// Segments a traced path is cut into: more than a path has points is no longer a segment each.
constexpr int kMaxTraceSegments = 1 << 16;
constexpr int kTraceHintShown = 2;
constexpr uint32_t kTraceCoveredColour = 0xFFFFFF00u;
constexpr uint32_t kTraceUncoveredColour = 0xFFFF0000u;
constexpr uint32_t kTraceOnPathColour = 0xFF00FF00u;
constexpr uint32_t kTraceOffPathColour = 0xFF000000u;

float TraceScreenWidth() { return static_cast<float>(g_screen.width); }
float TraceScreenHeight() { return static_cast<float>(g_screen.height); }

std::string TraceGameName(const MinigameInfo* record) { return record ? record->Name : std::string(); }

bool TraceOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// A share of a count; 0 of nothing.
float TraceShare(int part, int whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// How many steps of the given length fit in the length, within the path's bound; a length or step
// from damaged data that makes no count gives the bound.
int TraceStepCount(float length, float step) {
  const float steps = length / step;
  if (!(steps < static_cast<float>(HOMMinigameTraceLine::kMaxPathPoints))) return HOMMinigameTraceLine::kMaxPathPoints;
  return std::max(0, math::TruncateToInt(steps));
}

}  // namespace

void RegisterTraceLineGame(HOMMinigameFactory& factory) {
  factory.Register("traceline", &HOMMinigameFactory::Make<HOMMinigameTraceLine>, false);
}

void HOMMinigameTraceLine::ReadParameters() {
  HOMMinigameDrawBase::ReadParameters();
  correctRatio_ = GetParamFloat("CorrectRatio", 0.9f);
  // At 0, the default, the tests that use WrongRatio and DrawnWrongRatio are left out. A DrawCount
  // of 0 or below sets no limit on strokes, and a SegmentC of 0 leaves the choice of length to
  // GetSegmentLength.
  wrongRatio_ = GetParamFloat("WrongRatio", 0.0f);
  drawnWrongRatio_ = GetParamFloat("DrawnWrongRatio", 0.0f);
  drawCount_ = GetParamInt("DrawCount", -1, -1, num::kMaxDataId, num::OutOfRange::kClamp);
  useSpriteSize_ = TraceOptionOn(*this, "UseSpriteSize");
  mustClose_ = TraceOptionOn(*this, "MustClose");
  enableLoop_ = TraceOptionOn(*this, "EnableLoop");
  correctThreshold_ = GetParamFloat("CorrectThreshold", 15.0f);
  segmentC_ = GetParamInt("SegmentC", 0, 0, kMaxTraceSegments, num::OutOfRange::kClamp);
}

// ---- sizes ----

float HOMMinigameTraceLine::GetMinPointSpacing() const {
  const ui::UISprite& sprite = GetLineTexture();
  // A sprite without a size would sample a path with steps of nothing.
  if (!useSpriteSize_ || !sprite.HasImage() || !(sprite.GetSize().x > 0.0f)) return kTraceBrushPixels;
  return sprite.GetSize().x * TraceScreenWidth();
}

float HOMMinigameTraceLine::GetLineHalfWidth() const {
  const ui::UISprite& sprite = GetLineTexture();
  if (!useSpriteSize_ || !sprite.HasImage() || !(sprite.GetSize().y > 0.0f)) return kTraceBrushPixels;
  return sprite.GetSize().y * TraceScreenHeight() * 0.5f;
}

// Both OnPointAdded and CoverPoint use this radius, so a drawn point and a path point agree on
// being near each other. A half width of 4 and a threshold of 15 on a screen 1024 pixels wide give
// (1 + 15) / 1024, about 0.0156.
float HOMMinigameTraceLine::GetMatchingRadius() const {
  return (GetLineHalfWidth() * 0.25f + GetCorrectThreshold()) / TraceScreenWidth();
}

// With the 4-pixel brush on a screen 1024 pixels wide the step is 8 / 1024, about 0.0078. That is
// half the matching radius at a threshold of 15, so one drawn point can cover several path points.
float HOMMinigameTraceLine::GetSamplingStep() const { return 2.0f * GetMinPointSpacing() / TraceScreenWidth(); }

// Without SegmentC, 1000 points give segments of 100, while 300 points would give 30 and so keep
// 40. A SegmentC of 4 cuts 300 points into segments of 75.
int HOMMinigameTraceLine::GetSegmentLength() const {
  const int count = static_cast<int>(pathPoints_.size());
  int length = kTraceShortSegment;
  if (segmentC_ >= 1) {
    length = count / segmentC_;
  } else if (count / kTraceSegmentsOfLongPath >= kTraceShortSegment) {
    length = count / kTraceSegmentsOfLongPath;
  }
  // Never longer than a path that has points, so 25 points form one segment, and never 0, which a
  // SegmentC above the point count would give and which CheckSolved's running count could not
  // match.
  return std::max(1, std::min(length, count));
}

std::string HOMMinigameTraceLine::GetLoopSoundName() const {
  return enableLoop_ ? TraceGameName(GetInfo()) + "_loop" : std::string();
}

// ---- the paths ----

void HOMMinigameTraceLine::BuildTargets() {
  const ItemListInfo* list = GetItemList();
  HOMRoom* room = GetRoom();
  const std::string game = TraceGameName(GetInfo());
  const int entries = list ? static_cast<int>(list->Entries.size()) : 0;
  for (int i = 0; i < entries && room; ++i) {
    const ItemListEntry& entry = list->Entries[static_cast<size_t>(i)];
    // Skipped entries leave no gap among the targets: when entry 0 has no CustomData, the first
    // usable entry still becomes target 0. Path indices therefore count targets, not entries.
    if (entry.CustomData.empty()) {
      LOG_BADDATA("Item " << entry.Item << " requires layout in itemlist CustomData for minigame " << game << " !!");
      continue;
    }
    HOMItem* item = room->FindItem(entry.Item, NeighbourSearch::kThisRoom);
    if (!item) {
      LOG_BADDATA("Warning: Could not find item " << entry.Item << " in room for minigame " << game << " !!");
      continue;
    }
    // The target's value is its item-list entry, which names the path's layout.
    AddTarget(item, i, 0);
  }
  if (pathIndex_ < 0) pathIndex_ = GetTargets().empty() ? -1 : 0;
  if (HOMMinigameHolder* holder = GetHolder()) holder->CollectBackgroundItems();
  StartPath(pathIndex_);
}

std::string HOMMinigameTraceLine::PathLayoutName(int index) const {
  const ItemListInfo* list = GetItemList();
  const int entry = GetTargets()[static_cast<size_t>(index)]->value;
  if (!list || entry < 0 || entry >= static_cast<int>(list->Entries.size())) return std::string();
  return list->Entries[static_cast<size_t>(entry)].CustomData;
}

void HOMMinigameTraceLine::StartPath(int index) {
  // A path outside the list (a saved index past the end) keeps whatever layout is loaded.
  if (index >= 0 && index < GetPathCount()) {
    RemoveStroke(-1);
    pathPoints_.clear();
    LoadLayout(PathLayoutName(index));
    if (HOMMinigameHolder* holder = GetHolder()) holder->ShowRoomItems(index, false);
    ShowPathPicture(index);
  }
  // Read only now, because LoadLayout above may have replaced it.
  const HOMLayout* layout = GetLayout();
  if (!layout) {
    LOG_BADDATA("Error!! No layout loaded for minigame " << TraceGameName(GetInfo()) << " !!");
    return;
  }
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->Command("reset_all", 0, nullptr);
  SamplePaths(*layout);
}

// The first path sets the pictures directly, without animation. Later paths leave the change to
// the item animation and set the hidden state only when there is none or it answers false. With
// index 2 of 3, picture 1 goes out, picture 2 comes in and picture 0, if already hidden, is left
// alone.
void HOMMinigameTraceLine::ShowPathPicture(int index) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  const auto setHidden = [](HOMItem* item, bool hidden) {
    item->SetHidden(hidden);
    item->UpdateVisibility(false);
  };
  for (int i = 0; i < GetPathCount(); ++i) {
    HOMItem* item = GetTargets()[static_cast<size_t>(i)]->item.Get();
    if (!item) continue;
    if (index == 0) {
      setHidden(item, i != 0);
    } else if (i == index) {
      if (!anim || !anim->ShowItemAt(item, nullptr)) setHidden(item, false);
    } else if (item->IsVisible()) {
      if (!anim || !anim->HideItemAt(item, nullptr)) setHidden(item, true);
    }
  }
}

void HOMMinigameTraceLine::SamplePaths(const HOMLayout& layout) {
  std::vector<math::SplineCache2D*> splines;
  for (const auto& path : layout.GetPaths()) {
    if (path->spline) splines.push_back(path->spline.get());
  }
  std::vector<const HOMLayoutLink*> links;
  for (const auto& link : layout.GetLinks()) {
    if (link->from && link->to) links.push_back(link.get());
  }
  if (splines.empty() && links.empty()) {
    LOG_BADDATA("Error!! No spline paths found in layout " << layout.GetName() << " !!");
    return;
  }
  SampleTargets(splines, links);
  if (static_cast<int>(pathPoints_.size()) >= kMaxPathPoints) {
    LOG_BADDATA("Paths of layout " << layout.GetName() << " reach the limit of " << kMaxPathPoints
                                   << " target points; the rest is left out");
  }
}

void HOMMinigameTraceLine::SampleTargets(const std::vector<math::SplineCache2D*>& splines,
                                         const std::vector<const HOMLayoutLink*>& links) {
  const float step = GetSamplingStep();
  if (!splines.empty()) {
    for (size_t tag = 0; tag < splines.size(); ++tag) {
      math::SplineCache2D& spline = *splines[tag];
      const float length = spline.GetLength();
      const int steps = TraceStepCount(length, step);
      // Points lie a full step apart and the end itself gets none: a length of 0.1 with a step of
      // 0.03 gives points at 0, 0.03, 0.06 and 0.09.
      for (int i = 0; i <= steps; ++i) {
        const float distance = static_cast<float>(i) * step;
        if (!(distance < length)) break;
        AddPathPoint(spline.GetPoint(distance, math::SPLINE_DISTANCE), static_cast<int32_t>(tag));
      }
    }
    return;
  }
  for (size_t tag = 0; tag < links.size(); ++tag) {
    const Vec2 from = links[tag]->from->GetPos();
    const Vec2 to = links[tag]->to->GetPos();
    const float length = (to - from).Length();
    // A link is divided evenly so that both ends get a point: a length of 0.1 with a step of 0.03
    // gives 3 parts and 4 points. At least one part is needed, as the loop divides by the count.
    const int parts = length <= step ? 1 : std::max(1, TraceStepCount(length, step));
    for (int i = 0; i <= parts; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(parts);
      AddPathPoint(from + (to - from) * t, static_cast<int32_t>(tag));
    }
  }
}

void HOMMinigameTraceLine::AddPathPoint(const Vec2& position, int32_t tag) {
  if (static_cast<int>(pathPoints_.size()) >= kMaxPathPoints) return;
  pathPoints_.push_back(PATH_POINT{position.x, position.y, tag, 0});
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    Vec2 announced = position;
    anim->Command("add", 0, &announced);
  }
}

// ---- drawing ----

bool HOMMinigameTraceLine::IsPointAllowed(const Vec2& position) {
  const HOMLayout* layout = GetLayout();
  // Types count from 1 and the volumes asked for from 0, so type 1 asks for volume 0. Types of 0
  // and below put no limit on the point.
  if (!layout || GetConstrainVolumeType() <= 0) return true;
  return layout->IsPointInVolume(position, GetConstrainVolumeType() - 1);
}

// During the pause the solved path is still the current one, so a stroke begun then would be
// judged against it.
bool HOMMinigameTraceLine::CanStartStroke() { return !IsPausing() && HOMMinigameDrawBase::CanStartStroke(); }

void HOMMinigameTraceLine::RemoveStroke(int stroke) {
  HOMMinigameDrawBase::RemoveStroke(stroke);
  // A covered mark does not tell which stroke made it, so all are dropped whichever stroke goes;
  // the next CheckSolved finds them again from the points that remain.
  for (PATH_POINT& point : pathPoints_) point.covered = 0;
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->Command("reset_all", 0, nullptr);
}

void HOMMinigameTraceLine::OnPointAdded(DrawPoint& point) {
  const float radius = GetMatchingRadius();
  point.flag = std::any_of(pathPoints_.begin(), pathPoints_.end(), [&](const PATH_POINT& target) {
    return (Vec2(target.x, target.y) - point.position).Length() < radius;
  });
}

void HOMMinigameTraceLine::CoverPoint(PATH_POINT& point) {
  if (point.covered) return;
  Vec2 position(point.x, point.y);
  if (FindPointNear(position, GetMatchingRadius(), -1, 0, -1) < 0) return;
  point.covered = 1;
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->Command("correct", 0, &position);
}

int HOMMinigameTraceLine::CountOffPathPoints() const {
  const std::vector<DrawPoint>& drawn = GetPoints();
  return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [](const DrawPoint& p) { return p.flag == 0; }));
}

// Strokes count from 0, so with a DrawCount of 3 the limit is reached at counter 2, the third
// stroke.
bool HOMMinigameTraceLine::IsOutOfStrokes() const { return drawCount_ > 0 && GetStrokeCounter() >= drawCount_ - 1; }

// A plain false lets the player go on drawing, while FailDrawing wipes the drawing, so the method
// returns right after it. The off-path share comes first, before path points are marked: 3 stray
// points of 20 are 0.15 and fail a DrawnWrongRatio of 0.1.
bool HOMMinigameTraceLine::CheckSolved() {
  const int drawn = static_cast<int>(GetPoints().size());
  if (drawnWrongRatio_ > 0.0f && TraceShare(CountOffPathPoints(), drawn) > drawnWrongRatio_) {
    FailDrawing();
    return false;
  }
  const int segment = GetSegmentLength();
  const int count = static_cast<int>(pathPoints_.size());
  int covered = 0;
  int segmentCovered = 0;
  int segmentPoints = 0;
  bool shortfall = false;
  for (int i = 0; i < count; ++i) {
    PATH_POINT& point = pathPoints_[static_cast<size_t>(i)];
    CoverPoint(point);
    covered += point.covered;
    segmentCovered += point.covered;
    ++segmentPoints;
    // A tail shorter than half a segment is not judged on its own.
    const bool closes = segmentPoints == segment || (i == count - 1 && segmentPoints * 2 >= segment);
    // With segments of 40, 100 points leave a tail of 20, which is judged; 95 leave 15, which
    // count only towards the total coverage.
    if (!closes) continue;
    if (wrongRatio_ > 0.0f && TraceShare(segmentPoints - segmentCovered, segmentPoints) > wrongRatio_) {
      FailDrawing();
      return false;
    }
    if (!shortfall && TraceShare(segmentCovered, segmentPoints) < correctRatio_) {
      if (IsOutOfStrokes()) {
        FailDrawing();
        return false;
      }
      // The loop goes on after a shortfall, because a later segment may still break WrongRatio and
      // its points still need to be marked.
      shortfall = true;
    }
    segmentCovered = 0;
    segmentPoints = 0;
  }
  if (wrongRatio_ > 0.0f && TraceShare(CountOffPathPoints(), drawn) > wrongRatio_) {
    FailDrawing();
    return false;
  }
  if (shortfall) return false;
  // The total can fall short although the judged segments passed: two full segments of 40 and a
  // missed tail of 15 give 80 / 95, about 0.84, below 0.9. A path without points counts as fully
  // covered.
  const float coverage = count > 0 ? TraceShare(covered, count) : 1.0f;
  if (coverage < correctRatio_) {
    if (IsOutOfStrokes()) FailDrawing();
    return false;
  }
  if (mustClose_ && !IsClosed(correctRatio_)) {
    FailDrawing();
    return false;
  }
  return true;
}

bool HOMMinigameTraceLine::IsClosed(float ratio) const {
  const std::vector<DrawPoint>& drawn = GetPoints();
  const int count = static_cast<int>(drawn.size());
  // How many line pieces are looked at from each end: 100 points with a ratio of 0.9 give 1 + 5 =
  // 6, so the first 6 are tested for a crossing with the last 6.
  const int ends = 1 + std::max(0, math::TruncateToInt(static_cast<float>(count) * (1.0f - ratio) / 2.0f));
  if (2 * ends >= count) return false;
  const auto at = [&drawn](int i) { return drawn[static_cast<size_t>(i)].position; };
  Vec2 crossing;
  for (int i = 0; i < ends; ++i) {
    for (int j = 0; j < ends; ++j) {
      if (math::SegmentIntersect(at(i), at(i + 1), at(count - 2 - j), at(count - 1 - j), crossing)) return true;
    }
  }
  return false;
}

// Leaves pathIndex_ alone, so the same path is tried again with its points uncovered.
void HOMMinigameTraceLine::FailDrawing() {
  OnItemWrong(nullptr);
  RemoveStroke(-1);
  OnRoundOver(false, false);
}

void HOMMinigameTraceLine::OnSolved() {
  const int count = GetPathCount();
  if (count == 0 || pathIndex_ < 0) return;
  if (pathIndex_ < count - 1) {
    // Takes back the solved state because only this path is done, not the game; Tick starts the
    // next one once the pause is over. Of 3 paths, 0 and 1 come through here, while solving path 2
    // sets the index to 3.
    SetSolved(false);
    nextPathPause_ = math::Counter(GetNextPathDelay());
    OnRoundOver(false, true);
    return;
  }
  pathIndex_ = count;
}

// ---- the game ----

void HOMMinigameTraceLine::Tick(float dt) {
  HOMMinigameDrawBase::Tick(dt);
  if (IsEndedEarly() || !IsPausing()) return;
  nextPathPause_.Update(dt);
  if (IsPausing()) return;
  ++pathIndex_;
  StartPath(pathIndex_);
}

void HOMMinigameTraceLine::OnWin() {
  // A running effect is only skipped by this call, and a stroke in progress makes it do nothing;
  // the path is completed when neither is the case.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  if (IsDrawing()) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (PATH_POINT& point : pathPoints_) {
    if (point.covered) continue;
    point.covered = 1;
    Vec2 position(point.x, point.y);
    if (anim) anim->Command("correct", 0, &position);
  }
  SetSolved(true);
  pathIndex_ = GetPathCount();
}

void HOMMinigameTraceLine::ResetGame(int flag) {
  RemoveStroke(-1);
  HOMMinigameDrawBase::ResetGame(flag);
}

bool HOMMinigameTraceLine::StartRound(int /*round*/) { return pathIndex_ < 0; }

// True once the last path has been solved, not while it is being drawn: of 3 paths, index 2
// answers false and 3 true.
bool HOMMinigameTraceLine::IsLastRound() const { return pathIndex_ < 0 || pathIndex_ >= GetPathCount(); }

int HOMMinigameTraceLine::GetRound() const { return pathIndex_ + 1; }

int HOMMinigameTraceLine::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  part2d::Part2DSystem* hint = GetHintSystem();
  if (!hint) return 0;
  const int bursts = hint->GetParticleLimit(part2d::Part2DSystem::Limit::kLargest);
  const HOMLayout* layout = GetLayout();
  const int links = layout ? static_cast<int>(layout->GetLinks().size()) : 0;
  // The bursts are shared out by whole division: a limit of 20 over 6 links gives 3 each. With
  // more links than bursts the share would be 0, so random uncovered points are used instead.
  if (links > 0 && links < bursts) {
    for (const auto& link : layout->GetLinks()) {
      if (!link->from || !link->to) continue;
      for (int i = 0; i < bursts / links; ++i) hint->BurstAlongLine(link->from->GetPos(), link->to->GetPos());
    }
    return kTraceHintShown;
  }
  std::vector<Vec2> uncovered;
  for (const PATH_POINT& point : pathPoints_) {
    if (!point.covered) uncovered.emplace_back(point.x, point.y);
  }
  if (uncovered.empty()) return 0;
  // Each point drawn is removed, so none is picked twice, and the loop stops early when fewer
  // points than bursts are left.
  for (int i = 0; i < bursts && !uncovered.empty(); ++i) {
    const size_t drawn = static_cast<size_t>(CRand()) % uncovered.size();
    hint->Burst(uncovered[drawn]);
    uncovered.erase(uncovered.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
  return kTraceHintShown;
}

void HOMMinigameTraceLine::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameDrawBase::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  const Vec2 round(1.0f, 1.0f);
  for (const PATH_POINT& point : pathPoints_) {
    dd.AddCircle2D((Vec2(point.x, point.y) - origin) * scale, scale * 5.0f / TraceScreenWidth(),
                   point.covered ? kTraceCoveredColour : kTraceUncoveredColour, false, round);
  }
  for (const DrawPoint& point : GetPoints()) {
    dd.AddCircle2D((point.position - origin) * scale, scale * 3.0f / TraceScreenWidth(),
                   point.flag ? kTraceOnPathColour : kTraceOffPathColour, false, round);
  }
}

}  // namespace hom
