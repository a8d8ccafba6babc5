/*
 * Plays, draws, edits, loads and saves a cutscene made of an ordered list of keyframed objects
 * that share one clock. Tick gathers small time steps, prepares the list when needed, moves the
 * clock, updates the objects and then refreshes an off-screen mask target. Render draws the
 * objects in list order and puts that target in place of the masked ones. The origin and scale of
 * the last drawing are stored, because the capture in the next Tick works from them. Prepare must
 * run after a change to IDs or keyframes, since it sorts the list and recounts the frames.
 */
#include "cutscene/video/video.h"

#include <algorithm>
#include <cmath>

#include "audio/bass_audio.h"
#include "core/profile_run.h"
#include "core/screen_metrics.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/video/object_timeline.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"

namespace cutscene {
namespace {

constexpr float kVideoSkipStep = 1.0f / 30.0f;
// Scale differences up to this size count as equal, so float rounding alone does not cause a new
// capture of the mask target.
constexpr float kVideoCaptureScaleTolerance = 0.00001f;
// The renderer's colour write masks: alpha alone for the mask layers, the colours alone for the
// layers they cut.
constexpr int kMaskWriteAlpha = 8;
constexpr int kMaskWriteColour = 7;
constexpr int kMaskWriteAll = 0xFF;
constexpr uint32_t kMaskClearColour = 0x00000000u;
constexpr const char* kMaskTargetFunction = "cutscene::Video::Tick";
constexpr uint32_t kVideoExtentOutlineColour = 0xFFFFFFFFu;
constexpr uint32_t kMaskAreaOutlineColour = 0x640000FFu;
const Vec2 kVideoFrameReadoutPosition(0.85f, 0.0f);
// Windows key codes.
constexpr int kVideoKeySpace = 32;
constexpr int kVideoKeyRestart = 'R';
constexpr int kVideoKeyAnimation = 'X';

// The smallest power of two, at least 2, not below the value.
int MaskTargetSide(int pixels) {
  // Doubling from 2 turns 600 into 1024, leaves 512 as it is, and gives 2 for 0.
  int side = 2;
  while (side < pixels) side *= 2;
  return side;
}

// Callers start from an inverted area such as min 1, max -1, so the first point on the screen sets
// both corners: 0.3 gives 0.3..0.3, and a second point at 0.5 gives 0.3..0.5.
void WidenVideoArea(const Vec2& point, Vec2* min, Vec2* max) {
  min->x = std::min(min->x, point.x);
  min->y = std::min(min->y, point.y);
  max->x = std::max(max->x, point.x);
  max->y = std::max(max->y, point.y);
}

Vec2 ClampToVideoScreen(const Vec2& v) { return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)); }

// The minimum within 0..1 and the maximum within the minimum..1; an inverted pair first becomes
// the whole screen.
void SettleVideoArea(Vec2* min, Vec2* max) {
  // One inverted axis resets both. An area that no point has widened still holds its inverted
  // start values and so ends as the whole screen.
  if (min->x > max->x || min->y > max->y) {
    *min = Vec2(0.0f, 0.0f);
    *max = Vec2(1.0f, 1.0f);
  }
  *min = ClampToVideoScreen(*min);
  // The lower limit is the minimum settled just above. That order matters, because std::clamp
  // needs its lower limit not to exceed its upper one.
  max->x = std::clamp(max->x, min->x, 1.0f);
  max->y = std::clamp(max->y, min->y, 1.0f);
}

// The drawing order: ascending ID, then ascending creation index; an object without an index
// is not ordered against its equals.
bool VideoObjectDrawsBefore(const VideoObject* a, const VideoObject* b) {
  if (a->id != b->id) return a->id < b->id;
  // For equal IDs with a negative index neither object goes first, and the stable sort in Prepare
  // then keeps their list order.
  return a->index >= 0 && b->index >= 0 && a->index < b->index;
}

}  // namespace

Video::Video() {
  // A provisional length; Prepare replaces it with the length found in the keyframes.
  SetFrames(kInitialFrameCount, kDefaultFrameTime);
  Graphics* graphics = Graphics::Instance();
  renderTargetsSupported = graphics && graphics->RenderTargetsSupported();
}

Video::~Video() {
  // The editor goes while the video is whole.
  if (IsEditing()) VFXEntry::ToggleEditor();
  // In a destructor this call resolves to this class's own Clear, even for a derived object. Clear
  // does not give back the mask target, so that follows separately.
  Clear();
  ReleaseMaskTarget();
}

// --- Content ---------------------------------------------------------------------------------

