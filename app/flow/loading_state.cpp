/*
 * Runs the startup as a numbered phase machine driven from Update: boot pages, then the units of a
 * Lua list, then the hand-over. OnEnter starts phase 1; after that the current phase's update
 * returns true when it is finished, and AdvancePhase raises the number and runs the next entry
 * step. In phase 2 one worker thread per unit does the loading, and calls bound to the main thread
 * come back through a single slot that the main thread must keep serving. Steps reported on either
 * thread meet in one atomic counter, which moves the bar and can become the next run's total.
 */
#include "app/flow/loading_state.h"

#include <algorithm>
#include <cmath>

#include "app/flow/boot_loader.h"
#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/flow/screen_fade.h"
#include "app/shell/window_handler.h"
#include "core/disk_path.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/rvl_thread.h"
#include "core/vfs.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/graphics.h"
#include "platform/luaplus/lua_dialect.h"
#include "platform/luaplus/lua_state.h"
#include "script/bounded_run.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/write_lua.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_progress.h"
#include "ui/ui_skin.h"
#include "ui/ui_widget.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/bones/vertex_anim.h"

namespace gameflow {

namespace {

constexpr const char* kProgressBar = "LoadingProgress";
constexpr const char* kDisclaimer = "Disclaimer_txt";
constexpr const char* kVertexAnimPack = "vanim/mega.pak";
constexpr const char* kAllMasks = "_all";
// A calibration file is one small table; anything running longer is not data.
// The file holds one number: a few instructions and bytes are all it takes.
constexpr script::RunBounds kCalibrationBounds{100000, size_t{1} << 20};

LoadingState::SoftbodyCacheLoader g_softbodyLoader = nullptr;

// The comparison ignores case and the first spelling stays, so a file found by the folder scan and
// listed again in "Sprites" loads once, at its earlier position.
void AddSpriteFile(std::vector<std::string>* files, const std::string& name) {
  if (!name.empty() && !StringVectorContainsNoCase(*files, name.c_str())) files->push_back(name);
}

// Anything that is not a table gives an empty list, so callers need no check for a missing global.
// Entries without text are dropped.
std::vector<std::string> ReadTexts(const script::LuaObject& table) {
  std::vector<std::string> texts;
  const int count = table.IsTable() ? table.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const std::string text = script::ToString(table.RawGetAt(i), "");
    if (!text.empty()) texts.push_back(text);
  }
  return texts;
}

// The sub-folders of the working folder that hold a "sprites.lua", in listing order.
std::vector<std::string> FindSpriteFolders() {
  std::vector<std::string> files;
  for (const std::string& name : ListDiskDirectory("")) {
    if (name == "." || name == ".." || !IsDiskDirectory(name)) continue;
    if (IsRegularDiskFile(ResolveDiskPath(name + "/sprites.lua"))) files.push_back(name + "/sprites.lua");
  }
  return files;
}

}  // namespace

bool UnitLoadsOnMainThread(int kind) {
  switch (kind) {
    case LoadingUnit::kSprites:
    case LoadingUnit::kSkin:
    case LoadingUnit::kBipeds:
    case LoadingUnit::kSpriteBin:
    case LoadingUnit::kSoftbodyCache:
      return true;
    default:
      return false;
  }
}

// ---- the unit file ----

