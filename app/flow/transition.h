#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/screen_transitions.h"
#include "core/math_counter.h"
#include "core/named_set.h"
#include "ui/widget_ref.h"

class ImageCache;
namespace ui {
class UIWidget;
}

namespace gameflow {

class GameFlowManager;
class SwirlGrid;
class TransitionManager;

// Red, green and blue, 0 to 255.
struct TransitionColour {
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
};

// One half of a screen change: a motion (the first phase, 0.8 s) that covers the screen, or
// uncovers it for the second half, then a hold (the second phase, 0.1 s). When the hold ends
// the script runs in the console and the completion callback is called. Both phases run at
// dt × speed. Every kind draws untextured, in the transition's colour, over the whole screen
// (normalised units). Main thread only.
class GameTransition {
 public:
  static constexpr float kMotionSeconds = 0.8f;
  static constexpr float kHoldSeconds = 0.1f;

  explicit GameTransition(const std::string& name);
  virtual ~GameTransition();
  GameTransition(const GameTransition&) = delete;
  GameTransition& operator=(const GameTransition&) = delete;

  virtual void Render() {}
  // Drawn after Render where a state draws in two passes; nothing here.
  virtual void RenderSecondPass() {}
  virtual void Update(float dt);
  // The motion's progress 0 to 1; reversed (1 to 0) for the second half.
  virtual float GetProgress() const;
  // Whether the current state keeps updating with the frame's delta while this runs.
  virtual bool AllowsStateUpdate() const { return true; }
  // The questions a game state asks of the transition halves it runs between its rooms.
  // Whether the state draws its scene before the transition draws; false: the transition draws
  // the whole picture.
  virtual bool DrawsSceneUnder() const { return true; }
  // Above 0: a click may speed the transition up (to this factor when above 1); -1 never.
  virtual float GetSpeedUp() const { return -1.0f; }
  // A switch every kind keeps on; kinds of the game may turn it off.
  virtual bool GetExtraFlag() const { return true; }
  // Whether the transition advances while a popup is open; false: it waits with 0.
  virtual bool RunsDuringPopups() const { return true; }

  // Both phases have ended.
  bool IsFinished() const { return hold_.IsDone(); }

  const std::string& GetName() const { return name_; }
  const std::string& GetScript() const { return script_; }
  void SetScript(const std::string& script) { script_ = script; }
  void SetCompletion(const TransitionCallback& completion) { completion_ = completion; }
  bool IsSecondHalf() const { return secondHalf_; }
  void SetSecondHalf(bool on) { secondHalf_ = on; }
  TransitionManager* GetManager() const { return manager_; }
  void SetManager(TransitionManager* manager) { manager_ = manager; }
  const TransitionColour& GetColour() const { return colour_; }
  void SetColour(const TransitionColour& colour) { colour_ = colour; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  math::Counter& Motion() { return motion_; }
  math::Counter& Hold() { return hold_; }

 protected:
  // The colour packed as ARGB with the given alpha.
  uint32_t PackColour(uint8_t alpha) const;
  // Draws the first count scratch vertices as untextured triangles.
  static void DrawScratch(int count);

  math::Counter motion_{kMotionSeconds};
  math::Counter hold_{kHoldSeconds};

 private:
  TransitionColour colour_;
  TransitionCallback completion_;
  std::string script_;
  std::string name_;
  float speed_ = 1.0f;
  bool secondHalf_ = false;
  TransitionManager* manager_ = nullptr;
};

// "fade": the screen darkens to the colour, or clears from it.
class GameTransitionFade : public GameTransition {
 public:
  explicit GameTransitionFade(const std::string& name) : GameTransition(name) {}
  void Render() override;
};

// "fadewhite": a fade whose motion lasts 0.3 s.
class GameTransitionFadeWhite : public GameTransitionFade {
 public:
  static constexpr float kMotionSeconds = 0.3f;
  explicit GameTransitionFadeWhite(const std::string& name);
};

// "iris": a ring about the centre whose hole closes, or opens for the second half.
class GameTransitionIris : public GameTransition {
 public:
  static constexpr int kSegments = 32;
  static constexpr float kSegmentAngle = 6.28f / 31.0f;
  static constexpr float kOuterRadius = 1.7f;

  explicit GameTransitionIris(const std::string& name) : GameTransition(name) {}
  void Render() override;
};

// "roll": a cover growing from the left edge, then sliding off to the right.
class GameTransitionRoll : public GameTransition {
 public:
  explicit GameTransitionRoll(const std::string& name) : GameTransition(name) {}
  void Render() override;
};

// "grid": the screen in 60 × 40 cells, covered along the diagonals from the top-left corner.
class GameTransitionGrid : public GameTransition {
 public:
  static constexpr int kColumns = 60;
  static constexpr int kRows = 40;

  explicit GameTransitionGrid(const std::string& name) : GameTransition(name) {}
  void Render() override;
  // Whether the cell is drawn at the motion's present progress.
  virtual bool IsCellCovered(int column, int row) const;