bool Video::Clear() {
  // The editor hears of it first, while the objects it may refer to still exist. The selection is
  // dropped before the list is emptied for the same reason: it is a bare pointer into that list.
  if (VFXEntryEditor* editor = GetEditor()) editor->OnContentCleared();
  ResetRectangles();
  selectedObject = nullptr;
  time_ = 0.0f;
  stepAccumulator_ = 0.0f;
  objects.Clear();
  StopTrackedSounds();
  return true;
}

void Video::ResetRectangles() {
  totalMin = maskMin = Vec2(0.0f, 0.0f);
  totalMax = maskMax = Vec2(1.0f, 1.0f);
}

void Video::AddObject(std::unique_ptr<VideoObject> object) {
  if (object) objects.Add(object.release());
}

VideoObject* Video::FindObject(const std::string& name) const {
  for (VideoObject* object : objects) {
    if (object->name == name) return object;
  }
  return nullptr;
}

Vec2 Video::MapFromNative(const Vec2& position) const {
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  // Content without a native size was authored for the screen it plays on.
  if (absoluteRes || screen.width == 0 || screen.height == 0 || nativeWidth <= 0 || nativeHeight <= 0) {
    return position;
  }
  // The native frame keeps its pixel size and sits in the middle. With 800 native pixels on a 1600
  // pixel screen ex is 0.5, so position 0 becomes 0.25 and position 1 becomes 0.75.
  const float ex = static_cast<float>(nativeWidth) / static_cast<float>(screen.width);
  const float ey = static_cast<float>(nativeHeight) / static_cast<float>(screen.height);
  return Vec2(ex * position.x + (1.0f - ex) * 0.5f, ey * position.y + (1.0f - ey) * 0.5f);
}

Vec2 Video::MapSizeFromNative(const Vec2& size) const {
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  if (absoluteRes || screen.width == 0 || screen.height == 0 || nativeWidth <= 0 || nativeHeight <= 0) {
    return size;
  }
  // Sizes take the same factor without the centring offset: 0.5 of an 800 pixel frame is 0.25 of a
  // 1600 pixel screen.
  return Vec2(size.x * static_cast<float>(nativeWidth) / static_cast<float>(screen.width),
              size.y * static_cast<float>(nativeHeight) / static_cast<float>(screen.height));
}

// --- Clock -----------------------------------------------------------------------------------

void Video::Prepare(bool events, bool sounds, bool seekVisuals) {
  // Sorting comes before the numbering below, so each index records the drawing place and objects
  // with equal IDs keep that order in the next sort.
  objects.StableSort(&VideoObjectDrawsBefore);
  int frames = 0;
  int index = 0;
  for (VideoObject* object : objects) {
    object->index = index++;
    if (seekVisuals) object->SeekVisual(time_);
    const auto& keyframes = object->GetTimeline().GetKeyframes();
    // An object without keyframes adds nothing to the length and is not updated here, but it has
    // its index and, if asked for, its visual seek by now.
    if (keyframes.empty()) continue;
    // Frames count from 0, hence the extra one: a last keyframe on frame 89 makes 90 frames.
    // Reading just the last entry relies on the keyframes being in ascending frame order.
    frames = std::max(frames, keyframes.back()->frame + 1);
    object->Update(time_, events, sounds);
  }
  SetFrames(frames, GetFrameTime());
  prepared = true;
}

void Video::SetTime(float seconds) {
  time_ = std::clamp(seconds, 0.0f, kLongestTime);
  // During Restart the visuals are not sought, because Restart rewinds them itself right
  // afterwards.
  Prepare(true, true, !restarting_);
}

void Video::MuteTime(float seconds) {
  time_ = std::clamp(seconds, 0.0f, kLongestTime);
  Prepare(false, false, !restarting_);
}

void Video::EvaluateObjects() {
  for (VideoObject* object : objects) object->Evaluate(time_);
}

void Video::UpdateAllObjects(float at, bool events, bool sounds) {
  for (VideoObject* object : objects) object->Update(at, events, sounds);
}

