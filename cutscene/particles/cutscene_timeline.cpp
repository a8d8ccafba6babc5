/*
 * Keeps named tracks of keyed values by frame, evaluates them, reads and writes them as script
 * tables, and draws and edits their keys on a timeline panel. Changing a key marks its track
 * dirty, and the next evaluation or key listing sorts the keys and, for number tracks, rebuilds
 * one curve per component. The set finds tracks by name hash and checks their type code before
 * casting. Drawing, hit testing and dragging share one layout, in which a track's row follows from
 * its place among the shown tracks, so they agree only when given the same panel.
 */
#include "cutscene/particles/cutscene_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"

namespace cutscene {
namespace {

// The frames NearestKeyFrame searches after a frame go no further than this.
constexpr int kLastSearchedKeyFrame = 10000;
constexpr uint32_t kDragOutlineColour = 0xFFFFFFFFu;

// The components of a track value, and the typed reads and writes of its "Default" and "Value".
float& TrackComponent(float& value, int /*index*/) { return value; }
float& TrackComponent(Vec2& value, int index) { return index == 0 ? value.x : value.y; }
// The last component is the default case, so index 3, and any other index beyond 2, gives w.
float& TrackComponent(Vec4& value, int index) {
  switch (index) {
    case 0: return value.x;
    case 1: return value.y;
    case 2: return value.z;
    default: return value.w;
  }
}

// One overload per value type lets TypedTrack::Write be a single template; a new value type needs
// its own here.
void WriteTrackValue(WriteLua& writer, const char* key, float value) { writer.WriteFloat(key, value); }
void WriteTrackValue(WriteLua& writer, const char* key, const Vec2& value) { writer.WriteVec2(key, value); }
void WriteTrackValue(WriteLua& writer, const char* key, const Vec4& value) { writer.WriteVec4(key, value); }
void WriteTrackValue(WriteLua& writer, const char* key, const std::string& value) { writer.WriteString(key, value); }

// A number that is not finite takes the default, so that no file can put one into a curve.
template <typename T>
T FiniteTrackValue(T value, const T& fallback) {
  // The number of components comes from the size: 1 for a float, 2 for Vec2, 4 for Vec4. This
  // holds only while those types consist of nothing but floats. One bad component replaces the
  // whole value, not just itself.
  for (int i = 0; i < static_cast<int>(sizeof(T) / sizeof(float)); ++i) {
    if (!std::isfinite(TrackComponent(value, i))) return fallback;
  }
  return value;
}

float ReadTrackValue(const script::LuaObject& key, const float& fallback) {
  return FiniteTrackValue(script::GetFloat(key, "Value", fallback), fallback);
}
Vec2 ReadTrackValue(const script::LuaObject& key, const Vec2& fallback) {
  return FiniteTrackValue(script::GetVec2(key, "Value", fallback), fallback);
}
Vec4 ReadTrackValue(const script::LuaObject& key, const Vec4& fallback) {
  return FiniteTrackValue(script::GetVec4(key, "Value", fallback), fallback);
}
// Text needs no check for finite numbers, so it is taken as read.
std::string ReadTrackValue(const script::LuaObject& key, const std::string& fallback) {
  return script::GetString(key, "Value", fallback);
}

}  // namespace

// --- Tracks ----------------------------------------------------------------------------------

float PropertyTrack::PositionOf(int frame) const {
  // Keys all at frame 0 (a single key, as a rule) would divide by zero: they hold every frame.
  if (lastFrame_ <= 0) return 0.0f;
  // The last key lies at position 1: with lastFrame_ 200, frame 50 gives 0.25. Frames after the
  // last key give more than 1, and negative frames less than 0.
  return static_cast<float>(frame) / static_cast<float>(lastFrame_);
}

// Adds to the keys the track already has; an entry on an occupied frame replaces that key's value.
// Entries that are not tables are skipped.
void PropertyTrack::Read(const luaplus::LuaObject& table) {
  SetName(script::GetString(table, "Name", ""));
  const script::LuaObject values = script::GetField(table, "Values");
  if (!values.IsTable()) return;
  const int count = values.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject key = values.RawGetAt(i);
    if (key.IsTable()) ReadKey(key);
  }
}

