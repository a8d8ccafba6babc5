#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "script/scripthelper.h"
#include "tests/support/fake_background.h"
#include "tests/vfx/biped_fixture.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/background/bg_element.h"
#include "vfx/background/bg_scene.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/particles/particle_cache.h"

// A scene of every kind: 2 × 2 tiles of 0.5, one element of each kind (and entries the reader
// skips), two paths (one numbered 4, one to be numbered) and three waypoints (3 and two to be
// numbered), written at the screen size of the tests.
constexpr const char* kEveryKindScene = R"(
BGScene = {
  Info = { BackgroundImg = "", Min = { 0, 0 }, Max = { 1, 1 }, Width = 2, Height = 2,
           TileSize = { 0.5, 0.5 }, OrigWidth = 1366, OrigHeight = 768 },
  Background = {
    { Type = "decal", Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, Sort = 1, SpriteImg = "front.png" },
    { Type = "uvdecal", Pos = { 0.3, 0.1 }, Size = { 0.1, 0.1 }, Dir = { 0.5, 0 }, Sort = 2,
      SpriteImg = "decal.png" },
    { Type = "bobdecal", Pos = { 0.5, 0.1 }, Dir = { 0, 1 }, Sort = -2, SpriteImg = "back.png" },
    { Type = "rotdecal", Pos = { 0.7, 0.1 }, Dir = { 0.1, 0.1 }, Sort = 3, SpriteImg = "decal.png" },
    { Type = "glowdecal", Pos = { 0.1, 0.3 }, Sort = -1, SpriteImg = "decal.png", Additive = 1 },
    { Type = "pandecal", Pos = { 0.3, 0.3 }, Dir = { 0.1, 0 }, Sort = 0, SpriteImg = "decal.png" },
    { Type = "biped", Pos = { 0.5, 0.5 }, Biped = "walk", Flipped = 1, Sort = 4 },
    { Type = "softbody", Pos = { 0.2, 0.6 }, Softbody = "jelly.sbd", Alpha = 0.5, Sort = -3 },
    { Type = "partsys", Pos = { 0.6, 0.6 }, Size = { 0.2, 0.2 }, PartSys = "fire.p2d",
      StartTime = 0.5, Sort = 5 },
    { Type = "VFXDrop", Pos = { 0.8, 0.8 }, Sort = 6 },
    "not a table",
    { Type = "nonsense" },
    { Pos = { 0, 0 } },
  },
  Paths = {
    { ID = 4, Nodes = { { 0.1, 0.1 }, { 0.5, 0.5 }, { 0.9, 0.1 } } },
    { Nodes = { { 0.2, 0.8 }, { 0.8, 0.8 } } },
  },
  BackgroundTiles = {
    { Img = "t00.png" }, { Img = "t10.png" }, { Img = "t01.png", x = 0, y = 1 },
    { Img = "t11.png", Rot = 2 },
  },
  Waypoints = { { Pos = { 0.1, 0.2 }, ID = 3 }, { Pos = { 0.3, 0.4 } }, { Pos = { 0.5, 0.6 } } },
}
)";

// Background tests: the particle fixture (recording renderer at 1366 × 768, a fresh working
// folder, seeded randoms), plus images for tiles and decals, the particle file "fire.p2d", the
// biped animation "walk", the soft-body description "jelly.sbd" (a 3 × 3 cloth over a 64 × 32
// picture, its top row pinned, tilted 15 degrees, with a click wind), a fake editor host and the
// fake drop component; the particle, scene and biped stores start and end empty (the particle
// fixture's reset).
class BGTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    for (const char* name : {"t00.png", "t10.png", "t01.png", "t11.png", "t20.png"}) {
      graphics_.AddImage(name, 64, 64);
    }
    graphics_.AddImage("decal.png", 128, 64);
    graphics_.AddImage("front.png", 64, 64);
    graphics_.AddImage("back.png", 64, 64);
    graphics_.AddImage("sky.png", 512, 384);
    graphics_.AddImage("arm.png", 64, 128);
    graphics_.AddImage("jelly.tga", 64, 32);
    dir_.Write("jelly.sbd",
               "Softbody = { Image = 'jelly.tga', Type = 'cloth', Width = 3, Height = 3, Tilt = 15, "
               "Clamping = 'top', ClickForces = { { Type = 'wind', Duration = { 1, 1 }, Delay = { 1, 1 }, "
               "Acceleration = { 5, 5 } } } }");
    dir_.Write("fire.p2d",
               "Part2D = { { Image = 'spark.png', MaxC = 1, Lifespan = { 1000, 1000 }, "
               "GenRate = 0.001, MaxSpeed = { 0, 0 } } }");
    AddBipedAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
    // After the run reset of the particle fixture, which takes out any drop component.
    drop_.emplace();
  }


  // A scene loaded from the Lua text, written to the file of that name.
  std::unique_ptr<background::BGScene> LoadScene(const std::string& text,
                                                 const std::string& name = "scene.lua") {
    dir_.Write(name, text);
    auto scene = std::make_unique<background::BGScene>();
    EXPECT_TRUE(scene->Load(name)) << text;
    return scene;
  }

  // Reads the element from a Lua table text ("{ Pos = ... }").
  static void ReadElement(background::BGElement* element, const std::string& table) {
    script::LuaState* state = script::CreateState(false);
    ASSERT_TRUE(state->DoString(("E = " + table).c_str())) << table;
    element->Read(script::GetGlobal(state, "E"));
    script::DestroyState(state);
  }

  FakeBGEditorHost editorHost_;
  std::optional<ScopedFakeDrop> drop_;
};
