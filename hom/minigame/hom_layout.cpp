/*
 * Holds a layout of waypoints, links, paths and volumes, reads and writes it as a Lua file, and
 * stands room items on its waypoints. UIDs join the parts in the file, while in memory links,
 * paths and placements point straight at waypoints, so those references must go before a waypoint
 * is deleted. Placed items belong to the room; the layout keeps only waypoint and item pairs, and
 * listeners drop them when the item or room goes. Item links work the other way round: a waypoint
 * linked to a room item moves with it, which shifts hit tests and placement.
 */
#include "hom/minigame/hom_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/disk_path.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/spline2d.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/hom_verifier.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/write_lua.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

constexpr float kLayoutRefWidth = static_cast<float>(HOMRoom::kReferenceWidth);
constexpr float kLayoutRefHeight = static_cast<float>(HOMRoom::kReferenceHeight);
// The hit radius of a waypoint, in reference pixels.
constexpr float kWaypointHitPixels = 15.0f;
// Radii at or below this count as none: they are neither written nor drawn.
constexpr float kLayoutRadiusEpsilon = 0.00001f;
// The size a layout was made for: a screen of many times today's, never the integer's end.
constexpr int kMaxLayoutReference = 1 << 16;

// The layout's address serves as its listener id, unique while it lives; the constructor and
// destructor must use the same one.
uint64_t LayoutListenerId(const HOMLayout* layout) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(layout)); }

template <typename T>
bool HoldsValue(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
void AppendOnce(std::vector<T>& list, const T& value) {
  if (!HoldsValue(list, value)) list.push_back(value);
}

// A whole reference pixel: floor(v × reference + 0.5).
int LayoutPixels(float value, float reference) { return static_cast<int>(std::floor(value * reference + 0.5f)); }

// A layout position, in screens: a path may run a long way off the screen, but the games place
// items and helpers over the span between two waypoints in whole pixels of screens of any size,
// which ten thousand screens either way keep far from the integer's end.
constexpr float kMaxLayoutCoordinate = 1.0e4f;
// A rotation, in degrees: a few turns either way.
constexpr float kMaxLayoutAngle = 36000.0f;

// The limits apply to the numbers as the file holds them, before ScaleLoadedPos converts them.
Vec2 ReadLayoutPos(const script::LuaObject& entry, const char* key, const num::DataPlace& place) {
  return num::ClampPair(script::GetVec2(entry, key, Vec2()), -kMaxLayoutCoordinate, kMaxLayoutCoordinate, Vec2(),
                        place, key);
}

// Reads one "Waypoints" entry with the defaults of an absent key.
std::unique_ptr<HOMLayoutWaypoint> ReadLayoutWaypoint(HOMLayout* layout, const script::LuaObject& entry,
                                                      const num::DataPlace& place) {
  auto waypoint = std::make_unique<HOMLayoutWaypoint>(layout);
  // Scaling uses the layout's original size, so Load must have read "Settings" before it reads
  // waypoints.
  waypoint->pos = layout->ScaleLoadedPos(ReadLayoutPos(entry, "Pos", place));
  // The games draw a waypoint's item or line a layer beside it and name its type one up, so the
  // numbers stay far from the integer's ends.
  waypoint->type = script::GetBoundedInt(entry, "Type", 0, -num::kMaxDataId, num::kMaxDataId, place);
  waypoint->rot = script::GetBoundedFloat(entry, "Rot", 0.0f, -kMaxLayoutAngle, kMaxLayoutAngle, place);
  waypoint->radius = script::GetBoundedFloat(entry, "Radius", 0.0f, 0.0f, kMaxLayoutCoordinate, place);
  waypoint->layer = script::GetBoundedInt(entry, "Layer", -1, -num::kMaxDataId, num::kMaxDataId, place);
  // Layer 0 is taken as -1, the same as an absent key.
  if (waypoint->layer == 0) waypoint->layer = -1;
  waypoint->alignment = script::GetInt(entry, "Alignment", 0);
  waypoint->customType = script::GetBoundedInt(entry, "CustomType", -1, -num::kMaxDataId, num::kMaxDataId, place);
  // A UID outside the bound is refused and the waypoint numbered anew, so that the numbering of
  // the unnumbered ones (one past the largest) cannot reach the integer's end.
  if (!script::GetIntInRange(entry, "UID", 0, 0, num::kMaxDataId, place, &waypoint->uid)) waypoint->uid = 0;
  return waypoint;
}

// Whether the Lua value is a number holding a non-zero whole UID.
int32_t PathEntryUID(const script::LuaObject& value) {
  // Anything that is not a number gives 0, which Load treats as no waypoint.
  return value.IsNumber() ? value.GetInteger() : 0;
}

}  // namespace

// ---- waypoints ----

Vec2 HOMLayoutWaypoint::GetPos() const { return layout ? pos + layout->GetWaypointDisplacement(this) : pos; }

