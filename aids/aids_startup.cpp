#include "aids/aids_startup.h"

#include "aids/guide/guide_engine_bridge.h"

namespace aids {

// The guide's tables and layouts are made on first use; its engine stands behind the framework's
// strategy guide from now on.
void StartUp() { guide::GuideEngineBridge::InstallInstance(); }

}  // namespace aids
