/*
 * Connects the application to the process-wide services and carries its settings, archives,
 * notices and shutdown list. The constructor installs hooks that reach back through
 * GameApp::Current, and the destructor withdraws them. LoadConfig reads the settings first,
 * because the save name, the save store and the language all depend on them. Notices and shutdown
 * callbacks are queued as they arise and taken out one at a time, notices oldest first and
 * callbacks newest first.
 */
#include "app/shell/game_app.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "app/flow/swirl_grid.h"
#include "app/screens/achievement_popups.h"
#include "app/screens/achievements.h"
#include "app/shell/app_task.h"
#include "app/shell/exit_guard.h"
#include "app/shell/game_audio_host.h"
#include "app/save/game_rms.h"
#include "app/shell/game_script.h"
#include "app/shell/game_scrolling_host.h"
#include "app/screens/game_settings.h"
#include "app/shell/game_ui_services.h"
#include "app/shell/game_video_host.h"
#include "app/screens/ui_popup.h"
#include "app/shell/window_handler.h"
#include "audio/bass_audio.h"
#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "core/archive.h"
#include "core/vfs.h"
#include "graphics/abstract_camera.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/win32/win32_display_loss.h"
#include "script/state_cache.h"
#include "script/state_holder.h"
#include "ui/dev/debug_menu.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/text/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_version_replacer.h"

namespace {

constexpr const char* kConfigTable = "Config";
constexpr const char* kDefaultSaveName = "kestrix";
constexpr const char* kArchivePattern = "*.arc";

// False tells the caller that nothing was registered, either because no application exists or
// because its shutdown has begun. A registered callback belongs to the later group, not the early
// one.
bool RegisterCacheShutdown(void (*callback)()) {
  GameApp* app = GameApp::Current;
  if (!app || app->IsShuttingDown()) return false;
  app->AddShutdownCallback(callback, false);
  return true;
}

std::string CurrentFontsFile() {
  return GameApp::Current ? GameApp::Current->GetFontsFile() : "fonts/fonts.lua";
}

// On false the four outputs are left untouched.
bool CurrentViewport(float* left, float* top, float* right, float* bottom) {
  WindowHandler* handler = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (!handler) return false;
  handler->GetViewport(left, top, right, bottom);
  return true;
}

// The text as one log line can show it: control characters as '?'.
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter such as é would be
    // negative there, count as below 0x20 and turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

bool DiskFileFound(const std::string& path) { return IsRegularDiskFile(ResolveDiskPath(path)); }

// Something stands at the path, a file or not.
bool DiskEntryFound(const std::string& path) {
  struct stat info;
  return ::stat(ResolveDiskPath(path).c_str(), &info) == 0;
}

// Paths are compared without regard to case, so the same archive listed in another spelling is not
// mounted twice by MountArchives.
bool IsMounted(const std::string& path) {
  const auto& archives = vfs::VFS::Instance().GetArchives();
  return std::any_of(archives.begin(), archives.end(), [&path](const std::unique_ptr<vfs::Archive>& archive) {
    return strcasecmp(archive->GetPath().c_str(), path.c_str()) == 0;
  });
}

}  // namespace