// Gives the top left corner for something of this size. Alignment 1 puts the middle of its bottom
// edge on the waypoint, other values its centre: at (0.5, 0.5) with size (0.2, 0.1) the results
// are (0.4, 0.4) and (0.4, 0.45).
Vec2 HOMLayoutWaypoint::GetAlignedPos(const Vec2& size) const {
  const Vec2 at = GetPos();
  if (alignment == 1) return Vec2(at.x - size.x * 0.5f, at.y - size.y);
  return Vec2(at.x - size.x * 0.5f, at.y - size.y * 0.5f);
}

// Measures in reference pixels, scaling x and y separately, so the hit area is a true circle on a
// screen that is not square. The waypoint's radius counts in screen widths and can only enlarge
// the 15 pixel default. A point exactly on the edge misses: offsets of 9 and 12 pixels give 225,
// which equals 15 squared.
bool HOMLayoutWaypoint::HitTest(const Vec2& point, UseRadius useRadius) const {
  float r = kWaypointHitPixels;
  if (useRadius == UseRadius::kYes && radius * kLayoutRefWidth >= kWaypointHitPixels) r = radius * kLayoutRefWidth;
  const Vec2 d = point - GetPos();
  const float dx = d.x * kLayoutRefWidth;
  const float dy = d.y * kLayoutRefHeight;
  return r * r > dx * dx + dy * dy;
}

// ---- life ----

HOMLayout::HOMLayout(HOMRoom* room, OwnsRoom ownsRoom) : room_(room), ownsRoom_(ownsRoom) {
  // The room manager and the registry are handed a bare pointer to this layout, so each
  // registration here needs its removal in the destructor.
  HOMRoomManager::Instance().SetRoomListener(LayoutListenerId(this), &HOMLayout::OnRoomReleased, nullptr);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDestroyed.SetListener(this, &HOMLayout::OnItemGone, nullptr);
  registry.OnRemoved.SetListener(this, &HOMLayout::OnItemGone, nullptr);
}

// The listeners go first, so that releasing an owned room at the end cannot call back into a
// layout that is being destroyed. The editor, which was opened on this layout, closes before the
// room is released.
HOMLayout::~HOMLayout() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDestroyed.RemoveListener(this);
  registry.OnRemoved.RemoveListener(this);
  HOMRoomManager::Instance().RemoveRoomListener(LayoutListenerId(this));
  editor_.reset();
  if (ownsRoom_ == OwnsRoom::kYes && room_) HOMRoomManager::Instance().ReleaseRoom(room_);
}

void HOMLayout::OnRoomReleased(HOMRoom* room, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMLayout*>(listener);
  // Releases of other rooms are reported here too and must leave this layout alone.
  if (!self || !room || room != self->room_) return;
  self->CloseEditor();
  // The pairs are dropped without touching the items, which belong to the room. With room_ null,
  // later item notices return at once and the destructor does not release the room again.
  self->placements_.clear();
  self->room_ = nullptr;
}

void HOMLayout::OnItemGone(HOMItem* item, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMLayout*>(listener);
  if (!self || !item || !self->room_ || item->GetRoom() != self->room_) return;
  // A dying item's references already read null: their entries go with it.
  for (const HOMItem* gone : {static_cast<const HOMItem*>(item), static_cast<const HOMItem*>(nullptr)}) {
    self->ForgetLayeredItem(gone);
    self->RemoveItemLink(gone);
  }
}

// Items leave first, because their pairs point at waypoints that the next step drops. The UID
// counter and original size stay as they are; Load resets them itself.
bool HOMLayout::Clear() {
  RemoveAllLayeredItems();
  waypoints_.Clear();
  links_.clear();
  ClearPaths();
  volumes_.clear();
  itemLinks_.clear();
  return true;
}

// Does nothing when an editor is already open or there are no developer tools. An open editor also
// switches off waypoint displacement.
void HOMLayout::OpenEditor() {
  if (editor_) return;
  HOMDevTools* tools = HOMDevTools::Instance();
  if (!tools) return;
  editor_ = tools->OpenLayoutEditor(*this);
  if (editor_) HOMInteractionManager::Instance().RequestDefaultCursor(true, false);
}

void HOMLayout::CloseEditor() { editor_.reset(); }

// A room the layout does not own is left for others to draw.
void HOMLayout::RenderOwnedRoom(const Vec2& origin, float scale) {
  if (ownsRoom_ != OwnsRoom::kYes || !room_) return;
  room_->Render(origin, scale);
  room_->RenderOverlay(origin, scale);
}

// ---- the file ----