std::vector<LoadingUnit> ReadLoadingUnits(const std::string& file, bool collectorsEdition,
                                          const LoadingUnitFilter& accepts) {
  std::vector<LoadingUnit> units;
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    script::DestroyState(state);
    LOG_WARNING("Error loading script " << file);
    return units;
  }
  // An empty filter keeps every unit. Sprite names reach the filter after duplicates are gone, so
  // it sees each of them once.
  auto add = [&](const std::string& name, int kind) {
    if (!accepts || accepts(name, kind)) units.push_back({name, kind});
  };
  std::vector<std::string> spriteFiles;
  if (script::GetBool(script::GetGlobal(state, "Config"), "FindSprites", false)) {
    for (const std::string& found : FindSpriteFolders()) AddSpriteFile(&spriteFiles, found);
  }
  for (const std::string& name : ReadTexts(script::GetGlobal(state, "Sprites"))) AddSpriteFile(&spriteFiles, name);
  if (collectorsEdition) {
    for (const std::string& name : ReadTexts(script::GetGlobal(state, "SpritesCE"))) AddSpriteFile(&spriteFiles, name);
  }
  for (const std::string& name : spriteFiles) add(name, LoadingUnit::kSprites);
  for (const std::string& name : ReadTexts(script::GetGlobal(state, "Skins"))) add(name, LoadingUnit::kSkin);
  // The entries of "Bipeds" are not read: the table yields one unit without a name, unless it sets
  // LoadMegaPak to false.
  const script::LuaObject bipeds = script::GetGlobal(state, "Bipeds");
  if (bipeds.IsTable() && script::GetBool(bipeds, "LoadMegaPak", true)) add("", LoadingUnit::kBipeds);
  for (const std::string& name : ReadTexts(script::GetGlobal(state, "SpriteBin"))) add(name, LoadingUnit::kSpriteBin);
  for (const std::string& name : ReadTexts(script::GetGlobal(state, "Scripts"))) add(name, LoadingUnit::kScripts);
  for (const std::string& name : ReadTexts(script::GetGlobal(state, "Particles"))) add(name, LoadingUnit::kParticles);
  const struct {
    const char* table;
    const char* all;
    int kind;
  } groups[] = {{"Masks", kAllMasks, LoadingUnit::kMasks}, {"SoftbodyCache", "_default", LoadingUnit::kSoftbodyCache}};
  // A missing table adds nothing. A present one counts as LoadAll unless it says false, so Masks =
  // {"a", "b"} gives the single unit "_all", and the two names are read only with LoadAll = false.
  for (const auto& group : groups) {
    const script::LuaObject table = script::GetGlobal(state, group.table);
    if (!table.IsTable()) continue;
    if (script::GetBool(table, "LoadAll", true)) {
      add(group.all, group.kind);
    } else {
      for (const std::string& name : ReadTexts(table)) add(name, group.kind);
    }
  }
  script::DestroyState(state);
  return units;
}

