#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "cutscene/video/object_timeline.h"
#include "cutscene/video/video_vis.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}

namespace cutscene {

class Video;

// One layer of a cutscene video: a named, identified object whose keyframe timeline sets, frame
// by frame, where it is, how large, how turned and how opaque its visual is drawn, and which
// fires trigger sounds and events through the video when a keyframe is entered. The video owns
// its objects and sorts them by ID for drawing. Main thread only.
class VideoObject {
 public:
  explicit VideoObject(Video& video);
  virtual ~VideoObject();
  VideoObject(const VideoObject&) = delete;
  VideoObject& operator=(const VideoObject&) = delete;

  // Draws the visual while the object is visible.
  virtual void Render(const Vec2& origin, float scale);
  // The drawn rectangle, the visual's overlay and the motion path between the keyframes.
  virtual void RenderDebug(const Vec2& origin, float scale);
  virtual bool UpdateVisual(float dt);
  // Brings the object to time through its timeline and applies the keyframe entered; sounds and
  // events say whether its trigger sound and event may fire. True when a keyframe was applied.
  virtual bool Update(float time, bool events, bool sounds);
  // Brings the object to time through its timeline without playing sounds or raising events,
  // and takes the state of the keyframe in effect at that time's frame (the last one not past
  // it): what the editor shows and what the bounds of a saved video are measured on.
  void Evaluate(float time);
  // The object's table of the cutscene file, nested in "VideoObjects".
  virtual void Write(WriteLua& writer) const;
  // Takes the object's table; nothing when the value is not a table.
  virtual void Read(const luaplus::LuaObject& table);
  // Gives the visual the content unless it shows it already (letter case ignored).
  virtual void SetImage(const std::string& name);
  virtual void StopVisual();
  // The visual's reset; the next Update reports the governing keyframe even without a change.
  virtual void Reset();
  virtual bool CanBeDeleted() const { return true; }
  virtual bool IsDeleteRequested() const { return deleteRequested; }
  virtual void Layout(const Vec2& origin, float scale);
  // Kinds that keep more than the common table write and read it here.
  virtual void WriteExtra(WriteLua& /*writer*/) const {}
  virtual void ReadExtra(const luaplus::LuaObject& /*table*/) {}

  // The visual's hit test; without a visual the box of size × keyframe scale centred on the
  // position, edges included.
  bool Contains(const Vec2& point) const;
  // Replaces the visual by a new one of that kind (none when it cannot be made).
  void SetVisual(const std::string& kind);
  void RewindVisual();
  void SeekVisual(float seconds);
  // The smallest non-negative ID no other object of the video uses.
  void AssignFreeId();

  // The keyframe at the video's current frame with its index, or null and the keyframe count.
  ObjectKeyframe* FindCurrentKeyframe(int* index);
  // Copies the object's state into the keyframe.
  void FillKeyframe(ObjectKeyframe& keyframe) const;
  // Records the object's state in the keyframe of that frame, made when there is none.
  void RecordKeyframe(int frame);

  // The ARGB colour's opacity byte, 0 (clear) to 255.
  uint8_t GetAlpha() const { return static_cast<uint8_t>(colour >> 24); }
  Video& GetVideo() const { return video_; }
  VideoVis* GetVisual() const { return visual_.get(); }
  ObjectTimeline& GetTimeline() { return timeline_; }
  const ObjectTimeline& GetTimeline() const { return timeline_; }

  // The place in the video's list; breaks ties of ID in the drawing order.
  int index = -1;
  // The factory key it was made with ("Type").
  std::string kind;
  std::string name;
  // Normalised screen units; the position is the object's centre.
  Vec2 size{0.1f, 0.1f};
  Vec2 position{0.0f, 0.0f};
  // From the keyframe applied last.
  bool visible = false;
  bool flipped = false;
  bool additive = false;
  // The editor freezes an object's own animation and hides its overlay by clearing it.
  bool animating = true;
  // "CanClick": counts for the video's hit test of clickable objects.
  bool canClick = false;
  // "CanMask": drawn into the video's mask target when masking runs.
  bool canMask = true;
  // Set by the editor; the video deletes the object at the end of its tick.
  bool deleteRequested = false;
  // ARGB, from the timeline's colour track.
  uint32_t colour = 0xFFFFFFFFu;
  // "ID": the drawing order and identity.
  int id = -1;
  // Degrees and a size factor, from the timeline's rotation and scale tracks.
  float rotation = 0.0f;
  float keyframeScale = 1.0f;
  // The screen rectangle of the last draw, set by the visuals.
  Vec2 drawnMin{0.0f, 0.0f};
  Vec2 drawnMax{0.0f, 0.0f};
  // The time of the last Update.
  float lastTime = 0.0f;

 private:
  Video& video_;
  std::unique_ptr<VideoVis> visual_;
  ObjectTimeline timeline_;
};

// The object kinds by name (letter case ignored), each a VideoObject made for its video with its
// first visual: "biped", "sprite", "partsys", "alpha_biped", "softbody" and "vanim". Made on
// first use, destroyed at exit.
class VideoObjectFactory : public num::MetaFactory1<VideoObject, Video*> {
 public:
  static VideoObjectFactory& Instance();

  // Hides the base's registration so that the order of first registration is kept.
  void Register(Creator creator, const char* name, bool replace = false);
  // Appends the registered kinds in the order they were first registered (the editor lists them).
  void ListKinds(std::vector<std::string>& kinds) const;

 private:
  VideoObjectFactory();

  std::vector<std::string> order_;
};

// An object of that kind for the video, its kind set to the name as given; null, with an ERROR
// line, for a kind that is not registered.
std::unique_ptr<VideoObject> CreateVideoObject(const std::string& kind, Video& video);

}  // namespace cutscene
