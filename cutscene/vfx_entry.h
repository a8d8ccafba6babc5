#pragma once

#include <memory>
#include <string>

#include "core/game_base.h"
#include "core/notify_event.h"
#include "core/vec.h"

class WriteLua;

namespace input {
struct KeyState;
}
namespace luaplus {
class LuaState;
}

namespace cutscene {

class VFXEntryEditor;

// A playable cutscene entry loaded from a Lua file of "cutscenes/" (a layered video, a particle
// cutscene, a snow effect or a particle emitter) with its own clock. Hosts get entries from the
// entry manager, tick and draw them every frame, and hand them back; they never delete one. The
// base loads and saves the file and keeps what every kind shares; the kinds read and write their
// own tables and fill in the rest. Main thread only.
class VFXEntry : public editor::GameBase {
 public:
  // The entry asks its host to run actions; flagged actions are meant for the host's scene.
  using ActionCallback = void (*)(VFXEntry* entry, const std::string& actions, bool flagged, void* userData);

  static constexpr float kDefaultFrameTime = 1.0f / 30.0f;
  static constexpr int kDefaultFrameCount = 100;

  VFXEntry();
  ~VFXEntry() override;

  // Writes the kind's tables as Lua-table text; false when the file cannot be opened.
  bool Save(const std::string& path) override;
  // Clears the entry, then runs the file (found through the file system) in a fresh Lua state
  // and lets the kind read its tables; false, with an ERROR line, when the file does not run.
  // What the kind makes of the tables does not change the answer.
  bool Load(const std::string& path) override;
  // Drops all content and returns to the state after construction.
  bool Clear() override = 0;
  // GetTypeName stays the editor base's "gamebase", for every kind.

  // Advances the entry's clock and content; force advances it while paused.
  virtual void Tick(float dt, bool force) = 0;
  // Draws the entry with its positions mapped as (position - origin) × scale.
  virtual void Render(const Vec2& origin, float scale) = 0;
  // The developer's overlay of the entry's objects.
  virtual void RenderDebug(const Vec2& /*offset*/, float /*scale*/) {}
  // The kind's tables, written to and read from the entry's file.
  virtual bool WriteData(WriteLua& writer) = 0;
  virtual bool ReadData(luaplus::LuaState* state) = 0;
  // Editor input, which a kind forwards to its open editor.
  virtual void OnMouseDown(const Vec2& point, int value) = 0;
  virtual void OnMouseClick(const Vec2& point, int value) = 0;
  virtual void OnMouseUp(const Vec2& point, int value) = 0;
  virtual void OnMouseMove(const Vec2& point, int value) = 0;
  virtual void OnMouseWheel(const Vec2& point, int value) = 0;
  virtual void OnKeyDown(const input::KeyState& key) = 0;
  virtual void OnKeyRepeat(const input::KeyState& key) = 0;
  // Moves the clock; the kinds bring their content to that time on their next tick.
  virtual void SetTime(float seconds) { time_ = seconds; }
  // Whether an editor is open on the entry.
  virtual bool IsEditing() const { return editor_ != nullptr; }
  // Opens the editor of the entry's kind, or closes the open one; without an editor maker for
  // the kind nothing opens.
  virtual void ToggleEditor();
  // Back to time 0 with its sounds stopped.
  virtual void Restart() = 0;
  // Detaches the entry from its host: callbacks, listeners, render targets and sounds.
  virtual void Stop() = 0;
  // Restores the loaded settings and clears the run-time state.
  virtual void Reset() = 0;
  // Frees what can be rebuilt (textures and the like).
  virtual void ReleaseResources() = 0;
  // Time 0 for the content's animations.
  virtual void Rewind() = 0;
  // Whether one of its objects lies under the point: every object with allObjects, else only the
  // clickable ones. An entry without objects is never hit.
  virtual bool HitTest(const Vec2& /*point*/, bool /*allObjects*/) const { return false; }
  // The kind's registration key ("video", "PartCutscene", "SnowVFX", "P2DVFX").
  virtual std::string GetTypeKey() const = 0;
  // Places each object for the coming draw at (position - offset) × scale, without drawing.
  virtual void UpdateLayout(const Vec2& /*offset*/, float /*scale*/) {}

  // The rectangle its content covers, in its own coordinates.
  virtual void GetBounds(Vec2* min, Vec2* max) const = 0;
  // Silences what the entry plays; an entry without sound has nothing to stop.
  virtual void StopAudio() {}

  // The path the entry was loaded from.
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  float GetTime() const { return time_; }
  // The duration of one frame in seconds; 0 for an entry without frames.
  float GetFrameTime() const { return frameTime_; }
  int GetFrameCount() const { return frameCount_; }
  // The frame the clock has reached, ceil(time ÷ frame time); 0 for an entry without frames.
  int GetCurrentFrame() const;

  // Hosts receive the entry's action requests through this callback; null stops them.
  void SetActionCallback(ActionCallback callback, void* userData) {
    actionCallback_ = callback;
    actionUserData_ = userData;
  }

  // The entry may be skipped by the player; hosts set both directly, and a kind that plays to
  // an end consumes the request by jumping there.
  bool canSkip = true;
  bool skipRequested = false;
  // Plays again from the start when it reaches its end.
  bool loop = false;
  // Holds still; only a forced tick moves it.
  bool paused = false;
  // Composes its objects through an image cache, so that any tick may change the picture.
  bool usesImageCache = false;
  // The tint the entry draws with; hosts fade an entry with it.
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // The time scale of the kind's tick.
  float speed = 1.0f;
  // Mirrors the whole entry left to right.
  bool mirrored = false;
  // The screen size in pixels the content was authored for.
  int nativeWidth = 0;
  int nativeHeight = 0;

  // Where the last Render mapped positions from, and by how much.
  const Vec2& GetRenderOrigin() const { return origin; }
  float GetRenderScale() const { return scale; }

  // Raised with the entry when it reaches its end.
  num::NotifyEvent<VFXEntry> Ended;

 protected:
  void SetFrames(int count, float frameTime) {
    frameCount_ = count;
    frameTime_ = frameTime;
  }
  bool HasActionCallback() const { return actionCallback_ != nullptr; }
  // Hands an action request to the host; nothing without a callback.
  void RequestActions(const std::string& actions, bool flagged);
  // The open editor the kind forwards to; null while none is open.
  VFXEntryEditor* GetEditor() const { return editor_.get(); }

  float time_ = 0.0f;
  // The kind has sorted its content and computed its frames since the last load or reset.
  bool prepared = false;
  // "Looping" and "CanSkip" as loaded; Reset restores them.
  bool loopingSetting = false;
  bool canSkipSetting = false;
  // The scale and origin of the last Render call.
  float scale = 1.0f;
  Vec2 origin{0.0f, 0.0f};

 private:
  std::string name_;
  int frameCount_ = kDefaultFrameCount;
  float frameTime_ = kDefaultFrameTime;
  ActionCallback actionCallback_ = nullptr;
  void* actionUserData_ = nullptr;
  std::unique_ptr<VFXEntryEditor> editor_;
};

}  // namespace cutscene
