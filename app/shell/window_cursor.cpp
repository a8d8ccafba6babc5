/*
 * Loads the game's cursors, shows the current one at the mouse and picks it from the requests made
 * during a frame. Loading fills a named set from the cursor files, then a Lua script gives those
 * cursors sprites and hot spots. Each frame Update prepares the cursor and Draw paints it, and a
 * second Update does nothing until Draw has run. The manager reduces the waiting requests to one
 * map, and Apply either hands the map's image name to the window cursor or shows a plain system
 * cursor, depending on the save store.
 */
#include "app/shell/window_cursor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/save/game_rms.h"
#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "platform/win32/win32_cursor.h"
#include "script/scripthelper.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"

namespace {

constexpr const char* kCursorFolder = "cursors/";
constexpr const char* kCursorScript = "cursors/cursors.lua";
constexpr const char* kCursorSprites = "cursors/sprites.lua";
constexpr const char* kLargeSuffix = "_xl";

// The position in the table is the kind number. Names are kept in lower case because the lookup
// lowers only the name it is asked for.
struct CursorKind {
  const char* name;
  win32::SystemCursor cursor;
};

// In kind order.
const CursorKind kCursorKinds[] = {
    {"arrow", win32::SystemCursor::kArrow},        {"ibeam", win32::SystemCursor::kIBeam},
    {"crosshair", win32::SystemCursor::kCross},    {"hand", win32::SystemCursor::kHand},
    {"hand_close", win32::SystemCursor::kHand},    {"hand_point", win32::SystemCursor::kHand},
    {"busy", win32::SystemCursor::kWait},          {"invalid", win32::SystemCursor::kNo},
    {"size_up", win32::SystemCursor::kUpArrow},    {"size_down", win32::SystemCursor::kSizeNS},
    {"size_left", win32::SystemCursor::kSizeWE},   {"size)right", win32::SystemCursor::kSizeWE},
    {"size_vert", win32::SystemCursor::kSizeNS},   {"size_horz", win32::SystemCursor::kSizeWE},
    {"size_tlbr", win32::SystemCursor::kSizeNWSE}, {"size_trbl", win32::SystemCursor::kSizeNESW},
    {"size_all", win32::SystemCursor::kSizeAll},
};
constexpr int kCursorKindCount = static_cast<int>(sizeof(kCursorKinds) / sizeof(kCursorKinds[0]));

bool EndsWithLargeSuffix(const std::string& title) {
  const size_t suffix = std::char_traits<char>::length(kLargeSuffix);
  // The title must be longer than the suffix, so "arrow_XL" is a large twin while a file titled
  // just "_xl" counts as an ordinary cursor.
  return title.size() > suffix && ToLower(title.substr(title.size() - suffix)) == kLargeSuffix;
}

bool DiskFileFound(const std::string& path) { return IsRegularDiskFile(ResolveDiskPath(path)); }

// Reads a cursor file of the cursor folder through the file system; null, logged, when it
// cannot be read or is damaged.
std::unique_ptr<win32::Cursor> LoadCursorHandle(const std::string& path) {
  vfs::FileData data;
  // The path is lowered for the file system only; the log messages keep the caller's spelling.
  if (!vfs::VFS::Instance().ReadFile(ToLower(path), data)) {
    LOG_WARNING("Unable to read cursor file " << path);
    return nullptr;
  }
  win32::CursorFileError error = win32::CursorFileError::kNone;
  std::unique_ptr<win32::Cursor> cursor = win32::LoadCursorFromMemory(data.data, data.size, &error);
  if (!cursor) LOG_WARNING("Unable to load cursor file " << path << ": " << win32::DescribeCursorFileError(error));
  return cursor;
}

Vec2 MousePosition() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  // With no pointer 0 the position falls back to a default Vec2.
  return pointer ? pointer->position : Vec2();
}

void SetDefaultRenderStates() {
  if (Graphics* graphics = Graphics::Instance()) graphics->SetDefaultRenderStates();
}

}  // namespace

int GetSystemCursorKind(const std::string& name) {
  const std::string lower = ToLower(name);
  for (int kind = 0; kind < kCursorKindCount; ++kind) {
    // "Hand_Point" is lowered to "hand_point" and matches row 5, which GetSystemCursorOfKind then
    // maps to the hand.
    if (lower == kCursorKinds[kind].name) return kind;
  }
  return 0;
}