// Keeps at most one key per frame: an existing key gets the new value, otherwise one is appended
// unsorted. Sorting waits for the next Rebuild, so setting many keys in a row sorts only once. The
// result is true in either case.
template <typename T>
bool TypedTrack<T>::SetKey(int frame, const T& value) {
  auto found = std::find_if(keys_.rbegin(), keys_.rend(), [frame](const Key& key) { return key.frame == frame; });
  if (found != keys_.rend()) {
    found->value = value;
  } else {
    keys_.push_back(Key{frame, value});
  }
  dirty_ = true;
  return true;
}

// A negative bound is open. Matching frames are appended to the list, which is not cleared, from
// the last to the first: keys 5, 20 and 40 with the bounds 10 and -1 add 40, then 20.
template <typename T>
void TypedTrack<T>::GetKeyFrames(int from, int to, std::vector<int>& frames) {
  if (dirty_) Rebuild();
  for (auto key = keys_.rbegin(); key != keys_.rend(); ++key) {
    if ((from < 0 || key->frame >= from) && (to < 0 || key->frame <= to)) frames.push_back(key->frame);
  }
}

// Refuses a frame that already has a key, which keeps frames unique. True means that a key really
// moved; DragTo relies on this to know where the key now is.
template <typename T>
bool TypedTrack<T>::MoveKey(int fromFrame, int toFrame) {
  if (fromFrame == toFrame || HasKeyAt(toFrame)) return false;
  auto moved = std::find_if(keys_.begin(), keys_.end(), [fromFrame](const Key& key) { return key.frame == fromFrame; });
  if (moved == keys_.end()) return false;
  moved->frame = toFrame;
  dirty_ = true;
  return true;
}

// The index counts in the stored order, which follows the frames only after a Rebuild; an index
// taken before a change may mean another key afterwards.
template <typename T>
void TypedTrack<T>::RemoveKeyAt(int index) {
  if (index < 0 || index >= KeyCount()) return;
  keys_.erase(keys_.begin() + index);
  dirty_ = true;
}

template <typename T>
void TypedTrack<T>::RemoveKey(int frame) {
  auto found = std::find_if(keys_.rbegin(), keys_.rend(), [frame](const Key& key) { return key.frame == frame; });
  // The base of a reverse iterator points one element past the one it stands for, so it is
  // advanced once first. For the key at index 2, found.base() is index 3 and next(found).base() is
  // index 2.
  if (found != keys_.rend()) keys_.erase(std::next(found).base());
  dirty_ = true;
}

// Looks through the keys in any order, so it needs no Rebuild and can stay const.
template <typename T>
bool TypedTrack<T>::HasKeyAt(int frame) const {
  return std::any_of(keys_.begin(), keys_.end(), [frame](const Key& key) { return key.frame == frame; });
}

