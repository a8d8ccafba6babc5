/*
 * Holds what the kinds of movable puzzle piece share: geometry, file keys, links to volumes and a
 * visual that may be absent. The factory makes a piece by kind name and Read fills it in; from
 * then on position, state, drawing and time are passed on to the visual if there is one. Kinds add
 * their own behaviour by overriding the virtual methods, some of which Read, Write and SetState
 * call at fixed points. Links do not own their volumes, so a volume must be unlinked with
 * RemoveVolume before it is deleted.
 */
#include "minigames/puzzle/puzobj_base.h"

#include <algorithm>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/quad_builder.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace {

constexpr float kDegreesToRadians = 0.01745f;
// A turn read from data, in degrees: a hundred turns either way.
constexpr float kMaxPuzzleAngle = 36000.0f;
constexpr uint32_t kBoxColour = 0xFFFFFFFFu;
constexpr uint32_t kUpColour = 0xFFFFFF00u;
constexpr uint32_t kCorrectLinkColour = 0xFF00FF00u;
constexpr uint32_t kOtherLinkColour = 0xFFFF0000u;
// The file keys of the states' animation names; states 0 and 1 share one.
constexpr const char* kAnimKeys[PuzObjBase::kStateCount] = {"idle", "idle", "start", "moving", "correct", "action"};

}  // namespace

PuzObjBase::PuzObjBase(PuzzleSystem* system) : system_(system) {}

// Defined here, where PuzzleVis is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PuzObjBase::~PuzObjBase() = default;

void PuzObjBase::Render(const Vec2& origin, float scale) {
  if (visual_) visual_->Render(origin, scale);
}

void PuzObjBase::RenderDebug(const Vec2& origin, float scale) {
  Vec2 corners[4];
  GetCorners(corners);
  const auto screen = [&](const Vec2& p) { return (p - origin) * scale; };
  dd::DDMan& lines = dd::DDMan::Instance();
  // Corners 0, 1, 3, 2 run round the box.
  const int ring[5] = {0, 1, 3, 2, 0};
  for (int i = 0; i < 4; ++i) lines.AddLine2D(screen(corners[ring[i]]), screen(corners[ring[i + 1]]), kBoxColour, false);
  // Screen y grows downwards, so up is negative. The stroke is a fifth of the height: a piece 0.1
  // high gets 0.02.
  Vec2 up(0.0f, -size_.y * 0.5f * 0.4f);
  RotateScreenVector(&up, -turn_.angle * kDegreesToRadians);
  lines.AddLine2D(screen(position_), screen(position_ + up), kUpColour, false);
  if (visual_) visual_->RenderDebug(origin, scale);
}

void PuzObjBase::RenderLinks(const Vec2& origin, float scale) {
  for (const VolumeLink& link : links_) {
    if (!link.volume) continue;
    dd::DDMan::Instance().AddLine2D((link.volume->GetCenter() - origin) * scale, (position_ - origin) * scale,
                                link.correct ? kCorrectLinkColour : kOtherLinkColour, false);
  }
}

void PuzObjBase::Update(float dt) {
  if (visual_) visual_->Update(dt);
  turn_.Update(dt);
}