void Video::Tick(float dt, bool force) {
  // A prepared video ignores a zero or negative tick. An unprepared one goes on, so that even a
  // tick of 0 can prepare it.
  bool advance = !(prepared && dt <= 0.0f);
  // Taken from the caller's dt before the accumulator changes it, so a forced tick of 0 updates
  // the objects without sounds or events.
  const bool effects = dt > 0.0f;
  if (advance) {
    stepAccumulator_ += dt;
    // With ticks of 0.004 s the sums 0.004 and 0.008 stay below 1/120 s and count as 0; the third
    // tick then moves the clock by the whole 0.012 s, so no time is lost.
    if (prepared && stepAccumulator_ < kMinimumStep) {
      dt = 0.0f;
      advance = false;
    } else {
      dt = stepAccumulator_;
      stepAccumulator_ = 0.0f;
    }
  }
  if (!advance) advance = force;
  VFXEntryEditor* editor = GetEditor();
  if (editor) paused = true;
  // Force prepares even a paused or already prepared video; otherwise this waits for the first
  // advancing tick that is not paused.
  if ((!paused && !prepared && advance) || force) {
    Prepare(effects, effects, false);
    RefreshEditorPanel();
  }
  // Finished channels are forgotten here. While the audio is paused the list is left alone, so a
  // channel that is silent just because of the pause can still be stopped later.
  if (!audio::BassAudio::Instance().paused) {
    audio::BassAudio& audio = audio::BassAudio::Instance();
    trackedChannels_.erase(std::remove_if(trackedChannels_.begin(), trackedChannels_.end(),
                                          [&audio](audio::Channel channel) { return !audio.IsChannelPlaying(channel); }),
                           trackedChannels_.end());
  }
  // The frame number is read on both sides of the clock step, and CaptureMask compares the two to
  // see whether the picture can be reused.
  const int frameBefore = GetFrameIndex();
  // The walk stays open until EndIteration because updates may add objects and the last loop
  // removes some; the list has to put such changes off while it is being walked.
  objects.BeginIteration();
  if (objects.Count() > 0 && !editor && !paused && advance) AdvanceClock(dt, effects);
  const int frameAfter = GetFrameIndex();

  maskInUse_ = false;
  for (VideoObject* object : objects) {
    object->UpdateVisual(dt);
    // Worked out anew on each tick after the visual's update, so a mask that appears or goes away
    // takes effect in the same tick. The target is then acquired before it is captured.
    if (object->GetVisual() && CanMask() && object->GetVisual()->isMask) maskInUse_ = true;
  }
  UpdateMaskTarget();
  CaptureMask(frameBefore, frameAfter, force);
  for (VideoObject* object : objects) {
    if (VideoVis* visual = object->GetVisual()) visual->PreRender(dt);
  }
  for (VideoObject* object : objects) {
    // Deletion comes after updating, capturing and PreRender, so those loops still see the object.
    // The selection is cleared before the removal, and the editor updates afterwards with no
    // pointer to a deleted object.
    if (!object->IsDeleteRequested()) continue;
    if (selectedObject == object) selectedObject = nullptr;
    objects.Remove(object, true);
  }
  objects.EndIteration();
  if (editor) editor->Update(dt);
}

void Video::AdvanceClock(float dt, bool effects) {
  const float endTime = static_cast<float>(GetFrameCount()) * GetFrameTime();
  float step = dt * speed;
  // A skip may wrap around and land on the frame number it began with, which CaptureMask would
  // otherwise take for an unchanged picture.
  if (skipRequested) forceTargetRefresh = true;
  while (true) {
    bool changed = false;
    time_ += step;
    if (time_ > endTime) {
      // Listeners run before the clock is put back, so they still see a time past the end. Without
      // looping the clock is held at endTime, and a later positive step passes it and notifies
      // again.
      Ended.Notify(this);
      if (loop) {
        // The overshoot is dropped: with an end at 3.0 s, a step to 3.02 s continues from 0 and
        // not from 0.02.
        Rewind();
      } else {
        time_ = endTime;
      }
      skipRequested = false;
    }
    for (VideoObject* object : objects) {
      // Events still fire for the keyframes a skip runs through, while their sounds are held back.
      // Update is called on every object even after one reports a change, which keeps them all at
      // the same time.
      if (object->Update(time_, effects, effects && !skipRequested)) changed = true;
    }
    // A skip runs ahead frame by frame up to the next keyframe change or the end.
    if (!skipRequested || changed) break;
    // The first pass uses the tick's own step; further passes move by a fixed 1/30 s whatever the
    // speed.
    step = kVideoSkipStep;
  }
}

// --- Mask target -----------------------------------------------------------------------------

void Video::UpdateMaskTarget() {
  if (maskInUse_ && !maskTarget_) AcquireMaskTarget();
  // A target without a visible mask is kept for the next one; it goes here just when masking
  // itself is off.
  if (!maskInUse_ && !CanMask()) ReleaseMaskTarget();
}

