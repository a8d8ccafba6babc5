// GameApp's start-up, frame and shutdown sequences.
#include <algorithm>

#include "app/shell/auto_reload.h"
#include "app/shell/exit_guard.h"
#include "app/shell/game_app.h"
#include "app/shell/game_console.h"
#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "app/save/game_rms.h"
#include "app/shell/game_script.h"
#include "app/shell/run_state.h"
#include "app/flow/loading_state.h"
#include "app/shell/game_ui_services.h"
#include "app/shell/window_cursor.h"
#include "app/shell/window_handler.h"
#include "app/shell/window_handler_win32.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/profile_run.h"
#include "core/random.h"
#include "core/system_error.h"
#include "graphics/abstract_camera.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/dd_man.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "platform/luaplus/lua_state.h"
#include "ui/dev/console.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/text/swear.h"
#include "ui/ui_manager.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/effects/sfx_softbody_cache.h"
#include "vfx/effects/vfx_blur.h"
#include "vfx/effects/vfx_drops.h"
#include "vfx/pack_folder.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/ui_part_mover.h"
#include "vfx/vfx_widget_kinds.h"

namespace {

constexpr const char* kLoadingPanel = "ui/loading.ui";
constexpr const char* kSwearFile = "scripts/swear.lua";
constexpr const char* kLoadingSprites = "ui_img/loadingsprites.lua";
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearTarget = 0x1;

}  // namespace

// ---- start-up ----

bool GameApp::Init() {
  // Neither early return below sets running_ or clears this flag. RunGame then calls Shutdown on a
  // half-built application, so the shutdown code has to cope with members that were not made yet.
  initialising_ = true;
  app::ArmExitGuard();
  CreateGameScript();
  if (!MountArchives()) return false;
  // The tags come after mounting because they depend on which archives mounted, and before
  // OnStartUp because the loading panel is loaded there and panels are changed by the tags.
  if (UsesVersionReplacer()) SetupEditionTags();
  if (!OnStartUp()) return false;
  if (UsesAutoReload()) AutoReload::Instance().SetEnabled(true);
  const uint32_t seed = StartSeed();
  // One seed feeds both generators, so a run's two random sequences follow from a single number.
  CRandSeed(seed);
  Random::Instance().Seed(seed);
  console::Console::Instance().Execute("ReloadGame()");
  EnableConsole();
  // Registered only now, when OnStartUp has loaded the loading panel that DrawLoadingFrame draws.
  // The pointer comes back as userData and is cast to GameApp without a check.
  ui::UIManager::Instance().SetPanelLoadCallback(&GameApp::DrawLoadingFrame, this);
  CreateLoadingState();
  GameUIServices::Instance().HideLoadingPanel();
  // From here Tick updates the cursor and UpdateSettings reacts; both hold back while this is
  // false.
  running_ = true;
  shuttingDown_ = false;
  return true;
}

bool GameApp::OnStartUp() {
  LoadConfig(kConfigFile);
  // The saved choice must be in place before StartWindow, since SetupWindowMode starts from
  // fullScreen_ and then applies its overrides.
  if (gameRMS_) fullScreen_ = gameRMS_->IsFullscreen();
  // The game asks for a device that would take resource creation from any thread.
  Dx9Graphics::multithreadedDevice = true;
  // When a renderer exists already, the whole window set-up is skipped and the start-up carries on
  // with it.
  if (!Graphics::Instance() && !StartWindow()) return false;
  SystemError::Instance().CheckPending();
  if (windowHandler_) vfx::SetPackFolder(windowHandler_->GetUserFolder());
  vfx::RegisterParticleMovers();
  vfx::RegisterWidgetKinds();
  vfx::InstallDropElement();
  vfx::InstallBlurRoutine();
  // The loading screen's soft-body cache units fill the effects library's cache; the run reset
  // takes the loader out again.
  gameflow::LoadingState::SetSoftbodyCacheLoader(&vfx::LoadSoftbodyCacheUnit);
  // The cast gives null for another kind of handler or for none, and the fit scale is then left as
  // it was.
  if (const auto* win32 = dynamic_cast<const WindowHandlerWin32*>(windowHandler_.get())) {
    BipedInstance::SetFitScale(win32->GetFitScaleX());
  }
  // This console makes its Lua state when it starts, so it starts before the start-up scripts.
  StartConsole();
  if (gameRMS_) {
    std::string language = gameRMS_->GetLanguage();
    if (language.empty()) language = "english";
    console::Console& console = console::Console::Instance();
    console.Execute("OnStartUp()");
    // The name is handed over as a Lua value: a quote in it can neither break nor add code.
    if (luaplus::LuaState* state = console.GetLuaState()) state->CallGlobal("SetupLanguage", {language});
  }
  WindowCursor::Instance().Load();
  LOG_INIT("Input initializes");
  InitAudio();
  // A quit requested by this point counts as a failed start: Init answers false and RunGame
  // returns 1.
  if (IsQuitting()) return false;
  InitFonts();
  ProfanityFilter::Instance().Load(kSwearFile);
  ui::SpriteSet::Instance().LoadFile(kLoadingSprites, false);
  GameUIServices::Instance().LoadLoadingPanel(kLoadingPanel);
  // CreateLoadingState hands this camera to the game flow and the loading state, so it must exist
  // before OnStartUp returns to Init.
  CreateCamera();
  return true;
}