GameApp::GameApp(std::unique_ptr<WindowHandler> windowHandler, const std::string& logPath)
    : windowHandler_(std::move(windowHandler)), config_(std::make_unique<script::StateHolder>()) {
  // Set before the hooks go in, because several of them find the application through Current.
  Current = this;
  RenderHost::Install(this);
  VideoHost::Install(&GameVideoHost::Instance());
  audio::AudioHost::Install(&GameAudioHost::Instance());
  math::ScrollingHost::Install(&GameScrollingHost::Instance());
  AchievementScreenHost::Install(&AchievementPopups::Instance());
  InstallGameUIServices();
  Dx9Graphics::SetFreetypeFontMaker(&DX9FreetypeFont::Make);
  gameflow::SetSwirlGridMaker(&gameflow::MakeEffectsSwirlGrid);
  // Installed before any string table loads, so that the longest text sizes the font scratch.
  lang::StrMan::SetTextCapacityHook(&Font::ReserveTextScratch);
  lang::LangManager::SetFontsFileSource(&CurrentFontsFile);
  script::StateCache::SetShutdownRegistrar(&RegisterCacheShutdown);
  dd::DebugMenu::SetViewportSource(&CurrentViewport);
  // Losing the display ends the run through EndRunAbruptly, which writes a loaded save before the
  // process goes, where the application saves on shutdown.
  Win32SetDisplayLossHandler(&app::EndRunAbruptly);

  // Neither the settings nor the save has been read yet, so the first table follows the system's
  // language, or English when that file is not on disk. LoadConfig chooses again later.
  const std::string language = windowHandler_ ? windowHandler_->GetSystemLanguage() : GetDefaultLanguage();
  const std::string file = GetLanguageFile(language);
  lang::StrMan::Instance().Load(DiskFileFound(file) ? file : GetLanguageFile("english"));
  // Only log setup follows, so an empty path skips nothing else.
  if (logPath.empty()) return;
  Log& log = Log::Instance();
  // The file keeps every line; the terminal shows warnings and errors unless asked for all (set
  // before the file opens, which sends the lines that waited for it).
  const char* verbose = std::getenv(kVerboseTerminalVariable);
  log.SetTerminalLevel(verbose && std::strcmp(verbose, "1") == 0 ? MSG_NONE : MSG_WARNING);
  log.Open(logPath.c_str(), false);
  log.SetTags(true);
  log.SetAutoFlush(true);
  LOG_INIT("Logfile created");
}

GameApp::~GameApp() {
  // When a newer application has taken over Current, the hooks serve that one and must stay, so
  // the older one leaves without touching them.
  if (Current != this) return;
  Current = nullptr;
  // Each host is withdrawn only while it is still the one this application installed; a host put
  // in its place since then stays.
  if (RenderHost::Current() == this) RenderHost::Install(nullptr);
  if (VideoHost::Current() == &GameVideoHost::Instance()) VideoHost::Install(nullptr);
  if (audio::AudioHost::Current() == &GameAudioHost::Instance()) audio::AudioHost::Install(nullptr);
  if (math::ScrollingHost::Current() == &GameScrollingHost::Instance()) {
    math::ScrollingHost::Install(nullptr);
  }
  if (AchievementScreenHost::Current() == &AchievementPopups::Instance()) AchievementScreenHost::Install(nullptr);
  UninstallGameUIServices();
  lang::StrMan::SetTextCapacityHook(nullptr);
  lang::LangManager::SetFontsFileSource(nullptr);
  script::StateCache::SetShutdownRegistrar(nullptr);
  dd::DebugMenu::SetViewportSource(nullptr);
  Win32SetDisplayLossHandler(nullptr);
  app::DisarmExitGuard();
  ui::UIManager::Instance().SetPanelLoadCallback(nullptr, nullptr);
  using SwirlGridFunction = std::unique_ptr<gameflow::SwirlGrid> (*)(int, int, float);
  // A std::function cannot be compared with a function, so target() looks at the pointer stored
  // inside. It gives null when the maker is empty or holds another type, such as a lambda, and
  // that maker is then left alone.
  const auto* swirlMaker = gameflow::GetSwirlGridMaker().target<SwirlGridFunction>();
  if (swirlMaker && *swirlMaker == &gameflow::MakeEffectsSwirlGrid) gameflow::SetSwirlGridMaker(nullptr);
  if (Dx9Graphics::GetFreetypeFontMaker() == &DX9FreetypeFont::Make) {
    Dx9Graphics::SetFreetypeFontMaker(nullptr);
  }
}

RenderWindow* GameApp::GetRenderWindow() { return windowHandler_.get(); }

// ---- configuration ----

int GameApp::GetConfigInt(const char* key, int defaultValue) const {
  return config_->GetObjectInt(defaultValue, kConfigTable, key);
}