void Video::AcquireMaskTarget() {
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  // An inverted or empty area still gets the smallest target.
  const int width = std::max(0, static_cast<int>(std::ceil((maskMax.x - maskMin.x) * screenWidth)));
  const int height = std::max(0, static_cast<int>(std::ceil((maskMax.y - maskMin.y) * screenHeight)));
  // The size is fixed at this point, so after a change of maskMin or maskMax the target must be
  // released to get a fitting one. A mask area 0.5 wide on a 1920 pixel screen needs 960 pixels,
  // takes a 1024 pixel target and uses 960 / 1024 = 0.9375 of it.
  const int targetWidth = MaskTargetSide(width);
  const int targetHeight = MaskTargetSide(height);
  maskTargetExtent_ = Vec2(static_cast<float>(width) / static_cast<float>(targetWidth),
                           static_cast<float>(height) / static_cast<float>(targetHeight));
  if (screenWidth > 0.0f && screenHeight > 0.0f) {
    maskTargetExtent_ = Vec2(std::round(maskTargetExtent_.x * screenWidth) / screenWidth,
                             std::round(maskTargetExtent_.y * screenHeight) / screenHeight);
  }
  maskTarget_ = AcquireImageCache(targetWidth, targetHeight, 32, __FILE__, kMaskTargetFunction, __LINE__);
  usesImageCache = maskTarget_ != nullptr;
  // Masking is off for this tick; the next one tries again.
  if (!maskTarget_) maskInUse_ = false;
}

void Video::ReleaseMaskTarget() {
  if (!maskTarget_) return;
  ReleaseImageCache(maskTarget_);
  maskTarget_ = nullptr;
  usesImageCache = false;
  forceTargetRefresh = false;
}

void Video::CaptureMask(int frameBefore, int frameAfter, bool force) {
  if (!maskInUse_ || !maskTarget_) return;
  // The old picture is reused if it is valid, the frame is the same and nobody asked for a
  // refresh.
  if (!forceTargetRefresh && !force && maskTarget_->IsContentValid() && frameBefore == frameAfter) return;
  Graphics* graphics = Graphics::Instance();
  // If rendering cannot begin, the refresh request is still set, so the next tick tries again.
  if (!graphics || !maskTarget_->BeginRender()) return;
  // RenderMaskTarget compares these with the values it draws with, to notice that the picture was
  // taken for another place or size.
  captureOrigin_ = origin;
  captureScale_ = scale;
  forceTargetRefresh = false;
  maskTarget_->Clear(kMaskClearColour);
  // Shifting by maskMin puts the corner of the mask area at the corner of the target, which covers
  // that area and not the whole screen.
  const Vec2 captureFrom = origin + maskMin;
  for (VideoObject* object : objects) {
    VideoVis* visual = object->GetVisual();
    if (!visual) continue;
    if (visual->isMask) {
      // A mask writes alpha and leaves the colours alone, and a maskable layer does the opposite,
      // so the target ends up with the layers' colours and the masks' alpha.
      graphics->SetRenderState(kRenderColourWrite, kMaskWriteAlpha);
      object->Render(captureFrom, scale);
    } else if (object->canMask) {
      graphics->SetRenderState(kRenderColourWrite, kMaskWriteColour);
      object->Render(captureFrom, scale);
    }
  }
  maskTarget_->EndRender();
  // Without this the last partial write mask would stay in force and later drawing would lose its
  // colours or its alpha.
  graphics->SetRenderState(kRenderColourWrite, kMaskWriteAll);
  maskTarget_->SetContentValid(true);
}

// --- Drawing ---------------------------------------------------------------------------------

void Video::Render(const Vec2& renderOrigin, float renderScale) {
  origin = renderOrigin;
  scale = renderScale;
  util::ProfileScope profile("Render Video");
  bool targetDrawn = false;
  for (VideoObject* object : objects) {
    VideoVis* visual = object->GetVisual();
    if (!visual) continue;
    if (renderTargetsSupported && !disableMask && visual->isMask) {
      // The target holds all masks and maskable layers together, so it is drawn once, at the place
      // of the first mask in the drawing order.
      if (!targetDrawn) RenderMaskTarget(renderOrigin, renderScale);
      targetDrawn = true;
    } else if (renderTargetsSupported) {
      // The layer is in the mask target already.
      if (!disableMask && maskInUse_ && object->canMask) continue;
      // Reached for ordinary layers, for masks when masking is disabled, and for maskable layers
      // while no mask is in use.
      object->Render(renderOrigin, renderScale);
    } else if (!visual->isMask) {
      // Without render targets the masks themselves are left out and the layers they would cut are
      // drawn whole.
      object->Render(renderOrigin, renderScale);
    }
  }
  if (Graphics* graphics = Graphics::Instance()) graphics->EndStencil();
  if (VFXEntryEditor* editor = GetEditor()) editor->Render();
}