// The bracket form is tried first: "data/ai[lua]" gives "data/ai" and "lua", and a missing "]"
// takes the rest of the entry as the extension. The separators are tried only while a part is
// still empty, so "data/ai/lua", with two of them, is refused.
bool SplitScriptsEntry(const std::string& entry, std::string* folder, std::string* extension) {
  folder->clear();
  extension->clear();
  const size_t open = entry.find('[');
  if (open != std::string::npos) {
    const size_t close = entry.find(']', open);
    *folder = entry.substr(0, open);
    *extension = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  for (const char separator : {'/', '\\'}) {
    if (!folder->empty() && !extension->empty()) break;
    const size_t at = entry.find(separator);
    // Exactly two parts: one separator with text on both sides.
    if (at == std::string::npos || entry.find(separator, at + 1) != std::string::npos) continue;
    *folder = entry.substr(0, at);
    *extension = entry.substr(at + 1);
  }
  if (folder->empty() || extension->empty()) return false;
  if (folder->size() > 1 && ((*folder)[0] == '/' || (*folder)[0] == '\\')) folder->erase(0, 1);
  while (extension->size() > 1 && ((*extension)[0] == '.' || (*extension)[0] == '*')) extension->erase(0, 1);
  return true;
}

// ---- the calibration file ----

int ReadLoadingCalibration(const std::string& path) {
  vfs::FileData file;
  // An unreadable file leaves here, ahead of the warning below, which is kept for files that exist
  // but hold no usable count.
  if (!vfs::ReadDiskFile(path, file, 0)) return 0;
  // The user folder holds text: bytecode there is damage or a plant, and Lua 5.1 would run it
  // unverified.
  if (luaplus::IsPrecompiledChunk(reinterpret_cast<const char*>(file.data), file.size)) {
    LOG_ERROR("Refusing the loading calibration in " << path << ": it is precompiled, not text");
    return 0;
  }
  // Data only: no libraries, no registered functions, and a bounded run.
  luaplus::LuaState* state = luaplus::LuaState::Create(false);
  if (!state) return 0;
  int units = 0;
  const auto run = [&] {
    return state->Run(reinterpret_cast<const char*>(file.data), file.size) == luaplus::LuaState::RunResult::kOk;
  };
  // The upper limit is the largest int, so the cast cannot overflow; 640 passes, while 0, 12.5 and
  // NaN leave units at 0. Both Lua objects live inside this block and are gone before the state is
  // destroyed.
  if (script::RunWithinBounds(state, path.c_str(), kCalibrationBounds, run)) {
    const luaplus::LuaObject loading = state->GetGlobal("Loading");
    const luaplus::LuaObject value = loading.IsTable() ? loading.RawGet("Units") : luaplus::LuaObject();
    const double number = value.GetNumber();
    if (value.IsNumber() && number >= 1.0 && number <= 2147483647.0 && std::floor(number) == number) {
      units = static_cast<int>(number);
    }
  }
  if (units == 0) LOG_WARNING("Ignoring the loading calibration in " << path);
  luaplus::LuaState::Destroy(state);
  return units;
}

// The table and key names must match those ReadLoadingCalibration looks up.
bool WriteLoadingCalibration(const std::string& path, int units) {
  WriteLua writer;
  if (!writer.Open(path)) return false;
  writer.BeginTable("Loading");
  writer.WriteInt("Units", units);
  writer.EndTable(false);
  return writer.Close();
}

// ---- the state ----

void LoadingState::SetSoftbodyCacheLoader(SoftbodyCacheLoader loader) { g_softbodyLoader = loader; }

// Makes this state the target of ProgressStep; a state constructed later takes the place over.
LoadingState::LoadingState(camera::AbstractCamera* camera) : UIState(camera, kPanelFile, "", "") {
  live_.store(this, std::memory_order_release);
}

LoadingState::~LoadingState() {
  StopLoading();
  // The panel-load callback stays installed after loading; it must not reach a deleted state.
  LoadingState* self = this;
  // Clears the pointer only if it still names this state, so a newer state that has registered
  // itself keeps receiving steps.
  live_.compare_exchange_strong(self, nullptr);
}

bool LoadingState::IsCollectorsEdition() { return GameApp::Current && GameApp::Current->IsCollectorsEdition(); }

// The divisor is at least 1, so a total of 0 cannot divide by zero. The total is an estimate: 250
// of 1000 gives 0.25, and 1200 of 1000 is held at 1.
float LoadingState::GetProgress() const {
  return std::clamp(static_cast<float>(doneSteps_) / static_cast<float>(std::max(totalSteps_, 1)), 0.0f, 1.0f);
}

// The user data is only compared with the live state, never dereferenced, so a callback still
// carrying the address of a deleted state does nothing.
void LoadingState::ProgressStep(void* userData) {
  LoadingState* state = live_.load(std::memory_order_acquire);
  if (state && state == userData) state->pendingSteps_.fetch_add(1, std::memory_order_acq_rel);
}

// The hook carries no user data, so it goes through the UI manager's callback, which was installed
// with the state's pointer.
void LoadingState::ScriptProgressHook() { ui::UIManager::Instance().CallPanelLoadCallback(); }

// The exchange takes the pending steps and zeroes them in one operation, so a step the worker adds
// meanwhile is kept for the next call. The done count is not atomic, which is why only the main
// thread may run this.
void LoadingState::ApplyProgress() {
  const int steps = pendingSteps_.exchange(0, std::memory_order_acq_rel);
  if (steps == 0) return;
  doneSteps_ += steps;
  SetBar(GetProgress());
}

void LoadingState::SetBar(float value) {
  if (progressBar_) progressBar_->SetProgress(value, false);
}

// The panel comes first because it installs the progress callback and sets the total, which steps
// reported during phase 1 already need.
bool LoadingState::OnEnter() {
  if (phase_ == 0) {
    ShowLoadingPanel();
    phase_ = 1;
    RunPhaseEntry();
  }
  return UIState::OnEnter();
}

bool LoadingState::OnExit() {
  StopLoading();
  return UIState::OnExit();
}

// The number rises before the entry step runs, so that step sees its own phase. Stopping at 5
// keeps FinishLoading from running twice.
void LoadingState::AdvancePhase() {
  if (phase_ >= 5) return;
  ++phase_;
  RunPhaseEntry();
}

void LoadingState::RunPhaseEntry() {
  switch (phase_) {
    case 1:
      StartBootPages();
      break;
    case 2:
      LoadSpriteList();
      break;
    case 3:
      EnterPhase3();
      break;
    case 5:
      FinishLoading();
      break;
    default:
      break;
  }
}

// Pending steps are applied even while an inactive window holds the phases still. The phase
// changes only after the three checks, so one update never runs two phase updates.
bool LoadingState::Update(float dt) {
  ApplyProgress();
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (KeepsLoadingInBackground() || !window || window->IsActive()) {
    bool advance = false;
    if (phase_ == 1) advance = UpdateBootPages(dt);
    if (phase_ == 2) advance = UpdateLoadingUnits(dt);
    if (phase_ == 3) advance = UpdatePhase3(dt);
    if (advance) {
      AdvancePhase();
      // Phase 4 lasts no frame: finishing phase 3 runs OnLoadingDone and moves on to phase 5
      // within the same update.
      if (phase_ == 4) {
        OnLoadingDone();
        AdvancePhase();
      }
    }
  }
  return UIState::Update(dt);
}

// While the boot loader exists it draws in place of the UI, so resetting it is what brings the UI
// back.
bool LoadingState::Render() {
  if (bootLoader_) return RenderBootPages();
  return UIState::Render();
}

bool LoadingState::RenderBootPages() { return bootLoader_->Render(); }

// The order matters: the worker still logs until it ends, so it must be joined before the locks
// are turned off.
void LoadingState::StopLoading() {
  bootLoader_.reset();
  JoinWorker();
  ReleaseLocks();
}

// Blocks until the current unit has finished; a unit cannot be cancelled halfway.
void LoadingState::JoinWorker() {
  if (!worker_) return;
  // The worker may be waiting for a handed-over unit: load it until the worker is done. It
  // clears the flag as its last step; its thread then ends at once.
  for (;;) {
    std::unique_lock<std::mutex> lock(handOffLock_);
    handOff_.wait(lock, [this] { return handedCall_ != nullptr || !IsWorkerBusy(); });
    if (!handedCall_) break;
    // RunHandedCall takes the same mutex, which is not recursive, so holding it here would
    // deadlock.
    lock.unlock();
    RunHandedCall();
  }
  worker_->Wait();
  worker_.reset();
  // Picks up the steps reported since the last update, including the one the worker adds for the
  // unit itself.
  ApplyProgress();
}

// A calibration result of 0 means no usable file, and the expected count stands in.
int LoadingState::GetCalibratedCount() {
  int count = GetExpectedUnitCount();
  if (!UsesLoadingCalibration()) return count;
  const std::string path = GetCalibrationPath();
  if (path.empty()) return count;
  const int units = ReadLoadingCalibration(path);
  return units > 0 ? units : count;
}

// An empty result switches off both the reading and the writing of the calibration.
std::string LoadingState::GetCalibrationPath() const {
  GameRMS* store = GameApp::Current ? GameApp::Current->GetGameRMS() : nullptr;
  // Without a user folder the name alone would put the file in the game folder.
  return store && !store->GetUserFolder().empty() ? store->GetUserFolder() + kCalibrationFile : "";
}

void LoadingState::ShowLoadingPanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.SetPanelLoadCallback(&LoadingState::ProgressStep, this);
  totalSteps_ = GetCalibratedCount();
  if (ui::UIWidget* panel = GetFirstPanel()) {
    loadingPanel_ = panel;
    // Stays null when the panel has no such bar or the widget is of another type; SetBar then does
    // nothing.
    progressBar_ = dynamic_cast<ui::UIProgress*>(panel->FindProgress(kProgressBar));
    SetBar(GetProgress());
    disclaimer_ = panel->FindWidget(kDisclaimer);
    if (disclaimer_) disclaimer_->SetVisible(ShowsDisclaimer());
    // The panel stays hidden and the UI inactive during the boot pages; LoadSpriteList reverses
    // both.
    loadingPanel_->SetVisible(false);
  }
  manager.SetUIActive(false);
}

