#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMMinigameBase;
class HOMRoom;

// The pause between a mini-game's winning move and the end of the game or round (its
// "EndDelayFX" or "WinRoundFX"). This class is the plain kind ("default"): a countdown of the
// system options' end-delay time, or of the record's "WinDelay" when that is 0 or more, which
// with the record's "ClickContinue" waits for a click instead and shows the room's continue
// text meanwhile. The kinds that play an effect, a video or an animated item derive from it and
// live with the mini-game presentation effects, which fill the creator slot below at start-up.
//
// Life cycle: idle, Start runs it, Update (every tick) ends it once its time is over (done), and
// Reset makes it idle again for the next round. The mini-game registry's kEndDelayFinished is
// notified once per run; only this kind notifies kEndDelayStarted. Main thread only.
class HOMMinigameEndDelay {
 public:
  // Which of its two passes RenderMasked draws.
  enum class Pass { kRender, kRenderOver };

  // The owner is not owned and outlives the delay.
  HOMMinigameEndDelay(HOMMinigameBase& owner, std::string parameterText);
  virtual ~HOMMinigameEndDelay() = default;
  HOMMinigameEndDelay(const HOMMinigameEndDelay&) = delete;
  HOMMinigameEndDelay& operator=(const HOMMinigameEndDelay&) = delete;

  // Whether the delay draws anything; false for the plain countdown.
  virtual bool HasVisual() const { return false; }
  // Takes "WinDelay" and "ClickContinue" from the owner's record, runs the countdown, shows the
  // continue text when it waits for a click and notifies kEndDelayStarted with (owner, 0).
  virtual void Start();
  // Idle again, its time full.
  virtual void Reset();
  // Runs the delay (when it runs or force is set) and, forced or waiting for a click, ends its
  // countdown; whether the remaining time is now below 0.
  virtual bool Skip(bool force);
  // One tick; the answer is whether the delay is done.
  virtual bool Update(float dt);
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderOver(const Vec2& /*origin*/, float /*scale*/) {}
  // With a room and "ClickContinue": the room's continue text while not done, an empty message
  // of 0.1 s (which clears it) once done.
  virtual void UpdatePrompt();
  // Once done: the prompt is cleared and kEndDelayFinished notified with (owner, 0), the latter
  // only the first time in a run.
  virtual void Finish();

  // Draws the pass; a delay with a visual draws it under the colour-write mask 7 (no alpha) and
  // puts the mask back to 255.
  void RenderMasked(const Vec2& origin, float scale, Pass pass);

  bool IsRunning() const { return running_; }
  bool IsDone() const { return done_; }
  HOMMinigameBase& GetOwner() const { return owner_; }
  const std::string& GetParameterText() const { return parameterText_; }
  const math::Counter& GetTimer() const { return timer_; }

  // The message time is asked of the system options once per run and kept; the run reset
  // forgets it.
  static void ForgetMessageTime();

 protected:
  // A new run may notify kEndDelayFinished again; the kinds' Start calls it.
  void ForgetFinish() { finishNotified_ = false; }
  // The owner's record's name, for log lines; empty without a record.
  std::string GetOwnerName() const;

  HOMMinigameBase& owner_;
  std::string parameterText_;
  math::Counter timer_;
  bool timerRuns_ = true;
  bool running_ = false;
  bool done_ = false;

 private:
  bool finishNotified_ = false;
};

// What the layer item that draws a mini-game's item animation between the room's layers is
// made with: a room item named `name` covering position..position + size at `layer`, calling
// `draw` with itself whenever the room draws it.
struct HOMMinigameLayerItemRequest {
  std::string name;
  Vec2 position;
  Vec2 size;
  int layer = 0;
  std::function<void(HOMItem& drawn, const Vec2& origin, float scale)> draw;
};

// The two creators the mini-game presentation effects install at start-up: end-delay effects by
// name for a game, and the layer item (`hom::HOMMinigameRenderHelper`). With an empty slot no
// effect and no layer item is made, and a mini-game plays without them. The run-reset path
// empties both slots. Main thread only.
class HOMMinigamePresentation {
 public:
  using EndDelayCreator =
      std::function<std::unique_ptr<HOMMinigameEndDelay>(const std::string& name, HOMMinigameBase& minigame)>;
  using LayerItemCreator =
      std::function<std::unique_ptr<HOMItem>(HOMRoom& room, const HOMMinigameLayerItemRequest& request)>;

  static void SetEndDelayCreator(EndDelayCreator creator);
  static void SetLayerItemCreator(LayerItemCreator creator);
  // Null while the slot is empty or the creator makes nothing.
  static std::unique_ptr<HOMMinigameEndDelay> CreateEndDelay(const std::string& name, HOMMinigameBase& minigame);
  static std::unique_ptr<HOMItem> CreateLayerItem(HOMRoom& room, const HOMMinigameLayerItemRequest& request);
  // Empties both slots.
  static void Reset();
};

}  // namespace hom
