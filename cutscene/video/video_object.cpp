/*
 * Carries an object's state from its timeline to its visual and back. In playback Update runs the
 * timeline from lastTime to the new time, copies the keyframe it returns into the public fields
 * and may fire that keyframe's triggers; Evaluate does this for a single moment without triggers.
 * The visual reads those fields when it draws, so the timeline has to run before Render.
 * RecordKeyframe goes the other way and stores the fields in a keyframe. Objects are made by kind
 * name through a factory whose creators also give them their first visual.
 */
#include "cutscene/video/video_object.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/log.h"
#include "cutscene/video/video.h"
#include "graphics/dd_man.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace cutscene {
namespace {

constexpr uint32_t kVideoObjectOutlineColour = 0xFFFFFFFFu;
// Frames of the motion path drawn in the developer overlay, one line per frame.
constexpr float kMotionPathFramesPerSecond = 30.0f;

// An object kind and the visual it starts with.
struct VideoObjectKindInfo {
  const char* kind;
  const char* firstVisual;
};
// The order matters: the factory's constructor addresses the rows by number, and ListKinds reports
// the kinds in the order registered. The two names may differ: "partsys" starts with the visual
// "p2d".
constexpr VideoObjectKindInfo kVideoObjectKinds[] = {
    {"biped", "biped"},
    {"sprite", "sprite"},
    {"partsys", "p2d"},
    {"alpha_biped", "alpha_biped"},
    {"softbody", "softbody"},
    {"vanim", "vanim"},
};

// The row is a template argument, so each kind gets its own function that needs no more than the
// video and can be registered as a creator. The caller owns the object returned.
template <size_t kIndex>
VideoObject* MakeVideoObjectKind(Video* video) {
  auto* object = new VideoObject(*video);
  const char* first = kVideoObjectKinds[kIndex].firstVisual;
  // The visual kinds register as they join the library; until then an object starts bare.
  if (VideoVisFactory::Instance().HasEntry(first)) object->SetVisual(first);
  return object;
}

// Takes the byte at the shift and maps 0..255 to 0..1: 0x80FF4000 with shift 8 gives 0x40, so 64 /
// 255, about 0.25.
float KeyframeColourChannel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f; }

}  // namespace

// Keeps a reference to the video, which must outlive the object. There is no visual until
// SetVisual runs, hence the null tests before each use of one.
VideoObject::VideoObject(Video& video) : video_(video), timeline_(video) {}

VideoObject::~VideoObject() = default;

// --- Drawing ---------------------------------------------------------------------------------

void VideoObject::Render(const Vec2& origin, float scale) {
  if (visual_ && visible) visual_->Render(origin, scale);
}

void VideoObject::RenderDebug(const Vec2& origin, float scale) {
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.AddBox2D(drawnMin, drawnMax, kVideoObjectOutlineColour, false);
  if (visual_) visual_->RenderDebug(origin, scale);
  const auto& keyframes = timeline_.GetKeyframes();
  if (keyframes.empty()) return;
  const int first = keyframes.front()->frame;
  const int last = keyframes.back()->frame;
  // Keyframes at frames 10 and 13 give three segments, 10 to 11 up to 12 to 13; a single keyframe
  // gives none. Each segment takes the colour of its start.
  for (int frame = first; frame < last; ++frame) {
    const float from = static_cast<float>(frame) / kMotionPathFramesPerSecond;
    const float to = static_cast<float>(frame + 1) / kMotionPathFramesPerSecond;
    shapes.AddLine2D((timeline_.PositionAt(from) - origin) * scale, (timeline_.PositionAt(to) - origin) * scale,
                     timeline_.ColorAt(from), false);
  }
}

void VideoObject::Layout(const Vec2& origin, float scale) {
  if (visual_) visual_->Layout(origin, scale);
}

// --- Playback --------------------------------------------------------------------------------

bool VideoObject::UpdateVisual(float dt) { return visual_ ? visual_->Update(dt) : false; }

// The fields are set before the triggers fire, so the video's handlers find the object already in
// the new keyframe's state. Both triggers also need passed, which stays false unless the timeline
// sets it.
bool VideoObject::Update(float time, bool events, bool sounds) {
  bool passed = false;
  const ObjectKeyframe* keyframe = timeline_.Update(lastTime, time, this, &passed);
  if (keyframe) {
    // Compared before visible is overwritten, because SetVisible is sent to the visual just on a
    // change; the alpha biped takes or gives back its render target there.
    const bool visibilityChanged = visible != keyframe->isVisible;
    SetImage(keyframe->image);
    visible = keyframe->isVisible;
    flipped = keyframe->isFlipped;
    additive = keyframe->isAdditive;
    if (passed) {
      if (sounds && !keyframe->triggerSound.empty()) video_.PlayTriggerSound(this, keyframe);
      if (events && !keyframe->triggerEvent.empty()) video_.OnTriggerEvent(this, keyframe);
    }
    if (visibilityChanged && visual_) visual_->SetVisible(visible);
  }
  // The next call's span starts here, so the time is stored even when no keyframe was returned.
  lastTime = time;
  return keyframe != nullptr;
}

