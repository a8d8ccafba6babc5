#pragma once

#include <string>

#include "ui/ui_widget.h"

namespace ui {

// A container whose children form an auto-arrange group (kind "autoarrange"): hiding or
// showing a child closes or opens its gap, and the container hides itself when no child is
// visible. Each container has its own group, named by a process-wide count ("0", "1", ...); the
// group is built again from the children's current positions whenever a child is added or
// removed, and once at the end of Load. Main thread only.
class UIAutoarrangeWidget : public UIWidget {
 public:
  explicit UIAutoarrangeWidget(UIWidget* parent = nullptr);
  // Deletes the container's group.
  ~UIAutoarrangeWidget() override;

  // The widget base's keys, then "AlignMethod" and "AlignType"; then the group.
  bool Load(const luaplus::LuaObject& table) override;
  void OnChildAdded(UIWidget* child) override;
  void OnChildRemoved() override;
  // Arranges the group, then shows the container when a child is visible and hides it
  // otherwise.
  void OnChildVisibilityChanged(UIWidget* child) override;
  // The widget base's "Tip", then "AlignMethod" and "AlignType".
  bool SaveExtra(WriteLua& writer) const override;

  const std::string& GetGroupName() const { return groupName_; }
  int GetAlignMode() const { return alignMode_; }
  int GetOrientation() const { return orientation_; }

 private:
  void Rebuild();

  int alignMode_ = 0;
  int orientation_ = 0;
  std::string groupName_;
};

}  // namespace ui
