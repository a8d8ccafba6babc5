/*
 * Holds one unowned pointer to the installed maker, which must outlive its stay here.
 */
#include "hom/rooms/hom_particle_editor.h"

namespace hom {

namespace {

HOMParticleEditorSlot* installed = nullptr;

}  // namespace

HOMParticleEditorSlot* HOMParticleEditorSlot::Instance() { return installed; }

void HOMParticleEditorSlot::Install(HOMParticleEditorSlot* slot) { installed = slot; }

}  // namespace hom