void Video::RenderMaskTarget(const Vec2& renderOrigin, float renderScale) {
  Graphics* graphics = Graphics::Instance();
  if (!maskTarget_ || !graphics) return;
  Vec2 position = maskMin;
  Vec2 size = maskMax - maskMin;
  const bool moved = renderOrigin.x != captureOrigin_.x || renderOrigin.y != captureOrigin_.y;
  if (moved || std::fabs(renderScale - captureScale_) > kVideoCaptureScaleTolerance) {
    // Until the next tick captures again, the old picture is moved and stretched to fit. Taken at
    // scale 1 and drawn at 1.5, k is 1.5 and a width of 0.4 becomes 0.6. A captured scale of 0
    // falls back to 1 to avoid dividing by it.
    const float k = captureScale_ > 0.0f ? renderScale / captureScale_ : 1.0f;
    position = (maskMin - renderOrigin + captureOrigin_) * k;
    size = size * k;
    forceTargetRefresh = true;
  }
  maskTarget_->Bind(0);
  ScreenVertex* vertices = GetScratchVertices();
  // The texture range covers the used part of the target, since the rest is padding up to the
  // power of two.
  const int count = MakeQuad(position, size, Vec2(0.0f, 0.0f), maskTarget_->GetUVScale(maskTargetExtent_),
                             0xFFFFFFFFu, vertices);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

void Video::RenderDebug(const Vec2& renderOrigin, float renderScale) {
  origin = renderOrigin;
  scale = renderScale;
  FontManager::Instance().Print(kVideoFrameReadoutPosition, "FRAME %i/%i (%.2f secs)", GetFrameIndex(), GetFrameCount(),
                                static_cast<double>(time_));
  VFXEntryEditor* editor = GetEditor();
  if (editor && !editor->HidesObjectOverlays()) {
    if (selectedObject) selectedObject->RenderDebug(renderOrigin, renderScale);
    Vec2 pointer;
    if (editor->GetPointer(&pointer)) {
      for (VideoObject* object : objects) {
        // Apart from the selected object, which is drawn above, an overlay needs an animating
        // object under the pointer.
        if (object != selectedObject && object->animating && object->Contains(pointer)) {
          object->RenderDebug(renderOrigin, renderScale);
        }
      }
    }
  }
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.AddBox2D(extentMin_ - renderOrigin, extentMax_ - renderOrigin, kVideoExtentOutlineColour, false);
  shapes.AddBox2D((maskMin - renderOrigin) * renderScale, (maskMax - renderOrigin) * renderScale,
                  kMaskAreaOutlineColour, false);
}

void Video::UpdateLayout(const Vec2& layoutOrigin, float layoutScale) {
  for (VideoObject* object : objects) object->Layout(layoutOrigin, layoutScale);
}

// --- Extent ----------------------------------------------------------------------------------

Vec2 Video::FrameExtent(Vec2* min, Vec2* max, Vec2* maskPairMin, Vec2* maskPairMax) const {
  *min = Vec2(1.0f, 1.0f);
  *max = Vec2(0.0f, 0.0f);
  for (const VideoObject* object : objects) {
    const VideoVis* visual = object->GetVisual();
    if (!visual) continue;
    const Vec2 p = object->position;
    const Vec2 s = object->size * object->keyframeScale;
    const Vec2 drawn = object->drawnMax - object->drawnMin;
    Vec2 boxMin;
    Vec2 boxMax;
    if (drawn.x <= s.x && drawn.y <= s.y) {
      // If the drawn box is no larger than the nominal one, twice the nominal size around the same
      // centre is assumed: position 0.4 and size 0.2 give 0.3..0.7.
      boxMin = p - s * 0.5f;
      boxMax = p + s * 1.5f;
    } else {
      boxMin = object->drawnMin;
      boxMax = object->drawnMax;
      // A larger drawn box is used as it is, widened so that it also takes in the nominal box from
      // p to p + s.
      WidenVideoArea(p, &boxMin, &boxMax);
      WidenVideoArea(p + s, &boxMin, &boxMax);
    }
    WidenVideoArea(boxMin, min, max);
    WidenVideoArea(boxMax, min, max);
    if (visual->isMask && maskPairMin && maskPairMax) {
      // Mask corners are clamped before they are merged, so parts of a mask beyond the screen edge
      // cannot enlarge the mask area.
      WidenVideoArea(ClampToVideoScreen(boxMin), maskPairMin, maskPairMax);
      WidenVideoArea(ClampToVideoScreen(boxMax), maskPairMin, maskPairMax);
    }
  }
  *max = ClampToVideoScreen(*max);
  // The limit is the clamped maximum, which keeps the result from being inverted. With no visuals
  // the start values 1 and 0 end as 0 and 0, a size of zero.
  min->x = std::clamp(min->x, 0.0f, max->x);
  min->y = std::clamp(min->y, 0.0f, max->y);
  return *max - *min;
}

Vec2 Video::ComputeFrameExtent() { return FrameExtent(&extentMin_, &extentMax_, nullptr, nullptr); }

void Video::GetBounds(Vec2* min, Vec2* max) const { FrameExtent(min, max, nullptr, nullptr); }

void Video::ComputeBounds(Vec2* totalMinOut, Vec2* totalMaxOut, Vec2* maskMinOut, Vec2* maskMaxOut) {
  const Vec2 keptMin = extentMin_;
  const Vec2 keptMax = extentMax_;
  Vec2 areaMin(1.0f, 1.0f);
  Vec2 areaMax(-1.0f, -1.0f);
  Vec2 maskAreaMin(1.0f, 1.0f);
  Vec2 maskAreaMax(-1.0f, -1.0f);
  const float keptTime = time_;
  for (int i = 0; i < GetFrameCount(); ++i) {
    // Each step goes through Prepare, so the objects really stand at that frame when they are
    // measured: at 1/30 s per frame, frame 45 is 1.5 s.
    MuteTime(static_cast<float>(i) * GetFrameTime());
    Vec2 frameMin;
    Vec2 frameMax;
    FrameExtent(&frameMin, &frameMax, &maskAreaMin, &maskAreaMax);
    WidenVideoArea(frameMin, &areaMin, &areaMax);
    WidenVideoArea(frameMax, &areaMin, &areaMax);
  }
  SettleVideoArea(&areaMin, &areaMax);
  // If no mask visual turned up in any frame, the pair is still inverted and becomes the whole
  // screen.
  SettleVideoArea(&maskAreaMin, &maskAreaMax);
  *totalMinOut = areaMin;
  *totalMaxOut = areaMax;
  if (maskMinOut) *maskMinOut = maskAreaMin;
  if (maskMaxOut) *maskMaxOut = maskAreaMax;
  // Going back through MuteTime returns the objects as well as the clock; setting time_ alone
  // would leave them at the last measured frame.
  MuteTime(keptTime);
  extentMin_ = keptMin;
  extentMax_ = keptMax;
}

// --- Files -----------------------------------------------------------------------------------

bool Video::WriteData(WriteLua& writer) {
  ComputeBounds(&totalMin, &totalMax, &maskMin, &maskMax);
  SettleVideoArea(&totalMin, &totalMax);
  SettleVideoArea(&maskMin, &maskMax);
  writer.BeginTable("VideoSettings");
  writer.WriteInt("Looping", loop ? 1 : 0);
  writer.WriteInt("CanSkip", canSkip ? 1 : 0);
  writer.WriteInt("DisableMask", disableMask ? 1 : 0);
  writer.WriteInt("NativeWidth", static_cast<int>(g_screen.width));
  writer.WriteInt("NativeHeight", static_cast<int>(g_screen.height));
  writer.WriteVec2("TotalMin", totalMin);
  writer.WriteVec2("TotalMax", totalMax);
  writer.WriteVec2("MaskMin", maskMin);
  writer.WriteVec2("MaskMax", maskMax);
  writer.WriteInt("AbsoluteRes", absoluteRes ? 1 : 0);
  writer.EndTable(false);
  writer.BeginTable("VideoObjects");
  for (const VideoObject* object : objects) object->Write(writer);
  writer.EndTable(false);
  // Halt is used and not Stop, which would drop the host's callback and listeners. It also
  // releases the mask target before the rectangles it was sized from are reset.
  Halt();
  ResetRectangles();
  Prepare(false, false, false);
  RefreshEditorPanel();
  return true;
}

bool Video::ReadData(luaplus::LuaState* state) {
  Clear();
  bool inverted = false;
  const script::LuaObject settings = script::GetGlobal(state, "VideoSettings");
  if (settings.IsTable()) {
    // The second copy keeps the value from the file, so Reset can undo changes made to the live
    // flag during play.
    loop = loopingSetting = script::GetBool(settings, "Looping", false);
    canSkip = canSkipSetting = script::GetBool(settings, "CanSkip", false);
    disableMask = disableMaskSetting = script::GetBool(settings, "DisableMask", false);
    // A missing native size becomes the current screen size, which makes the factors in
    // MapFromNative 1 and leaves positions unchanged.
    nativeWidth = script::GetInt(settings, "NativeWidth", static_cast<int>(g_screen.width));
    nativeHeight = script::GetInt(settings, "NativeHeight", static_cast<int>(g_screen.height));
    // The defaults are inverted on purpose: with missing entries the check below sets inverted,
    // and the rectangles then become the whole screen. The mask pair falls back to the total pair.
    totalMin = script::GetVec2(settings, "TotalMin", Vec2(1.0f, 1.0f));
    totalMax = script::GetVec2(settings, "TotalMax", Vec2(-1.0f, -1.0f));
    maskMin = script::GetVec2(settings, "MaskMin", totalMin);
    maskMax = script::GetVec2(settings, "MaskMax", totalMax);
    absoluteRes = script::GetBool(settings, "AbsoluteRes", false);
    containAudio = containAudioSetting = script::GetBool(settings, "ContainAudio", false);
    inverted = totalMin.x > totalMax.x || totalMin.y > totalMax.y;
  }
  const script::LuaObject list = script::GetGlobal(state, "VideoObjects");
  if (list.IsTable()) {
    const int count = list.GetCount();
    // Lua arrays start at 1. Elements that are not tables or whose type yields no object are
    // passed over, and the rest still load.
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject element = list.RawGetAt(i);
      if (!element.IsTable()) continue;
      std::unique_ptr<VideoObject> object = CreateVideoObject(script::GetString(element, "Type", ""), *this);
      if (!object) continue;
      object->Read(element);
      // The place in the file serves as the first index, so objects with equal IDs draw in file
      // order.
      object->index = static_cast<int>(objects.Count());
      AddObject(std::move(object));
    }
  }
  if (inverted) ResetRectangles();
  // The next tick that advances sorts the new objects and counts their frames.
  prepared = false;
  if (IsEditing()) {
    Stop();
    ResetRectangles();
    Prepare(true, true, false);
    RefreshEditorPanel();
    selectedObject = nullptr;
  }
  return true;
}

