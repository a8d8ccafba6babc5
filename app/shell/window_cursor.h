#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/cursor_requests.h"
#include "ui/ui_sprite.h"

namespace win32 {
class Cursor;
enum class SystemCursor;
}  // namespace win32

// The cursor kinds game code names, in kind order: "arrow" is kind 0, "size_all" kind 16. The
// data's own spelling "size)right" names kind 11. Names ignore case; a name not listed is kind 0.
int GetSystemCursorKind(const std::string& name);
// The system cursor shown for a kind; the arrow for kinds outside 0 to 16.
win32::SystemCursor GetSystemCursorOfKind(int kind);

class WindowCursorEffect;

// The game's own cursors: the cursor files of "cursors/" (.ani and .cur, a large "_xl" twin
// preferred where one exists; .png files when there are none of those) refined by the sprites
// of "cursors/cursors.lua". The current cursor shows either as the system cursor (through the
// platform's cursors) or, in sprite mode, as a sprite the engine draws at the mouse position
// with its hot spot. It may carry a cursor effect. Main thread only.
class WindowCursor {
 public:
  // One cursor, named after its file's title (names ignore case).
  struct CursorData {
    CursorData();
    ~CursorData();
    std::string name;
    ui::UISprite sprite;
    // The hot spot, normalised screen units.
    Vec2 offset;
    // The cursor file's system cursor; none for sprite-only cursors.
    std::unique_ptr<win32::Cursor> handle;
  };

  // Built on first use, destroyed at exit.
  static WindowCursor& Instance();

  WindowCursor();
  ~WindowCursor();
  WindowCursor(const WindowCursor&) = delete;
  WindowCursor& operator=(const WindowCursor&) = delete;

  // Once, from the application's start-up.
  void Load();
  // Once per frame while the window draws its own cursor; again in the same frame only after a
  // Draw.
  void Update(float dt);
  void Draw();
  // Shows the current cursor's system cursor, else the fallback's, else the arrow.
  void ApplyHandle();
  // The wish to show the system cursor (in sprite mode: the sprite) is kept; the system cursor
  // is shown or hidden once, or with repeat until the platform's display count agrees.
  void SetSystemCursorVisible(bool show, bool repeat);
  // Stops and deletes the effect held, then starts the new one (none: nothing) on the current
  // cursor. Ignored before Load.
  void SetEffect(std::unique_ptr<WindowCursorEffect> effect);
  // Makes the named cursor current; false when no cursor has that name or it is current.
  bool SetCurrent(const std::string& name);
  // Stops and deletes the effect; from the application's shutdown.
  void DeleteEffect();
  // Back to a cursor set that loaded nothing: the effect, the cursors and their sprites go
  // (a run's cursors must not outlive the sprite set they draw with).
  void Reset();

  CursorData* Find(const std::string& name) const { return cursors_.Find(name); }
  size_t GetCount() const { return cursors_.Count(); }
  CursorData* GetCurrent() const { return current_; }
  CursorData* GetFallback() const { return fallback_; }
  WindowCursorEffect* GetEffect() const { return effect_.get(); }
  bool IsLoaded() const { return !notLoaded_; }
  bool IsSpriteMode() const { return spriteMode_; }
  bool IsSpriteVisible() const { return spriteVisible_; }
  bool IsSystemCursorShown() const { return systemCursorShown_; }
  // Off while the player chose the system cursor in the settings.
  bool HasCustomCursors() const { return customCursors_; }
  void SetCustomCursors(bool on) { customCursors_ = on; }
  // Whether Load prefers "_xl" files; the platform's answer unless a test sets it.
  void SetLargeCursorsAllowed(bool on) { largeCursors_ = on; }

 private:
  // A new cursor of that name, the current one when none is; null when the name is taken.
  CursorData* AddCursor(const std::string& name);
  void LoadCursorFiles();
  void LoadPngCursors();
  // Runs "cursors/cursors.lua"; false when it did not run.
  bool RunCursorScript();
  void ApplyScriptEntry(const std::string& name, const std::string& image, int offsetX, int offsetY, int clipX,
                        int clipY);
  // The mouse position less the current cursor's hot spot.
  Vec2 CursorPosition() const;
  bool IsVisible() const { return spriteMode_ ? spriteVisible_ : systemCursorShown_; }

  CursorData* current_ = nullptr;
  CursorData* fallback_ = nullptr;
  num::NamedSet<CursorData> cursors_;
  bool customCursors_ = true;
  bool systemCursorShown_ = true;
  bool spriteVisible_ = false;
  bool spriteMode_ = false;
  std::unique_ptr<WindowCursorEffect> effect_;
  bool notLoaded_ = true;
  bool updated_ = false;
  bool largeCursors_;
};