std::string GameApp::GetConfigString(const char* key, const std::string& defaultValue) const {
  return config_->GetObjectString(defaultValue, kConfigTable, key);
}

bool GameApp::GetConfigBool(const char* key, bool defaultValue) const {
  return config_->GetObjectBool(defaultValue, kConfigTable, key);
}

// The order matters. The save name and folder are settled before CreateRMS, which builds the store
// from GetUserFolder and GetSaveFileName. The store is loaded before ChooseLanguage, which asks it
// for the player's language. The title comes last because its text is taken from the string tables
// that ChooseLanguage loads.
void GameApp::LoadConfig(const std::string& path) {
  if (!config_->Load(path, script::StateHolder::Source::kPlayerEditable)) UseDefaultSettings(path);
  if (UsesAchievements()) achievements_ = CreateAchievements();
  ReadSaveName();
  const std::string saveFolder = GetConfigString("SaveFolder", "");
  if (!saveFolder.empty() && windowHandler_) windowHandler_->SetSaveFolder(saveFolder);
  if (GetConfigBool("LogTimestamp", false)) Log::Instance().SetTimestamp(true);
  gameRMS_ = CreateRMS();
  if (gameRMS_) gameRMS_->Load();
  ChooseLanguage();
  GetWindowTitle("");
}

// A settings file cut short or removed would otherwise leave every key at its own default, which is
// not how the game ships: the shipped values stand in for the whole file.
void GameApp::UseDefaultSettings(const std::string& path) {
  const std::string defaults = GetDefaultSettings();
  // With no defaults to offer, the settings stay as the failed load left them, and the getters
  // fall back on the default passed by each caller.
  if (defaults.empty()) return;
  if (config_->LoadText(defaults, "the default settings")) {
    LOG_WARNING(path << " is missing or damaged: the game's default settings are used");
  }
}

// The save and its backup are named after it in the user folder: a name that is not a plain file
// name could put them anywhere.
std::string GameApp::GetConfiguredSaveName() const {
  const std::string configured = GetConfigString("SaveFile", kDefaultSaveName);
  return IsPlainFileName(configured) ? configured : kDefaultSaveName;
}

// GetConfiguredSaveName has already replaced an unusable name, so a difference from the raw
// setting means it was refused, and that is logged. An accepted "hero" gives the file "hero.rms".
void GameApp::ReadSaveName() {
  saveName_ = GetConfiguredSaveName();
  const std::string configured = GetConfigString("SaveFile", kDefaultSaveName);
  if (configured == saveName_) return;
  // The refused name comes from a file players can edit, so Printable keeps a line break in it
  // from splitting the log line.
  LOG_BADDATA("\"SaveFile\" in " << kConfigFile << " is not a plain file name: \"" << Printable(configured)
                                 << "\"; the save is named \"" << kDefaultSaveName << "\"");
}

// The language stored in the save wins over the settings unless ForceLang is set or LangManager
// does not know it. With "auto", a German system and "french" stored, the result is French; with
// ForceLang it is German. An explicit "german" in the settings also gives way to the stored
// "french". Under "auto" without a window handler the name starts out empty.
void GameApp::ChooseLanguage() {
  const std::string configured = GetConfigString("Language", "auto");
  const std::string stored = gameRMS_ ? gameRMS_->GetLanguage() : "";
  const bool automatic = strcasecmp(configured.c_str(), "auto") == 0;
  const std::string system = automatic && windowHandler_ ? windowHandler_->GetSystemLanguage() : "";
  std::string language = automatic ? system : configured;
  if (!GetConfigBool("ForceLang", false) && !stored.empty() && lang::LangManager::Instance().Find(stored)) {
    language = stored;
  }
  LoadStringTables(language);
}