void VideoObject::Evaluate(float time) {
  // An empty span, from time to time, with no passed flag asked for: the tracks are sampled and no
  // trigger is looked at.
  timeline_.Update(time, time, this, nullptr);
  const float frameTime = video_.GetFrameTime();
  // Rounded up: a time of 0.1 with a frame time of 0.04 gives 2.5 and so frame 3, and a keyframe
  // at frame 3 already counts. A frame time of zero falls back to frame 0 instead of dividing by
  // it.
  const int frame = frameTime > 0.0f ? static_cast<int>(std::ceil(time / frameTime)) : 0;
  if (const ObjectKeyframe* keyframe = timeline_.LastKeyframeAtOrBefore(frame)) {
    const bool visibilityChanged = visible != keyframe->isVisible;
    SetImage(keyframe->image);
    visible = keyframe->isVisible;
    flipped = keyframe->isFlipped;
    additive = keyframe->isAdditive;
    if (visibilityChanged && visual_) visual_->SetVisible(visible);
  }
  lastTime = time;
}

// Update calls this for each keyframe it applies, so the comparison keeps a repeated image from
// being loaded again. A load can also overwrite the object's size with that of the content.
void VideoObject::SetImage(const std::string& image) {
  if (visual_ && strcasecmp(visual_->imageName.c_str(), image.c_str()) != 0) visual_->SetImage(image);
}

void VideoObject::StopVisual() {
  if (visual_) visual_->Stop();
}

void VideoObject::Reset() {
  if (visual_) visual_->Reset();
  timeline_.SetResetPending();
}

void VideoObject::RewindVisual() {
  if (visual_) visual_->Rewind();
}

void VideoObject::SeekVisual(float seconds) {
  if (visual_) visual_->Seek(seconds);
}

bool VideoObject::Contains(const Vec2& point) const {
  if (visual_) return visual_->HitTest(point);
  // With position 0.5, size 0.2 and keyframe scale 1.5 the half extent is 0.15, so 0.35 to 0.65
  // counts as inside. Rotation plays no part in this box.
  const Vec2 half = size * keyframeScale * 0.5f;
  return point.x >= position.x - half.x && point.x <= position.x + half.x && point.y >= position.y - half.y &&
         point.y <= position.y + half.y;
}

void VideoObject::SetVisual(const std::string& visualKind) {
  // The old visual is destroyed first, so what it holds, such as a render target or a particle
  // system, is handed back before the new one is made.
  visual_.reset();
  visual_ = CreateVideoVis(visualKind, *this);
}

void VideoObject::AssignFreeId() {
  std::set<int> used;
  for (const VideoObject* other : video_.GetObjects()) {
    if (other != this) used.insert(other->id);
  }
  // Counts up from zero past the taken ids: with 0, 1 and 3 in use the result is 2. The object's
  // own old id does not count as taken.
  id = 0;
  while (used.count(id) != 0) ++id;
}

// --- Files -----------------------------------------------------------------------------------

void VideoObject::Write(WriteLua& writer) const {
  writer.BeginTable("");
  writer.WriteString("Type", kind);
  writer.WriteString("Name", name);
  writer.WriteInt("ID", id);
  writer.WriteVec2("Pos", position);
  writer.WriteVec2("Size", size);
  writer.WriteInt("CanClick", canClick ? 1 : 0);
  writer.WriteInt("CanMask", canMask ? 1 : 0);
  if (visual_) {
    writer.WriteString("Vis", visual_->GetKind());
    writer.WriteString("VisImage", visual_->imageName);
    writer.WriteInt("Mask", visual_->isMask ? 1 : 0);
  }
  timeline_.Write(writer);
  writer.WriteInt("UseSpline", timeline_.useSpline ? 1 : 0);
  // Has to come before EndTable, so that a kind's extra values land inside the object's table.
  WriteExtra(writer);
  writer.EndTable(true);
}

void VideoObject::Read(const luaplus::LuaObject& table) {
  if (!table.IsTable()) return;
  // An id beyond the bound is refused and the object numbered anew, as one without an id is.
  if (!script::GetIntInRange(table, "ID", -1, -1, num::kMaxDataId, {video_.GetName(), "object"}, &id) || id < 0) {
    AssignFreeId();
  }
  name = script::GetString(table, "Name", "");
  position = video_.MapFromNative(script::GetVec2(table, "Pos", Vec2(0.0f, 0.0f)));
  size = video_.MapSizeFromNative(script::GetVec2(table, "Size", Vec2(0.0f, 0.0f)));
  canClick = script::GetBool(table, "CanClick", false);
  canMask = script::GetBool(table, "CanMask", true);
  // The visual must exist before the image and mask are read, since both are stored in it.
  SetVisual(script::GetString(table, "Vis", ""));
  if (visual_) {
    // Sprite, biped and softbody visuals replace the size read above with that of the content they
    // load, and the biped also uses the position, so both are read first.
    visual_->SetImage(script::GetString(table, "VisImage", ""));
    // A missing or false "Mask" leaves the visual's own setting alone instead of clearing it.
    if (script::GetBool(table, "Mask", false)) visual_->isMask = true;
  }
  timeline_.Read(table);
  timeline_.useSpline = script::GetBool(table, "UseSpline", false);
  ReadExtra(table);
}

