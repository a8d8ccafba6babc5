// The loading state with its own unit loader over the sample game's loading units, while the
// main thread updates and draws the loading screen on a real window. test.sh runs this program
// once more under ThreadSanitizer, which reports any unguarded use shared by the worker and the
// main thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/flow/loading_state.h"
#include "app/shell/run_state.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/dx9/dx9_surface.h"
#include "graphics/resman.h"
#include "platform/win32/win32_window.h"
#include "tests/support/copy_folder.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/sprite_set.h"

namespace gameflow {
namespace {

constexpr int kWidth = 683;
constexpr int kHeight = 384;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class WindowGraphics : public Dx9Graphics {
 public:
  using Graphics::SetInstance;
};

// The real loading state; only its boot pages (logos and videos that last seconds) are left out.
class SampleLoadingState : public LoadingState {
 public:
  SampleLoadingState() : LoadingState(nullptr) {}
  void StartBootPages() override {}

  void LoadUnit(const LoadingUnit& unit) override {
    {
      std::lock_guard<std::mutex> lock(threadsLock_);
      workerThreads.push_back(std::this_thread::get_id());
    }
    LoadingState::LoadUnit(unit);
  }
  // The threads LoadUnit ran on, one per unit.
  std::vector<std::thread::id> workerThreads;

 private:
  std::mutex threadsLock_;
};

class LoadingStateThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Env("RVL_SAMPLE_DATA").empty() || Env("RVL_SAMPLE_MEDIA").empty()) {
      GTEST_SKIP() << "RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample game (run through CTest)";
    }
    if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
    // The sample game's folder: its data with the generated pictures over it.
    ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_DATA"), dir_.File("game")));
    ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_MEDIA"), dir_.File("game")));
    folder_ = std::make_unique<ScopedWorkingFolder>(dir_.File("game"));
    host_ = std::make_unique<FakeRenderHost>(kWidth, kHeight, 1920, 1080);
    window_.reset(Win32Window::Create("loading", kWidth, kHeight));
    ASSERT_NE(window_, nullptr);
    graphics_ = std::make_unique<WindowGraphics>();
    WindowGraphics::SetInstance(graphics_.get());
    graphics_->SetWindowHandle(window_.get());
    ASSERT_TRUE(graphics_->Init() && graphics_->InitWindow(kWidth, kHeight, false));
    for (const char* extension : {"jpg", "tga", "bmp", "dds", "png"}) {
      res::ResMan::Instance().RegisterExtension(&DX9Surface::CreateInstance, extension);
    }
  }

  void TearDown() override {
    app::ResetRunState();
    WindowGraphics::SetInstance(nullptr);
    graphics_.reset();
    window_.reset();
    host_.reset();
  }

  // One frame of the main thread: the state's update, then its drawing, presented.
  void Frame(LoadingState& state) {
    state.Update(1.0f / 30.0f);
    ASSERT_TRUE(graphics_->BeginScene());
    graphics_->Clear(0xFF000000u, 1.0f, 0, 1, false, false);
    state.Render();
    graphics_->EndScene();
    graphics_->Present();
  }

  TempDir dir_;
  std::unique_ptr<ScopedWorkingFolder> folder_;
  std::unique_ptr<FakeRenderHost> host_;
  std::unique_ptr<Win32Window> window_;
  std::unique_ptr<WindowGraphics> graphics_;
};

TEST_F(LoadingStateThreadsTest, TheSampleGamesUnitsLoadToTheEndBesideTheDrawnLoadingScreen) {
  SampleLoadingState state;
  state.OnEnter();
  ASSERT_NE(state.GetLoadingPanel(), nullptr) << "ui/loading.ui did not load";
  ASSERT_NE(state.GetProgressBar(), nullptr);
  for (int frame = 0; frame < 1000 && state.GetPhase() < 5; ++frame) Frame(state);
  ASSERT_EQ(state.GetPhase(), 5);
  const std::vector<LoadingUnit>& units = state.GetUnits();
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(state.workerThreads.size(), units.size());
  for (const std::thread::id& thread : state.workerThreads) EXPECT_NE(thread, std::this_thread::get_id());
  // The sample game's sprite file, loaded by its unit: its entries are registered.
  EXPECT_NE(ui::SpriteSet::Instance().Has("menu_emblem"), nullptr);
  EXPECT_NE(ui::SpriteSet::Instance().Has("flag_english"), nullptr);
  EXPECT_FALSE(state.HasWorker());
}

}  // namespace
}  // namespace gameflow
