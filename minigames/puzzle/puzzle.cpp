/*
 * Loads, runs, draws and saves a puzzle of movable objects, target volumes and slider paths, which
 * the system keeps in three lists. Objects, volumes and paths point at one another without owning,
 * so a removed element is first marked and unlinked, and then deleted in the system's update after
 * the objects have run. Each update goes through the objects from top to bottom, deletes what was
 * marked, brings the selected object to the top and then runs the open editor. Render stores the
 * view, which later turns mouse points into puzzle space. Mouse down picks the selection and mouse
 * up drops it, unless an editor is open.
 */
#include "minigames/puzzle/puzzle.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "minigames/minigame_editors.h"
#include "minigames/puzzle/puzobj_base.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"

namespace {

constexpr size_t kListReserve = 100;
constexpr float kPathSampleSpacing = 0.001f;
constexpr float kPathNearPixels = 15.0f;
constexpr uint32_t kVolumeColour = 0xFF323232u;
constexpr uint32_t kPathColour = 0xFFFFFF00u;

// The entries 1..n of a list that are tables, in order; nothing when it is no table.
template <typename Visit>
void ForEachTable(const luaplus::LuaObject& list, Visit visit) {
  // Lua lists count from 1. The visitor gets the entry's place in the list, not a count of tables:
  // if entry 2 is a number, entry 3 is still reported as "volume 3", which matches the file.
  if (!list.IsTable()) return;
  const int count = list.GetCount();
  for (int index = 1; index <= count; ++index) {
    const luaplus::LuaObject entry = list.RawGetAt(index);
    if (entry.IsTable()) visit(entry, index);
  }
}

// The smallest non-negative ID no element of the list has.
template <typename Element>
int SmallestFreeID(const num::SafeList<Element>& list) {
  // IDs 0, 1 and 3 give 2, and an empty list gives 0. An element already in the list counts too,
  // so its own present ID is taken as used; the -1 of an element without an ID never stands in the
  // way.
  const std::vector<Element*>& items = list.Items();
  int id = 0;
  while (std::any_of(items.begin(), items.end(), [id](const Element* item) { return item->GetID() == id; })) ++id;
  return id;
}

// Searches from the back, so among duplicates the latest addition wins. This matters when a second
// file is loaded on top of the first: its objects find their own file's volumes and paths before
// older ones with the same ID.
template <typename Element>
Element* FindByID(const num::SafeList<Element>& list, int id) {
  const std::vector<Element*>& items = list.Items();
  const auto found = std::find_if(items.rbegin(), items.rend(), [id](const Element* item) { return item->GetID() == id; });
  return found == items.rend() ? nullptr : *found;
}

// Deletes the removed elements, last to first.
template <typename Element>
void DeleteRemovedOf(num::SafeList<Element>& list) {
  // Walks a copy, since Remove changes the list's own vector.
  const std::vector<Element*> items = list.Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->IsRemoved()) list.Remove(*it, true);
  }
}

}  // namespace

Vec2 ReadPuzzlePlace(const luaplus::LuaObject& table, const char* key, const Vec2& fallback,
                     const num::DataPlace& place) {
  return num::ClampPair(script::GetVec2(table, key, fallback), -kMaxPuzzleCoordinate, kMaxPuzzleCoordinate, fallback,
                        place, key);
}

// ---- volumes ----

void PuzzleVolume::Read(const luaplus::LuaObject& table, const num::DataPlace& place) {
  id_ = script::GetInt(table, "ID", -1);
  ForEachTable(script::GetField(table, "Volumes"), [this, &place](const luaplus::LuaObject& entry, int) {
    const Vec2 min = ReadPuzzlePlace(entry, "Min", Vec2(0.0f, 1.0f), place);
    const Vec2 max = ReadPuzzlePlace(entry, "Max", Vec2(0.0f, -1.0f), place);
    // Only y is checked, so a rectangle missing either corner is dropped.
    if (min.y < max.y) rects_.push_back({min, max});
  });
  // If no rectangle was accepted, this already marks the volume as removed; it still joins the
  // list and goes at the next update.
  UpdateBounds();
}