win32::SystemCursor GetSystemCursorOfKind(int kind) {
  return kind >= 0 && kind < kCursorKindCount ? kCursorKinds[kind].cursor : win32::SystemCursor::kArrow;
}

// --- WindowCursor ------------------------------------------------------------------------------

WindowCursor::CursorData::CursorData() = default;

// Defined here because the header only forward-declares win32::Cursor, and deleting the handle
// needs the complete type.
WindowCursor::CursorData::~CursorData() = default;

WindowCursor& WindowCursor::Instance() {
  static WindowCursor cursor;
  return cursor;
}

WindowCursor::WindowCursor() : largeCursors_(win32::LargeCursorsAllowed()) {
  // Built before this so that they outlive it at exit: the sprites give their images and
  // sprite-set entries back to them.
  res::ResMan::Instance();
  ui::SpriteSet::Instance();
}

WindowCursor::~WindowCursor() = default;

WindowCursor::CursorData* WindowCursor::AddCursor(const std::string& name) {
  auto cursor = std::make_unique<CursorData>();
  cursor->name = name;
  CursorData* stored = cursor.get();
  // A refused insert leaves current_ untouched, since it is set only after the set has accepted
  // the cursor.
  if (!cursors_.Insert(name, std::move(cursor))) return nullptr;
  // The first cursor added becomes current, so one is shown before anything calls SetCurrent.
  if (!current_) current_ = stored;
  return stored;
}

void WindowCursor::Load() {
  // Cleared first, because Update and ApplyHandle, both reached from here, return at once while it
  // is set.
  notLoaded_ = false;
  LoadCursorFiles();
  // Cursors must be in the set before the script runs, since a script entry only refines a cursor
  // that already exists.
  if (cursors_.IsEmpty()) LoadPngCursors();
  if (DiskFileFound(kCursorSprites)) ui::SpriteSet::Instance().LoadFile(kCursorSprites, false);
  // Without the script the handle is not applied here; the first Update does it while custom
  // cursors are on and the system cursor is shown.
  if (!RunCursorScript()) return;
  ApplyHandle();
}

void WindowCursor::LoadCursorFiles() {
  util::DirectoryList files;
  files.Scan(std::string(kCursorFolder) + "*.ani");
  files.Scan(std::string(kCursorFolder) + "*.cur");
  for (int i = 0; i < files.GetCount(); ++i) {
    const std::string title = files.GetTitle(i);
    // Large twins are not cursors of their own; they are looked up below under the plain title. A
    // title already in the set is skipped, so AddCursor cannot return null here.
    if (EndsWithLargeSuffix(title) || cursors_.HasEntry(title)) continue;
    CursorData* cursor = AddCursor(title);
    const std::string extension = files.GetExtension(i);
    const std::string large = kCursorFolder + title + kLargeSuffix + "." + extension;
    if (largeCursors_ && DiskFileFound(large)) {
      cursor->handle = LoadCursorHandle(large);
      continue;
    }
    // When loading fails the cursor stays in the set without a handle, and ApplyHandle shows the
    // fallback for it. The set is then not empty, so the .png files are not scanned.
    cursor->handle = LoadCursorHandle(kCursorFolder + title + "." + extension);
    if (cursor->handle && !fallback_) fallback_ = cursor;
  }
}

void WindowCursor::LoadPngCursors() {
  util::DirectoryList files;
  files.Scan(std::string(kCursorFolder) + "*.png");
  for (int i = 0; i < files.GetCount(); ++i) {
    // Only the name is registered; the image comes from the cursor's script entry, and until then
    // the cursor has neither sprite nor handle.
    if (!cursors_.HasEntry(files.GetTitle(i))) AddCursor(files.GetTitle(i));
  }
}

bool WindowCursor::RunCursorScript() {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, kCursorScript)) {
    script::DestroyState(state);
    return false;
  }
  const script::LuaObject entries = script::GetGlobal(state, "Cursors");
  const int count = entries.IsTable() ? entries.GetCount() : 0;
  // Lua arrays count from 1, so the last index is count itself; a missing "Cursors" table gives a
  // count of 0 and no passes.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = entries.RawGetAt(i);
    if (!entry.IsTable()) continue;
    const std::string name = script::GetString(entry, "Name", "");
    if (name.empty()) continue;
    ApplyScriptEntry(name, script::GetString(entry, "Image", ""), script::GetInt(entry, "OffsetX", 0),
                     script::GetInt(entry, "OffsetY", 0), script::GetInt(entry, "ClipX", 0),
                     script::GetInt(entry, "ClipY", 0));
  }
  // Read before the state is destroyed, because the settings live in it.
  const bool force = script::GetBool(script::GetGlobal(state, "Settings"), "ForceCursors", false);
  script::DestroyState(state);
  if (force && !spriteMode_) {
    spriteMode_ = true;
    spriteVisible_ = true;
    // Hides the system cursor now instead of at the next frame. It also marks the frame as
    // updated, so the next Update waits for a Draw.
    Update(0.0f);
  }
  return true;
}