// Tries the chosen language, then English, then the first language LangManager lists. The save
// store is given the choice first and corrected at each fallback, so it names the language whose
// table was asked for last. If no languages are listed, it keeps the original choice.
void GameApp::LoadStringTables(const std::string& chosen) {
  std::string language = chosen;
  if (gameRMS_) gameRMS_->SetLanguage(language);
  lang::StrMan& tables = lang::StrMan::Instance();
  const std::string file = GetLanguageFile(language);
  if (DiskFileFound(file)) {
    tables.Load(file);
    return;
  }
  if (tables.Load(GetLanguageFile("english"))) {
    if (gameRMS_) gameRMS_->SetLanguage("english");
    return;
  }
  const lang::LangManager& languages = lang::LangManager::Instance();
  if (languages.GetCount() == 0) return;
  language = languages.GetLanguage(0).name;
  tables.Load(GetLanguageFile(language));
  if (gameRMS_) gameRMS_->SetLanguage(language);
}

std::unique_ptr<GameRMS> GameApp::CreateRMS() {
  const std::string folder = windowHandler_ ? windowHandler_->GetUserFolder() : "";
  return std::make_unique<GameRMS>(folder, GetSaveFileName());
}

std::unique_ptr<Achievements> GameApp::CreateAchievements() { return std::make_unique<Achievements>(); }

void GameApp::AdoptAchievements(std::unique_ptr<Achievements> achievements) { achievements_ = std::move(achievements); }

void GameApp::CreateGameScript() { gameScript_ = std::make_unique<GameScript>(); }

std::string GameApp::GetSaveFileName() const { return saveName_ + ".rms"; }

std::string GameApp::GetCheatProfileName() const {
  return GetConfigString("CheatProfileName", kDefaultCheatProfileName);
}

// Without a save store the profile counts as a cheat profile.
bool GameApp::IsCheatProfile() const { return !gameRMS_ || gameRMS_->IsCheatProfile(); }

std::string GameApp::GetLanguageFile(const std::string& language) const {
  return "localization/" + language + ".bin";
}

// ---- archives, editions, title ----

bool GameApp::MountArchives() {
  vfs::VFS& files = vfs::VFS::Instance();
  // The developers' game folder has no archive, which is no error there: only what stands at the
  // path is mounted (and says why it cannot be).
  mainArchive_ = DiskEntryFound(kMainArchive) ? files.Mount(kMainArchive, 0).result : vfs::ArchiveOpenResult::kAbsent;
  // An absent main archive and a broken one part ways here: the first lets the game go on with
  // loose files and returns true, the second returns false further down.
  if (mainArchive_ == vfs::ArchiveOpenResult::kAbsent) {
    LOG_COMMENT("No archive " << kMainArchive << ": the game reads its files from the game folder");
    // Returns before the other archives are looked for, so none of them is mounted in this case,
    // even if they lie in the game folder.
    return true;
  }
  // The archive logged why; loose files beside a broken archive would hide the fault.
  if (mainArchive_ != vfs::ArchiveOpenResult::kOpened) return false;
  // Looked for first: the standard edition has no such file, and its absence is no error.
  collectorsEdition_ =
      DiskFileFound(kCollectorsArchive) && files.Mount(kCollectorsArchive, 0).archive != nullptr;
  // There but unusable: the player paid for content that is not there, and hears of it.
  const bool collectorsUnusable = !collectorsEdition_ && DiskEntryFound(kCollectorsArchive);
  if (collectorsUnusable) {
    LOG_WARNING(kCollectorsArchive << " cannot be used: the game starts as the standard edition");
    // Queued rather than shown, as the popup waits for ShowPendingMessage.
    QueueNotice(kNoticeCollectorsArchiveDamaged);
  }
  // Only archives that are there: a language without an archive of its own is no error.
  util::DirectoryList others;
  // The scan also finds the main and collector's archives mounted above, which IsMounted filters
  // out below.
  others.Scan(kArchivePattern);
  for (int i = 0; i < others.GetCount(); ++i) {
    const std::string path = others.GetPath(i);
    // The archive said once why it cannot be mounted.
    if (collectorsUnusable && strcasecmp(GetFileName(path).c_str(), kCollectorsArchive) == 0) continue;
    if (!IsMounted(path)) files.Mount(path, 0);
  }
  return true;
}

