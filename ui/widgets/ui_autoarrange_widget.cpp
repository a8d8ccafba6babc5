/*
 * Each container keeps one group in the shared UIAutoArrange object. Load reads the alignment and
 * orientation and builds the group, a child added or removed builds it again, and a change of
 * visibility only arranges it. The name taken in the constructor ties these calls together, and
 * the destructor removes the group by it.
 */
#include "ui/widgets/ui_autoarrange_widget.h"

#include <algorithm>

#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_autoarrange.h"

namespace ui {

namespace {

int g_groupCount = 0;

}  // namespace

UIAutoarrangeWidget::UIAutoarrangeWidget(UIWidget* parent)
    : UIWidget(parent), groupName_(FormatString("%i", g_groupCount++)) {
  SetKind(kKindAutoArrange);
}

UIAutoarrangeWidget::~UIAutoarrangeWidget() {
  // A null answer from Existing means there is nothing to remove the group from.
  if (UIAutoArrange* groups = UIAutoArrange::Existing()) groups->RemoveGroup(groupName_);
}

bool UIAutoarrangeWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  alignMode_ = UIAutoArrange::ParseAlign(script::GetString(table, "AlignMethod", "expand"));
  orientation_ = UIAutoArrange::ParseOrientation(script::GetString(table, "AlignType", "vert"));
  Rebuild();
  return true;
}

void UIAutoarrangeWidget::OnChildAdded(UIWidget*) {
  // While loading, each child would be arranged in the default mode before the container's own
  // mode is read, spreading the designed gaps; the end of Load builds the group once.
  if (!IsLoading()) Rebuild();
}

void UIAutoarrangeWidget::OnChildRemoved() { Rebuild(); }

void UIAutoarrangeWidget::Rebuild() {
  UIAutoArrange& groups = UIAutoArrange::Instance();
  groups.AddGroup(groupName_, alignMode_, orientation_);
  for (UIWidget* child : *this) groups.AddWidget(groupName_, child, false);
  // A group without members stays registered but is neither measured nor arranged.
  if (groups.FindGroup(groupName_)->members.empty()) return;
  groups.Measure(groupName_);
  groups.Arrange(groupName_);
}

void UIAutoarrangeWidget::OnChildVisibilityChanged(UIWidget*) {
  UIAutoArrange::Instance().Arrange(groupName_);
  // any_of is false for an empty range, so without children the container is hidden.
  SetVisible(std::any_of(begin(), end(), [](const UIWidget* child) { return child->IsVisible(); }));
}

bool UIAutoarrangeWidget::SaveExtra(WriteLua& writer) const {
  UIWidget::SaveExtra(writer);
  writer.WriteText("AlignMethod", UIAutoArrange::AlignName(alignMode_));
  writer.WriteText("AlignType", UIAutoArrange::OrientationName(orientation_));
  return true;
}

}  // namespace ui