Vec2 HOMLayout::ScaleLoadedPos(const Vec2& p) const {
  // Keeps the layout's size in pixels and centres it on the reference screen. With an original
  // width of half the reference, e is 0.5, so x = 0 becomes 0.25, 0.5 stays and 1 becomes 0.75. A
  // missing size, read as 0, leaves positions unchanged.
  if (origWidth_ <= 0 || origHeight_ <= 0) return p;
  if (origWidth_ == HOMRoom::kReferenceWidth && origHeight_ == HOMRoom::kReferenceHeight) return p;
  const float e = static_cast<float>(origWidth_) / kLayoutRefWidth;
  const float f = static_cast<float>(origHeight_) / kLayoutRefHeight;
  return Vec2(e * p.x + (1.0f - e) * 0.5f, f * p.y + (1.0f - f) * 0.5f);
}

// The old content is cleared before the path is checked, so a failed load leaves an empty layout
// that already carries the new name. Absent sections are skipped. Settings come before anything
// with a position, and waypoints before the links and paths that look them up by UID.
bool HOMLayout::Load(const std::string& path) {
  Clear();
  name_ = path;
  nextUID_ = 0;
  origWidth_ = origHeight_ = 0;
  if (!IsSafeRelativePath(path)) {
    LOG_BADDATA("Refused layout file " << path << " : it lies outside the game folder !!");
    return false;
  }
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.GetState(path);
  if (!state) return false;

  const script::LuaObject settings = script::GetGlobal(state, "Settings");
  if (settings.IsTable()) {
    const num::DataPlace place{path, "Settings"};
    origWidth_ = script::GetBoundedInt(settings, "OrigWidth", 0, 0, kMaxLayoutReference, place);
    origHeight_ = script::GetBoundedInt(settings, "OrigHeight", 0, 0, kMaxLayoutReference, place);
  }

  const script::LuaObject waypoints = script::GetGlobal(state, "Waypoints");
  if (waypoints.IsTable()) {
    // Numbers are given out only after all entries are read, when the largest UID in the file is
    // known. UIDs 5, none and 9 make the middle one 10; numbering on the spot would give it 6,
    // which a later entry might already use.
    std::vector<HOMLayoutWaypoint*> unnumbered;
    for (int i = 1; i <= waypoints.GetCount(); ++i) {
      const script::LuaObject entry = waypoints.RawGetAt(i);
      if (!entry.IsTable()) continue;
      std::unique_ptr<HOMLayoutWaypoint> waypoint =
          ReadLayoutWaypoint(this, entry, {path, "waypoint " + std::to_string(i)});
      if (waypoint->uid == 0) {
        unnumbered.push_back(waypoint.get());
      } else {
        nextUID_ = std::max(nextUID_, waypoint->uid);
      }
      waypoints_.Add(waypoint.release());
    }
    for (HOMLayoutWaypoint* waypoint : unnumbered) waypoint->uid = ++nextUID_;
  }

  const script::LuaObject links = script::GetGlobal(state, "Links");
  if (links.IsTable()) {
    for (int i = 1; i <= links.GetCount(); ++i) {
      const script::LuaObject entry = links.RawGetAt(i);
      if (!entry.IsTable()) continue;
      const int32_t from = script::GetInt(entry, "LinkFrom", 0);
      const int32_t to = script::GetInt(entry, "LinkTo", 0);
      if (from == 0 || to == 0) continue;
      if (AddLinkByUID(from, to, script::GetBool(entry, "OneWay", false))) {
        // Relies on AddLinkByUID having put the new link at the back of the list.
        links_.back()->tagged = script::GetBool(entry, "IsTagged", false);
      } else {
        LOG_WARNING("Could not load links " << from << ", " << to << " from layout " << path << " !!!");
      }
    }
  }

  const script::LuaObject paths = script::GetGlobal(state, "Paths");
  if (paths.IsTable()) {
    for (int i = 1; i <= paths.GetCount(); ++i) {
      const script::LuaObject entry = paths.RawGetAt(i);
      if (!entry.IsTable()) continue;
      const script::LuaObject listed = script::GetField(entry, "PathPoints");
      // The points may sit in a "PathPoints" table or directly in the entry. WriteFile writes the
      // first form.
      const script::LuaObject& points = listed.IsTable() ? listed : entry;
      // From here to the end of the loop body, path means the layout path and hides the file name.
      // It is created at the first point that resolves; UIDs with no waypoint are skipped, so 3,
      // 99, 7 without a waypoint 99 becomes a path from 3 to 7.
      HOMLayoutPath* path = nullptr;
      for (int k = 1; k <= points.GetCount(); ++k) {
        const int32_t uid = PathEntryUID(points.RawGetAt(k));
        HOMLayoutWaypoint* waypoint = uid != 0 ? FindWaypoint(uid) : nullptr;
        if (!waypoint) continue;
        if (path) {
          AddWaypointToPath(path, waypoint);
        } else {
          path = CreatePath(waypoint);
        }
      }
      if (!path) continue;
      if (path->points.size() >= 2) {
        path->linear = script::GetBool(entry, "Linear", false);
        path->closed = script::GetBool(entry, "Closed", false);
      } else {
        // One point makes no path; WriteFile leaves such paths out too.
        RemovePath(path, Removal::kDelete);
      }
    }
    // Runs once, after every path has its points and its linear and closed flags.
    if (!paths_.empty()) RebuildPathSplines(nullptr);
  }

  const script::LuaObject volumes = script::GetGlobal(state, "Volumes");
  if (volumes.IsTable()) {
    for (int i = 1; i <= volumes.GetCount(); ++i) {
      const script::LuaObject entry = volumes.RawGetAt(i);
      if (!entry.IsTable()) continue;
      const num::DataPlace place{path, "volume " + std::to_string(i)};
      const Vec2 from = ScaleLoadedPos(ReadLayoutPos(entry, "From", place));
      const Vec2 to = ScaleLoadedPos(ReadLayoutPos(entry, "To", place));
      // A volume whose corners coincide is dropped, and so is one missing both keys, since each
      // then reads as the same default.
      if ((to - from).Length() != 0.0f) AddVolume(from, to, script::GetInt(entry, "Type", 0));
    }
  }
  // Gives back what GetState handed out. A return added anywhere after that call has to release
  // the state too.
  cache.Release(state);
  return true;
}