// Exactly one edition tag is added, and the collector's edition is asked about before deluxe.
// MountArchives has to run first, since it settles collectorsEdition_ and fills the archive list
// that decides the "arc" tag.
void GameApp::SetupEditionTags() {
  UIVersionReplacer& tags = UIVersionReplacer::Instance();
  tags.AddTag(IsCollectorsEdition() ? "ce" : IsDeluxeEdition() ? "deluxe" : "se", true);
  if (!UsesPlatformTags()) return;
  if (!vfs::VFS::Instance().GetArchives().empty()) tags.AddTag("arc", false);
  tags.AddTag("pc", false);
}

// Despite its name it returns nothing: it looks the title up and sets it on the window. The title
// key is tried with the edition's suffix, then bare; after that the fallback is tried as a key and
// finally used as the text itself. For a key "TITLE" in the standard edition the order is
// "TITLE_SE", "TITLE", then the fallback. If nothing is found and the fallback is empty, the
// window gets an empty title.
void GameApp::GetWindowTitle(const std::string& fallback) {
  const lang::StrMan& tables = lang::StrMan::Instance();
  const std::string key = GetTitleKey();
  std::wstring title = tables.GetText(key + (IsCollectorsEdition() ? "_CE" : "_SE"), L"");
  if (title.empty()) title = tables.GetText(key, L"");
  if (title.empty() && !fallback.empty()) title = tables.GetText(fallback, L"");
  if (title.empty()) title = Utf8ToWide(fallback);
  if (windowHandler_) windowHandler_->SetTitleWide(title);
}

// Rewrites the path in place to the sibling folder of the UI's language. In German,
// "sounds/intro.ogg" becomes "sounds_german/intro.ogg", and a bare "intro.ogg" becomes
// "./_german/intro.ogg". English paths stay as they are. Whether the localized file exists is not
// checked here, so that is left to the caller.
void GameApp::LocalizePath(std::string& path) const {
  if (!UsesLocalizedPaths()) return;
  const std::string& language = ui::UIManager::Instance().GetLanguage();
  if (strcasecmp(language.c_str(), "english") == 0) return;
  const size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  path = folder + "_" + language + "/" + name;
}

// ---- notices ----

void GameApp::QueueNotice(int code) {
  // A code waits in the queue at most once. One that has already been shown has left the queue and
  // can be queued again.
  if (std::find(pendingNotices_.begin(), pendingNotices_.end(), code) == pendingNotices_.end()) {
    pendingNotices_.push_back(code);
  }
}

// Shows at most one notice per call, the oldest first. While a blocking popup is up nothing is
// taken from the queue, so further notices need further calls.
void GameApp::ShowPendingMessage() {
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  if (popups.IsBlockingPopupShown() || pendingNotices_.empty()) return;
  const int code = pendingNotices_.front();
  pendingNotices_.erase(pendingNotices_.begin());
  popups.ShowPrompt(L"", GetNoticeKey(code), L"OK_TXT");
}

// Gives a string table key, not the text. The codes 0, 1 and 2 are the ones UpdateDisplayMode
// queues, so the numbers must be changed in both places together.
std::wstring GameApp::GetNoticeKey(int code) {
  switch (code) {
    case 0:
      return L"RESOLUTION_TOO_SMALL_TXT";
    case 1:
      return L"PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT";
    case 2:
      return L"NO_SOUND_DETECTED_TXT";
    case kNoticeCollectorsArchiveDamaged:
      return L"COLLECTORS_ARCHIVE_DAMAGED_TXT";
    default:
      return L"UNKNOWN_APPWARNING_ERROR";
  }
}

