#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

namespace ui {

class UIWidget;

// One widget of an auto-arrange group: where it stood when it joined (its home, relative to its
// parent) and its designed distances to its neighbours along the group's axis.
class UIAutoArrangeObj {
 public:
  virtual ~UIAutoArrangeObj() = default;
  UIAutoArrangeObj(const UIAutoArrangeObj&) = delete;
  UIAutoArrangeObj& operator=(const UIAutoArrangeObj&) = delete;

  // Moves the widget to the value along the axis, at its home position on the other axis.
  virtual void SetAxisPosition(float value);
  virtual float GetAxisPosition() const;
  virtual float GetAxisSize() const;
  virtual float GetHomeAxisPosition() const;
  // Moves the widget back to its home position.
  virtual void RestorePosition();

  // Null once the widget has died.
  UIWidget* GetWidget() const { return widget_; }

  // The designed distance to the previous and to the next member; 0 at the ends.
  float gapBefore = 0.0f;
  float gapAfter = 0.0f;

 protected:
  // axis: 0 for x, 1 for y.
  UIAutoArrangeObj(UIWidget* widget, int axis);

 private:
  float Along(Vec2 value) const { return axis_ == 0 ? value.x : value.y; }

  WidgetRef widget_;
  Vec2 home_;
  int axis_;
};

// A member of a horizontal group (the x axis).
class UIAutoArrangeObjHorz : public UIAutoArrangeObj {
 public:
  explicit UIAutoArrangeObjHorz(UIWidget* widget) : UIAutoArrangeObj(widget, 0) {}
};

// A member of a vertical group (the y axis).
class UIAutoArrangeObjVert : public UIAutoArrangeObj {
 public:
  explicit UIAutoArrangeObjVert(UIWidget* widget) : UIAutoArrangeObj(widget, 1) {}
};

// The process-wide registry of auto-arrange groups by name (ignoring case): a row or a column
// of widgets that is laid out again when some of them are hidden or shown, inside the span the
// members occupied when the group was measured. Hidden members leave no gap. A member whose
// widget (or an ancestor of it) is destroyed leaves its group before the group is next used.
// Main thread only.
class UIAutoArrange {
 public:
  enum Align : int { kExpand = 0, kBegin = 1, kMiddle = 2, kEnd = 3 };
  enum Orientation : int { kVertical = 0, kHorizontal = 1 };

  // One group.
  struct ArrangeInfo {
    int alignMode = kExpand;
    int orientation = kVertical;
    float spanStart = 0.0f;
    float spanEnd = 0.0f;
    std::vector<std::unique_ptr<UIAutoArrangeObj>> members;
  };

  static UIAutoArrange& Instance();
  // The registry when it has been built and not yet destroyed at exit, else null: widgets the
  // UI manager deletes at exit outlive it.
  static UIAutoArrange* Existing() { return existing_; }
  ~UIAutoArrange();
  UIAutoArrange(const UIAutoArrange&) = delete;
  UIAutoArrange& operator=(const UIAutoArrange&) = delete;

  // Registers a new empty group, deleting an old one of that name with its members. True.
  bool AddGroup(const std::string& name, int alignMode, int orientation);
  // Deletes the group with its members (the widgets stay where they are).
  void RemoveGroup(const std::string& name);
  // Appends a member for the widget; nothing for no widget, an unknown group, a widget that is
  // a member already or an orientation other than 0 and 1. With measure the group is measured.
  void AddWidget(const std::string& name, UIWidget* widget, bool measure);
  // Adds each widget in order; only the last addition measures (when asked).
  void AddWidgets(const std::string& name, const std::vector<UIWidget*>& widgets, bool measure);
  // Sorts the members by home position and records the span and the designed gaps.
  void Measure(const std::string& name);
  // Lays the visible members out by the group's align mode.
  void Arrange(const std::string& name);
  // The group of that name, its dead members dropped; null when there is none.
  ArrangeInfo* FindGroup(const std::string& name) const;

  // "expand", "begin", "middle", "end"; "unknown" for any other mode.
  static const char* AlignName(int mode);
  // 0 (expand) for a name that matches none.
  static int ParseAlign(const std::string& name);
  // "vert", "horz"; "unknown" for any other orientation.
  static const char* OrientationName(int orientation);
  // 0 (vert) for a name that matches none.
  static int ParseOrientation(const std::string& name);

 private:
  UIAutoArrange();

  inline static UIAutoArrange* existing_ = nullptr;
  num::NamedSet<ArrangeInfo> groups_;
};

}  // namespace ui
