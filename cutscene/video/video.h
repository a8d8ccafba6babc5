#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/base_audio.h"
#include "core/safe_list.h"
#include "core/vec.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/video/video_object.h"

class ImageCache;

namespace cutscene {

struct ObjectKeyframe;

// The cutscene entry kind "video": a cutscene of layered video objects whose visuals are
// animated frame by frame by their timelines on a clock of 1/30 s per frame. Mask objects cut
// the maskable layers out through a render target; keyframes play trigger sounds and hand their
// trigger events to the host through the entry's action callback; the entry's Ended event is
// raised each time the clock passes the end. Hosts get a video from the entry manager (or
// VideoFactory), tick and draw it each frame and hand it back. Main thread only.
class Video : public VFXEntry {
 public:
  static constexpr const char* kTypeKey = "video";
  // The clock of a prepared video moves in steps of at least this; shorter ticks add up.
  static constexpr float kMinimumStep = 1.0f / 120.0f;
  // SetTime keeps the clock within 0 and this.
  static constexpr float kLongestTime = 30.0f;
  // With contain-audio on, trigger sounds longer than this are stopped with the video.
  static constexpr float kTrackedSoundSeconds = 3.0f;
  static constexpr int kInitialFrameCount = 300;

  Video();
  ~Video() override;

  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // "VideoSettings" and "VideoObjects"; the rectangles are recomputed from the content first.
  // Nothing plays or fires while it is written, and the host's callback and listeners stay.
  bool WriteData(WriteLua& writer) override;
  bool ReadData(luaplus::LuaState* state) override;
  void OnMouseDown(const Vec2& point, int value) override;
  void OnMouseClick(const Vec2& point, int value) override;
  void OnMouseUp(const Vec2& point, int value) override;
  void OnMouseMove(const Vec2& point, int value) override;
  void OnMouseWheel(const Vec2& point, int value) override;
  // Without an editor: space pauses and resumes, "R" plays again from 0.
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override;
  // Clamped to 0..kLongestTime, then the objects are brought there.
  void SetTime(float seconds) override;
  void ToggleEditor() override;
  void Restart() override;
  void Stop() override;
  void Reset() override;
  void ReleaseResources() override;
  void Rewind() override;
  bool HitTest(const Vec2& point, bool allObjects) const override;
  std::string GetTypeKey() const override { return kTypeKey; }
  void UpdateLayout(const Vec2& origin, float scale) override;
  // The frame extent: the screen area the objects cover now.
  void GetBounds(Vec2* min, Vec2* max) const override;
  void StopAudio() override { StopTrackedSounds(); }

  // Hands a keyframe's trigger event to the host's action callback; false without one.
  virtual bool OnTriggerEvent(VideoObject* object, const ObjectKeyframe* keyframe);

  // ceil(time ÷ frame time).
  int GetFrameIndex() const { return GetCurrentFrame(); }
  bool IsAtEnd() const { return GetFrameIndex() >= GetFrameCount(); }
  // A position stored relative to the native frame, which is centred on the screen, as a screen
  // fraction; unchanged with absoluteRes, without a native size, or before the screen size is
  // known. Sizes keep their native pixel size the same way.
  Vec2 MapFromNative(const Vec2& position) const;
  Vec2 MapSizeFromNative(const Vec2& size) const;
  // Sorts the objects, computes the frame count and brings every object with keyframes to the
  // current time (its visual too with seekVisuals).
  void Prepare(bool events, bool sounds, bool seekVisuals);
  // Every object evaluated at the current time, without sounds or events (VideoObject::Evaluate).
  void EvaluateObjects();
  // Plays the keyframe's sound at full volume; with contain-audio on a channel longer than
  // kTrackedSoundSeconds is kept to be stopped with the video.
  void PlayTriggerSound(VideoObject* object, const ObjectKeyframe* keyframe);
  // The areas the content covers over every frame (the mask pair only from mask visuals), each
  // within 0..1; the objects are stepped without sounds or events, and the clock and the extent
  // are put back afterwards. The mask outputs may be null.
  void ComputeBounds(Vec2* totalMinOut, Vec2* totalMaxOut, Vec2* maskMinOut, Vec2* maskMaxOut);
  // The objects' screen extent now, kept as the developer bounds; answers its size.
  Vec2 ComputeFrameExtent();
  // Exchange the object's ID with the one before (after) it; nothing at the first (last) place.
  void MoveObjectUp(VideoObject* object);
  void MoveObjectDown(VideoObject* object);
  // Appends the objects containing the point, from the last to the first.
  void CollectObjectsAt(const Vec2& point, std::vector<VideoObject*>& list) const;
  // The first object in list order of exactly that name (case counts), or null.
  VideoObject* FindObject(const std::string& name) const;
  // Stops the long trigger sounds kept with contain-audio on.
  void StopTrackedSounds();