void GameApp::UpdateDisplayMode() {
  // The saved fullscreen choice is brought in line with what happened, and the flag is cleared so
  // that it is reported once. If both flags are set, the portrait one waits for another call.
  if (fellBackToFullScreen_) {
    QueueNotice(0);
    if (gameRMS_) gameRMS_->SetFullscreen(true);
    fellBackToFullScreen_ = false;
  } else if (portraitDesktop_) {
    QueueNotice(1);
    if (gameRMS_) gameRMS_->SetFullscreen(false);
    portraitDesktop_ = false;
  }
  if (ReportsMissingSound() && !audio::BassAudio::Instance().available) QueueNotice(2);
  // Otherwise the notices stay queued until something else calls ShowPendingMessage.
  if (!ShowsNoticesOnFirstState()) ShowPendingMessage();
  initialising_ = false;
}

// ---- shutdown callbacks ----

void GameApp::AddShutdownCallback(ShutdownCallback callback, bool early) {
  if (!callback || shuttingDown_) return;
  // Adding a callback again moves it to the end and replaces its early flag. Since the newest runs
  // first, it then runs ahead of those added before it.
  RemoveShutdownCallback(callback);
  shutdownCallbacks_.push_back({callback, early});
}

void GameApp::RemoveShutdownCallback(ShutdownCallback callback) {
  const auto found = std::find_if(shutdownCallbacks_.begin(), shutdownCallbacks_.end(),
                                  [callback](const ShutdownEntry& entry) { return entry.callback == callback; });
  if (found != shutdownCallbacks_.end()) shutdownCallbacks_.erase(found);
}

// Runs the callbacks of one group, newest first, and leaves the other group in the list. With A
// early, B late and C early added in that order, the early run calls C and then A, and B waits for
// the call with false.
void GameApp::RunShutdownCallbacks(bool early) {
  // A callback may remove others: the list is searched afresh for each one.
  for (;;) {
    const auto found = std::find_if(shutdownCallbacks_.rbegin(), shutdownCallbacks_.rend(),
                                    [early](const ShutdownEntry& entry) { return entry.early == early; });
    if (found == shutdownCallbacks_.rend()) return;
    const ShutdownCallback callback = found->callback;
    // A reverse iterator's base() points one element past the one it refers to, so stepping on by
    // one first makes base() name the found entry itself. It is erased before the call, so a
    // callback that removes itself or starts another run cannot make it run twice.
    shutdownCallbacks_.erase(std::next(found).base());
    callback();
  }
}

// ---- the developer task ----

void GameApp::StartServer(const std::string& argument) {
  // The old task is stopped and deleted before the new one is made, so two never exist together.
  StopServer();
  task_ = CreateServerObject(argument);
  if (!task_) return;
  task_->Start();
  // A task that finishes within Start is stopped and deleted here, without getting a single
  // Update.
  if (task_->IsFinished()) StopServer();
}

void GameApp::StopServer() {
  if (!task_) return;
  // Stop runs while task_ still owns the task; the deletion follows.
  task_->Stop();
  task_.reset();
}

// Makes no task, so with this version StartServer does no more than stop the task that was
// running.
std::unique_ptr<AppTask> GameApp::CreateServerObject(const std::string& /*argument*/) { return nullptr; }

// ---- the window ----

bool GameApp::Quit() {
  // The task goes first, so that its Stop runs while the window still exists.
  StopServer();
  if (windowHandler_) windowHandler_->DestroyAppWindow();
  return true;
}

bool GameApp::IsQuitting() const { return windowHandler_ && windowHandler_->IsQuitting(); }

// False without a window handler, just as when the handler's own reset reports failure.
bool GameApp::ResetDevice() { return windowHandler_ && windowHandler_->ResetDevice(); }

void GameApp::UpdateLoadingProgress() { ui::UIManager::Instance().CallPanelLoadCallback(); }

void GameApp::ResetLoadingProgress(int total) {
  loadingCount_ = 0;
  // A total of zero or less restarts the count but keeps the previous total.
  if (total > 0) loadingTotal_ = total;
}
