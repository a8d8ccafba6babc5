#pragma once

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

namespace ui {

// Moves one widget between a closed position and its open position over a fixed time (0.5 s
// unless changed); Open during a close, or Close during an open, reverses the slide from where
// the widget is. Its owner calls Update every frame. The widget is not owned: once it dies the
// controller has nothing to move. Main thread only.
//
//   closed --Open--> opening --time out--> open --Close--> closing --time out--> closed
class UIGenSlidingPanel {
 public:
  enum State : int { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };

  UIGenSlidingPanel() = default;
  virtual ~UIGenSlidingPanel() = default;
  UIGenSlidingPanel(const UIGenSlidingPanel&) = delete;
  UIGenSlidingPanel& operator=(const UIGenSlidingPanel&) = delete;

  // From closed: starts opening at the closed position; from closing: turns round. Brings the
  // widget's top-level panel to the front when BringsToFront says so.
  virtual void Open();
  // From open: starts closing at the open position; from opening: turns round.
  virtual void Close();
  // Jumps to the open or the closed end.
  virtual void SetOpen(bool open);
  // Runs the slide; only while opening or closing.
  virtual void Update(float dt);
  virtual bool BringsToFront() const { return false; }
  // Whether positions are absolute (screen) rather than relative to the widget's parent.
  virtual bool UsesAbsolutePosition() const { return false; }
  // Open, Close and Update do nothing while false.
  virtual bool IsEnabled() const { return true; }

  int GetState() const { return state_; }
  UIWidget* GetWidget() const { return widget_; }
  Vec2 GetOpenPosition() const { return openPosition_; }
  Vec2 GetClosedPosition() const { return closedPosition_; }
  const math::Counter& GetTimer() const { return timer_; }

 protected:
  // Sets the widget's position (absolute or relative, by UsesAbsolutePosition).
  void Place(Vec2 position);
  // The widget's position the way Place sets it.
  Vec2 CurrentPosition() const;
  void BringPanelToFront();

  int state_ = kClosed;
  WidgetRef widget_;
  math::Counter timer_{0.5f, -1.0f};
  Vec2 openPosition_;
  Vec2 closedPosition_;
};

// A sliding panel attached to a widget, whose closed position lies off to one side of the
// position the widget had when it was attached.
class UIStdSlidingPanel : public UIGenSlidingPanel {
 public:
  enum Direction : int { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

  bool IsEnabled() const override { return attached_; }
  // Takes the widget; the open position is where it stands, the closed one that moved by the
  // distance in the direction (a distance of 0 or less: the widget's height up or down, its
  // width left or right). A positive duration replaces the slide time. The widget does not move
  // and the state stays. A widget attached before is snapped open first; attaching it again only
  // snaps it open. False for no widget or an unknown direction.
  virtual bool Attach(UIWidget* widget, int direction, float distance, float duration);

 private:
  bool attached_ = false;
};

}  // namespace ui