void LoadingState::StartBootPages() {
  bootLoader_.reset();
  ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  sprites.SetOnDemandLoading(LoadsSpritesOnDemand());
  sprites.LoadFile(kBootSpritesFile, true);
  bootLoader_ = std::make_unique<BootLoader>(AllowsBootPageSkip(), false);
  bootLoader_->LoadPages(kBootPagesFile);
}

// Having no boot loader counts as finished, so the phase cannot get stuck.
bool LoadingState::UpdateBootPages(float dt) {
  if (!bootLoader_) return true;
  Graphics* graphics = Graphics::Instance();
  // Applies only when a renderer exists but its device is unusable; with no renderer at all the
  // pages run on.
  if (SkipsBootPagesWithoutDevice() && graphics && !graphics->IsDeviceUsable()) {
    bootLoader_.reset();
    return true;
  }
  bootLoader_->Tick(dt);
  if (!bootLoader_->IsDone()) return false;
  bootLoader_.reset();
  return true;
}

void LoadingState::LoadSpriteList() {
  // UpdateLoadingUnits increments before it uses the index, so -1 makes unit 0 the first.
  currentUnit_ = -1;
  units_.clear();
  if (GetFadeInTime() > 0.0f) fadeInTimer_ = math::Counter(GetFadeInTime());
  ui::UIManager& manager = ui::UIManager::Instance();
  // The manager may have deleted the panel during the boot pages, so it is looked up again before
  // use.
  if (loadingPanel_ && manager.HasPanel(loadingPanel_)) {
    loadingPanel_->SetVisible(true);
    manager.BringToFront(loadingPanel_);
  }
  manager.SetUIActive(true);
  ui::SpriteSet::Instance().SetOnDemandLoading(LoadsSpritesOnDemand());
  // The locks must be on before the first worker starts, because from then on two threads can
  // reach these objects.
  if (!Log::Instance().HasLock()) Log::Instance().EnableLock(true);
  if (!input::MouseManager::Instance().HasLock()) input::MouseManager::Instance().EnableLock(true);
  if (!input::KeyboardManager::Instance().HasLock()) input::KeyboardManager::Instance().EnableLock(true);
  script::StateCache::SetProgressHook(&LoadingState::ScriptProgressHook);
  locksHeld_ = true;
  // An empty list does not stop the startup: the next update finds nothing to start and ends the
  // phase.
  units_ = ReadLoadingUnits(kUnitFile, IsCollectorsEdition(),
                            [this](const std::string& name, int kind) { return AcceptsUnit(name, kind); });
  if (units_.empty()) LOG_WARNING("No sprite files to load from " << kUnitFile << "!!");
}