// --- Life cycle ------------------------------------------------------------------------------

void Video::ToggleEditor() {
  if (IsEditing()) {
    // Both directions also call Stop, so the host's action callback and Ended listeners are gone
    // after opening or closing the editor and must be set again.
    VFXEntry::ToggleEditor();
    Stop();
    Prepare(true, true, false);
    time_ = 0.0f;
    return;
  }
  Stop();
  VFXEntry::ToggleEditor();
  RefreshEditorPanel();
}

void Video::RefreshEditorPanel() {
  if (VFXEntryEditor* editor = GetEditor()) editor->RefreshPanel();
}

void Video::Restart() {
  // The flag covers just the SetTime call, where it turns off the visual seek. Old sounds are
  // stopped before that call, because it may start the sounds of the first keyframes.
  restarting_ = true;
  stepAccumulator_ = 0.0f;
  StopTrackedSounds();
  SetTime(0.0f);
  for (VideoObject* object : objects) object->RewindVisual();
  restarting_ = false;
}

void Video::Stop() {
  SetActionCallback(nullptr, nullptr);
  Ended.RemoveAllListeners();
  Halt();
}

// Time and pause state stay as they are; a mask target is acquired again by the next tick that
// finds a mask.
void Video::Halt() {
  ReleaseMaskTarget();
  for (VideoObject* object : objects) object->StopVisual();
  StopTrackedSounds();
}

