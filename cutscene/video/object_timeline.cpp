/*
 * Turns an object's keyframes into its state at a given time. Read and the editing calls change
 * the keyframe list and finish with Rebuild, which sorts it and lays the numeric values into
 * curves over a 0 to 1 span. Update maps the time onto that span, writes the interpolated values
 * to the target, then works in whole frames to decide whether a keyframe has to be applied. The
 * lookups rely on the sorted order, so a keyframe changed in place needs a Rebuild before the next
 * query.
 */
#include "cutscene/video/object_timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/spline2d.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace cutscene {
namespace {

// Frames to seconds when the curves are built, and seconds to frames when playback asks which
// keyframe governs: the single-precision values nearest 1/30 and just below 30.
constexpr float kKeyframeSecondsPerFrame = 0.033333335f;
// Being just below 30, it puts a time of exactly 1.0 s at frame 29 after truncation; frame 30
// begins a moment later.
constexpr float kKeyframeFramesPerSecond = 29.999998f;

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// One bad component discards the whole vector, so a valid x is never paired with a default y.
Vec2 FiniteOr(const Vec2& value, const Vec2& fallback) {
  return std::isfinite(value.x) && std::isfinite(value.y) ? value : fallback;
}

Vec4 FiniteOr(const Vec4& value, const Vec4& fallback) {
  return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w)
             ? value
             : fallback;
}

// A keyframe element of the file; a key of the wrong type, or a number that is not finite, takes
// the default.
std::unique_ptr<ObjectKeyframe> ReadKeyframe(const script::LuaObject& element, const Video& video, int index) {
  auto keyframe = std::make_unique<ObjectKeyframe>();
  // An element that is no table still yields a keyframe, with the default values at frame 0,
  // rather than being skipped.
  if (!element.IsTable()) return keyframe;
  const ObjectKeyframe defaults;
  // The video's length is the last frame plus one, and seeks step frame by frame.
  keyframe->frame = script::GetBoundedInt(element, "Frame", defaults.frame, -num::kMaxFrame, num::kMaxFrame,
                                          {video.GetName(), "keyframe " + std::to_string(index)});
  // Converted once, while reading: the video's native size and absoluteRes, and the screen size,
  // must be known by then. The default position passes through the same mapping.
  keyframe->pos = video.MapFromNative(FiniteOr(script::GetVec2(element, "Pos", defaults.pos), defaults.pos));
  keyframe->scale = FiniteOr(script::GetFloat(element, "Scale", defaults.scale), defaults.scale);
  keyframe->rotation = FiniteOr(script::GetFloat(element, "Rotation", defaults.rotation), defaults.rotation);
  keyframe->color = FiniteOr(script::GetVec4(element, "Color", defaults.color), defaults.color);
  keyframe->isVisible = script::GetBool(element, "IsVisible", defaults.isVisible);
  keyframe->isAdditive = script::GetBool(element, "IsAdditive", defaults.isAdditive);
  keyframe->isFlipped = script::GetBool(element, "IsFlipped", defaults.isFlipped);
  keyframe->triggerEvent = script::GetString(element, "TriggerEvent", defaults.triggerEvent);
  keyframe->triggerSound = script::GetString(element, "TriggerSound", defaults.triggerSound);
  keyframe->image = script::GetString(element, "Image", defaults.image);
  keyframe->sort = script::GetInt(element, "Sort", defaults.sort);
  return keyframe;
}

// The channel's low byte of value × 255, truncated; a product beyond the integers gives 0.
uint32_t ChannelByte(float value) {
  const float product = value * 255.0f;
  constexpr float kIntLimit = 2147483520.0f;  // the largest float below 2^31
  // Written so that NaN, which fails both comparisons, also gives 0; converting such a value to an
  // integer would be undefined.
  if (!(product > -kIntLimit && product < kIntLimit)) return 0;
  // 0.5 gives 127.5 and so 127. Values above 1 wrap instead of saturating: 2.0 gives 510, whose
  // low byte is 254. The signed step keeps negative products defined.
  return static_cast<uint32_t>(static_cast<int32_t>(product)) & 0xFFu;
}

}  // namespace

// Keeps a reference, so the video must outlive the timeline; its tint and mirror flag are read
// afresh at each evaluation.
ObjectTimeline::ObjectTimeline(const Video& video) : video_(video) {}

ObjectTimeline::~ObjectTimeline() = default;

// --- Files -----------------------------------------------------------------------------------

void ObjectTimeline::Write(WriteLua& writer) const {
  writer.BeginTable("Timeline");
  for (const std::unique_ptr<ObjectKeyframe>& keyframe : keyframes_) {
    writer.BeginTable("");
    writer.WriteInt("Frame", keyframe->frame);
    writer.WriteVec2("Pos", keyframe->pos);
    writer.WriteFloat("Scale", keyframe->scale);
    writer.WriteFloat("Rotation", keyframe->rotation);
    writer.WriteVec4("Color", keyframe->color);
    writer.WriteInt("IsVisible", keyframe->isVisible ? 1 : 0);
    writer.WriteInt("IsAdditive", keyframe->isAdditive ? 1 : 0);
    writer.WriteInt("IsFlipped", keyframe->isFlipped ? 1 : 0);
    writer.WriteString("TriggerEvent", keyframe->triggerEvent);
    writer.WriteString("TriggerSound", keyframe->triggerSound);
    writer.WriteString("Image", keyframe->image);
    writer.WriteInt("Sort", keyframe->sort);
    writer.EndTable(true);
  }
  // The timeline always lies inside its object's table.
  writer.EndTable(true);
}