 protected:
  // The motion's progress, not reversed for the second half.
  float RawProgress() const { return motion_.GetProgress(); }
};

// "circle": a disc of cells growing from the centre, then a hole growing from it.
class GameTransitionCircle : public GameTransitionGrid {
 public:
  explicit GameTransitionCircle(const std::string& name) : GameTransitionGrid(name) {}
  bool IsCellCovered(int column, int row) const override;
};

// "xwipe": bands of four rows wiping across in alternating directions.
class GameTransitionXWipe : public GameTransitionGrid {
 public:
  explicit GameTransitionXWipe(const std::string& name) : GameTransitionGrid(name) {}
  bool IsCellCovered(int column, int row) const override;
};

// "swirl" and "swirl_all": the current state's picture, captured into an image cache (with or
// without its UI), drawn through a swirl grid that twists it away into black, or back for the
// second half. Without an image cache it ends at once. The state does not update while it runs.
class GameTransitionSwirl : public GameTransition {
 public:
  static constexpr int kGridCells = 30;
  static constexpr float kSwirlDegrees = 540.0f;
  static constexpr float kSpeedUp = 2.0f;

  GameTransitionSwirl(const std::string& name, bool withUI);
  ~GameTransitionSwirl() override;

  void Render() override;
  void Update(float dt) override;
  bool AllowsStateUpdate() const override { return false; }
  // The capture is the whole picture; the scene under it would be hidden anyway.
  bool DrawsSceneUnder() const override { return false; }
  float GetSpeedUp() const override { return kSpeedUp; }

  ImageCache* GetCapture() const { return capture_; }
  SwirlGrid* GetGrid() const { return grid_.get(); }
  bool IsWithUI() const { return withUI_; }

 private:
  void SetUp();
  void CaptureState();
  void ReleaseCapture();

  ImageCache* capture_ = nullptr;
  std::unique_ptr<SwirlGrid> grid_;
  bool withUI_;
  bool setUp_ = false;
};

// The named screen transitions and the widgets bound to state switches. A switch builds two
// instances of the named kind: the first covers the old screen; when it has finished, the next
// state becomes the game flow's pending state and the second uncovers the new screen. The UI
// takes no input from the first update of the covering half until the uncovering half has
// finished. Names ignore case; an empty name picks a random kind among those registered as
// random ("xwipe", "circle", "grid", "roll", "iris", "fade") with the program's C random
// source. Main thread only.
class TransitionManager : public ScreenTransitions {
 public:
  using CreateFunction = std::function<std::unique_ptr<GameTransition>(const std::string& name)>;
  // Run when a bound widget is released, before the switch.
  using ClickCallback = std::function<void()>;

  // Registers the nine kinds; state switches go to the game flow given.
  explicit TransitionManager(GameFlowManager& flow);
  ~TransitionManager() override;
  TransitionManager(const TransitionManager&) = delete;
  TransitionManager& operator=(const TransitionManager&) = delete;

  // A name taken already is refused with a warning unless replace is set.
  void Register(const std::string& name, CreateFunction create, bool random, bool replace);
  // Both instances of the named kind (or a random kind for an empty name), the second marked as
  // the second half; both null, with a warning, for a name no kind has. The caller owns them.
  void Create(const std::string& name, std::unique_ptr<GameTransition>* first,
              std::unique_ptr<GameTransition>* second);

  void Start(const std::string& transitionName, const std::string& nextState, const std::string& script,
             const TransitionCallback& completion) override;
  void Stop() override;
  void Update(float dt) override;
  bool IsRunning() const override { return running_ || waiting_; }
  bool IsCovering() const override { return running_ != nullptr; }
  bool AllowsStateUpdate() const override;

  // Binds the widget's left-button release to a switch to the target state through a random
  // transition; the click callback runs first. One binding per widget.
  void AttachToWidget(ui::UIWidget* widget, const std::string& targetState, ClickCallback click,
                      TransitionCallback completion);
  void OnWidgetReleased(ui::UIWidget* widget);
  // The bound widgets that live (the records of dead ones are dropped first).
  std::vector<ui::UIWidget*> GetAttachedWidgets();

  void Render() override;
  GameFlowManager& GetFlow() const { return flow_; }
  GameTransition* GetRunning() const { return running_.get(); }
  GameTransition* GetWaiting() const { return waiting_.get(); }
  const TransitionColour& GetColour() const { return colour_; }

 private:
  struct TransitionCreator {
    CreateFunction create;
    std::string name;
  };
  struct WidgetRecord {
    std::string targetState;
    // A record whose widget died is dropped before the records are next searched.
    ui::WidgetRef widget;
    ClickCallback click;
    TransitionCallback completion;
  };

  TransitionCreator* PickRandom() const;
  // Deletes both instances, or keeps them until the update that runs them has returned.
  void DropTransitions();
  // Gives the UI its input back after a switch was dropped unfinished.
  static void ResumeInput();
  void DropDeadRecords();

  GameFlowManager& flow_;
  TransitionColour colour_{0, 0, 0};
  num::NamedSet<TransitionCreator> creators_;
  std::vector<TransitionCreator*> random_;
  std::unique_ptr<GameTransition> running_;
  std::unique_ptr<GameTransition> waiting_;
  std::string nextState_;
  std::vector<WidgetRecord> widgets_;
  bool updating_ = false;
  std::vector<std::unique_ptr<GameTransition>> dropped_;
};

}  // namespace gameflow