  // The layers in drawing order.
  const std::vector<VideoObject*>& GetObjects() const { return objects.Items(); }
  // Adopts the object at the end of the list (after the walk when one runs).
  void AddObject(std::unique_ptr<VideoObject> object);
  // The render target the masked layers are composed in; null while none is held.
  ImageCache* GetMaskTarget() const { return maskTarget_; }
  bool IsMaskInUse() const { return maskInUse_; }
  const std::vector<audio::Channel>& GetTrackedChannels() const { return trackedChannels_; }
  const Vec2& GetMaskTargetExtent() const { return maskTargetExtent_; }
  const Vec2& GetExtentMin() const { return extentMin_; }
  const Vec2& GetExtentMax() const { return extentMax_; }

  // "DisableMask": mask objects are drawn like any other and no target is held.
  bool disableMask = false;
  bool disableMaskSetting = false;
  // "ContainAudio": long trigger sounds are tracked and stopped with the video.
  bool containAudio = false;
  bool containAudioSetting = false;
  // "AbsoluteRes": the positions are stored as screen fractions already.
  bool absoluteRes = false;
  // "TotalMin", "TotalMax": the area the video covers; "MaskMin", "MaskMax": the area of the
  // mask target. Normalised.
  Vec2 totalMin{0.0f, 0.0f};
  Vec2 totalMax{1.0f, 1.0f};
  Vec2 maskMin{0.0f, 0.0f};
  Vec2 maskMax{1.0f, 1.0f};
  // The object the editor works on; not owned.
  VideoObject* selectedObject = nullptr;
  // Capture the mask target on the next tick even when the frame did not change.
  bool forceTargetRefresh = false;
  // Masking needs render targets; taken from the renderer at construction.
  bool renderTargetsSupported = false;

 protected:
  num::SafeList<VideoObject> objects{true, 100};

 private:
  void AdvanceClock(float dt, bool effects);
  void UpdateMaskTarget();
  void AcquireMaskTarget();
  void ReleaseMaskTarget();
  void CaptureMask(int frameBefore, int frameAfter, bool force);
  void RenderMaskTarget(const Vec2& renderOrigin, float renderScale);
  bool CanMask() const { return !disableMask && renderTargetsSupported; }
  void UpdateAllObjects(float at, bool events, bool sounds);
  // The developer bounds of the current frame, without keeping them; the mask pair (when given)
  // grows by the mask visuals.
  Vec2 FrameExtent(Vec2* min, Vec2* max, Vec2* maskPairMin, Vec2* maskPairMax) const;
  void ResetRectangles();
  // SetTime without trigger sounds and events.
  void MuteTime(float seconds);
  // Stop without letting go of the host: the callback and the listeners stay.
  void Halt();
  void SwapIds(size_t first, size_t second);
  void RefreshEditorPanel();

  ImageCache* maskTarget_ = nullptr;
  Vec2 maskTargetExtent_{1.0f, 1.0f};
  bool maskInUse_ = false;
  Vec2 captureOrigin_{0.0f, 0.0f};
  float captureScale_ = 1.0f;
  Vec2 extentMin_{0.0f, 0.0f};
  Vec2 extentMax_{0.0f, 0.0f};
  std::vector<audio::Channel> trackedChannels_;
  float stepAccumulator_ = 0.0f;
  bool restarting_ = false;
};

}  // namespace cutscene