void PuzzleVolume::Write(WriteLua& writer) const {
  writer.BeginTable("");
  writer.WriteInt("ID", id_);
  writer.BeginTable("Volumes");
  for (const Rect& rect : rects_) {
    writer.BeginTable("");
    writer.WriteVec2("Min", rect.min);
    writer.WriteVec2("Max", rect.max);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

// Puzzle space to screen: with origin (0.5, 0) and scale 2, the point (0.75, 0.25) lands at (0.5,
// 0.5).
void PuzzleVolume::RenderDebug(const Vec2& origin, float scale) const {
  for (const Rect& rect : rects_) {
    dd::DDMan::Instance().AddBox2D((rect.min - origin) * scale, (rect.max - origin) * scale, kVolumeColour, false);
    FontManager::Instance().Print(((rect.min + rect.max) * 0.5f - origin) * scale, "%i", id_);
  }
}

// The result points into rects_, so it holds only until a rectangle is added or removed.
const PuzzleVolume::Rect* PuzzleVolume::FindRect(const Vec2& point) const {
  for (const Rect& rect : rects_) {
    if (point.x >= rect.min.x && point.x <= rect.max.x && point.y >= rect.min.y && point.y <= rect.max.y) return &rect;
  }
  return nullptr;
}

// Tests the four corners and nothing between them. With rectangles over x 0 to 0.4 and 0.6 to 1, a
// box from 0.3 to 0.7 counts as inside although its middle lies over the gap.
bool PuzzleVolume::ContainsObject(const PuzObjBase& object) const {
  Vec2 corners[4];
  object.GetCorners(corners);
  return std::all_of(corners, corners + 4, [this](const Vec2& corner) { return Contains(corner); });
}

// Sorts each axis by itself: (0.6, 0.2) and (0.4, 0.5) become min (0.4, 0.2) and max (0.6, 0.5).
// FindRect relies on min not exceeding max.
void PuzzleVolume::AddRect(const Vec2& a, const Vec2& b) {
  rects_.push_back({Vec2(std::min(a.x, b.x), std::min(a.y, b.y)), Vec2(std::max(a.x, b.x), std::max(a.y, b.y))});
  UpdateBounds();
}

// Matches by address, not by value, so of two equal rectangles the one meant is erased; null
// matches none. Erasing the last one makes UpdateBounds mark the volume as removed.
void PuzzleVolume::RemoveRect(const Rect* rect) {
  const auto found = std::find_if(rects_.begin(), rects_.end(), [rect](const Rect& held) { return &held == rect; });
  if (found == rects_.end()) return;
  rects_.erase(found);
  UpdateBounds();
}

void PuzzleVolume::Translate(const Vec2& offset) {
  for (Rect& rect : rects_) {
    rect.min = rect.min + offset;
    rect.max = rect.max + offset;
  }
  UpdateBounds();
}

void PuzzleVolume::Resize(const Vec2& amount) {
  for (Rect& rect : rects_) {
    const Vec2 min = rect.min - amount * 0.5f;
    const Vec2 max = rect.max + amount * 0.5f;
    rect.min = Vec2(std::min(min.x, max.x), std::min(min.y, max.y));
    rect.max = Vec2(std::max(min.x, max.x), std::max(min.y, max.y));
  }
  UpdateBounds();
}

// Must follow every change to rects_. An emptied volume is unlinked from the objects here, before
// its deletion, and keeps its old bounds. Nothing sets removed_ back to false, so a rectangle
// added afterwards does not keep the volume alive.
void PuzzleVolume::UpdateBounds() {
  if (rects_.empty()) {
    removed_ = true;
    for (PuzObjBase* object : system_->GetObjects()) object->RemoveVolume(this);
    return;
  }
  // Starts from a real rectangle, because starting from zero would stretch the bounds to the
  // origin. Extents of 0.1 to 0.3 and 0.7 to 0.9 give 0.1 to 0.9, whose centre 0.5 lies in
  // neither.
  boundsMin_ = rects_.front().min;
  boundsMax_ = rects_.front().max;
  for (const Rect& rect : rects_) {
    boundsMin_ = Vec2(std::min(boundsMin_.x, rect.min.x), std::min(boundsMin_.y, rect.min.y));
    boundsMax_ = Vec2(std::max(boundsMax_.x, rect.max.x), std::max(boundsMax_.y, rect.max.y));
  }
}

void PuzzleVolume::AssignID() { id_ = SmallestFreeID(system_->GetVolumes()); }

// Keeps each object at most once, so the single erase in RemoveOccupant is enough to leave no
// pointer behind.
void PuzzleVolume::AddOccupant(PuzObjBase* object) {
  if (std::find(occupants_.begin(), occupants_.end(), object) == occupants_.end()) occupants_.push_back(object);
}

void PuzzleVolume::RemoveOccupant(PuzObjBase* object) {
  const auto found = std::find(occupants_.begin(), occupants_.end(), object);
  if (found != occupants_.end()) occupants_.erase(found);
}

// ---- paths ----

PuzzlePath::PuzzlePath(PuzzleSystem* system) : system_(system), curve_(kPathSampleSpacing) {}

// The ID is taken even when the spline is refused. Such a path can be found by ID but has no nodes
// from the file, and Save leaves out paths with fewer than two.
void PuzzlePath::Read(const luaplus::LuaObject& table, const num::DataPlace& place) {
  id_ = script::GetInt(table, "ID", -1);
  const luaplus::LuaObject spline = script::GetField(table, "Spline");
  if (!spline.IsTable() || spline.GetCount() <= 1) return;
  curve_.Clear();
  ForEachTable(spline, [this, &place](const luaplus::LuaObject& node, int) {
    curve_.AddNode(ReadPuzzlePlace(node, "Pos", Vec2(0.0f, 0.0f), place));
  });
  curve_.ClearCache();
}

void PuzzlePath::Write(WriteLua& writer) const {
  writer.BeginTable("");
  writer.WriteInt("ID", id_);
  writer.BeginTable("Spline");
  for (int32_t index = 0; index < curve_.GetNodeCount(); ++index) {
    writer.BeginTable("");
    writer.WriteVec2("Pos", curve_.GetNode(index)->position);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

void PuzzlePath::RenderDebug(const Vec2& origin, float scale) const {
  dd::DDMan::Instance().AddSpline2(&curve_, kPathColour, false, origin, scale);
}

void PuzzlePath::SetNodes(const math::Spline2D& spline) {
  curve_.Clear();
  for (int32_t index = 0; index < spline.GetNodeCount(); ++index) {
    const math::SplineNode* node = spline.GetNode(index);
    if (!node) break;
    curve_.AddNode(node->position);
  }
  curve_.closed = spline.closed;
  curve_.ClearCache();
}

// Turns the pixel distance into a fraction of the screen width: on a screen 1500 pixels wide the
// limit is 0.01.
bool PuzzlePath::IsNear(const Vec2& point) {
  return curve_.IsNearCurve(point, nullptr, nullptr, kPathNearPixels / static_cast<float>(g_screen.width));
}

// Objects let go at once, while the path itself stays in the list until the next update. Clearing
// the mark before then keeps the path but attaches no object to it again.
void PuzzlePath::SetRemoved(bool removed) {
  removed_ = removed;
  if (!removed) return;
  for (PuzObjBase* object : system_->GetObjects()) object->OnPathRemoved(this);
}

void PuzzlePath::AssignID() { id_ = SmallestFreeID(system_->GetPaths()); }

// ---- the system ----

PuzzleSystem::PuzzleSystem()
    : objects_(true, kListReserve), volumes_(true, kListReserve), paths_(true, kListReserve) {}

PuzzleSystem::~PuzzleSystem() {
  // An editor the system holds may call back into it as it goes.
  closedEditor_.reset();
  // reset empties the pointer before it deletes the editor, so a CloseEditor called from the
  // editor's destructor finds nothing held and just clears editor_.
  heldEditor_.reset();
  Clear();
}

bool PuzzleSystem::Save(const std::string& path) {
  WriteLua writer;
  if (!writer.Open(path)) {
    LOG_ERROR("Unable to open file " << path);
    return false;
  }
  writer.BeginTable("Volumes");
  for (const PuzzleVolume* volume : volumes_) {
    if (!volume->GetRects().empty()) volume->Write(writer);
  }
  writer.EndTable(false);
  writer.BeginTable("Paths");
  for (const PuzzlePath* path : paths_) {
    if (path->GetCurve().GetNodeCount() >= 2) path->Write(writer);
  }
  writer.EndTable(false);
  writer.BeginTable("Objects");
  for (const PuzObjBase* object : objects_) object->Write(writer);
  writer.EndTable(false);
  return writer.Close();
}

// The path is remembered before the file runs, so Reset tries it again even after a failed load.
bool PuzzleSystem::Load(const std::string& path) {
  loadedPath_ = path;
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, path)) {
    LOG_ERROR("\t Error loading Puzzle system object " << path);
    if (state) script::DestroyState(state);
    return false;
  }
  // Objects name volumes and paths by ID: those come first.
  ReadVolumes(script::GetGlobal(state, "Volumes"), path);
  ReadPaths(script::GetGlobal(state, "Paths"), path);
  ReadObjects(script::GetGlobal(state, "Objects"), path);
  // The Lua objects passed above are temporaries that ended with their statements, so none still
  // refers to the state when it is destroyed.
  script::DestroyState(state);
  return true;
}

void PuzzleSystem::ReadVolumes(const luaplus::LuaObject& list, const std::string& file) {
  ForEachTable(list, [this, &file](const luaplus::LuaObject& entry, int index) {
    auto volume = std::make_unique<PuzzleVolume>(this);
    volume->Read(entry, {file, "volume " + std::to_string(index)});
    volumes_.Add(volume.release());
  });
}

void PuzzleSystem::ReadPaths(const luaplus::LuaObject& list, const std::string& file) {
  ForEachTable(list, [this, &file](const luaplus::LuaObject& entry, int index) {
    auto path = std::make_unique<PuzzlePath>(this);
    path->Read(entry, {file, "path " + std::to_string(index)});
    paths_.Add(path.release());
  });
}

// An entry for which the factory makes no object is skipped, and the rest still load.
void PuzzleSystem::ReadObjects(const luaplus::LuaObject& list, const std::string& file) {
  ForEachTable(list, [this, &file](const luaplus::LuaObject& entry, int index) {
    std::unique_ptr<PuzObjBase> object = PuzObjFactory::Instance().Create(script::GetString(entry, "Type", ""), this);
    if (!object) return;
    object->Read(entry, {file, "object " + std::to_string(index)});
    objects_.Add(object.release());
  });
}

// The selection goes first because it points into objects_. loadedPath_ stays, as Reset needs it.
bool PuzzleSystem::Clear() {
  selected_ = nullptr;
  volumes_.Clear();
  objects_.Clear();
  paths_.Clear();
  return true;
}

// Where several files were loaded, just the last one comes back. Its result is not passed on: if
// it fails to load, the puzzle is left empty.
void PuzzleSystem::Reset() {
  const std::string path = loadedPath_;
  Clear();
  if (!path.empty()) Load(path);
}

// The order matters: deletion waits until the walk over the objects has ended, and raising comes
// after deletion so that the selection is still a live object. A closed editor is deleted last,
// when its own Update has returned.
void PuzzleSystem::Update(float dt) {
  objects_.BeginIteration();
  const std::vector<PuzObjBase*>& objects = objects_.Items();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) (*it)->Update(dt);
  objects_.EndIteration();
  DeleteRemoved();
  RaiseSelected();
  if (editor_) editor_->Update(dt);
  closedEditor_.reset();
}

void PuzzleSystem::DeleteRemoved() {
  const std::vector<PuzObjBase*> objects = objects_.Items();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    PuzObjBase* object = *it;
    if (!object->IsRemoved()) continue;
    // Nothing may point at a deleted object: not the selection, not a volume it sat in.
    if (selected_ == object) selected_ = nullptr;
    for (PuzzleVolume* volume : volumes_) volume->RemoveOccupant(object);
    objects_.Remove(object, true);
  }
  // A removed volume may have been linked after it lost its rectangles (a file's volume without
  // any, named by an object): no link may outlive it.
  const std::vector<PuzzleVolume*> volumes = volumes_.Items();
  for (auto it = volumes.rbegin(); it != volumes.rend(); ++it) {
    if (!(*it)->IsRemoved()) continue;
    for (PuzObjBase* object : objects_) object->RemoveVolume(*it);
    volumes_.Remove(*it, true);
  }
  // No unlinking is needed here, as SetRemoved, the one place that marks a path, has already told
  // the objects.
  DeleteRemovedOf(paths_);
}

