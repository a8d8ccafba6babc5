#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/flow/ui_state.h"
#include "core/math_counter.h"

class Thread;
namespace ui {
class UIProgress;
}

namespace gameflow {

class BootLoader;

// One loading unit of "infos/spritelist.lua".
struct LoadingUnit {
  enum Kind : int {
    kSprites = 0,
    kSkin = 1,
    kBipeds = 2,
    kSpriteBin = 3,
    kScripts = 4,
    kParticles = 5,
    kMasks = 6,
    kSoftbodyCache = 7,
  };
  std::string name;
  int kind = kSprites;
};

// Whether the loader of a unit kind belongs to the main thread: sprite sets (the renderer and the
// resource manager make their textures), skins, the animation sets and soft bodies. The worker
// hands such units to the main thread; it loads scripts, particles and mask files itself.
bool UnitLoadsOnMainThread(int kind);

// Whether a unit read from the unit file is kept.
using LoadingUnitFilter = std::function<bool(const std::string& name, int kind)>;

// The units of a unit file in loading order; none (with a warning) when the file does not run.
std::vector<LoadingUnit> ReadLoadingUnits(const std::string& file, bool collectorsEdition,
                                          const LoadingUnitFilter& accepts);
// Splits a "Scripts" entry ("folder[ext]", "folder/*.ext" or "folder\ext") into a folder and an
// extension; false when it does not name both.
bool SplitScriptsEntry(const std::string& entry, std::string* folder, std::string* extension);
// The "Units" of the calibration file's table "Loading", run as data in an empty environment
// with a bounded number of instructions; 0 when the file is missing, does not run or holds no
// positive integer.
int ReadLoadingCalibration(const std::string& path);
// Writes Loading = { Units = units }; false when the file could not be written.
bool WriteLoadingCalibration(const std::string& path, int units);

// The first screen of a run: the boot pages, then the loading panel with its progress bar while
// the units of "infos/spritelist.lua" load one at a time on a worker thread, then the hand-over
// to the application. Phases: 0 constructed, 1 boot pages, 2 loading units, 3 one frame, 4
// loading done, 5 finished (later entries do not restart them).
//
// Threads: everything runs on the main thread except LoadUnit, which runs on the worker, one
// unit per thread and one thread at a time, only in phase 2. A unit whose loader belongs to the
// main thread (UnitLoadsOnMainThread) is handed over: the worker waits while the main thread
// loads it in its next update (or while StopLoading waits for the worker), under the hand-off
// lock. The worker and every caller of the UI manager's panel-load callback (sprite sets, the
// script cache's progress hook) only add to an atomic count of pending steps; the main thread
// moves them into the done steps and the progress bar in its update. The worker-busy flag is
// atomic, set by the main thread before the worker starts and cleared by the worker, under the
// hand-off lock, when its unit has loaded. While the worker runs, the log and the two input
// managers hold their locks.
class LoadingState : public UIState {
 public:
  static constexpr const char* kPanelFile = "ui/loading.ui";
  static constexpr const char* kUnitFile = "infos/spritelist.lua";
  static constexpr const char* kCalibrationFile = "loading.lua";
  static constexpr const char* kBootPagesFile = "distro/distro.lua";
  static constexpr const char* kBootSpritesFile = "distro/sprites.lua";

  explicit LoadingState(camera::AbstractCamera* camera);
  ~LoadingState() override;

  bool OnEnter() override;
  bool OnExit() override;
  bool Update(float dt) override;
  bool Render() override;
  void PreEnter() override {}
  bool CanChangeDisplayMode() override { return false; }
  bool RenderUnderUI() override;
  bool RenderOverUI() override;

  // ---- the answers a game overrides ----
  virtual bool AllowsBootPageSkip() { return true; }
  virtual bool SkipsBootPagesWithoutDevice() { return true; }
  virtual bool LoadsSpritesOnDemand() { return true; }
  // The total steps when no calibration is known.
  virtual int GetExpectedUnitCount() { return 1000; }
  // Seconds of the loading panel's fade-in from black; 0 or less for none.
  virtual float GetFadeInTime() { return -1.0f; }
  virtual bool IsCollectorsEdition();
  virtual bool ShowsDisclaimer() { return true; }
  // Whether "loading.lua" in the user folder is read and written.
  virtual bool UsesLoadingCalibration() { return false; }

