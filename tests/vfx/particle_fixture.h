#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/random.h"
#include "graphics/dd_man.h"
#include "script/scripthelper.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/sprite_set.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"
#include "vfx/run_state.h"

// Particle tests run in a fresh folder with a recording renderer, a 32 × 32 texture "spark.png",
// a sprite-set sprite "spark_anim" of 4 frames (10 per second) on "anim.png" and both random
// sources seeded, everything else of the libraries up to this one as a new process has it (the
// debug-draw queue empty) and put back so afterwards.
class Part2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vfx::ResetVfxState();
    Random::Instance().Seed(1234);
    CRandSeed(1);
    graphics_.AddImage("spark.png", 32, 32);
    graphics_.AddImage("anim.png", 256, 64);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("spark_anim", "anim.png", 4));
    folder_.emplace(dir_.Path());
  }

  void TearDown() override {
    folder_.reset();
    vfx::ResetVfxState();
  }

  // Reads a "Part2D" table from Lua text into the system; answers what ReadTable answers.
  static bool ReadText(part2d::Part2DSystem* system, const std::string& text) {
    script::LuaState* state = script::CreateState(false);
    EXPECT_TRUE(state->DoString(text.c_str())) << text;
    const bool result = system->ReadTable(state);
    script::DestroyState(state);
    return result;
  }

  // A system read from Lua text.
  static std::unique_ptr<part2d::Part2DSystem> MakeSystem(const std::string& text) {
    auto system = std::make_unique<part2d::Part2DSystem>();
    ReadText(system.get(), text);
    return system;
  }

  // A system of one group: "spark.png", the pool given, births at rest at the spawn point,
  // living 1 s, 0.1 × 0.1 of the screen and keeping that size, plus the extra keys (Lua text).
  static std::unique_ptr<part2d::Part2DSystem> MakeRestingSystem(int capacity,
                                                                 const std::string& extra = "") {
    return MakeSystem("Part2D = { { Image = 'spark.png', MaxC = " + std::to_string(capacity) +
                      ", Lifespan = { 1, 1 }, SizeFromMin = { 0.1, 0.1 }, SizeFromMax = { 0.1, "
                      "0.1 }, LockSize = true, MaxSpeed = { 0, 0 }, " +
                      extra + " } }");
  }

  // Exactly count log lines mention the marker, each at the level and beginning with start (the
  // source file and line, then the message).
  void ExpectLogEntries(const std::string& marker, int level, const std::string& start,
                        int count) const {
    int found = 0;
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.text.find(marker) == std::string::npos) continue;
      ++found;
      EXPECT_EQ(line.level, level) << line.text;
      EXPECT_EQ(line.text.rfind(start, 0), 0u) << line.text;
    }
    EXPECT_EQ(found, count) << marker;
  }

  RecordingGraphics graphics_;
  LogCapture log_;
  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
};
