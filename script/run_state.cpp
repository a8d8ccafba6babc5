#include "script/run_state.h"

#include "core/run_state.h"
#include "script/state_cache.h"

namespace script {

void ResetScriptState() {
  StateCache::Instance().Reset();
  ResetCoreState();
}

}  // namespace script
