#include "hom/checkpoints/hom_checkpoint_hint.h"

namespace hom {

namespace {

HOMCheckpointHint* installed = nullptr;

}  // namespace

HOMCheckpointHint* HOMCheckpointHint::Instance() { return installed; }

void HOMCheckpointHint::Install(HOMCheckpointHint* hint) { installed = hint; }

}  // namespace hom