void ObjectTimeline::Read(const luaplus::LuaObject& objectTable) {
  keyframes_.clear();
  resetPending_ = true;
  const script::LuaObject timeline = script::GetField(objectTable, "Timeline");
  if (timeline.IsTable()) {
    const int count = timeline.GetCount();
    // Lua arrays count from 1, and the same index names the keyframe in the read's messages.
    for (int i = 1; i <= count; ++i) keyframes_.push_back(ReadKeyframe(timeline.RawGetAt(i), video_, i));
  }
  Rebuild();
}

// --- Curves ----------------------------------------------------------------------------------

void ObjectTimeline::AddCurvePoints(const ObjectKeyframe& keyframe, float position) {
  // The order must match the Curve enum, since the array index picks the curve.
  const float values[kCurveCount] = {keyframe.pos.x,   keyframe.pos.y,   keyframe.color.x, keyframe.color.y,
                                     keyframe.color.z, keyframe.color.w, keyframe.rotation, keyframe.scale};
  for (int curve = 0; curve < kCurveCount; ++curve) curves_[curve].AddPoint(values[curve], position);
}

void ObjectTimeline::Rebuild() {
  // Stable, so keyframes sharing a frame keep their list order. Owning pointers are what moves, so
  // keyframe addresses handed out earlier stay valid.
  std::stable_sort(keyframes_.begin(), keyframes_.end(),
                   [](const auto& a, const auto& b) { return a->frame < b->frame; });
  if (keyframes_.empty()) {
    // Keeps the division in NormalisedTime defined; the curves are left alone, as Update returns
    // early without keyframes.
    duration_ = 1.0f;
    return;
  }
  for (math::CurveTable& curve : curves_) curve.Clear();
  const float first = static_cast<float>(keyframes_.front()->frame) * kKeyframeSecondsPerFrame;
  const float last = static_cast<float>(keyframes_.back()->frame) * kKeyframeSecondsPerFrame;
  if (keyframes_.size() == 1 || last <= first) {
    // Keyframes that all share one frame would span no time: the first of them holds still, as
    // a single keyframe does.
    duration_ = 1.0f;
    AddCurvePoints(*keyframes_.front(), 0.0f);
  } else {
    start_ = first;
    end_ = last;
    duration_ = end_ - start_;
    for (const std::unique_ptr<ObjectKeyframe>& keyframe : keyframes_) {
      // Frames 30, 60 and 90 lie at about 1, 2 and 3 seconds, so start is 1, duration is 2 and the
      // points land at 0, 0.5 and 1.
      AddCurvePoints(*keyframe, (static_cast<float>(keyframe->frame) * kKeyframeSecondsPerFrame - start_) / duration_);
    }
  }
  for (math::CurveTable& curve : curves_) curve.Build();
}

// Not clamped: times before the first keyframe give negative values and times after the last give
// values above 1.
float ObjectTimeline::NormalisedTime(float time) const {
  // Only a timeline never rebuilt has no duration.
  return duration_ > 0.0f ? (time - start_) / duration_ : 0.0f;
}

// --- Evaluation ------------------------------------------------------------------------------

Vec2 ObjectTimeline::SplinePosition(float t) const {
  // Each segment takes an equal 1/count of the span, whatever the frames of its keyframes. With
  // four keyframes, t = 0.375 gives s = 1.5, halfway between the second and third; from t = 0.75
  // on, the path rests at the last.
  const int count = static_cast<int>(keyframes_.size());
  // Before the start the path waits at the first position.
  const float s = std::max(0.0f, static_cast<float>(count) * t);
  const int i = static_cast<int>(std::min(s, static_cast<float>(count)));
  // From the last keyframe on the path rests there (past it every point would be the last one
  // but the one before, which would swing the path on beyond it).
  if (i >= count - 1) return keyframes_.back()->pos;
  const float f = s - static_cast<float>(i);
  // Clamping repeats the end keyframes as the missing neighbours: the first segment uses the first
  // position twice, the final one the last position twice.
  const auto point = [this, count](int j) { return keyframes_[std::clamp(j, 0, count - 1)]->pos; };
  return math::CatmullRom(point(i - 1), point(i), point(i + 1), point(i + 2), f);
}