void GameApp::CreateLoadingState() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The game flow gets a plain pointer while camera_ keeps ownership; Shutdown takes the pointer
  // back before it deletes the camera.
  flow.SetCamera(camera_.get());
  if (!flow.AddState("loading", std::make_unique<gameflow::LoadingState>(camera_.get()))) return;
  flow.GoToState("loading", 0.0f);
}

bool GameApp::StartWindow() {
  // InitGraphics has to come first: SetupWindowMode answers false while there is no Graphics
  // instance.
  if (!windowHandler_ || !windowHandler_->InitGraphics()) return false;
  if (!SetupWindowMode()) return false;
  windowHandler_->ApplyTitle();
  return true;
}

void GameApp::StartConsole() {
  StartGameConsole(*this);
  LOG_INIT("Console initialized");
}

void GameApp::CreateCamera() {
  camera_ = std::make_unique<camera::FbCamera>(Vec3(0.0f, 20.0f, -20.0f), Vec3(0.0f, 0.0f, 0.0f),
                                               Vec3(0.0f, 1.0f, 0.0f), 5.0f, 4000.0f, 30.0f, 4.0f / 3.0f);
  camera_->SetClearColour(kOpaqueBlack);
  // The constructor above got the same four numbers, so a change to one belongs in both calls.
  camera_->SetProjection(5.0f, 4000.0f, 30.0f, 4.0f / 3.0f);
  if (Graphics* graphics = Graphics::Instance()) graphics->Clear(kOpaqueBlack, 1.0f, 0, kClearTarget, true, true);
}

void GameApp::InitFonts() {
  FontManager::Instance().Init("arial", 12, 24);
  gamescript::SetupLanguage(gameRMS_ ? gameRMS_->GetLanguage() : GetDefaultLanguage());
  LOG_INIT("Font manager initialized");
}

// ---- the window mode ----

