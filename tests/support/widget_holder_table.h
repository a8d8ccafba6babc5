#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace ui {
class UIManager;
class UIWidget;
}  // namespace ui

// The holder tables check every holder of widgets outside the widget tree the same way: the held
// widget dies, by itself or with its parent, and the holder must forget it.
enum class WidgetDeath { kWidget, kParent };

// Deletes the held widget, or its parent, the way their owner does: a child through its parent,
// a panel through the UI manager. False when nothing was removed.
bool KillHeldWidget(ui::UIManager& manager, ui::UIWidget* held, WidgetDeath death);

// How the widget dies, for a trace line.
const char* DescribeDeath(WidgetDeath death);

// The case name of a holder and a death: the holder's id, then "_WidgetDies" or "_ParentDies".
template <typename Holder>
std::string HolderCaseName(const ::testing::TestParamInfo<std::tuple<Holder, WidgetDeath>>& info) {
  return std::string(std::get<0>(info.param).id) +
         (std::get<1>(info.param) == WidgetDeath::kWidget ? "_WidgetDies" : "_ParentDies");
}