// Polled once per frame. With three units, the first call starts unit 0; the call that finds it
// done joins it and starts unit 1 at once; after unit 2 the index reaches 3 and the phase ends.
bool LoadingState::UpdateLoadingUnits(float dt) {
  if (GetFadeInTime() > 0.0f) fadeInTimer_.Update(dt);
  if (worker_) {
    // The worker sleeps until its handed-over call has run, so without this a main-thread unit
    // would never finish.
    RunHandedCall();
    if (IsWorkerBusy()) return false;
    JoinWorker();
  }
  // A thread that fails to start does not end the phase; the loop tries the next unit in the same
  // call.
  while (++currentUnit_ < static_cast<int>(units_.size())) {
    if (StartNextUnit()) return false;
  }
  ReleaseLocks();
  return true;
}

// Returns false when the thread did not start. Such a unit adds no progress step either, since
// WorkerEntry reports it.
bool LoadingState::StartNextUnit() {
  // Set before the thread starts, so the next poll cannot see a unit that has not begun as done.
  workerBusy_.store(true, std::memory_order_release);
  worker_ = std::make_unique<Thread>(&LoadingState::WorkerEntry, this);
  if (worker_->Start()) return true;
  // The thread wrapper logged the failure; the unit is skipped.
  workerBusy_.store(false, std::memory_order_release);
  worker_.reset();
  return false;
}

// Call this only once the worker has been joined, as both callers do. The flag makes a second call
// harmless, which happens when StopLoading follows a completed phase 2.
void LoadingState::ReleaseLocks() {
  if (!locksHeld_) return;
  locksHeld_ = false;
  script::StateCache::SetProgressHook(nullptr);
  Log::Instance().EnableLock(false);
  input::MouseManager::Instance().EnableLock(false);
  input::KeyboardManager::Instance().EnableLock(false);
}

int LoadingState::WorkerEntry(Thread* thread) {
  auto* state = static_cast<LoadingState*>(thread->GetUser());
  // A reference into units_, so the list must not change while a worker runs.
  const LoadingUnit& unit = state->units_[static_cast<size_t>(state->currentUnit_)];
  LOG_COMMENT("new thread for " << unit.name);
  state->LoadUnit(unit);
  // One step for the unit itself, on top of those its loader reports, so the total counts steps
  // rather than units.
  ui::UIManager::Instance().CallPanelLoadCallback();
  LOG_COMMENT("done thread for " << unit.name);
  state->ClearWorkerBusy();
  return 0;
}

// Clearing the flag under the lock keeps JoinWorker from testing it just before the change and
// then sleeping through the notification. Notifying after the unlock is fine because JoinWorker
// still waits for the thread itself to end.
void LoadingState::ClearWorkerBusy() {
  {
    std::lock_guard<std::mutex> lock(handOffLock_);
    workerBusy_.store(false, std::memory_order_release);
  }
  handOff_.notify_all();
}

