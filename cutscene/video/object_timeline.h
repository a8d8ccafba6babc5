#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/curve_table.h"
#include "core/vec.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}

namespace cutscene {

class Video;
class VideoObject;

// One object's complete state at one frame (30 frames per second). Positions are screen
// fractions.
struct ObjectKeyframe {
  int32_t frame = 0;
  Vec2 pos{0.0f, 0.0f};
  float rotation = 0.0f;
  float scale = 1.0f;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool isVisible = true;
  bool isFlipped = false;
  bool isAdditive = false;
  // Raised and played through the video when playback reaches the keyframe; empty for none.
  std::string triggerEvent;
  std::string triggerSound;
  // The image the object's visual switches to when the keyframe is applied.
  std::string image;
  // Kept and written; the timeline does not use it.
  int32_t sort = 0;
};

// The keyframe track of one object of a layered cutscene video: position, scale, rotation and
// colour are interpolated between keyframes through 256-entry tables rebuilt whenever the
// keyframes change; the rest switches when playback reaches a keyframe. Bound to its video for
// the mirror flag, the tint and the conversion of stored positions. Main thread only.
class ObjectTimeline {
 public:
  explicit ObjectTimeline(const Video& video);
  virtual ~ObjectTimeline();
  ObjectTimeline(const ObjectTimeline&) = delete;
  ObjectTimeline& operator=(const ObjectTimeline&) = delete;

  // The "Timeline" table of the object's entry, nested in it, positions as held.
  virtual void Write(WriteLua& writer) const;
  // Replaces every keyframe from objectTable["Timeline"] (none when it is missing or no table)
  // and has the next Update report the current keyframe.
  virtual void Read(const luaplus::LuaObject& objectTable);

  // Writes the state at time into the target (when given) and answers the keyframe to apply:
  // the one governing time when it differs from the one governing previousTime, when time first
  // moves past it, or on the first update after a read or reset; else null. passed (when given)
  // receives whether time lies past the keyframe's frame. Without keyframes nothing is written.
  const ObjectKeyframe* Update(float previousTime, float time, VideoObject* target, bool* passed);
  // The position at time, mirrored with the video.
  Vec2 PositionAt(float time) const;
  // The colour at time tinted with the video's colour, packed ARGB (each channel's low byte).
  uint32_t ColorAt(float time) const;
  // The keyframe governing the frame; passed is false at or before the first keyframe.
  const ObjectKeyframe* KeyframeAt(int frame, bool* passed) const;
  // The last keyframe whose frame is not past frame; null when the first lies after it.
  const ObjectKeyframe* LastKeyframeAtOrBefore(int frame) const;
  // The first keyframe past frame with its index; null and the keyframe count when none is.
  const ObjectKeyframe* FirstKeyframeAfter(int frame, int* index) const;
  // The keyframe of exactly that frame, for the editor to change; null when none has it. Rebuild
  // must follow a change.
  ObjectKeyframe* FindKeyframe(int frame);
  void AddKeyframe(std::unique_ptr<ObjectKeyframe> keyframe);
  // Sorts the keyframes by frame and builds the curves again.
  void Rebuild();
  // False when that very keyframe is not in the list.
  bool RemoveKeyframe(const ObjectKeyframe* keyframe);

  // Sorted by frame.
  const std::vector<std::unique_ptr<ObjectKeyframe>>& GetKeyframes() const { return keyframes_; }
  float GetStart() const { return start_; }
  float GetEnd() const { return end_; }
  float GetDuration() const { return duration_; }
  // The object's Reset has the next Update report the current keyframe.
  void SetResetPending() { resetPending_ = true; }

  // The position follows a Catmull-Rom path through the keyframe positions (from three on).
  bool useSpline = false;

 private:
  enum Curve { kPosX, kPosY, kRed, kGreen, kBlue, kAlpha, kRotation, kScale, kCurveCount };

  void AddCurvePoints(const ObjectKeyframe& keyframe, float position);
  // (time - start) ÷ duration.
  float NormalisedTime(float time) const;
  Vec2 SplinePosition(float t) const;

  const Video& video_;
  std::vector<std::unique_ptr<ObjectKeyframe>> keyframes_;
  std::array<math::CurveTable, kCurveCount> curves_;
  float start_ = 0.0f;
  float end_ = 0.0f;
  float duration_ = 0.0f;
  bool resetPending_ = false;
};

}  // namespace cutscene
