#include "editor/devtools/hom_room_test.h"

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "editor/devtools/hom_data_verifier.h"
#include "hom/data/hint_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_light_loading.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_test_hook.h"
#include "ui/skip_textures.h"

namespace hom {

namespace {

constexpr const char* kRoomTestLog = "test_room.log";
constexpr const char* kRoomTestPrefix = " * ";

// The report goes beside the game's log file: the user folder, where the game folder may not be
// writable.
std::string RoomTestLogPath(const std::string& gameLog) {
  const size_t separator = gameLog.find_last_of("/\\");
  if (separator == std::string::npos) return kRoomTestLog;
  return gameLog.substr(0, separator + 1) + kRoomTestLog;
}

// The verifier stays installed while it lives; the one installed before comes back.
class InstalledVerifier {
 public:
  explicit InstalledVerifier(HOMVerifier& verifier) : before_(HOMVerifier::Instance()) {
    HOMVerifier::Install(&verifier);
  }
  ~InstalledVerifier() { HOMVerifier::Install(before_); }
  InstalledVerifier(const InstalledVerifier&) = delete;
  InstalledVerifier& operator=(const InstalledVerifier&) = delete;

 private:
  HOMVerifier* before_;
};

void LoadEveryRoom(HOMDataVerifier& verifier) {
  HOMRoomManager& rooms = HOMRoomManager::Instance();
  for (const auto& [hash, record] : HOMRoom::GetRoomTable().Records()) {
    (void)hash;
    HOMRoom* room = rooms.AcquireRoom(nullptr, RoomPlacement::kDetached);
    // A successful load has handed the room to the verifier already.
    if (!room || !room->Load(record->Name)) verifier.ReportUnloadableRoom(*record);
    rooms.ReleaseRoom(room);
  }
}

void OpenEveryMinigame() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  std::unique_ptr<HOMRoom> scratch = options ? options->CreateRoom() : std::make_unique<HOMRoom>();
  if (!scratch) return;
  for (const auto& [hash, record] : HOMMinigameHolder::GetMinigameTable().Records()) {
    (void)hash;
    HOMMinigameBase::VerifyMinigame(record->Name, scratch.get());
  }
}

// Writes the report into the test's own log file and gives the game its log file back, with its
// tags on again (without them every later line would lose its source and level) and its
// listeners (closing drops them: the notice panel and a soak would hear nothing more).
int WriteReport(HOMDataVerifier& verifier, HOMRoomTestHook& hook, FindingSink* sink) {
  Log& log = Log::Instance();
  const std::string gameLog = log.GetFileName();
  const bool wasOpen = log.IsOpen();
  const bool tags = log.GetTags();
  const std::vector<Log::ListenerEntry> listeners = log.GetListeners();
  log.Close();
  log.Open(RoomTestLogPath(gameLog).c_str(), false);
  log.SetTags(false);
  const int reported = verifier.Report(sink);
  hook.OnRoomTestDone();
  log.Close();
  if (wasOpen) log.Open(gameLog.c_str(), true);
  log.SetTags(tags);
  for (const Log::ListenerEntry& listener : listeners) log.AddListener(listener.callback, listener.userData);
  return reported;
}

}  // namespace

int RunRoomTest(HOMRoomTestHook& hook, FindingSink* sink) {
  ui::SkipTextures::Scope noTextures;
  LightLoading::Scope lightLoading;
  HOMDataVerifier& verifier = HOMDataVerifier::Process();
  InstalledVerifier installed(verifier);
  Log::Instance().SetMuteHooks(true);
  verifier.SetPrefix(kRoomTestPrefix);

  LoadEveryRoom(verifier);
  verifier.CheckLocalization(HintTextData::Instance());
  OpenEveryMinigame();
  verifier.CheckItems();
  const int reported = WriteReport(verifier, hook, sink);

  Log::Instance().SetMuteHooks(false);
  return reported;
}

}  // namespace hom