// With A, B, C in the list and A selected, C is lowered, A is raised and the order becomes B, C,
// A. The next update finds A on top and returns early, so the calls are not repeated. Remove gets
// false because the object must survive to be added again.
void PuzzleSystem::RaiseSelected() {
  if (!selected_ || objects_.Count() == 0 || objects_.Items().back() == selected_) return;
  objects_.Items().back()->Lower();
  selected_->Raise();
  objects_.Remove(selected_, false);
  objects_.Add(selected_);
}

// Allows a margin of one screen on each side of the visible 0 to 1, and takes the full size both
// ways from the position. At origin 0 and scale 1, an object 0.2 wide is drawn at x -1.1 but
// skipped at x -1.3.
bool PuzzleSystem::IsNearScreen(const PuzObjBase& object) const {
  const Vec2& p = object.GetPosition();
  const Vec2& s = object.GetSize();
  return (p.x + s.x - origin_.x) * scale_ >= -1.0f && (p.y + s.y - origin_.y) * scale_ >= -1.0f &&
         (p.x - s.x - origin_.x) * scale_ <= 2.0f && (p.y - s.y - origin_.y) * scale_ <= 2.0f;
}

// The view is stored before the loop because IsNearScreen reads it. ToPuzzle divides by the scale,
// so it must not be 0.
void PuzzleSystem::Render(const Vec2& origin, float scale) {
  origin_ = origin;
  scale_ = scale;
  for (PuzObjBase* object : objects_) {
    if (IsNearScreen(*object)) object->Render(origin, scale);
  }
  if (editor_) editor_->Render();
}