bool GameApp::SetupWindowMode() {
  // The mode is settled by overrides in order, a later one beating an earlier one: the saved
  // setting, StartsFullscreen, a window too big for the desktop, AllowsFullscreen, a portrait
  // desktop, a forced size. Moving a step changes which one wins.
  LOG_COMMENT("Setting up window");
  if (!windowHandler_ || !Graphics::Instance()) return false;
  WindowHandler& window = *windowHandler_;
  Graphics& graphics = *Graphics::Instance();
  if (StartsFullscreen()) fullScreen_ = true;
  int desktopWidth = 0, desktopHeight = 0, bits = 0;
  window.GetFullscreenMode(&desktopWidth, &desktopHeight, &bits);
  int width = window.GetBackBufferWidth();
  int height = window.GetBackBufferHeight();
  if (!fullScreen_) {
    LOG_COMMENT("Setting up windowed mode");
    int frameWidth = 0, frameHeight = 0;
    window.GetFrameSize(&frameWidth, &frameHeight);
    // The frame counts too: a 1024x768 game with a frame 16 wide needs 1040, so a desktop 1024
    // wide sends it to full screen. An exact fit stays windowed.
    if (width + frameWidth > desktopWidth || height + frameHeight > desktopHeight) {
      LOG_WARNING("Computer unable to support windowed mode, resolution too low! Changing to fullscreen");
      fullScreen_ = true;
      fellBackToFullScreen_ = AllowsFullscreen();
    }
  }
  // This also undoes the fallback above, so a game that forbids full screen keeps its window even
  // where it does not fit.
  if (!AllowsFullscreen()) fullScreen_ = false;
  if (desktopWidth < desktopHeight && !graphics.AllowLargeRenderTargets()) {
    portraitDesktop_ = true;
    fellBackToFullScreen_ = false;
    fullScreen_ = false;
  }
  if (fullScreen_) {
    if (window.IsDesktopWide()) {
      graphics.ChooseWidescreenMode(&width, &height, true);
    } else if (window.IsWindowWide()) {
      graphics.Choose4x3Mode(&width, &height, true);
    }
    // UpdateDrawOffsets reads the back-buffer size from the window handler, not from these locals,
    // so the chosen size must be stored first.
    window.SetBackBufferSize(width, height);
  }
  UpdateDrawOffsets(fullScreen_);
  const int forcedWidth = GetConfigInt("ForceWidth", 0);
  const int forcedHeight = GetConfigInt("ForceHeight", 0);
  // A size already forced on the handler beats the configuration's, and each pair counts only when
  // both sides are set. Either one makes the game windowed, whatever was decided above.
  if (window.GetForcedWidth() != 0 && window.GetForcedHeight() != 0) {
    fullScreen_ = false;
    width = window.GetForcedWidth();
    height = window.GetForcedHeight();
  } else if (forcedWidth > 0 && forcedHeight > 0) {
    fullScreen_ = false;
    window.SetForcedSize(forcedWidth, forcedHeight);
    width = forcedWidth;
    height = forcedHeight;
  }
  // The handler is asked again because the branch above may just have stored the configuration's
  // size there; both sources are capped this way.
  if (window.GetForcedWidth() != 0 && window.GetForcedHeight() != 0) {
    CapForcedSize(&width, &height, desktopWidth, desktopHeight, graphics.GetLargestTarget());
  }
  window.SetBackBufferSize(width, height);
  if (!InitWindowOrFallBack(width, height)) {
    LOG_ERROR("Failed again. I'm giving up");
    Log::Instance().Flush();
    window.ShowMessageBox(L"Unable to init DX8",
                          L"We had a problem initializing the window. It looks like we won't be able to "
                          L"start the game. ");
    return false;
  }
  graphics.RegisterSurfaceFormats();
  // Told only now, because InitWindowOrFallBack may have changed fullScreen_ to windowed.
  window.SetFullScreenFlag(fullScreen_);
  // The renderer shows the window without activating it.
  window.Show();
  return true;
}

// A forced window larger than the desktop shows only part of the game, and one larger than the
// renderer's largest target cannot be drawn at all: asking the system for it only ends in a
// failed (or crashing) allocation of its buffers. An unknown limit (0) limits nothing.
void GameApp::CapForcedSize(int* width, int* height, int desktopWidth, int desktopHeight, int largestTarget) {
  // Each side is capped on its own, so the shape may change: 3000x600 on a 1920x1080 desktop with
  // a largest target of 4096 becomes 1920x600.
  const auto limit = [](int side, int desktop, int largest) {
    if (desktop > 0) side = std::min(side, desktop);
    if (largest > 0) side = std::min(side, largest);
    return side;
  };
  const int cappedWidth = limit(*width, desktopWidth, largestTarget);
  const int cappedHeight = limit(*height, desktopHeight, largestTarget);
  if (cappedWidth == *width && cappedHeight == *height) return;
  LOG_WARNING("Window size " << *width << "x" << *height << " is larger than the desktop (" << desktopWidth << "x"
                             << desktopHeight << ") or the renderer's largest target (" << largestTarget
                             << "); using " << cappedWidth << "x" << cappedHeight);
  *width = cappedWidth;
  *height = cappedHeight;
  // The handler's copy is rewritten as well, so it agrees with the size handed back through the
  // pointers.
  windowHandler_->SetForcedSize(cappedWidth, cappedHeight);
}

