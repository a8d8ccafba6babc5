/*
 * Keeps one process-wide verifier pointer that Install overwrites and Instance hands back, null at
 * the start.
 */
#include "hom/hom_verifier.h"

namespace hom {

namespace {

HOMVerifier* installedVerifier = nullptr;

}  // namespace

void HOMVerifier::Install(HOMVerifier* verifier) { installedVerifier = verifier; }

HOMVerifier* HOMVerifier::Instance() { return installedVerifier; }

}  // namespace hom