bool HOMLayout::Save(const std::string& path) {
  WriteLua file;
  if (!file.Open(path)) {
    LOG_ERROR("Unable to save layout file " << path << "!");
    return false;
  }
  name_ = path;
  WriteFile(file);
  // Close reports its own result, so a save counts as done only after it.
  if (!file.Close()) {
    LOG_ERROR("Unable to save layout file " << path << "!");
    return false;
  }
  // Load reads through the state cache, which would otherwise still hold the file as it was before
  // this save.
  script::StateCache::Instance().Reload(path);
  return true;
}

// The keys and sections must match what Load reads. Flags and radii at their default are left out,
// as Load fills them in.
void HOMLayout::WriteFile(WriteLua& file) const {
  file.BeginTable("Settings");
  // Positions in memory are already scaled to the reference size, so that size is written and the
  // next load leaves them alone. Writing the original size would scale them a second time.
  file.WriteInt("OrigWidth", HOMRoom::kReferenceWidth);
  file.WriteInt("OrigHeight", HOMRoom::kReferenceHeight);
  file.EndTable(false);

  file.BeginTable("Waypoints");
  for (const HOMLayoutWaypoint* waypoint : waypoints_) {
    file.BeginTable("");
    file.WriteInt("UID", waypoint->uid);
    // Stores the waypoint's own position, not GetPos, so the momentary shift of a linked item does
    // not get into the file.
    file.WriteVec2("Pos", waypoint->pos);
    file.WriteInt("Type", waypoint->type);
    file.WriteFloat("Rot", waypoint->rot);
    file.WriteInt("Layer", waypoint->layer);
    file.WriteInt("Alignment", waypoint->alignment);
    file.WriteInt("CustomType", waypoint->customType);
    if (waypoint->radius > kLayoutRadiusEpsilon) file.WriteFloat("Radius", waypoint->radius);
    file.EndTable(true);
  }
  file.EndTable(false);

  file.BeginTable("Links");
  for (const std::unique_ptr<HOMLayoutLink>& link : links_) {
    file.BeginTable("");
    // Links and path points are saved as UIDs, so two waypoints sharing one would be confused on
    // the next load.
    file.WriteInt("LinkFrom", link->from->uid);
    file.WriteInt("LinkTo", link->to->uid);
    if (link->oneWay) file.WriteInt("OneWay", 1);
    if (link->tagged) file.WriteInt("IsTagged", 1);
    file.EndTable(true);
  }
  file.EndTable(false);

  file.BeginTable("Paths");
  for (const std::unique_ptr<HOMLayoutPath>& path : paths_) {
    if (path->points.size() < 2) continue;
    file.BeginTable("");
    if (path->linear) file.WriteInt("Linear", 1);
    if (path->closed) file.WriteInt("Closed", 1);
    file.BeginTable("PathPoints");
    for (const HOMLayoutWaypoint* point : path->points) file.PrintLine("%i,", point->uid);
    file.EndTable(true);
    file.EndTable(true);
  }
  file.EndTable(false);

  file.BeginTable("Volumes");
  for (const std::unique_ptr<HOMLayoutVolume>& volume : volumes_) {
    file.BeginTable("");
    file.WriteVec2("From", volume->min);
    file.WriteVec2("To", volume->max);
    file.WriteInt("Type", volume->type);
    file.EndTable(true);
  }
  file.EndTable(false);
}

// ---- waypoints ----