bool GameApp::InitWindowOrFallBack(int width, int height) {
  Graphics& graphics = *Graphics::Instance();
  if (graphics.InitWindow(width, height, fullScreen_)) return true;
  // A windowed failure is final; only full screen gets a second attempt.
  if (!fullScreen_) return false;
  LOG_ERROR("**** UNABLE TO START FULLSCREEN ****");
  LOG_ERROR("**** Forcing windowed mode ****");
  fullScreen_ = false;
  WindowHandler& window = *windowHandler_;
  // The desktop gets its own resolution back before the windowed attempt is made on it.
  if (window.IsResolutionChanged()) window.RestoreResolution();
  // The offsets were worked out for the full-screen back buffer. The retry uses the handler's base
  // size instead of the arguments, and starts drawing at the corner.
  graphics.SetDrawOffset(0, 0);
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  window.SetBackBufferSize(window.GetBaseWidth(), window.GetBaseHeight());
  return graphics.InitWindow(window.GetBaseWidth(), window.GetBaseHeight(), false);
}

void GameApp::UpdateDrawOffsets(bool fullScreen) {
  // The flag is stored even when the early return below leaves the offsets untouched.
  fullScreen_ = fullScreen;
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !windowHandler_) return;
  const int width = windowHandler_->GetBackBufferWidth();
  const int height = windowHandler_->GetBackBufferHeight();
  float scale = graphics->GetScale();
  // The scale is a divisor below, so zero or less is replaced by 1.
  if (scale <= 0.0f) scale = 1.0f;
  const int referenceWidth = static_cast<int>(windowHandler_->GetWindowWidth() * scale);
  const int referenceHeight = static_cast<int>(windowHandler_->GetWindowHeight() * scale);
  // Half the spare space, turned back into unscaled game units. With a 1920x1080 back buffer, a
  // 1024x768 game and scale 1.25, the reference area is 1280x960, which gives x = 320 / 1.25 = 256
  // and y = 60 / 1.25 = 48.
  const int x = static_cast<int>((width - referenceWidth) / 2 / scale);
  const int y = static_cast<int>((height - referenceHeight) / 2 / scale);
  // A back buffer lower than the scaled game gives a negative offset: 600 against 768 at scale 1
  // is -84. It is applied like any other; only the logging happens once.
  if (y < 0 && !smallScreenLogged_) {
    smallScreenLogged_ = true;
    LOG_COMMENT("Small screen detected; performing correction for " << width << "x" << height << " on a "
                                                                     << referenceWidth << "x" << referenceHeight
                                                                     << " game!!");
    LOG_COMMENT("Final offsets result: " << x << ", " << y);
  }
  // The offset lives both in g_screen and in the renderer; whoever changes one must change the
  // other, as InitWindowOrFallBack does.
  g_screen.drawOffsetX = x;
  g_screen.drawOffsetY = y;
  graphics->SetDrawOffset(x, y);
}

// ---- frames ----

bool GameApp::Tick() {
  FrameTimer& timer = FrameTimer::Instance();
  // Read before timer.Update(), so the window and the cursor get the step measured before this
  // frame began.
  const float dt = timer.GetDeltaTime();
  if (windowHandler_) windowHandler_->Tick(dt);
  // The window's messages were just handled and may have asked to quit; the game frame is then
  // skipped, though the pacing below still runs.
  if (!IsQuitting()) {
    util::ProfilingGroupSet& groups = util::ProfilingGroup::Instance();
    groups.BeginFrame();
    timer.Update();
    gameflow::GameFlowManager::Instance().Frame();
    if (running_ && windowHandler_ && (windowHandler_->IsMouseInside() || windowHandler_->IsFullScreen())) {
      WindowCursor::Instance().Update(dt);
    }
    groups.EndFrame();
  }
  if (windowHandler_) windowHandler_->PaceFrame();
  // Asked afresh, because the game flow can quit during the frame.
  return !IsQuitting();
}