void PuzzleSystem::RenderDebug(const Vec2& origin, float scale) {
  for (PuzObjBase* object : objects_) object->RenderDebug(origin, scale);
  for (const PuzzleVolume* volume : volumes_) volume->RenderDebug(origin, scale);
  for (const PuzzlePath* path : paths_) path->RenderDebug(origin, scale);
}

// With origin (1, 0) and scale 2, a press at (0.5, 0.5) searches at (1.25, 0.25). A press that
// hits nothing clears the selection.
void PuzzleSystem::OnMouseDown(const input::ButtonState& /*button*/, const Vec2& point) {
  if (!editor_) selected_ = FindObjectAt(ToPuzzle(point), SearchOrder::kLastToFirst);
}

void PuzzleSystem::OnMouseUp(const input::ButtonState& /*button*/, const Vec2& /*point*/) {
  if (!editor_) selected_ = nullptr;
}

// The answer can be ignored: with kSystem it is null whether or not an editor opened.
void PuzzleSystem::OnKeyDown(int key) {
  if (!editor_ && key == kEditorKey) OpenEditor(EditorHolder::kSystem);
}

PuzObjBase* PuzzleSystem::FindObjectAt(const Vec2& point, SearchOrder order) const {
  const std::vector<PuzObjBase*>& objects = objects_.Items();
  if (order == SearchOrder::kLastToFirst) {
    const auto found = std::find_if(objects.rbegin(), objects.rend(), [&](PuzObjBase* o) { return o->HitTest(point); });
    return found == objects.rend() ? nullptr : *found;
  }
  const auto found = std::find_if(objects.begin(), objects.end(), [&](PuzObjBase* o) { return o->HitTest(point); });
  return found == objects.end() ? nullptr : *found;
}

