/*
 * Drives a surface between file bytes, texture and released state.
 */
#include "graphics/surface.h"

#include "core/log.h"

Surface::Surface() { releaseClass_ = 0; }

void Surface::Create() {
  if (state_ == res::kStateReleased) {
    // Load sets the cached state and calls Create again, which then builds the texture.
    Load();
    return;
  }
  if (state_ != res::kStateCached) {
    LOG_WARNING("Surface " << name_ << " not yet loaded!");
    return;
  }
  // This Load also runs Create, which empties file_, so the test below prevents a second build.
  if (file_.size == 0) Load();
  if (file_.size > 0) {
    InitTexture();
    ReleaseBytes();
  }
}

void Surface::Unload() {
  dataSize_ = 0;
  if (keepData_) return;
  ReleaseBytes();
  state_ = res::kStateReleased;
}

bool Surface::SaveToFile(const std::string&, const std::string&) {
  LOG_ERROR("Save texture functionality not yet implemented on this platform");
  return false;
}
