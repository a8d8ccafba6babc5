#pragma once

#include "graphics/texture_loading.h"

namespace ui {

// The process-wide texture-skip switch of the data checks: while it is on, UI sprites and the
// layered layout images, biped sprites and background decals that load through them keep their
// file names and UV corners but create no texture. It is the texture loader's data-check pause,
// so the run reset (the graphics library's) leaves it off. On for the life of a Scope, which
// puts back the value it found. Main thread only.
class SkipTextures {
 public:
  static bool IsOn() { return g_textureLoadingSuspended.dataCheck; }

  class Scope {
   public:
    Scope() : before_(g_textureLoadingSuspended.dataCheck) { g_textureLoadingSuspended.dataCheck = true; }
    ~Scope() { g_textureLoadingSuspended.dataCheck = before_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool before_;
  };
};

}  // namespace ui