bool PuzzleSystem::IsSolved() const {
  return std::all_of(objects_.begin(), objects_.end(), [](const PuzObjBase* object) { return object->IsCorrect(); });
}

// Does not look past the first incorrect object, so one that cannot be solved holds back those
// after it.
bool PuzzleSystem::SolveNext() {
  const auto found =
      std::find_if(objects_.begin(), objects_.end(), [](const PuzObjBase* object) { return !object->IsCorrect(); });
  return found != objects_.end() && (*found)->Solve();
}

// Objects solved before a failure stay solved. True means that every Solve was accepted; pieces
// that glide into place may need further updates before IsSolved agrees.
bool PuzzleSystem::SolveAll() {
  for (PuzObjBase* object : objects_) {
    if (!object->IsCorrect() && !object->Solve()) return false;
  }
  return true;
}

// The new editor is made before the old one is closed, so a failure leaves the old one open.
// editor_ is set after CloseEditor, which clears it.
std::unique_ptr<PuzzleSystemEditor> PuzzleSystem::OpenEditor(EditorHolder holder) {
  std::unique_ptr<PuzzleSystemEditor> made = minigames::MinigameEditors::MakePuzzleEditor(*this);
  if (!made) return nullptr;
  CloseEditor();
  editor_ = made.get();
  selected_ = nullptr;
  if (holder == EditorHolder::kCaller) return made;
  heldEditor_ = std::move(made);
  return nullptr;
}

// Without the check for a held editor, a second call would move null into closedEditor_ and delete
// the waiting editor at once, possibly during its own update.
void PuzzleSystem::CloseEditor() {
  editor_ = nullptr;
  // Called from the editor's own update or destructor: it is deleted once that is over.
  if (heldEditor_) closedEditor_ = std::move(heldEditor_);
}

PuzzleVolume* PuzzleSystem::FindVolume(int id) const { return FindByID(volumes_, id); }

PuzzlePath* PuzzleSystem::FindPath(int id) const { return FindByID(paths_, id); }