void WindowCursor::ApplyScriptEntry(const std::string& name, const std::string& image, int offsetX, int offsetY,
                                    int clipX, int clipY) {
  CursorData* cursor = Find(name);
  if (!cursor) {
    LOG_WARNING("Cursor entry '" << name << "' is not defined");
    return;
  }
  // An entry without an image, or whose image does not load, leaves the cursor's offset as it was.
  if (image.empty() || !cursor->sprite.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
  // The script gives the hot spot in pixels, while the mouse position is normalised: 16 pixels on
  // a screen 1600 wide become 0.01.
  cursor->offset = Vec2(static_cast<float>(offsetX) * g_screen.inverseWidth,
                        static_cast<float>(offsetY) * g_screen.inverseHeight);
  // While texture loading is suspended the sprite keeps the name without an image to clip.
  const Image* texture = cursor->sprite.GetImage();
  if (!texture) return;
  Vec2 uv2 = cursor->sprite.GetUV2();
  // A clip of 0 keeps that side whole.
  if (clipX > 0 && static_cast<uint32_t>(clipX) < texture->GetWidth()) {
    // The clip is the width in pixels to keep: 48 of a texture 64 wide gives 0.75. A clip as wide
    // as the texture or wider changes nothing.
    uv2.x = static_cast<float>(clipX) / static_cast<float>(texture->GetWidth());
  }
  if (clipY > 0 && static_cast<uint32_t>(clipY) < texture->GetHeight()) {
    uv2.y = static_cast<float>(clipY) / static_cast<float>(texture->GetHeight());
  }
  // Only the lower right corner moves; the upper left one is passed back unchanged.
  cursor->sprite.SetUV(cursor->sprite.GetUV1(), uv2);
}

void WindowCursor::Update(float dt) {
  // The flag keeps a second call in the same frame from advancing the animations twice.
  if (notLoaded_ || updated_) return;
  updated_ = true;
  if (spriteMode_) {
    if (systemCursorShown_) {
      // SetSystemCursorVisible also overwrites spriteVisible_, so the wish is saved around the
      // call; otherwise hiding the system cursor would hide the sprite too.
      const bool wish = spriteVisible_;
      SetSystemCursorVisible(false, true);
      spriteVisible_ = wish;
    }
    if (spriteVisible_ && current_ && current_->sprite.HasImage()) current_->sprite.UpdateFrame(dt);
  } else if (customCursors_ && systemCursorShown_) {
    // Runs each frame, which is cheap because ApplyHandle returns when the handle is already
    // shown; it brings the game's cursor back after something else replaced it.
    ApplyHandle();
  }
  // SDL does not animate colour cursors.
  win32::AnimateCursor(dt);
  if (effect_ && current_) {
    effect_->SetPosition(CursorPosition());
    effect_->Update(dt, IsVisible());
  }
}

void WindowCursor::Draw() {
  if (notLoaded_) return;
  // Cleared before the check for a current cursor, so that Update can run again even when nothing
  // is drawn.
  updated_ = false;
  if (!current_) return;
  const bool visible = IsVisible();
  if (effect_) {
    SetDefaultRenderStates();
    // The effect is called even while the cursor is hidden and is told so through the flag.
    effect_->DrawUnder(visible);
  }
  if (spriteMode_ && customCursors_ && spriteVisible_ && current_->sprite.HasImage()) {
    // With an effect the states were already set above, before its under layer.
    if (!effect_) SetDefaultRenderStates();
    current_->sprite.SetPosition(CursorPosition());
    current_->sprite.Render();
  }
  if (effect_) effect_->DrawOver(visible);
}

void WindowCursor::ApplyHandle() {
  if (notLoaded_) return;
  win32::Cursor* handle = current_ ? current_->handle.get() : nullptr;
  if (!handle && fallback_) handle = fallback_->handle.get();
  // A cursor file whose handle is shown already keeps its animation step.
  if (handle && handle == win32::GetCurrentCursor()) return;
  win32::SetCursor(handle);
}

// The platform counts show and hide calls and displays the cursor while the count is 0 or more.
// From a count of 1, one hide gives 0 and the cursor stays; with repeat a second gives -1 and the
// loop ends. Without repeat systemCursorShown_ then stays true, as it records the real outcome and
// not the wish.
void WindowCursor::SetSystemCursorVisible(bool show, bool repeat) {
  if (notLoaded_) return;
  spriteVisible_ = show;
  if (systemCursorShown_ == show) return;
  int count = win32::ShowCursor(show);
  while (repeat && (count >= 0) != show) count = win32::ShowCursor(show);
  systemCursorShown_ = count >= 0;
}

void WindowCursor::SetEffect(std::unique_ptr<WindowCursorEffect> effect) {
  // Passing null while an effect is held gets past this check and removes that effect.
  if (notLoaded_ || (!effect && !effect_)) return;
  DeleteEffect();
  effect_ = std::move(effect);
  if (!effect_) return;
  effect_->Start();
  // The effect gets its cursor and position before its first update, which uses a time step of 0
  // so that nothing advances yet.
  effect_->SetCursor(current_);
  effect_->SetPosition(CursorPosition());
  effect_->Update(0.0f, IsVisible());
}

void WindowCursor::DeleteEffect() {
  if (!effect_) return;
  effect_->Stop();
  effect_.reset();
}

void WindowCursor::Reset() {
  // The effect goes first because it was handed a pointer to a cursor of the set; current_ and
  // fallback_ also point into the set and are nulled before it is cleared.
  DeleteEffect();
  current_ = fallback_ = nullptr;
  cursors_.Clear();
  customCursors_ = systemCursorShown_ = notLoaded_ = true;
  spriteVisible_ = spriteMode_ = updated_ = false;
  largeCursors_ = win32::LargeCursorsAllowed();
}

bool WindowCursor::SetCurrent(const std::string& name) {
  CursorData* cursor = Find(name);
  if (!cursor || cursor == current_) return false;
  // Changes only the pointer: the system cursor on screen stays until ApplyHandle runs, while
  // sprite mode picks up the new cursor at the next Draw.
  current_ = cursor;
  return true;
}

Vec2 WindowCursor::CursorPosition() const {
  const Vec2 mouse = MousePosition();
  // Moves the image up and left so that its hot spot lies on the mouse: mouse 0.50 with offset
  // 0.01 gives 0.49.
  return current_ ? Vec2(mouse.x - current_->offset.x, mouse.y - current_->offset.y) : mouse;
}

// --- WindowCursorManager -----------------------------------------------------------------------

WindowCursorManager::WindowCursorManager(WindowCursor& cursor) : cursor_(cursor) {
  // The manager built last becomes the current one and replaces any earlier one.
  current_ = this;
  ui::CursorRequests::Install(this);
}

WindowCursorManager::WindowCursorManager() : WindowCursorManager(WindowCursor::Instance()) {}

WindowCursorManager::~WindowCursorManager() {
  // A manager that a newer one has replaced must not uninstall it: after A and then B are built,
  // destroying A leaves B in place.
  if (current_ != this) return;
  current_ = nullptr;
  ui::CursorRequests::Install(nullptr);
}

void WindowCursorManager::AddCursorMap(const std::string& name, const std::string& imageName, int kind,
                                       const std::string& systemCursorName, int order) {
  if (name.empty() || imageName.empty() || IndexOfKind(kind) >= 0) return;
  auto map = std::make_unique<WindowCursorMap>();
  map->name = name;
  map->imageName = imageName;
  map->systemCursorName = systemCursorName;
  map->kind = kind;
  // A negative order takes the number of kinds listed so far, so the third kind added gets 2.
  map->order = order < 0 ? static_cast<int>(entries_.size()) : order;
  maps_.InsertBorrowed(name, map.get());  // the first map of a name is the one found by name
  // The maps live on the heap, so the pointers borrowed by maps_ stay valid when the vector grows
  // or is sorted.
  entries_.push_back(Entry{std::move(map), kNoRequest});
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.map->order < b.map->order; });
}