void GameApp::DrawLoadingFrame(void* userData) {
  GameApp& app = *static_cast<GameApp*>(userData);
  WindowHandler* window = app.windowHandler_.get();
  Graphics* graphics = Graphics::Instance();
  // A skipped frame does not advance loadingCount_, so the progress counts frames drawn, not
  // panels loaded.
  if (app.loadingFramesOff_ || !window || !window->IsActive() || !graphics) return;
  // Shown only where every frame is: the panel shows nothing a test looks at.
  const bool shown =
      gameflow::GameFlowManager::Instance().GetFrameDrawing() == gameflow::GameFlowManager::FrameDrawing::kEveryFrame;
  // The frame is still drawn in full with its output discarded, so the count, audio and window
  // move on as usual. The output must be switched back after Present, or later frames would stay
  // hidden.
  if (!shown) graphics->SetScreenOutput(Graphics::ScreenOutput::kDiscarded);
  graphics->SetLinearFiltering(true);
  graphics->SetDefaultRenderStates();
  graphics->Clear(kOpaqueWhite, 1.0f, 0, kClearTarget, true, true);
  graphics->BeginScene();
  ++app.loadingCount_;
  // With the default total of 1000, the 250th frame passes 0.25. The casts keep this from being an
  // integer division.
  GameUIServices::Instance().DrawLoadingPanel(static_cast<float>(app.loadingCount_) /
                                              static_cast<float>(app.loadingTotal_));
  const double now = FrameTimer::GetTime();
  const double elapsed = now - app.lastLoadingFrameTime_;
  app.lastLoadingFrameTime_ = now;
  // The first call measures from 0.0 and a slow load can leave a long gap; the clamp keeps the
  // step for audio and window within the timer's limits.
  const float dt = static_cast<float>(std::clamp(elapsed, static_cast<double>(FrameTimer::kMinDelta),
                                                 static_cast<double>(FrameTimer::kMaxDelta)));
  FontManager::Instance().RenderPrints();
  dd::DDMan::Instance().Render();
  audio::BassAudio::Instance().Update(dt);
  WindowCursor::Instance().Draw();
  graphics->EndScene();
  graphics->Present();
  graphics->SetLinearFiltering(true);
  if (!shown) graphics->SetScreenOutput(Graphics::ScreenOutput::kShown);
  window->PaceFrame();
  // A long load keeps GameApp::Tick from running, so the window's messages are handled here.
  window->Tick(dt);
}

// ---- shutdown ----

bool GameApp::Shutdown() {
  running_ = false;
  shuttingDown_ = true;
  // Early callbacks still find the game flow, fonts, renderer and save store in place; the late
  // ones run after these are gone.
  RunShutdownCallbacks(true);
  WindowCursor::Instance().DeleteEffect();
  if (windowHandler_) windowHandler_->PrepareShutdown();
  audio::BassAudio::Instance().StopAllMusic();
  LOG_INIT("Server connection shutdown");
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.Shutdown();
  LOG_INIT("Gameflow manager shutdown");
  FontManager::Instance().Shutdown();
  LOG_INIT("Font manager shutdown");
  StopGameConsole();
  // The game flow may hold some other camera, which is left alone. Ours must be taken out before
  // the reset, or the flow would keep a dangling pointer.
  if (flow.GetCamera() == camera_.get()) flow.SetCamera(nullptr);
  camera_.reset();
  GameUIServices::Instance().DeletePanels();
  LOG_INIT("UI shutdown");
  // Resources and caches are released while the renderer they were made with still exists, so this
  // stays ahead of ShutdownRenderer.
  res::ResMan::Instance().UnloadAll();
  AlphaMaskCache::Instance().Clear(true);
  part2d::Part2DCache::Instance().Clear();
  ShutdownRenderer();
  LOG_INIT("Graphics shutdown");
  gameScript_.reset();
  // After a normal run EndGame has saved already, without asking SavesOnShutdown; this later save
  // also covers a failed Init. A store that is not loaded is not written.
  if (gameRMS_ && gameRMS_->IsLoaded() && SavesOnShutdown()) gameRMS_->Save();
  gameRMS_.reset();
  RunShutdownCallbacks(false);
  shutdownCallbacks_.clear();
  app::ResetRunState();
  // Armed at the start of Init and released last, so the guard spans the whole shutdown.
  app::DisarmExitGuard();
  return true;
}

int RunGame(GameApp& app) {
  if (!app.Init()) {
    LOG_FATAL("The game could not start");
    app.Shutdown();
    return 1;
  }
  while (app.Tick()) {
  }
  EndGame(app);
  // Read after EndGame, so a status set while quitting or shutting down still counts.
  return app.GetExitStatus();
}

void EndGame(GameApp& app) {
  // The save is written before the state is left, so the state gets its say first.
  if (gameflow::GameState* state = gameflow::GameFlowManager::Instance().GetCurrentState()) state->OnQuitting();
  if (GameRMS* store = app.GetGameRMS()) store->Save();
  app.Shutdown();
}