  // ---- the phases ----
  // Deletes the boot loader and waits for a running unit to finish.
  virtual void StopLoading();
  virtual void ShowLoadingPanel();
  virtual void OnLoadingDone();
  virtual bool UpdateBootPages(float dt);
  virtual bool UpdateLoadingUnits(float dt);
  virtual bool UpdatePhase3(float /*dt*/) { return true; }
  // Draws and presents the boot page's frame; false when the scene could not begin.
  virtual bool RenderBootPages();
  virtual void RenderPhase2UnderUI() {}
  virtual void RenderPhase3UnderUI() {}
  virtual void StartBootPages();
  virtual void LoadSpriteList();
  virtual void EnterPhase3() {}
  virtual void FinishLoading();
  // False: the phases stand still while the window is inactive.
  virtual bool KeepsLoadingInBackground() { return true; }
  virtual bool AcceptsUnit(const std::string& /*name*/, int /*kind*/) { return true; }

  // Loads one unit; runs on the worker thread, and hands units whose loader belongs to the main
  // thread over to it (called on the main thread, it loads them at once).
  virtual void LoadUnit(const LoadingUnit& unit);

  // The panel-load callback: one progress step, from any thread (user data: the state).
  static void ProgressStep(void* userData);

  int GetPhase() const { return phase_; }
  const std::vector<LoadingUnit>& GetUnits() const { return units_; }
  int GetCurrentUnit() const { return currentUnit_; }
  int GetDoneSteps() const { return doneSteps_; }
  int GetTotalSteps() const { return totalSteps_; }
  // done / total clamped to 0..1, as the progress bar is given it.
  float GetProgress() const;
  BootLoader* GetBootLoader() const { return bootLoader_.get(); }
  bool HasWorker() const { return worker_ != nullptr; }
  bool IsWorkerBusy() const { return workerBusy_.load(std::memory_order_acquire); }
  ui::UIWidget* GetLoadingPanel() const { return loadingPanel_; }
  ui::UIProgress* GetProgressBar() const { return progressBar_; }
  const math::Counter& GetFadeInTimer() const { return fadeInTimer_; }

  // The loader of soft-body cache units ("_default": the default cache file); the effects
  // library's soft-body cache, once it exists. Without one such units only count.
  using SoftbodyCacheLoader = void (*)(const std::string& name);
  static void SetSoftbodyCacheLoader(SoftbodyCacheLoader loader);

 private:
  static int WorkerEntry(Thread* thread);
  static void ScriptProgressHook();
  void AdvancePhase();
  void RunPhaseEntry();
  // Moves the pending steps into the done steps and shows them on the bar.
  void ApplyProgress();
  void SetBar(float value);
  int GetCalibratedCount();
  std::string GetCalibrationPath() const;
  bool StartNextUnit();
  void JoinWorker();
  void ReleaseLocks();
  // The unit's loader, on the calling thread.
  void LoadUnitHere(const LoadingUnit& unit);
  // On the worker: the main thread runs the call while the worker waits for it to finish.
  void RunOnMainThread(const std::function<void()>& call);
  // On the main thread: runs the call the worker handed over, if one waits.
  void RunHandedCall();
  void ClearWorkerBusy();

  int phase_ = 0;
  std::vector<LoadingUnit> units_;
  int currentUnit_ = -1;
  // The UI manager owns the panel and may delete it at any time.
  ui::WidgetRef loadingPanel_;
  ui::WidgetRef disclaimer_;
  ui::WeakRef<ui::UIProgress> progressBar_;
  math::Counter fadeInTimer_{0.0f};
  int doneSteps_ = 0;
  int totalSteps_ = 1;
  std::unique_ptr<BootLoader> bootLoader_;
  std::unique_ptr<Thread> worker_;
  std::atomic<bool> workerBusy_{false};
  std::atomic<int> pendingSteps_{0};
  bool locksHeld_ = false;
  std::thread::id mainThread_ = std::this_thread::get_id();
  // Guards handedCall_ and the clearing of the worker-busy flag; handOff_ wakes either side.
  std::mutex handOffLock_;
  std::condition_variable handOff_;
  const std::function<void()>* handedCall_ = nullptr;
  // The one live loading state the progress steps may reach.
  inline static std::atomic<LoadingState*> live_{nullptr};
};

}  // namespace gameflow