HOMLayoutWaypoint* HOMLayout::FindWaypoint(int32_t uid) const {
  for (HOMLayoutWaypoint* waypoint : waypoints_) {
    if (waypoint->uid == uid) return waypoint;
  }
  return nullptr;
}

HOMLayoutWaypoint* HOMLayout::FindWaypointAt(const Vec2& point, int32_t type) const {
  const std::vector<HOMLayoutWaypoint*>& list = waypoints_.Items();
  // Searches from the newest waypoint back, so where hit areas overlap the one added last wins. A
  // negative type matches any, and the waypoints' own radii are ignored.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (type >= 0 && (*it)->type != type) continue;
    if ((*it)->HitTest(point, UseRadius::kNo)) return *it;
  }
  return nullptr;
}

// There is no distance limit: null comes back only when no waypoint has the type. Squared
// distances are enough for comparing, and on a tie the earlier waypoint stays.
HOMLayoutWaypoint* HOMLayout::FindNearestWaypoint(const Vec2& point, int32_t type) const {
  HOMLayoutWaypoint* best = nullptr;
  float bestDistance = 0.0f;
  for (HOMLayoutWaypoint* waypoint : waypoints_) {
    if (type >= 0 && waypoint->type != type) continue;
    const Vec2 d = waypoint->GetPos() - point;
    const float distance = Vec2::Dot(d, d);
    if (!best || distance < bestDistance) {
      best = waypoint;
      bestDistance = distance;
    }
  }
  return best;
}

// Appends to the list without clearing it; the result counts only what this call added. With an
// item given, only waypoints under that item are taken.
int HOMLayout::CollectWaypoints(std::vector<HOMLayoutWaypoint*>& list, int32_t type, HOMItem* item) const {
  int count = 0;
  for (HOMLayoutWaypoint* waypoint : waypoints_) {
    if (type >= 0 && waypoint->type != type) continue;
    if (item && !item->HitTest(waypoint->GetPos())) continue;
    list.push_back(waypoint);
    ++count;
  }
  return count;
}

HOMLayoutWaypoint* HOMLayout::CreateWaypoint(const Vec2& pos, int32_t type, float rot, int32_t layer,
                                             int32_t customType) {
  auto waypoint = std::make_unique<HOMLayoutWaypoint>(this);
  // Continues from the highest number in use after a load: if that was 9, the new waypoint gets
  // 10.
  waypoint->uid = ++nextUID_;
  waypoint->pos = pos;
  waypoint->type = type;
  waypoint->rot = rot;
  waypoint->layer = layer;
  waypoint->customType = customType;
  HOMLayoutWaypoint* made = waypoint.get();
  waypoints_.Add(waypoint.release());
  return made;
}

void HOMLayout::AddWaypoint(std::unique_ptr<HOMLayoutWaypoint> waypoint) {
  if (!waypoint) return;
  // The waypoint may come from another layout; its displacement must be worked out from this one's
  // item links.
  waypoint->layout = this;
  waypoints_.Add(waypoint.release());
}

void HOMLayout::RenumberWaypoints() {
  nextUID_ = 0;
  // Links and paths hold pointers to waypoints, so they follow the new numbers by themselves: 3,
  // 7, 9 become 1, 2, 3.
  for (HOMLayoutWaypoint* waypoint : waypoints_) waypoint->uid = ++nextUID_;
}

// Has to run while the waypoint still exists: the item pair, links and paths all point at it.
// Paths left too short go as well, and the splines are rebuilt from the remaining points.
void HOMLayout::DeleteWaypointLinksAndPlaces(HOMLayoutWaypoint* waypoint) {
  RemoveLayeredItem(waypoint, Removal::kDelete);
  RemoveWaypointLinks(waypoint);
  RemoveWaypointFromPaths(waypoint, nullptr, ShortPaths::kDelete);
  RebuildPathSplines(nullptr);
}

void HOMLayout::PurgeWaypoint(HOMLayoutWaypoint* waypoint) {
  DeleteWaypointLinksAndPlaces(waypoint);
  waypoints_.Remove(waypoint, true);
}

std::unique_ptr<HOMLayoutWaypoint> HOMLayout::RemoveWaypoint(HOMLayoutWaypoint* waypoint, WaypointPurge purge) {
  if (!waypoint) return nullptr;
  if (purge == WaypointPurge::kPurge) {
    // Gives the number back only when it was the last one handed out, and reads it before the
    // purge deletes the waypoint. With the counter at 9, removing 9 frees it for reuse, while
    // removing 4 leaves a gap.
    if (waypoint->uid == nextUID_) --nextUID_;
    PurgeWaypoint(waypoint);
    return nullptr;
  }
  // Only a waypoint the list held may be handed over: anything else belongs to someone else.
  if (!waypoints_.Remove(waypoint, false)) return nullptr;
  // The caller now owns the waypoint. Links, paths and a placed item are not touched on this route
  // and still point at it.
  return std::unique_ptr<HOMLayoutWaypoint>(waypoint);
}

