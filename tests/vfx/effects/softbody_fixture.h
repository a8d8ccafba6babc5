#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/random.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/run_state.h"

// Soft bodies on a 1366 × 768 recording renderer in a fresh working folder, with the 4 × 4
// picture "cloth.png", the random generator seeded, and the libraries up to the effects as a new
// process has them before and after.
class SoftbodyTest : public ::testing::Test {
 protected:
  static constexpr float kW = 1366.0f;
  static constexpr float kH = 768.0f;

  SoftbodyTest() {
    vfx::ResetVfxState();
    Random::Instance().Seed(77);
    graphics_.AddImage("cloth.png", 4, 4);
  }
  ~SoftbodyTest() override { vfx::ResetVfxState(); }

  // A built local body over "cloth.png" without gravity, floor or forces.
  static std::unique_ptr<vfx::SFXSoftbody> MakeBody(int columns, int rows, uint32_t kinds,
                                                    vfx::SoftbodyFrame frame = vfx::SoftbodyFrame::kLocal) {
    auto body = std::make_unique<vfx::SFXSoftbody>(frame);
    EXPECT_TRUE(body->Create("cloth.png", columns, rows, kinds, 1.0f, 3.0f));
    body->SetGravity(0.0f);
    body->SetHasFloor(false);
    return body;
  }

  // Writes a description "Softbody = { <fields> }" to the file and loads a body from it.
  std::unique_ptr<vfx::SFXSoftbody> LoadBody(const std::string& fields, bool* loaded = nullptr,
                                             const std::string& file = "effects/test.sbd",
                                             vfx::SoftbodyFrame frame = vfx::SoftbodyFrame::kLocal,
                                             vfx::SoftbodyCacheUse cache = vfx::SoftbodyCacheUse::kIgnore) {
    dir_.Write(file, "Softbody = { " + fields + " }");
    auto body = std::make_unique<vfx::SFXSoftbody>(frame);
    const bool ok = body->LoadFromFile(file, cache);
    if (loaded) *loaded = ok;
    return body;
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{1366, 768};
};
