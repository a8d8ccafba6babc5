#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

// A handle that lets the player drag a window around the screen (kind "drag"): a left press on
// it drags its parent (or itself when it sits directly in its panel, or has no parent) with the
// pointer until the button is released, keeping the dragged widget on the screen, bringing the
// panel to the front and running optional console lines when the drag starts and ends.
//
// At most one drag runs at a time, shared by all drag widgets; a dragged widget that is
// destroyed ends it. A press fires no click event of its own. Main thread only.
class UIDragWidget : public UIWidget {
 public:
  explicit UIDragWidget(UIWidget* parent = nullptr);

  // The widget base's keys, then "StartDragScript", "EndDragScript" and "DoNotPushToFront";
  // the base's "CanDrag" is switched off.
  bool Load(const luaplus::LuaObject& table) override;
  // Finds the panel and the dragged widget on the first update, runs the widget base's update,
  // then moves the dragged widget with pointer 0 while its left button is down and ends the
  // drag when it is up.
  bool Update(float dt) override;
  // The widget base's held-button handling (no click); a left press that hits starts a drag.
  bool OnButtonDown(Vec2 position, int button) override;
  std::unique_ptr<UIWidget> Clone() const override;
  // The widget base's "Tip", then the drag keys that differ from their defaults.
  bool SaveExtra(WriteLua& writer) const override;

  // The widget the running drag moves, or null.
  static UIWidget* GetDraggedWidget();
  // Ends a running drag without its end script (tests and shutdown).
  static void CancelDrag();

  const std::string& GetStartDragScript() const { return startDragScript_; }
  void SetStartDragScript(const std::string& line) { startDragScript_ = line; }
  const std::string& GetEndDragScript() const { return endDragScript_; }
  void SetEndDragScript(const std::string& line) { endDragScript_ = line; }
  bool GetDoNotPushToFront() const { return doNotPushToFront_; }
  void SetDoNotPushToFront(bool on) { doNotPushToFront_ = on; }
  // Null until the first update.
  UIWidget* GetDragTarget() const { return dragTarget_; }

 private:
  void Resolve();

  UIWidget* root_ = nullptr;
  UIWidget* dragTarget_ = nullptr;
  std::string startDragScript_;
  std::string endDragScript_;
  bool doNotPushToFront_ = false;
  bool resolvePending_ = true;
};

}  // namespace ui
