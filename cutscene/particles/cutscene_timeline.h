#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/curve_table.h"
#include "core/hashed_lists.h"
#include "core/hashed_name.h"
#include "core/named_set.h"
#include "core/vec.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}

namespace cutscene {

// The keyed values of one animated property, addressed by its name: keys are a frame and a
// value; float and vector tracks interpolate linearly between keys through 256-entry tables
// rebuilt after a change, string tracks step. Main thread only.
class PropertyTrack {
 public:
  enum TypeCode : int32_t { kFloatType = 0, kVec2Type = 1, kVec4Type = 3, kStringType = 6 };
  static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

  explicit PropertyTrack(TypeCode type) : type_(type) {}
  virtual ~PropertyTrack() = default;
  PropertyTrack(const PropertyTrack&) = delete;
  PropertyTrack& operator=(const PropertyTrack&) = delete;

  // Appends the frames of the keys within from .. to (a negative bound is open), last key first.
  virtual void GetKeyFrames(int from, int to, std::vector<int>& frames) = 0;
  // The key at fromFrame takes toFrame; false, changing nothing, when no key sits at fromFrame,
  // one sits at toFrame already, or the two are one frame.
  virtual bool MoveKey(int fromFrame, int toFrame) = 0;
  // Removes the key at 0 ≤ index < KeyCount(); any other index removes nothing.
  virtual void RemoveKeyAt(int index) = 0;
  // Removes the key at that frame, if any.
  virtual void RemoveKey(int frame) = 0;
  // "Name", "Type", "Default" and the "Values" of the keys.
  virtual void Write(WriteLua& writer) = 0;
  // Takes "Name" and adds or replaces the keys of "Values"; existing keys stay.
  virtual void Read(const luaplus::LuaObject& table);
  // Sorts the keys by frame and resamples the values.
  virtual void Rebuild() = 0;
  virtual int KeyCount() const = 0;
  bool IsEmpty() const { return KeyCount() == 0; }
  // One element of "Values": "Value" (the default when absent) at "Frame" (0 when absent).
  virtual void ReadKey(const luaplus::LuaObject& key) = 0;

  // Whether a key lies exactly at the frame.
  virtual bool HasKeyAt(int frame) const = 0;

  const num::HashedName& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TypeCode GetType() const { return type_; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t colour) { colour_ = colour; }
  bool IsDirty() const { return dirty_; }
  int GetLastFrame() const { return lastFrame_; }

 protected:
  // frame ÷ last frame; every frame maps to 0 while the last key sits at frame 0 or before.
  float PositionOf(int frame) const;

  bool dirty_ = false;
  int lastFrame_ = 0;

 private:
  num::HashedName name_;
  TypeCode type_;
  uint32_t colour_ = kOpaqueWhite;
};

// The key storage and the editing operations shared by the four tracks.
template <typename T>
class TypedTrack : public PropertyTrack {
 public:
  struct Key {
    int32_t frame;
    T value;
  };

  explicit TypedTrack(TypeCode type) : PropertyTrack(type) {}

  // Replaces the value of the key at that frame, or adds a key there.
  bool SetKey(int frame, const T& value);
  void GetKeyFrames(int from, int to, std::vector<int>& frames) override;
  bool MoveKey(int fromFrame, int toFrame) override;
  void RemoveKeyAt(int index) override;
  void RemoveKey(int frame) override;
  void Write(WriteLua& writer) override;
  void ReadKey(const luaplus::LuaObject& key) override;
  int KeyCount() const override { return static_cast<int>(keys_.size()); }
  bool HasKeyAt(int frame) const override;

  const std::vector<Key>& GetKeys() const { return keys_; }

  // What a string track answers before its first key and what a key read without "Value" takes.
  T defaultValue{};

 protected:
  // Sorts the keys and notes the last frame.
  void SortKeys();

  std::vector<Key> keys_;
};

// A float or vector track: one curve per component.
template <typename T>
class CurveTrack : public TypedTrack<T> {
 public:
  explicit CurveTrack(PropertyTrack::TypeCode type) : TypedTrack<T>(type) {}
  void Rebuild() override;
  // The value at the frame, in 256 steps between keys; the last key's value past it.
  T Evaluate(int frame);