// --- Editing ---------------------------------------------------------------------------------

ObjectKeyframe* VideoObject::FindCurrentKeyframe(int* index) {
  // Matches the exact frame, not the keyframe in effect: with keyframes at 0 and 10 and the video
  // at frame 5 the result is null and the index 2. The index pointer must not be null.
  const int frame = video_.GetFrameIndex();
  const auto& keyframes = timeline_.GetKeyframes();
  for (size_t i = 0; i < keyframes.size(); ++i) {
    if (keyframes[i]->frame == frame) {
      *index = static_cast<int>(i);
      return keyframes[i].get();
    }
  }
  *index = static_cast<int>(keyframes.size());
  return nullptr;
}

void VideoObject::FillKeyframe(ObjectKeyframe& keyframe) const {
  keyframe.pos = position;
  keyframe.rotation = rotation;
  keyframe.scale = keyframeScale;
  // The colour is packed as ARGB but the keyframe holds red, green, blue, opacity, hence the
  // shifts 16, 8, 0, 24. 0x80FF0000 becomes (1, 0, 0, 0.5), rounded.
  keyframe.color = Vec4(KeyframeColourChannel(colour, 16), KeyframeColourChannel(colour, 8), KeyframeColourChannel(colour, 0),
                        KeyframeColourChannel(colour, 24));
  keyframe.isVisible = visible;
  keyframe.isFlipped = flipped;
  keyframe.isAdditive = additive;
  if (visual_) keyframe.image = visual_->imageName;
}

void VideoObject::RecordKeyframe(int frame) {
  if (ObjectKeyframe* existing = timeline_.FindKeyframe(frame)) {
    FillKeyframe(*existing);
    // The keyframe was changed in place, behind the timeline's back, so it is told to rebuild. Its
    // triggers and sort value stay as they were.
    timeline_.Rebuild();
    return;
  }
  auto keyframe = std::make_unique<ObjectKeyframe>();
  keyframe->frame = frame;
  keyframe->scale = 1.0f;
  keyframe->isVisible = true;
  // FillKeyframe touches neither the frame nor the sort value, so both are set here.
  keyframe->sort = 1;
  FillKeyframe(*keyframe);
  timeline_.AddKeyframe(std::move(keyframe));
}

// --- Factory ---------------------------------------------------------------------------------

VideoObjectFactory& VideoObjectFactory::Instance() {
  static VideoObjectFactory factory;
  return factory;
}

// Each template number must match the row whose name is registered with it, or a kind would start
// with another kind's visual.
VideoObjectFactory::VideoObjectFactory() {
  Register(&MakeVideoObjectKind<0>, kVideoObjectKinds[0].kind);
  Register(&MakeVideoObjectKind<1>, kVideoObjectKinds[1].kind);
  Register(&MakeVideoObjectKind<2>, kVideoObjectKinds[2].kind);
  Register(&MakeVideoObjectKind<3>, kVideoObjectKinds[3].kind);
  Register(&MakeVideoObjectKind<4>, kVideoObjectKinds[4].kind);
  Register(&MakeVideoObjectKind<5>, kVideoObjectKinds[5].kind);
}

void VideoObjectFactory::Register(Creator creator, const char* name, bool replace) {
  const std::string kindName = name ? name : "";
  // Registering "Sprite" after "sprite" adds no second entry; the first spelling keeps its place,
  // whether or not the creator is replaced.
  const bool known = std::any_of(order_.begin(), order_.end(), [&kindName](const std::string& listed) {
    return strcasecmp(listed.c_str(), kindName.c_str()) == 0;
  });
  if (!known) order_.push_back(kindName);
  num::MetaFactory1<VideoObject, Video*>::Register(creator, name, replace);
}

void VideoObjectFactory::ListKinds(std::vector<std::string>& kinds) const {
  for (const std::string& listed : order_) {
    // A listed name is reported just when the base can find it.
    if (Find(listed)) kinds.push_back(listed);
  }
}

std::unique_ptr<VideoObject> CreateVideoObject(const std::string& kind, Video& video) {
  std::unique_ptr<VideoObject> object(VideoObjectFactory::Instance().Create(kind, &video));
  if (!object) {
    LOG_ERROR("unable to create physics object " << kind);
    return nullptr;
  }
  // Kept as the caller spelled it, and written back by Write as "Type".
  object->kind = kind;
  return object;
}

}  // namespace cutscene