bool HOMLayout::RemoveWaypointAt(const Vec2& point, int32_t type) {
  HOMLayoutWaypoint* waypoint = FindWaypointAt(point, type);
  if (!waypoint) return false;
  PurgeWaypoint(waypoint);
  return true;
}

void HOMLayout::ShiftLayers(int32_t value, LayerShift shift, int32_t type) {
  for (HOMLayoutWaypoint* waypoint : waypoints_) {
    if (type >= 0 && waypoint->type != type) continue;
    // An added shift moves waypoint and item each from its own layer, so a difference between them
    // survives: layers 2 and 5 shifted by 3 become 5 and 8. Setting the layer to 3 makes both 3.
    waypoint->layer = shift == LayerShift::kSet ? value : waypoint->layer + value;
    if (HOMItem* item = GetWaypointItem(waypoint)) {
      item->SetLayer(shift == LayerShift::kSet ? value : item->GetLayer() + value);
    }
  }
}

// ---- placed items ----

HOMItem* HOMLayout::AddLayeredItem(const std::string& itemName, const std::string& imageName,
                                   HOMLayoutWaypoint* waypoint) {
  if (!room_ || !waypoint) return nullptr;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool timed = options && options->developerInfo;
  const double started = timed ? FrameTimer::GetTime() : 0.0;
  // This sprite only supplies the image's native size, which the aligned position needs before the
  // item exists. A missing image also ends the call here, before an item is made.
  ui::UISprite sprite;
  if (!sprite.Load(imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !sprite.HasImage()) {
    // The data checks switch missing-image warnings off while they run.
    if (!HOMVerifier::Instance()) {
      LOG_WARNING("Could not add layered item because failed to load sprite " << imageName << " !!!");
    }
    return nullptr;
  }
  Vec2 size;
  sprite.GetNativeSize(&size, 1.0f);
  const Vec2 topLeft = waypoint->GetAlignedPos(size);
  ItemDescriptor descriptor;
  std::unique_ptr<HOMItem> made = HOMItemFactory::Instance().CreateItem(itemName, room_, &descriptor);
  if (!made) return nullptr;
  made->SetSavesState(false);
  made->SetRestoresState(false);
  made->Init(itemName, imageName, LayoutPixels(topLeft.x, kLayoutRefWidth), LayoutPixels(topLeft.y, kLayoutRefHeight),
             LayoutPixels(size.x, kLayoutRefWidth), LayoutPixels(size.y, kLayoutRefHeight), waypoint->layer, imageName);
  HOMItem* item = made.get();
  if (!PlaceItem(item, waypoint, SnapToWaypoint::kYes)) {
    LOG_WARNING("Could not add layered item " << itemName
                                              << " because it already exists, or waypoint is already occupied!!!");
    // A failed placement never added the item to the room; it dies here.
    return nullptr;
  }
  // PlaceItem handed the item to the room.
  made.release();
  if (timed) {
    LOG_COMMENT("   * " << FrameTimer::GetTime() - started << " : Loaded layout item " << itemName << "[" << imageName
                        << "]");
  }
  return item;
}

// Refuses an occupied waypoint and an item that already stands somewhere, which keeps the pairs
// one to one, as the lookups in both directions expect. On false the caller still owns the item;
// on true a layout with a room has seen to it that the room holds it.
bool HOMLayout::PlaceItem(HOMItem* item, HOMLayoutWaypoint* waypoint, SnapToWaypoint snap) {
  if (!item || !waypoint || GetWaypointItem(waypoint) || GetItemWaypoint(item)) return false;
  if (room_) {
    if (snap == SnapToWaypoint::kYes) {
      item->SetPosition(waypoint->GetAlignedPos(item->GetSize()), Placement::kAbsolute);
      item->SetRotation(waypoint->rot, RotationTarget::kItem);
      item->SetLayer(waypoint->layer);
    }
    item->SetSavesState(false);
    item->SetRestoresState(false);
    // An item already in the room has its owner; wrapping it in a second unique_ptr would delete
    // it twice.
    if (!room_->ContainsItem(item, nullptr)) room_->AddItem(std::unique_ptr<HOMItem>(item));
    // On a waypoint that follows a room item, the placed item becomes that item's child.
    if (HOMItem* parent = FindLinkedItem(waypoint)) parent->AddChild(item);
  }
  placements_.emplace_back(waypoint, item);
  return true;
}

HOMItem* HOMLayout::GetWaypointItem(const HOMLayoutWaypoint* waypoint) const {
  for (const ItemPlacement& placement : placements_) {
    if (placement.first == waypoint) return placement.second;
  }
  return nullptr;
}

HOMLayoutWaypoint* HOMLayout::GetItemWaypoint(const HOMItem* item) const {
  for (const ItemPlacement& placement : placements_) {
    if (placement.second == item) return placement.first;
  }
  return nullptr;
}

int HOMLayout::CollectPlacedItems(std::vector<HOMItem*>& list, int32_t type) const {
  int count = 0;
  for (const ItemPlacement& placement : placements_) {
    // Only -1 means any type here. Other negative values are compared as they are, unlike in the
    // waypoint searches, where every negative value matches all.
    if (type != -1 && placement.first->type != type) continue;
    list.push_back(placement.second);
    ++count;
  }
  return count;
}

void HOMLayout::TakeOutOfRoom(HOMItem* item, Removal removal) {
  // The item's own room comes first, since it may differ from the layout's; the layout's room is
  // the fallback.
  HOMRoom* room = item->GetRoom() ? item->GetRoom() : room_;
  std::unique_ptr<HOMItem> taken = room ? room->TakeItem(item) : nullptr;
  // An item no room holds is the layout's to delete when asked.
  if (!taken && removal == Removal::kDelete) taken.reset(item);
  // With kKeep the item outlives this call without an owner here. Otherwise taken deletes it on
  // leaving the function.
  if (removal == Removal::kKeep) taken.release();
}

void HOMLayout::RemoveLayeredItem(HOMLayoutWaypoint* waypoint, Removal removal) {
  for (auto it = placements_.begin(); it != placements_.end(); ++it) {
    if (it->first != waypoint) continue;
    HOMItem* item = it->second;
    // The pair goes before the item does: taking an item out of the room can raise the registry's
    // removal signal, whose handler erases from placements_ and would invalidate this iterator.
    placements_.erase(it);
    TakeOutOfRoom(item, removal);
    return;
  }
}

void HOMLayout::RemoveAllLayeredItems() {
  std::vector<ItemPlacement> placed;
  // Swapped out for the same reason: removal handlers may change placements_ while this loop runs
  // over the copy.
  placed.swap(placements_);
  for (const ItemPlacement& placement : placed) TakeOutOfRoom(placement.second, Removal::kDelete);
}

void HOMLayout::ForgetLayeredItem(const HOMItem* item) {
  placements_.erase(std::remove_if(placements_.begin(), placements_.end(),
                                   [item](const ItemPlacement& placement) { return placement.second == item; }),
                    placements_.end());
}

// Brings items back in line after waypoints moved or items changed places. The layers may have
// changed, so the room is sorted at once.
void HOMLayout::SnapItemsToWaypoints() {
  if (!room_ || placements_.empty()) return;
  for (const ItemPlacement& placement : placements_) {
    HOMItem* item = placement.second;
    item->SetPosition(placement.first->GetAlignedPos(item->GetSize()), Placement::kAbsolute);
    item->SetRotation(placement.first->rot, RotationTarget::kItem);
    item->SetLayer(placement.first->layer);
  }
  room_->SortItems(SortTiming::kNow);
}

int HOMLayout::SwapLayeredItems(HOMItem* itemA, HOMItem* itemB, HOMLayoutWaypoint** waypointA,
                                HOMLayoutWaypoint** waypointB) {
  // Cleared first, so an item that ends up without a waypoint reports null. The return value
  // counts the items that got a new waypoint. Only pairs and parents change here;
  // SnapItemsToWaypoints moves the items themselves.
  if (waypointA) *waypointA = nullptr;
  if (waypointB) *waypointB = nullptr;
  if (!itemA || !itemB) return 0;
  HOMLayoutWaypoint* placeA = GetItemWaypoint(itemA);
  HOMLayoutWaypoint* placeB = GetItemWaypoint(itemB);
  HOMItem* parentA = placeA ? FindLinkedItem(placeA) : nullptr;
  HOMItem* parentB = placeB ? FindLinkedItem(placeB) : nullptr;
  // Dereferences the search result unchecked, so it may only be called for a waypoint that has a
  // pair, as those from GetItemWaypoint do.
  auto pairOf = [this](HOMLayoutWaypoint* waypoint) -> ItemPlacement& {
    return *std::find_if(placements_.begin(), placements_.end(),
                         [waypoint](const ItemPlacement& placement) { return placement.first == waypoint; });
  };
  if (placeA && placeB) {
    // Pairs are found by waypoint because after the first write both hold itemB: (P, A), (Q, B)
    // becomes (P, B), (Q, B) and then (P, B), (Q, A).
    pairOf(placeA).second = itemB;
    pairOf(placeB).second = itemA;
    if (parentA) parentA->AddChild(itemB);
    if (parentB) parentB->AddChild(itemA);
    if (waypointB) *waypointB = placeA;
    if (waypointA) *waypointA = placeB;
    return 2;
  }
  // Only itemA stood on a waypoint: itemB takes it over, and itemA is left without one and without
  // its parent. The block below is the mirror case.
  if (placeA) {
    pairOf(placeA).second = itemB;
    if (parentA) {
      parentA->AddChild(itemB);
      parentA->RemoveChild(itemA);
    }
    if (waypointB) *waypointB = placeA;
    return 1;
  }
  if (placeB) {
    pairOf(placeB).second = itemA;
    if (parentB) {
      parentB->AddChild(itemA);
      parentB->RemoveChild(itemB);
    }
    if (waypointA) *waypointA = placeB;
    return 1;
  }
  return 0;
}

// ---- item links ----

void HOMLayout::LoadItemLinks(const LayoutItemLinkInfo* record) {
  // Replaces all earlier item links, even when there is no record. An item the room does not have
  // is logged and skipped, and the rest still load.
  ClearItemLinks();
  if (!record || !room_) return;
  for (const std::unique_ptr<LayoutItemLink>& entry : record->Links) {
    HOMItem* item = room_->FindItem(entry->Item, NeighbourSearch::kThisRoom);
    if (!item) {
      LOG_BADDATA("Could not locate item '" << entry->Item << "' in room '" << record->Room << "' !!");
      continue;
    }
    // A negative Type or UIDFrom means that kind of link is not used; one entry may use both.
    if (entry->Type >= 0) LinkItemToType(item, entry->Type);
    if (entry->UIDFrom >= 0) {
      std::vector<int32_t> uids;
      // Both ends count: 4 to 6 links waypoints 4, 5 and 6. An end below the start gives an empty
      // list.
      for (int32_t uid = entry->UIDFrom; uid <= entry->UIDTo; ++uid) uids.push_back(uid);
      LinkItemToWaypoints(item, 0, &uids);
    }
  }
}

HOMLayoutItemLink* HOMLayout::FindItemLink(const HOMItem* item) const {
  for (const std::unique_ptr<HOMLayoutItemLink>& link : itemLinks_) {
    if (link->item == item) return link.get();
  }
  return nullptr;
}

HOMLayoutItemLink* HOMLayout::TakeItemLink(HOMItem* item) {
  // A placed item gets its position from its waypoint. Linked as well, it could move the waypoint
  // that positions it.
  if (GetItemWaypoint(item)) {
    LOG_BADDATA("Cannot add a layered item '" << item->GetName() << "' tp an item link structure!!");
    return nullptr;
  }
  // An item has one link entry, which gathers all its types and UIDs, so repeated calls extend it.
  if (HOMLayoutItemLink* link = FindItemLink(item)) return link;
  itemLinks_.push_back(std::make_unique<HOMLayoutItemLink>());
  itemLinks_.back()->item = item;
  return itemLinks_.back().get();
}

void HOMLayout::LinkItemToType(HOMItem* item, int32_t type) {
  if (!item) return;
  if (HOMLayoutItemLink* link = TakeItemLink(item)) AppendOnce(link->types, type);
}

void HOMLayout::LinkItemToWaypoints(HOMItem* item, int32_t uid, const std::vector<int32_t>* uids) {
  if (!item) return;
  HOMLayoutItemLink* link = TakeItemLink(item);
  if (!link) return;
  // The single uid counts only when no list is given. Repeats are dropped either way.
  if (!uids) {
    AppendOnce(link->uids, uid);
    return;
  }
  for (int32_t each : *uids) AppendOnce(link->uids, each);
}

HOMItem* HOMLayout::FindLinkedItem(const HOMLayoutWaypoint* waypoint) const {
  if (!waypoint) return nullptr;
  for (const std::unique_ptr<HOMLayoutItemLink>& link : itemLinks_) {
    // Either a matching type or a matching UID is enough. If several links match, the one made
    // first decides which item the waypoint follows.
    if (HoldsValue(link->types, waypoint->type) || HoldsValue(link->uids, waypoint->uid)) return link->item;
  }
  return nullptr;
}

Vec2 HOMLayout::GetWaypointDisplacement(const HOMLayoutWaypoint* waypoint) const {
  // While the editor is open waypoints stand where they were put.
  if (editor_) return Vec2();
  const HOMItem* item = FindLinkedItem(waypoint);
  if (!item) return Vec2();
  // How far the item has moved from home: from (0.2, 0.3) to (0.25, 0.3) shifts its waypoints by
  // (0.05, 0).
  return item->GetPosition(Placement::kAbsolute) - item->GetHomePosition();
}

// Null is a valid argument: it clears the entries whose item reference has already gone null, as
// OnItemGone needs.
void HOMLayout::RemoveItemLink(const HOMItem* item) {
  itemLinks_.erase(std::remove_if(itemLinks_.begin(), itemLinks_.end(),
                                  [item](const std::unique_ptr<HOMLayoutItemLink>& link) { return link->item == item; }),
                   itemLinks_.end());
}

void HOMLayout::ClearItemLinks() { itemLinks_.clear(); }

}  // namespace hom