void LoadingState::RunOnMainThread(const std::function<void()>& call) {
  // On the main thread a hand-over would wait for itself forever, so the call runs directly.
  if (std::this_thread::get_id() == mainThread_) {
    call();
    return;
  }
  std::unique_lock<std::mutex> lock(handOffLock_);
  // Only the address is stored. It stays valid because this function does not return until the
  // slot is empty, and one slot is enough with one worker at a time.
  handedCall_ = &call;
  handOff_.notify_all();
  handOff_.wait(lock, [this] { return handedCall_ == nullptr; });
}

// The call runs without the lock, but the slot is emptied only after it returns; emptying it
// earlier would wake the worker and let it destroy the function object while it is still running.
void LoadingState::RunHandedCall() {
  std::unique_lock<std::mutex> lock(handOffLock_);
  if (!handedCall_) return;
  const std::function<void()>* call = handedCall_;
  lock.unlock();
  (*call)();
  lock.lock();
  handedCall_ = nullptr;
  lock.unlock();
  handOff_.notify_all();
}

void LoadingState::LoadUnit(const LoadingUnit& unit) {
  if (UnitLoadsOnMainThread(unit.kind)) {
    // Capturing the unit by reference is fine because RunOnMainThread returns only after the call
    // has finished.
    RunOnMainThread([this, &unit] { LoadUnitHere(unit); });
  } else {
    LoadUnitHere(unit);
  }
}

void LoadingState::LoadUnitHere(const LoadingUnit& unit) {
  switch (unit.kind) {
    case LoadingUnit::kSprites:
      ui::SpriteSet::Instance().LoadFile(unit.name, true);
      break;
    case LoadingUnit::kSkin:
      ui::UISkinData::LoadFile(unit.name);
      break;
    case LoadingUnit::kBipeds:
      bones::BipedAnimationSet::Instance();
      bones::VAnimSet::Instance().Load(kVertexAnimPack);
      break;
    case LoadingUnit::kSpriteBin:
      ui::SpriteSet::Instance().LoadBinary(unit.name);
      break;
    case LoadingUnit::kScripts: {
      std::string folder, extension;
      // Entries are checked here, not when the list is read, so a malformed one costs a warning
      // and still counts as a step.
      if (!SplitScriptsEntry(unit.name, &folder, &extension)) {
        LOG_WARNING("Failed to load spritelist Scripts entry '" << unit.name << "' !!");
        break;
      }
      script::StateCache& cache = script::StateCache::Instance();
      cache.Enable();
      cache.Preload(folder, extension);
      break;
    }
    // Nothing is loaded for this kind, yet the unit still moves the bar through WorkerEntry.
    case LoadingUnit::kParticles:
      break;
    case LoadingUnit::kMasks:
      // Compares the text, so a listed mask that is itself named "_all" also loads every mask
      // file.
      if (unit.name == kAllMasks) {
        AlphaMaskCache::Instance().LoadAllMaskFiles();
      } else {
        AlphaMaskCache::Instance().LoadMaskFile("", unit.name);
      }
      break;
    case LoadingUnit::kSoftbodyCache:
      if (g_softbodyLoader) g_softbodyLoader(unit.name);
      break;
    default:
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      break;
  }
}

void LoadingState::OnLoadingDone() {
  if (GameApp::Current) GameApp::Current->UpdateDisplayMode();
  // Adds the hand-over's own step and applies it at once, because FinishLoading follows in the
  // same update and saves the count.
  ProgressStep(this);
  ApplyProgress();
}

// With a total of 1000 and 640 steps done, the bar jumps to full and 640 is saved, so the next
// calibrated run fills evenly to the end.
void LoadingState::FinishLoading() {
  SetBar(1.0f);
  LOG_COMMENT("Loading complete, loading units: " << doneSteps_ << " / " << totalSteps_);
  if (UsesLoadingCalibration() && doneSteps_ > 0) {
    const std::string path = GetCalibrationPath();
    if (!path.empty()) WriteLoadingCalibration(path, doneSteps_);
  }
  // Must come after the save, or the old estimate would be written in place of the measured count.
  doneSteps_ = totalSteps_;
}

bool LoadingState::RenderUnderUI() {
  if (phase_ == 2) RenderPhase2UnderUI();
  if (phase_ == 3) RenderPhase3UnderUI();
  return true;
}

bool LoadingState::RenderOverUI() {
  if (phase_ == 2 && GetFadeInTime() > 0.0f && fadeInTimer_.remaining >= 0.0f) {
    // The black cover thins as the timer runs: at a progress of 0.25 its alpha is 0.75.
    DrawBlackScreenQuad(1.0f - fadeInTimer_.GetProgress());
  }
  return true;
}

}  // namespace gameflow