// Keys are written in stored order, which need not be by frame; this does no harm to reading, as
// the keys are sorted again before use. PropertyTrack::Read takes up "Name" and "Values" from this
// table.
template <typename T>
void TypedTrack<T>::Write(WriteLua& writer) {
  writer.WriteString("Name", GetName().GetName());
  writer.WriteInt("Type", GetType());
  WriteTrackValue(writer, "Default", defaultValue);
  writer.BeginTable("Values");
  for (const Key& key : keys_) {
    writer.BeginTable("");
    writer.WriteInt("Frame", key.frame);
    WriteTrackValue(writer, "Value", key.value);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

template <typename T>
void TypedTrack<T>::ReadKey(const luaplus::LuaObject& key) {
  // A key without a "Value" takes the track's default, and one without a "Frame" lands on frame 0.
  const T value = ReadTrackValue(key, defaultValue);
  // The track's last frame sets the cutscene's length, which is counted in frames.
  SetKey(script::GetBoundedInt(key, "Frame", 0, -num::kMaxFrame, num::kMaxFrame,
                               {"particle cutscene timeline", "track " + GetName().GetName()}),
         value);
}

// Sets lastFrame_, on which PositionOf depends, so it has to run before any position is worked
// out, and it clears the dirty mark.
template <typename T>
void TypedTrack<T>::SortKeys() {
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
  if (!keys_.empty()) lastFrame_ = keys_.back().frame;
  dirty_ = false;
}

// Sorting comes first, since it sets the last frame that the positions are divided by and puts the
// points in rising order. Keys at 0, 30 and 60 become points at 0, 0.5 and 1. Moving the last key
// therefore shifts every point, which is why all curves are built anew.
template <typename T>
void CurveTrack<T>::Rebuild() {
  this->SortKeys();
  for (math::CurveTable& curve : curves_) curve.Clear();
  for (typename TypedTrack<T>::Key& key : this->keys_) {
    const float position = this->PositionOf(key.frame);
    for (int i = 0; i < kComponents; ++i) curves_[i].AddPoint(TrackComponent(key.value, i), position);
  }
  for (math::CurveTable& curve : curves_) curve.Build();
}

// Rebuilds only after a change, then asks each component's curve at the same position, so the
// components are interpolated independently.
template <typename T>
T CurveTrack<T>::Evaluate(int frame) {
  if (this->dirty_) Rebuild();
  const float position = this->PositionOf(frame);
  T value{};
  for (int i = 0; i < kComponents; ++i) TrackComponent(value, i) = curves_[i].Evaluate(position);
  return value;
}

// Text is not interpolated, so sorted keys are all that Evaluate needs.
void StringTrack::Rebuild() { SortKeys(); }

std::string StringTrack::Evaluate(int frame) {
  if (dirty_) Rebuild();
  // The default holds before the first key. From there on, the first key at or after the frame
  // counts, and past the last key its value stays. With "a" at 10 and "b" at 20, frame 5 gives the
  // default, 10 gives "a", 11 to 20 give "b", and so does 25.
  if (keys_.empty() || frame < keys_.front().frame) return defaultValue;
  for (const Key& key : keys_) {
    if (key.frame >= frame) return key.value;
  }
  return keys_.back().value;
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here. A new value type needs its lines here as well as its overloads of the helpers
// at the top.
template class TypedTrack<float>;
template class TypedTrack<Vec2>;
template class TypedTrack<Vec4>;
template class TypedTrack<std::string>;
template class CurveTrack<float>;
template class CurveTrack<Vec2>;
template class CurveTrack<Vec4>;

// --- Set -------------------------------------------------------------------------------------

TimelineSet::~TimelineSet() = default;

// The set takes ownership and returns a plain pointer for further setup. For a name in use the
// result is null and the track passed in is deleted, so the caller must not hold on to a pointer
// to it.
PropertyTrack* TimelineSet::AddTrack(const std::string& name, std::unique_ptr<PropertyTrack> track, uint32_t colour) {
  if (!track) return nullptr;
  if (tracks_.HasEntry(name)) {
    LOG_ERROR("Timeline " << name << " already exists!");
    return nullptr;
  }
  track->SetName(name);
  track->SetColour(colour);
  PropertyTrack* added = track.get();
  tracks_.Insert(name, std::move(track));
  return added;
}

// The type code is compared before the static_cast, which by itself would accept a track of the
// wrong class. An unknown hash and a track of another type both give null.
template <typename Track>
Track* TimelineSet::FindTyped(uint32_t hash, PropertyTrack::TypeCode type) const {
  PropertyTrack* track = tracks_.FindHash(hash);
  return track && track->GetType() == type ? static_cast<Track*>(track) : nullptr;
}

// The result says whether a key lies exactly on the frame, not whether the value was written. Any
// track with keys writes its evaluated value: with keys at 0 and 10, frame 5 sets the value and
// returns false. Without a matching track, or without keys, the value is left as it was.
bool TimelineSet::GetFloat(uint32_t hash, int frame, float& value) const {
  FloatTrack* track = FindTyped<FloatTrack>(hash, PropertyTrack::kFloatType);
  if (!track || track->IsEmpty()) return false;
  value = track->Evaluate(frame);
  return track->HasKeyAt(frame);
}

// Follows the same contract as GetFloat: a false result may still come with a freshly written
// value.
bool TimelineSet::GetVec2(uint32_t hash, int frame, Vec2& value) const {
  Vec2Track* track = FindTyped<Vec2Track>(hash, PropertyTrack::kVec2Type);
  if (!track || track->IsEmpty()) return false;
  value = track->Evaluate(frame);
  return track->HasKeyAt(frame);
}

bool TimelineSet::GetVec4(uint32_t hash, int frame, Vec4& value) const {
  Vec4Track* track = FindTyped<Vec4Track>(hash, PropertyTrack::kVec4Type);
  if (!track || track->IsEmpty()) return false;
  value = track->Evaluate(frame);
  return track->HasKeyAt(frame);
}

// As in GetFloat, the text is written for any frame once the track has a key, and true marks a
// frame with a key of its own.
bool TimelineSet::GetString(uint32_t hash, int frame, std::string& value) const {
  StringTrack* track = FindTyped<StringTrack>(hash, PropertyTrack::kStringType);
  if (!track || track->IsEmpty()) return false;
  value = track->Evaluate(frame);
  return track->HasKeyAt(frame);
}

// Never creates a track: false means that no float track with this hash was added before. The
// other typed setters work the same way.
bool TimelineSet::SetFloatKey(uint32_t hash, int frame, float value) {
  FloatTrack* track = FindTyped<FloatTrack>(hash, PropertyTrack::kFloatType);
  return track && track->SetKey(frame, value);
}

bool TimelineSet::SetVec2Key(uint32_t hash, int frame, const Vec2& value) {
  Vec2Track* track = FindTyped<Vec2Track>(hash, PropertyTrack::kVec2Type);
  return track && track->SetKey(frame, value);
}

bool TimelineSet::SetVec2Key(const std::string& name, int frame, const Vec2& value) {
  return SetVec2Key(HashOf(name), frame, value);
}

bool TimelineSet::SetVec4Key(uint32_t hash, int frame, const Vec4& value) {
  Vec4Track* track = FindTyped<Vec4Track>(hash, PropertyTrack::kVec4Type);
  return track && track->SetKey(frame, value);
}

bool TimelineSet::SetStringKey(uint32_t hash, int frame, const std::string& value) {
  StringTrack* track = FindTyped<StringTrack>(hash, PropertyTrack::kStringType);
  return track && track->SetKey(frame, value);
}

void TimelineSet::Write(WriteLua& writer) const {
  for (const auto [hash, track] : tracks_) {
    // Tracks without keys are left out of the file; on reading they simply stay as they were
    // added.
    if (track->IsEmpty()) continue;
    writer.BeginTable("");
    track->Write(writer);
    writer.EndTable(true);
  }
}

void TimelineSet::Read(const luaplus::LuaObject& timeline) {
  if (!timeline.IsTable()) return;
  const int count = timeline.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject element = timeline.RawGetAt(i);
    if (!element.IsTable()) continue;
    // Only tracks added beforehand are filled, so AddTrack has to come before Read; an entry with
    // an unknown name is ignored. The value type is that of the existing track, as the entry's
    // "Type" is not looked at here.
    if (PropertyTrack* track = tracks_.FindHash(HashOf(script::GetString(element, "Name", "")))) track->Read(element);
  }
}

// --- Panel -----------------------------------------------------------------------------------

bool TimelineSet::PassesFilter(const PropertyTrack& track, const TimelinePanel& panel) const {
  // An empty filter lets every track pass.
  return panel.nameFilter.empty() || panel.nameFilter.Contains(track.GetName());
}

bool TimelineSet::IsShown(const PropertyTrack& track, const TimelinePanel& panel) const {
  return (!hideEmptyTracks || !track.IsEmpty()) && PassesFilter(track, panel);
}

std::vector<std::string> TimelineSet::TrackNames() const {
  std::vector<std::string> names;
  for (const auto [hash, track] : tracks_) names.push_back(track->GetName().GetName());
  return names;
}

// A track's place in this list fixes its row, counted from 1. RenderPanel, HitKey and TrackKeyRect
// each build the list afresh, so a change of filter or of hideEmptyTracks between two calls moves
// the rows.
std::vector<PropertyTrack*> TimelineSet::ShownTracks(const TimelinePanel& panel) const {
  std::vector<PropertyTrack*> shown;
  for (const auto [hash, track] : tracks_) {
    if (IsShown(*track, panel)) shown.push_back(track);
  }
  return shown;
}

float TimelineSet::CellWidth(const TimelinePanel& panel) const {
  // Without frames the width is 0, which avoids a division by zero.
  return panel.frameCount > 0 ? panel.width / static_cast<float>(panel.frameCount) : 0.0f;
}

float TimelineSet::CellHeight(const TimelinePanel& panel) const {
  if (panel.singleRow || tracks_.Count() == 0) return panel.height;
  // Divides by the number of tracks in the set, not of those shown, so the row height stays the
  // same while a filter hides some of them.
  return panel.height / static_cast<float>(tracks_.Count());
}

void TimelineSet::KeyRect(const TimelinePanel& panel, int frame, int row, Vec2& min, Vec2& max) const {
  const float cellWidth = CellWidth(panel);
  const float cellHeight = CellHeight(panel);
  // The cell is centred on its frame. With origin x 100, width 200, 100 frames and first frame 10,
  // a cell is 2 wide and frame 60 covers 199 to 201.
  min.x = panel.origin.x + static_cast<float>(frame - panel.firstFrame) * cellWidth - cellWidth / 2.0f;
  min.y = panel.singleRow ? panel.origin.y : panel.origin.y + static_cast<float>(row) * cellHeight;
  max = Vec2(min.x + cellWidth, min.y + cellHeight);
}

bool TimelineSet::TrackKeyRect(const TimelinePanel& panel, const PropertyTrack* track, int frame, Vec2& min,
                               Vec2& max) const {
  const std::vector<PropertyTrack*> shown = ShownTracks(panel);
  const auto found = std::find(shown.begin(), shown.end(), track);
  if (found == shown.end()) return false;
  // Adds 1 to the index, as RenderPanel and HitKey do, so that the drag outline falls on the drawn
  // key.
  KeyRect(panel, frame, static_cast<int>(found - shown.begin()) + 1, min, max);
  return true;
}

// Draws a box for each key of the shown tracks in the panel's frame range. While there are tracks
// to show, the bounds only grow from the values the panel came with; without any they are set
// outright.
void TimelineSet::RenderPanel(TimelinePanel& panel) {
  const std::vector<PropertyTrack*> shown = ShownTracks(panel);
  if (shown.empty()) {
    panel.boundsMin = panel.origin;
    panel.boundsMax = Vec2(panel.width, panel.origin.y + panel.emptyHeight);
    return;
  }
  const float cellHeight = CellHeight(panel);
  for (size_t i = 0; i < shown.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    std::vector<int> frames;
    shown[i]->GetKeyFrames(panel.firstFrame, panel.firstFrame + panel.frameCount, frames);
    for (int frame : frames) {
      Vec2 min;
      Vec2 max;
      KeyRect(panel, frame, row, min, max);
      dd::DDMan::Instance().AddBox2D(min, max, shown[i]->GetColour(), true);
      panel.boundsMin = Vec2(std::min(panel.boundsMin.x, min.x), std::min(panel.boundsMin.y, min.y));
      panel.boundsMax = Vec2(std::max(panel.boundsMax.x, max.x), std::max(panel.boundsMax.y, max.y));
    }
    if (!panel.singleRow) {
      const Vec2 at(panel.textOrigin.x, panel.textOrigin.y + static_cast<float>(row - 1) * cellHeight - cellHeight / 2.0f);
      FontManager::Instance().Print(at, "%s", shown[i]->GetName().GetName().c_str());
    }
  }
}

// The first shown track with a key under the point wins, which matters in a single-row panel,
// where the tracks lie on top of each other. Edges count as hits, and the frame is written only on
// a hit.
PropertyTrack* TimelineSet::HitKey(const Vec2& point, const TimelinePanel& panel, int* frame) const {
  const std::vector<PropertyTrack*> shown = ShownTracks(panel);
  for (size_t i = 0; i < shown.size(); ++i) {
    std::vector<int> frames;
    shown[i]->GetKeyFrames(panel.firstFrame, panel.firstFrame + panel.frameCount, frames);
    for (int keyFrame : frames) {
      Vec2 min;
      Vec2 max;
      KeyRect(panel, keyFrame, static_cast<int>(i) + 1, min, max);
      if (point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y) {
        *frame = keyFrame;
        return shown[i];
      }
    }
  }
  return nullptr;
}

bool TimelineSet::BeginDrag(const Vec2& point, const TimelinePanel& panel, TimelineDrag& drag) const {
  int frame = 0;
  PropertyTrack* track = HitKey(point, panel, &frame);
  // A miss also resets the drag, so a later DragTo or Drop with it does nothing.
  drag = track ? TimelineDrag{frame, frame, true, track} : TimelineDrag{};
  return track != nullptr;
}

void TimelineSet::DragTo(const Vec2& point, const TimelinePanel& panel, TimelineDrag& drag) const {
  if (!drag.active || !drag.track || panel.width <= 0.0f) return;
  const float frame = (point.x - panel.origin.x) / panel.width * static_cast<float>(panel.frameCount) +
                      static_cast<float>(panel.firstFrame);
  // Clamped as a float first: a pointer far off the panel never overflows the conversion.
  const float last = static_cast<float>(panel.firstFrame + panel.frameCount);
  // The cast cuts off the fraction. With origin x 100, width 200, 100 frames and first frame 10, x
  // 200 gives frame 60, and x 201.8 gives 60.9, which becomes 60 too.
  drag.toFrame = static_cast<int>(std::clamp(frame, static_cast<float>(panel.firstFrame), last));
  Vec2 min;
  Vec2 max;
  if (TrackKeyRect(panel, drag.track, drag.toFrame, min, max)) {
    dd::DDMan::Instance().AddBox2D(min, max, kDragOutlineColour, false);
  }
  // On a frame taken by another key the move is refused and fromFrame stays, so the key waits at
  // its last free frame and can be dragged on past the occupied one.
  if (drag.track->MoveKey(drag.fromFrame, drag.toFrame)) drag.fromFrame = drag.toFrame;
}

void TimelineSet::Drop(const Vec2& point, const TimelinePanel& panel, TimelineDrag& drag) const {
  DragTo(point, panel, drag);
  // If DragTo has just moved the key, both frames are equal and this call changes nothing. It
  // counts when DragTo returned early because the panel has no width: toFrame then still holds the
  // earlier target.
  if (drag.active && drag.track) drag.track->MoveKey(drag.fromFrame, drag.toFrame);
  drag = TimelineDrag{};
}

// A positive direction searches after the frame, any other before it, down to frame 0; -1 means
// that no key was found. With keys at 10, 30 and 50, frame 30 gives 50 forwards and 10 backwards.
// The name filter applies, but not the panel's visible frame range.
int TimelineSet::NearestKeyFrame(int frame, int direction, const TimelinePanel& panel) const {
  const int from = direction > 0 ? frame + 1 : 0;
  const int to = direction > 0 ? kLastSearchedKeyFrame : frame - 1;
  // An empty range; a bound below 0 would read as open.
  if (to < from) return -1;
  int nearest = -1;
  for (const auto [hash, track] : tracks_) {
    if (!PassesFilter(*track, panel)) continue;
    std::vector<int> frames;
    track->GetKeyFrames(from, to, frames);
    for (int keyFrame : frames) {
      // The first key found is taken as it is, since nearest is still -1; later ones have to be
      // strictly closer.
      if (nearest < 0 || std::abs(keyFrame - frame) < std::abs(nearest - frame)) nearest = keyFrame;
    }
  }
  return nearest;
}

}  // namespace cutscene
