/*
 * Holds one process-wide pointer to the installed sequences; callers must handle null until
 * something is installed.
 */
#include "hom/actions/hom_action_sequences.h"

namespace hom {

namespace {

HOMActionSequences* installedSequences = nullptr;

}  // namespace

void HOMActionSequences::Install(HOMActionSequences* sequences) { installedSequences = sequences; }

HOMActionSequences* HOMActionSequences::Instance() { return installedSequences; }

}  // namespace hom