void PuzObjBase::Write(WriteLua& writer) const {
  writer.BeginTable("");
  writer.WriteString("Type", typeName_);
  writer.WriteInt("ID", id_);
  writer.WriteVec2("Pos", position_);
  writer.WriteVec2("Size", size_);
  writer.WriteVec2("Pivot", pivot_);
  writer.WriteFloat("Rotation", turn_.angle);
  writer.WriteFloat("SnapDistance", snapDistance_);
  if (visual_) {
    writer.WriteString("Vis", visual_->GetKindName());
    for (int state = 0; state < kStateCount; ++state) writer.WriteString(kAnimKeys[state], visual_->GetAnimName(state));
  }
  WriteExtra(writer);
  if (!links_.empty()) {
    writer.BeginTable("Volumes");
    for (const VolumeLink& link : links_) {
      if (!link.volume) continue;
      writer.BeginTable("");
      writer.WriteInt("ID", link.volume->GetID());
      writer.WriteInt("Correct", link.correct ? 1 : 0);
      writer.EndTable(true);
    }
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

void PuzObjBase::Read(const luaplus::LuaObject& table, const num::DataPlace& place) {
  id_ = script::GetInt(table, "ID", -1);
  if (id_ < 0) AssignID();
  SetPosition(ReadPuzzlePlace(table, "Pos", Vec2(0.0f, 0.0f), place));
  size_ = ReadPuzzlePlace(table, "Size", Vec2(0.0f, 0.0f), place);
  pivot_ = ReadPuzzlePlace(table, "Pivot", Vec2(0.0f, 0.0f), place);
  // Setting angle and target together keeps the tracker from turning after loading.
  turn_.angle = turn_.target =
      script::GetBoundedFloat(table, "Rotation", 0.0f, -kMaxPuzzleAngle, kMaxPuzzleAngle, place);
  snapDistance_ = script::GetBoundedFloat(table, "SnapDistance", -1.0f, -1.0f, kMaxPuzzleCoordinate, place);
  const std::string kind = script::GetString(table, "Vis", "");
  if (!kind.empty()) SetVisual(kind);
  // Names come after SetVisual because SetAnimName drops them without a visual. States 0 and 1
  // read the same key and so get the same name.
  if (visual_) {
    for (int state = 0; state < kStateCount; ++state) SetAnimName(state, script::GetString(table, kAnimKeys[state], ""));
  }
  // Runs after the common keys so that a kind can overrule them: the pivot kind replaces Rotation
  // by its InitialRotation.
  ReadExtra(table);
  if (AcceptsVolumes()) ReadLinks(script::GetField(table, "Volumes"));
}

// The system must hold its volumes before this runs, or the links are dropped. A volume listed
// twice ends as one link with the later flag: ID 3 with Correct 0, then 1, leaves one correct
// link.
void PuzObjBase::ReadLinks(const luaplus::LuaObject& list) {
  if (!list.IsTable()) return;
  const int count = list.GetCount();
  for (int index = 1; index <= count; ++index) {
    const luaplus::LuaObject entry = list.RawGetAt(index);
    if (!entry.IsTable()) continue;
    const int id = script::GetInt(entry, "ID", -1);
    // A link to a volume the file does not hold is dropped.
    PuzzleVolume* volume = id < 0 ? nullptr : system_->FindVolume(id);
    if (volume) AddVolume(volume, script::GetBool(entry, "Correct", false));
  }
}

// The field changes before the visual and the hook are told, so OnStateChanged already finds the
// new value in GetState. Setting the same state again still runs both.
void PuzObjBase::SetState(int state) {
  const int old = state_;
  state_ = state;
  if (visual_) visual_->SetState(state);
  OnStateChanged(old, state);
}

void PuzObjBase::SetAnimName(int state, const std::string& name) {
  if (visual_) visual_->SetAnimName(state, name);
}

// Only the state is handed over; animation names go with the old visual and have to be set again,
// as Read does.
void PuzObjBase::SetVisual(const std::string& kind) {
  visual_.reset();
  visual_ = PuzzleVisFactory::Instance().Create(kind, this);
  if (visual_) visual_->SetState(state_);
}

void PuzObjBase::AddVolume(PuzzleVolume* volume, bool correct) {
  if (!volume) return;
  // Removing first keeps one link per volume and moves a repeated one to the end, which matters
  // where order decides, as in GetClosestVolume's ties. The call is virtual, so PuzObjSwap also
  // forgets the volume if it is its current one.
  RemoveVolume(volume);
  links_.push_back({volume, correct});
}

void PuzObjBase::RemoveVolume(PuzzleVolume* volume) {
  const auto found =
      std::find_if(links_.begin(), links_.end(), [volume](const VolumeLink& link) { return link.volume == volume; });
  if (found != links_.end()) links_.erase(found);
}

void PuzObjBase::MoveToVolume(PuzzleVolume* volume) {
  if (volume) SetPosition(volume->GetCenter());
}

// Only the visual changes: state_ keeps its value and OnStateChanged is not called.
void PuzObjBase::Raise() {
  if (visual_) visual_->SetState(1);
}

void PuzObjBase::Lower() {
  if (visual_) visual_->SetState(0);
}

void PuzObjBase::SetPosition(const Vec2& position) {
  position_ = position;
  if (visual_) visual_->SetPosition(position);
}

bool PuzObjBase::HitTest(const Vec2& point) {
  const Vec2 half = size_ * 0.5f;
  if (point.x < position_.x - half.x || point.x > position_.x + half.x) return false;
  if (point.y < position_.y - half.y || point.y > position_.y + half.y) return false;
  // Without a visual there is no finer shape: the box decides, so such a puzzle stays playable.
  return !visual_ || visual_->HitTest(point);
}

// Wrong volumes count as well as correct ones. The strict comparison keeps the earlier link on a
// tie: distances 0.3, 0.1, 0.1 give the second link.
PuzzleVolume* PuzObjBase::GetClosestVolume() const {
  PuzzleVolume* closest = nullptr;
  float best = 1e11f;
  for (const VolumeLink& link : links_) {
    if (!link.volume) continue;
    const Vec2 offset = link.volume->GetCenter() - position_;
    const float distance = offset.Length();
    if (distance < best) {
      best = distance;
      closest = link.volume;
    }
  }
  return closest;
}

bool PuzObjBase::IsInCorrectVolume() const {
  return std::any_of(links_.begin(), links_.end(), [this](const VolumeLink& link) {
    return link.correct && link.volume && link.volume->ContainsObject(*this);
  });
}

// With 0, 1 and 3 in use the result is 2. The search ends because n objects can block at most n
// numbers.
void PuzObjBase::AssignID() {
  const std::vector<PuzObjBase*>& objects = system_->GetObjects().Items();
  int id = 0;
  while (std::any_of(objects.begin(), objects.end(), [id](const PuzObjBase* object) { return object->id_ == id; })) ++id;
  id_ = id;
}

void PuzObjBase::GetCorners(Vec2 corners[4]) const {
  const Vec2 half = size_ * 0.5f;
  // The left pair, then the right pair, not a walk round the box, so RenderDebug reorders them.
  // The turn is about the centre, not pivot_. Unturned, a size of 0.2 by 0.1 at (0.5, 0.5) gives
  // (0.4, 0.55), (0.4, 0.45), (0.6, 0.55), (0.6, 0.45).
  const Vec2 local[4] = {Vec2(-half.x, half.y), Vec2(-half.x, -half.y), Vec2(half.x, half.y), Vec2(half.x, -half.y)};
  for (int i = 0; i < 4; ++i) {
    Vec2 turned = local[i];
    RotateScreenVector(&turned, -turn_.angle * kDegreesToRadians);
    corners[i] = position_ + turned;
  }
}

// ---- the factory ----

PuzObjFactory& PuzObjFactory::Instance() {
  static PuzObjFactory factory;
  return factory;
}

std::unique_ptr<PuzObjBase> PuzObjFactory::Create(const std::string& kind, PuzzleSystem* system) const {
  std::unique_ptr<PuzObjBase> made(MetaFactory1::Create(kind.c_str(), system));
  if (!made) {
    LOG_ERROR("unable to create physics object " << kind);
    return nullptr;
  }
  // Lookup ignores case, and the name keeps the spelling asked for, which Write later puts back as
  // Type.
  made->SetTypeName(kind);
  return made;
}

void PuzObjFactory::GetKindNames(std::vector<std::string>& names) const {
  for (const auto& entry : *this) names.push_back(entry.second->name);
}