void Video::Reset() {
  loop = loopingSetting;
  canSkip = canSkipSetting;
  disableMask = disableMaskSetting;
  containAudio = containAudioSetting;
  speed = 1.0f;
  forceTargetRefresh = false;
  stepAccumulator_ = 0.0f;
  skipRequested = false;
  // Makes the next advancing tick prepare the list again. The clock itself is not moved here.
  prepared = false;
  for (VideoObject* object : objects) object->Reset();
}

void Video::ReleaseResources() {
  ReleaseMaskTarget();
  for (VideoObject* object : objects) {
    if (VideoVis* visual = object->GetVisual()) visual->ReleaseResources();
  }
}

void Video::Rewind() {
  // Puts the visuals and the clock at the start without updating the objects. AdvanceClock does
  // that straight after; other callers have to see to it themselves.
  for (VideoObject* object : objects) object->RewindVisual();
  time_ = 0.0f;
}

bool Video::HitTest(const Vec2& point, bool allObjects) const {
  for (const VideoObject* object : objects) {
    if ((allObjects || object->canClick) && object->Contains(point)) return true;
  }
  return false;
}

// --- Triggers --------------------------------------------------------------------------------

bool Video::OnTriggerEvent(VideoObject* /*object*/, const ObjectKeyframe* keyframe) {
  if (!keyframe || !HasActionCallback()) return false;
  // A keyframe's event names actions for the host's scene.
  RequestActions(keyframe->triggerEvent, true);
  return true;
}

