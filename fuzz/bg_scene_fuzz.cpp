// libFuzzer target: any text as a background scene ("BGScene" table): loaded, updated, drawn
// (back, front and debug) from two cameras, clicked and picked, a part cut out as a prefab, then
// saved and read again. Elements may name the particle file "fire.p2d" and the biped animation
// "walk". Inputs that do not run briefly as Lua are passed over.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "vfx/background/bg_scene.h"
#include "vfx/background/bg_scene_cache.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/particles/particle_cache.h"

namespace {

void PutText(const std::string& name, const std::string& text) {
  fuzz::PutFile(name, text.data(), text.size());
}

void Run(background::BGScene& scene, RecordingGraphics& graphics) {
  for (const Vec2 camera : {Vec2(0.0f, 0.0f), Vec2(0.5f, 0.25f)}) {
    scene.SetCameraPos(camera);
    scene.Update(1.0f / 30.0f);
    scene.RenderBack(1.0f);
    scene.RenderFront(1.0f);
    scene.RenderDebug(camera, 1.0f);
    scene.EdgeScroll(Vec2(0.999f, 0.5f), 0.1f);
    graphics.Clear();
  }
  scene.PickElement(Vec2(0.5f, 0.5f));
  scene.ClickElement(Vec2(0.5f, 0.5f));
  scene.FindPathAt(Vec2(0.2f, 0.8f));
  scene.FindWaypointAt(Vec2(0.1f, 0.2f));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("bg_scene_fuzz");
  PutText("fire.p2d",
          "Part2D = { { Image = 'spark.png', MaxC = 4, GenRate = 0.01, Lifespan = { 1, 2 } } }");
  PutText("anim/walk.sbp",
          "AnimationData = { { Name = 'arm', DefaultImg = 'arm.png', Frames = { { Pos = { 1, 2 } "
          "}, { Pos = { 3, 4 }, Rot = 90 } } } }");
  bones::BipedAnimationSet::Instance().ReadSbp("anim/walk.sbp");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  // The caches hold sprites of the last input's scene: they go before the sprite set is reset.
  part2d::Part2DCache::Instance().Clear();
  background::BGSceneCache::Instance().Clear();
  RecordingGraphics& graphics = fuzz::EnterDataStage("bg_scene_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile("fuzz.scene", bytes, size);
  background::BGScene scene;
  if (!scene.Load("fuzz.scene")) return 0;
  Run(scene, graphics);
  std::unique_ptr<background::BGScene> prefab = scene.ExtractPrefab(Vec2(0.0f, 0.0f), Vec2(0.6f, 0.6f));
  if (prefab) Run(*prefab, graphics);
  scene.RestoreElements();
  if (!scene.Save("saved.scene")) return 0;
  background::BGScene again;
  again.Load("saved.scene");
  Run(again, graphics);
  return 0;
}