void WindowCursorManager::ClearCursorMaps() {
  // maps_ only borrows its maps, so it is emptied before the entries that own them are destroyed.
  maps_.Clear();
  entries_.clear();
  currentIndex_ = -1;
  defaultKind_ = 0;
  requestsWaiting_ = false;
}

int WindowCursorManager::IndexOfKind(int kind) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].map->kind == kind) return static_cast<int>(i);
  }
  return -1;
}

int WindowCursorManager::KindOfName(const std::string& name) const {
  const WindowCursorMap* map = maps_.Find(name);
  // An unknown name resolves to the default kind, so asking for it by name requests the default
  // cursor.
  return map ? map->kind : defaultKind_;
}

const WindowCursorMap* WindowCursorManager::GetEntryMap(int index) const {
  return index >= 0 && static_cast<size_t>(index) < entries_.size() ? entries_[index].map.get() : nullptr;
}

void WindowCursorManager::RequestCursor(int kind, bool force, bool immediate) {
  const int index = IndexOfKind(kind);
  if (index < 0) return;
  // Each kind holds one request, and a later call for the same kind replaces it.
  entries_[index].request = force || immediate ? kForced : kRequested;
  requestsWaiting_ = true;
  if (immediate) Update(false);
}

void WindowCursorManager::RequestDefaultCursor(bool force, bool immediate) {
  RequestCursor(defaultKind_, force, immediate);
}