Vec2 ObjectTimeline::PositionAt(float time) const {
  const float t = NormalisedTime(time);
  Vec2 position = useSpline && keyframes_.size() >= 3 ? SplinePosition(t)
                                                       : Vec2(curves_[kPosX].Evaluate(t), curves_[kPosY].Evaluate(t));
  // Positions are screen fractions, so mirroring turns 0.25 into 0.75. The stored keyframes are
  // not changed.
  if (video_.mirrored) position.x = 1.0f - position.x;
  return position;
}

uint32_t ObjectTimeline::ColorAt(float time) const {
  const float t = NormalisedTime(time);
  const Vec4& tint = video_.color;
  const uint32_t red = ChannelByte(curves_[kRed].Evaluate(t) * tint.x);
  const uint32_t green = ChannelByte(curves_[kGreen].Evaluate(t) * tint.y);
  const uint32_t blue = ChannelByte(curves_[kBlue].Evaluate(t) * tint.z);
  const uint32_t alpha = ChannelByte(curves_[kAlpha].Evaluate(t) * tint.w);
  return alpha << 24 | red << 16 | green << 8 | blue;
}

// Unlike in Update, passed must not be null here; it is left unwritten when there are no
// keyframes.
const ObjectKeyframe* ObjectTimeline::KeyframeAt(int frame, bool* passed) const {
  if (keyframes_.empty()) return nullptr;
  if (frame <= keyframes_.front()->frame) {
    *passed = false;
    return keyframes_.front().get();
  }
  *passed = true;
  for (size_t i = 0; i + 1 < keyframes_.size(); ++i) {
    // Where several keyframes share a frame, the range of all but the last is empty, so the last
    // of them governs the frames that follow.
    if (keyframes_[i]->frame <= frame && frame < keyframes_[i + 1]->frame) return keyframes_[i].get();
  }
  return keyframes_.back().get();
}

// Reports at most one keyframe per call: a step that crosses two returns only the one governing
// the new time. A pending reset stays pending while the timeline is empty.
const ObjectKeyframe* ObjectTimeline::Update(float previousTime, float time, VideoObject* target, bool* passed) {
  if (keyframes_.empty()) return nullptr;
  if (target) {
    const float t = NormalisedTime(time);
    target->colour = ColorAt(time);
    target->position = PositionAt(time);
    target->rotation = curves_[kRotation].Evaluate(t);
    target->keyframeScale = curves_[kScale].Evaluate(t);
  }
  const int previousFrame = static_cast<int>(previousTime * kKeyframeFramesPerSecond);
  const int frame = static_cast<int>(time * kKeyframeFramesPerSecond);
  bool previousPassed = false;
  bool nowPassed = false;
  const ObjectKeyframe* previous = KeyframeAt(previousFrame, &previousPassed);
  const ObjectKeyframe* current = KeyframeAt(frame, &nowPassed);
  if (passed) *passed = nowPassed;
  if (resetPending_) {
    resetPending_ = false;
    return current;
  }
  // With keyframes at 0 and 10, the step from frame 0 to 1 stays on the first keyframe but moves
  // past it, so it is reported; 1 to 2 gives null, and 9 to 10 reports the second.
  if (previous == current && (previousPassed || !nowPassed)) return nullptr;
  return current;
}

// --- Editing ---------------------------------------------------------------------------------

const ObjectKeyframe* ObjectTimeline::LastKeyframeAtOrBefore(int frame) const {
  const ObjectKeyframe* found = nullptr;
  for (const std::unique_ptr<ObjectKeyframe>& keyframe : keyframes_) {
    // The list is sorted, so nothing further on can qualify. Among keyframes sharing a frame, the
    // last is found.
    if (keyframe->frame > frame) break;
    found = keyframe.get();
  }
  return found;
}

const ObjectKeyframe* ObjectTimeline::FirstKeyframeAfter(int frame, int* index) const {
  for (size_t i = 0; i < keyframes_.size(); ++i) {
    if (keyframes_[i]->frame > frame) {
      *index = static_cast<int>(i);
      return keyframes_[i].get();
    }
  }
  *index = static_cast<int>(keyframes_.size());
  return nullptr;
}

// Returns the first match when several keyframes share the frame. The timeline keeps ownership.
ObjectKeyframe* ObjectTimeline::FindKeyframe(int frame) {
  for (const std::unique_ptr<ObjectKeyframe>& keyframe : keyframes_) {
    if (keyframe->frame == frame) return keyframe.get();
  }
  return nullptr;
}

void ObjectTimeline::AddKeyframe(std::unique_ptr<ObjectKeyframe> keyframe) {
  if (!keyframe) return;
  // Appended last, so the stable sort places it after any keyframes already on its frame.
  keyframes_.push_back(std::move(keyframe));
  Rebuild();
}

bool ObjectTimeline::RemoveKeyframe(const ObjectKeyframe* keyframe) {
  auto it = std::find_if(keyframes_.begin(), keyframes_.end(), [keyframe](const auto& held) { return held.get() == keyframe; });
  if (it == keyframes_.end()) return false;
  // Destroys the keyframe, so the caller's pointer, and any other kept to it, dangles from here
  // on.
  keyframes_.erase(it);
  Rebuild();
  return true;
}

}  // namespace cutscene
