// The splash transition and a many-box fade on the real renderer at 1366 × 768. The splash: 32
// ink blots growing over a background and a foreground picture, each frame painting the mask and
// the foreground into the render target and compositing it; the fade: "BoxOutDown" with 32 × 24
// boxes drawing a picture at a progress that runs from 0 to 1 over and over. Each iteration is
// one frame (begin, clear, the timed work, end, present); only the splash's update and render, or
// the fade's render, are timed. The pictures are written to a temporary folder, the working
// folder while the bench runs. CPU time per frame is the figure to read.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_frame.h"
#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_types.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/fade.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

constexpr float kSplashBenchFrame = 1.0f / 60.0f;
constexpr int kSplashBenchBlots = 32;
constexpr int kSplashBenchPicture = 64;

// A square picture: a soft white disc, or a solid colour.
void WriteSplashBenchPicture(const std::filesystem::path& path, bool disc, uint32_t colour) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSplashBenchPicture) * kSplashBenchPicture * 4);
  const float half = kSplashBenchPicture * 0.5f;
  for (int y = 0; y < kSplashBenchPicture; ++y) {
    for (int x = 0; x < kSplashBenchPicture; ++x) {
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kSplashBenchPicture + x) * 4];
      pixel[0] = static_cast<uint8_t>(colour >> 16);
      pixel[1] = static_cast<uint8_t>(colour >> 8);
      pixel[2] = static_cast<uint8_t>(colour);
      const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      pixel[3] = disc ? static_cast<uint8_t>(255.0f * std::fmax(0.0f, 1.0f - distance)) : 255;
    }
  }
  stbi_write_png(path.string().c_str(), kSplashBenchPicture, kSplashBenchPicture, 4, rgba.data(),
                 kSplashBenchPicture * 4);
}

// The pictures in a fresh folder, the working folder while it lives.
class SplashBenchFolder : public BenchFolder {
 public:
  SplashBenchFolder() : BenchFolder("splash_bench") {
    if (!ready()) return;
    WriteSplashBenchPicture(File("img/circle.png"), true, 0xFFFFFFu);
    WriteSplashBenchPicture(File("back.png"), false, 0x203040u);
    WriteSplashBenchPicture(File("front.png"), false, 0xC08040u);
  }
};

bool LoadFullScreen(ui::UISprite& sprite, const std::string& name) {
  if (!sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return false;
  sprite.SetPosition(Vec2(0.0f, 0.0f));
  sprite.SetSize(Vec2(1.0f, 1.0f));
  return true;
}

void BM_SplashThirtyTwoGrowingInkBlots(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  SplashBenchFolder folder;
  ui::UISprite background;
  ui::UISprite foreground;
  if (!folder.ready() || !LoadFullScreen(background, "back.png") || !LoadFullScreen(foreground, "front.png")) {
    state.SkipWithError("the bench pictures were not written or not read");
    return;
  }
  vfx::VFXSplash splash(1366, 768);
  splash.SetSprites(&background, &foreground);
  if (!splash.IsReady()) {
    state.SkipWithError("no render target for the splash");
    return;
  }
  // Blots that do not spread, so that 32 grow all the time.
  for (int i = 0; i < kSplashBenchBlots; ++i) {
    vfx::VFXSplashPrimitive* blot = splash.AddPrimitive("inkblot2");
    blot->Load("img/circle.png");
    blot->SetPosition(Vec2(0.05f + 0.028f * static_cast<float>(i), 0.2f + 0.015f * static_cast<float>(i)));
  }
  int frame = 0;
  for (auto _ : state) {
    // Every blot grows again each 4 seconds.
    if (frame++ % 240 == 0) {
      for (const auto& blot : splash.GetPrimitives()) blot->Setup(0.0f, 4.0f, 4.0f);
    }
    TimedFrame(state, screen.graphics(), 0xFF000000u, [&] {
      splash.Update(kSplashBenchFrame);
      splash.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
}
BENCHMARK(BM_SplashThirtyTwoGrowingInkBlots)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_FadeBoxOutDown32x24(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  SplashBenchFolder folder;
  ui::UISprite picture;
  std::unique_ptr<vfx::Fade> fade = vfx::FadeFactory::Instance().CreateNamed("BoxOutDown", 32, 24);
  if (!folder.ready() || !LoadFullScreen(picture, "front.png") || !fade) {
    state.SkipWithError("no picture or no fade");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    const float progress = static_cast<float>(frame++ % 120) / 119.0f;
    TimedFrame(state, screen.graphics(), 0xFF000000u, [&] {
      picture.BindTexture();
      fade->Render(progress, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), picture.GetUV1(), picture.GetUV2());
    });
  }
}
BENCHMARK(BM_FadeBoxOutDown32x24)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
