#pragma once

namespace vfx {

// Enters the widget kinds of the effects library into the UI manager's widget factory: biped
// ("biped"), particle ("part2d") and banner ("banner"). The application calls it once at
// start-up; calling it again changes nothing.
void RegisterWidgetKinds();

}  // namespace vfx