 private:
  // float, Vec2 and Vec4 are plain runs of floats.
  static constexpr int kComponents = sizeof(T) / sizeof(float);
  std::array<math::CurveTable, kComponents> curves_;
};

class FloatTrack : public CurveTrack<float> {
 public:
  FloatTrack() : CurveTrack<float>(kFloatType) {}
};

class Vec2Track : public CurveTrack<Vec2> {
 public:
  Vec2Track() : CurveTrack<Vec2>(kVec2Type) {}
};

class Vec4Track : public CurveTrack<Vec4> {
 public:
  Vec4Track() : CurveTrack<Vec4>(kVec4Type) {}
};

class StringTrack : public TypedTrack<std::string> {
 public:
  StringTrack() : TypedTrack<std::string>(kStringType) {}
  void Rebuild() override;
  // The default before the first key; else the first key at or after the frame (a frame between
  // two keys takes the later one's value); the last key's value past it.
  std::string Evaluate(int frame);
};

// Where the editor shows a set's key boxes.
struct TimelinePanel {
  // The top-left corner of the key area, its size, and the height the bounds take when no track
  // is shown.
  Vec2 origin{0.0f, 0.0f};
  float width = 0.0f;
  float height = 0.0f;
  float emptyHeight = 0.0f;
  // Grown by RenderPanel to enclose every box drawn.
  Vec2 boundsMin{0.0f, 0.0f};
  Vec2 boundsMax{0.0f, 0.0f};
  // Where the first row's track name goes.
  Vec2 textOrigin{0.0f, 0.0f};
  int firstFrame = 0;
  int frameCount = 0;
  // All tracks share one row of the full height, without names.
  bool singleRow = false;
  // When it holds names, only those tracks are shown.
  num::HashedNameList nameFilter;
};

// A key the editor drags from one frame to another.
struct TimelineDrag {
  int fromFrame = 0;
  int toFrame = 0;
  bool active = false;
  PropertyTrack* track = nullptr;
};

// The property tracks of one object by name (letter case ignored), read and written as a
// "Timeline" table, and the editor panel's drawing, hit-testing and key dragging. Tracks are
// made by the set's owner, never by reading. Main thread only.
class TimelineSet {
 public:
  TimelineSet() = default;
  virtual ~TimelineSet();
  TimelineSet(const TimelineSet&) = delete;
  TimelineSet& operator=(const TimelineSet&) = delete;

  // The tracks with keys, one unnamed table each; the caller opens and closes "Timeline".
  virtual void Write(WriteLua& writer) const;
  // Hands each element of the "Timeline" value to the track its "Name" names; unknown names
  // and elements that are no table are skipped.
  virtual void Read(const luaplus::LuaObject& timeline);
  // Draws each shown track's visible keys in its colour (and its name outside single-row mode)
  // and grows the panel's bounds around them.
  virtual void RenderPanel(TimelinePanel& panel);

  // Adopts the track under the name; null, with an ERROR line, when the name is taken.
  PropertyTrack* AddTrack(const std::string& name, std::unique_ptr<PropertyTrack> track, uint32_t colour);
  PropertyTrack* FindTrack(uint32_t hash) const { return tracks_.FindHash(hash); }
  // The hash the set files a name under.
  uint32_t HashOf(const std::string& name) const { return tracks_.HashOf(name); }
  int TrackCount() const { return static_cast<int>(tracks_.Count()); }
  // The tracks' names in the set's order.
  std::vector<std::string> TrackNames() const;

  // The value at the frame of the track of that hash and type: false, leaving value as it was,
  // without one or when it has no keys; else whether a key lies exactly at the frame.
  bool GetFloat(uint32_t hash, int frame, float& value) const;
  bool GetVec2(uint32_t hash, int frame, Vec2& value) const;
  bool GetVec4(uint32_t hash, int frame, Vec4& value) const;
  bool GetString(uint32_t hash, int frame, std::string& value) const;
  // A key on the track of that hash and type; false without one.
  bool SetFloatKey(uint32_t hash, int frame, float value);
  bool SetVec2Key(uint32_t hash, int frame, const Vec2& value);
  bool SetVec2Key(const std::string& name, int frame, const Vec2& value);
  bool SetVec4Key(uint32_t hash, int frame, const Vec4& value);
  bool SetStringKey(uint32_t hash, int frame, const std::string& value);

  // The box of the frame in the row (rows count from 1 outside single-row mode).
  void KeyRect(const TimelinePanel& panel, int frame, int row, Vec2& min, Vec2& max) const;
  // The box of the frame in the track's row; false when the track is not shown.
  bool TrackKeyRect(const TimelinePanel& panel, const PropertyTrack* track, int frame, Vec2& min, Vec2& max) const;
  // The first shown key box holding the point (borders included): its track and frame.
  PropertyTrack* HitKey(const Vec2& point, const TimelinePanel& panel, int* frame) const;
  // Starts dragging the key under the point; false, clearing the drag, when none is.
  bool BeginDrag(const Vec2& point, const TimelinePanel& panel, TimelineDrag& drag) const;
  // Moves the dragged key to the frame under the point (within the shown frames) and outlines it.
  void DragTo(const Vec2& point, const TimelinePanel& panel, TimelineDrag& drag) const;
  // The last move, and the drag ends.
  void Drop(const Vec2& point, const TimelinePanel& panel, TimelineDrag& drag) const;
  // The key frame nearest the frame after it (direction > 0) or before it, over the tracks the
  // name filter passes; -1 when none is.
  int NearestKeyFrame(int frame, int direction, const TimelinePanel& panel) const;

  // The panel skips tracks without keys.
  bool hideEmptyTracks = true;

 private:
  template <typename Track>
  Track* FindTyped(uint32_t hash, PropertyTrack::TypeCode type) const;
  bool PassesFilter(const PropertyTrack& track, const TimelinePanel& panel) const;
  bool IsShown(const PropertyTrack& track, const TimelinePanel& panel) const;
  // The shown tracks in row order.
  std::vector<PropertyTrack*> ShownTracks(const TimelinePanel& panel) const;
  float CellWidth(const TimelinePanel& panel) const;
  float CellHeight(const TimelinePanel& panel) const;

  num::NamedSet<PropertyTrack> tracks_;
};

}  // namespace cutscene