void Video::PlayTriggerSound(VideoObject* object, const ObjectKeyframe* keyframe) {
  if (!object || !keyframe || keyframe->triggerSound.empty()) return;
  audio::BassAudio& audio = audio::BassAudio::Instance();
  const audio::Channel channel = audio.PlaySound(keyframe->triggerSound, 1.0f);
  // The sound plays in any case; this decides whether it is remembered. Channel 0 stands for no
  // channel, and a sound of exactly 3 s is not tracked.
  if (!containAudio || channel == 0 || audio.GetChannelLength(channel) <= kTrackedSoundSeconds) return;
  if (std::find(trackedChannels_.begin(), trackedChannels_.end(), channel) == trackedChannels_.end()) {
    trackedChannels_.push_back(channel);
  }
}

void Video::StopTrackedSounds() {
  std::vector<audio::Channel> channels;
  // The list is emptied before the first channel is stopped, so a nested call finds nothing left
  // to stop.
  channels.swap(trackedChannels_);
  if (channels.empty()) return;
  audio::BassAudio& audio = audio::BassAudio::Instance();
  for (audio::Channel channel : channels) audio.StopChannel(channel);
}

// --- Editing ---------------------------------------------------------------------------------

void Video::SwapIds(size_t first, size_t second) {
  const std::vector<VideoObject*>& items = objects.Items();
  // The IDs change places and Prepare sorts the objects to match: IDs 3 and 5 become 5 and 3, and
  // the second object now draws first. Both places must exist, which the callers check. Prepare
  // runs with events and sounds on, so keyframes may trigger.
  std::swap(items[first]->id, items[second]->id);
  Prepare(true, true, false);
}

void Video::MoveObjectUp(VideoObject* object) {
  const std::vector<VideoObject*>& items = objects.Items();
  const auto it = std::find(items.begin(), items.end(), object);
  // An object that is not in the list is ignored, just like the first one, which has nothing
  // before it.
  if (it == items.end() || it == items.begin()) return;
  const size_t place = static_cast<size_t>(it - items.begin());
  SwapIds(place, place - 1);
}

void Video::MoveObjectDown(VideoObject* object) {
  const std::vector<VideoObject*>& items = objects.Items();
  const auto it = std::find(items.begin(), items.end(), object);
  if (it == items.end() || it + 1 == items.end()) return;
  const size_t place = static_cast<size_t>(it - items.begin());
  SwapIds(place, place + 1);
}

void Video::CollectObjectsAt(const Vec2& point, std::vector<VideoObject*>& list) const {
  const std::vector<VideoObject*>& items = objects.Items();
  // Walked backwards because later objects are drawn over earlier ones, so the topmost hit comes
  // first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->Contains(point)) list.push_back(*it);
  }
}

// --- Input -----------------------------------------------------------------------------------

void Video::OnMouseDown(const Vec2& point, int value) {
  // Mouse input has no effect without an editor; the other mouse handlers and OnKeyRepeat work the
  // same way.
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseDown(point, value);
}

void Video::OnMouseClick(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseClick(point, value);
}

void Video::OnMouseUp(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseUp(point, value);
}

void Video::OnMouseMove(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseMove(point, value);
}

void Video::OnMouseWheel(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseWheel(point, value);
}

void Video::OnKeyRepeat(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnKeyRepeat(key);
}

void Video::OnKeyDown(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) {
    // The panel sees every key, including the animation key, which is then kept from the editor's
    // general handler. With an editor open, the playback keys below are out of reach.
    editor->OnPanelKeyDown(key);
    if (key.code == kVideoKeyAnimation) {
      editor->ToggleObjectAnimation();
    } else {
      editor->OnKeyDown(key);
    }
    return;
  }
  if (key.code == kVideoKeySpace) {
    paused = !paused;
  } else if (key.code == kVideoKeyRestart) {
    // The pause state is kept, so a paused video shows its start and stays there. Events and
    // sounds are on, so keyframes at 0 may trigger again.
    time_ = 0.0f;
    UpdateAllObjects(0.0f, true, true);
  }
}

}  // namespace cutscene