// Particle effects that follow the cursor, made by the hidden-object framework and owned by the
// window cursor once handed over. Main thread only.
class WindowCursorEffect {
 public:
  virtual ~WindowCursorEffect() = default;

  // When it becomes the window cursor's effect.
  virtual void Start() = 0;
  virtual void Update(float dt, bool visible) = 0;
  // Before and after the sprite cursor is drawn.
  virtual void DrawUnder(bool visible) = 0;
  virtual void DrawOver(bool visible) = 0;
  // Before it is replaced or at shutdown; it is deleted next.
  virtual void Stop() = 0;
  // The cursor shown now, or null.
  virtual void SetCursor(const WindowCursor::CursorData* cursor) = 0;
  // The mouse position less the cursor's hot spot, normalised.
  virtual void SetPosition(const Vec2& position) = 0;
};

// One cursor kind of the manager: its name, the window cursor it shows, the system cursor shown
// instead when the player uses the system cursor, its kind and its order among the kinds.
struct WindowCursorMap {
  std::string name;
  std::string imageName;
  std::string systemCursorName;
  int kind = 0;
  int order = 0;
};

// The registry of cursor kinds that game code requests during a frame (a hover over a widget,
// an item, a busy state); once per frame the winning request is applied: a forced request wins
// over plain ones, and among equals the kind listed last. The hidden-object framework derives
// its manager from it. While it exists it is the process's cursor manager (Current), which the
// game states use directly and the UI reaches through the cursor requests it installs. Main
// thread only.
class WindowCursorManager : public ui::CursorRequests {
 public:
  enum Request { kNoRequest = 0, kRequested = 1, kForced = 2 };

  // The process's manager, or null.
  static WindowCursorManager* Current() { return current_; }

  // Shows its choices through the window cursor given.
  explicit WindowCursorManager(WindowCursor& cursor);
  WindowCursorManager();
  ~WindowCursorManager() override;
  WindowCursorManager(const WindowCursorManager&) = delete;
  WindowCursorManager& operator=(const WindowCursorManager&) = delete;

  // Ignored for an empty name or image name and for a kind already listed; an order below 0
  // lists it after those before. The kinds stay sorted by order, equal orders as added.
  void AddCursorMap(const std::string& name, const std::string& imageName, int kind,
                    const std::string& systemCursorName, int order);
  // Back to no kinds: the kinds, their requests, the current choice and the default kind go.
  void ClearCursorMaps();
  // Requests the kind for this frame; force or immediate make the request forced, and immediate
  // applies the choice at once.
  void RequestCursor(int kind, bool force, bool immediate);
  void RequestDefaultCursor(bool force, bool immediate);
  // The named kind, or the default kind for a name no kind has.
  void RequestCursorByName(const std::string& name, bool force, bool immediate) override;
  // Setting kind 0 applies the default at once.
  void SetDefaultKind(int kind);
  void SetDefaultCursorByName(const std::string& name);
  void ShowSystemCursor(bool show);
  // Decides this frame's cursor from the requests (which it consumes) and applies it when it
  // changed, or always with force.
  void Update(bool force);
  // Shows the system cursor named by the map's system cursor name; the arrow without one.
  virtual void ApplyCursor(const WindowCursorMap* map);
  // Told of every cursor applied.
  virtual void OnCursorChosen(const WindowCursorMap* /*map*/) {}

  // Shows the default cursor at once.
  void ApplyDefaultCursor() { RequestDefaultCursor(true, true); }
  // Cursor requests wait to be decided this frame.
  bool HasRequests() const { return requestsWaiting_; }

  int GetDefaultKind() const { return defaultKind_; }
  int GetCurrentIndex() const { return currentIndex_; }
  size_t GetEntryCount() const { return entries_.size(); }
  // In list order; null outside it.
  const WindowCursorMap* GetEntryMap(int index) const;
  const WindowCursorMap* FindMap(const std::string& name) const { return maps_.Find(name); }

 private:
  struct Entry {
    std::unique_ptr<WindowCursorMap> map;
    int request = kNoRequest;
  };

  int IndexOfKind(int kind) const;
  int KindOfName(const std::string& name) const;
  void Apply(const WindowCursorMap* map);

  inline static WindowCursorManager* current_ = nullptr;

  WindowCursor& cursor_;
  std::vector<Entry> entries_;
  int currentIndex_ = -1;
  int defaultKind_ = 0;
  bool requestsWaiting_ = false;
  // The entries own the maps.
  num::NamedSet<WindowCursorMap> maps_{num::EntryOwnership::kBorrowed};
};