void WindowCursorManager::RequestCursorByName(const std::string& name, bool force, bool immediate) {
  RequestCursor(KindOfName(name), force, immediate);
}

void WindowCursorManager::SetDefaultKind(int kind) {
  // While no kinds are listed the default cannot be changed, so the maps have to be added first.
  if (entries_.empty() || kind == defaultKind_) return;
  defaultKind_ = kind;
  if (kind == 0) Update(true);
}

// For an unknown name KindOfName answers the present default, and the call changes nothing.
void WindowCursorManager::SetDefaultCursorByName(const std::string& name) { SetDefaultKind(KindOfName(name)); }

void WindowCursorManager::ShowSystemCursor(bool show) { cursor_.SetSystemCursorVisible(show, false); }

// Walks the list from its end, so the first request met of each strength is the one listed last.
// With plain requests at 1 and 4 and a forced one at 2, plain becomes 4, forced becomes 2 and
// index 2 wins. Each request is cleared on the way, so losing requests do not carry over to the
// next frame.
void WindowCursorManager::Update(bool force) {
  if (entries_.empty() || (!requestsWaiting_ && !force)) return;
  requestsWaiting_ = false;
  int forced = -1;
  int plain = -1;
  int defaultIndex = -1;
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    Entry& entry = entries_[i];
    const int request = entry.request;
    entry.request = kNoRequest;
    if (entry.map->kind == defaultKind_) defaultIndex = i;
    if (request == kForced && forced < 0) forced = i;
    if (request == kRequested && plain < 0) plain = i;
  }
  const int chosen = forced >= 0 ? forced : plain;
  // The cursor already chosen is not applied again, although its request has been consumed.
  if (!force && chosen == currentIndex_) return;
  if (chosen >= 0) {
    currentIndex_ = chosen;
  } else {
    // Only a forced update without requests gets here. The list is not empty, so index 0 exists,
    // and the maximum keeps the -1 of an unlisted default kind from being used as an index.
    currentIndex_ = currentIndex_ >= 0 ? 0 : std::max(defaultIndex, 0);
  }
  Apply(entries_[currentIndex_].map.get());
}

void WindowCursorManager::Apply(const WindowCursorMap* map) {
  // Called before either path below, so a derived manager hears of the choice even when the window
  // cursor cannot show it.
  OnCursorChosen(map);
  const GameRMS* store = GameRMS::Instance();
  if (store && store->UsesSystemCursor()) {
    ApplyCursor(map);
    return;
  }
  if (!cursor_.IsLoaded() || !cursor_.HasCustomCursors()) return;
  // SetCurrent answers false for an unknown or unchanged cursor, and then no handle is applied. In
  // sprite mode the system cursor is left alone, since Draw paints the new sprite.
  if (cursor_.SetCurrent(map->imageName) && cursor_.IsSystemCursorShown() && !cursor_.IsSpriteMode()) {
    cursor_.ApplyHandle();
  }
  if (WindowCursorEffect* effect = cursor_.GetEffect()) effect->SetCursor(cursor_.GetCurrent());
}

void WindowCursorManager::ApplyCursor(const WindowCursorMap* map) {
  // A null map gives kind 0, the arrow.
  const int kind = map ? GetSystemCursorKind(map->systemCursorName) : 0;
  win32::SetSystemCursor(GetSystemCursorOfKind(kind));
}
