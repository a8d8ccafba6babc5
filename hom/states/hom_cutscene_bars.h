#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItem;

// Black bars at the top and the bottom of the screen while a non-interactive scene plays inside
// a room. Video and cutscene items register as clients while they play (not owned); the bars fade
// in while any client is registered, hide the UI and the cursor and hold input locks 0 to 3, and
// fade out once the last one has gone (a client destroyed without leaving leaves at the next
// update). While popups are up the bars keep their fade but give the
// UI, the cursor and lock 0 back to them. The game state updates, draws and clears them.
// Main thread only.
class HOMCutsceneBars {
 public:
  using Event = num::NotifyEvent<HOMCutsceneBars>;

  // Built on first use, destroyed at exit.
  static HOMCutsceneBars& Instance();
  // Releases what the bars hold and starts again from a new object's settings; from the system
  // options' shutdown.
  static void ResetInstance();

  HOMCutsceneBars() = default;
  HOMCutsceneBars(const HOMCutsceneBars&) = delete;
  HOMCutsceneBars& operator=(const HOMCutsceneBars&) = delete;

  // The first client takes the locks (unless still held from a fade-out) and fires OnStarted.
  void AddClient(HOMItem* item);
  // The last client's departure fires OnEnding.
  void RemoveClient(HOMItem* item);
  bool HasClients() const { return !clients_.empty(); }
  // Forgets the clients and fires OnEnding; immediate also gives back the UI and the locks, puts
  // the bars away and fires OnGone.
  void Clear(bool immediate);

  void Update(float dt);
  void Render() const;
  // A skip key (or any key when so set) skips the videos while the bars are fully in; true when
  // the key is a skip key.
  bool OnKey(uint32_t key);
  bool OnClick();
  // Asks the live "video" clients to skip, those that allow it or all of them with force.
  void SkipVideos(bool force);

  float GetAmount() const { return amount_; }
  bool IsActive() const { return active_; }
  bool IsUIHidden() const { return uiHidden_; }
  bool IsCursorHidden() const { return cursorHidden_; }
  bool IsLockHeld() const { return lockHeld_; }

  std::string cursorName;
  float barHeight = 0.15f;
  float fadeSpeed = 1.0f;
  float holdTime = 0.0f;
  bool hideUI = true;
  bool hideCursor = false;
  uint32_t skipKey = 0;
  bool skipOnAnyKey = false;
  bool skipOnClick = false;
  bool forceSkip = false;

  Event OnStarted;
  Event OnFullyIn;
  Event OnEnding;
  Event OnGone;

 private:
  void SetActive(bool on);
  // Gives the UI, the cursor and lock 0 to the popups on screen.
  void YieldToPopups();
  // Takes the UI, the cursor and lock 0 for the scene.
  void TakeScreen();
  void ShowUI();
  void ShowCursor();
  // True once the bars are fully in.
  bool FadeIn(float dt);
  // True once the bars are fully out; false too while they hold.
  bool FadeOut(float dt);
  void SkipIfFullyIn();

  std::vector<ItemRef> clients_;
  math::Counter holdCounter_{1.0f, 1.0f};
  float amount_ = 0.0f;
  bool uiHidden_ = false;
  bool cursorHidden_ = false;
  bool active_ = false;
  bool lockHeld_ = false;
};

// The names of the scenes that play without interaction, from the table "Cutscenes" of
// "infos/noninteractive_scenes.lua", each with its position in the file. Read on first use; a
// missing or broken file lists nothing, so every scene is interactive. Main thread only.
class HOMNonInteractiveScenes {
 public:
  static constexpr const char* kFile = "infos/noninteractive_scenes.lua";

  // Built (and read) on first use, destroyed at exit.
  static HOMNonInteractiveScenes& Instance();
  // Read again on next use; from the system options' shutdown.
  static void ResetInstance();

  // Reads the file.
  HOMNonInteractiveScenes();
  HOMNonInteractiveScenes(const HOMNonInteractiveScenes&) = delete;
  HOMNonInteractiveScenes& operator=(const HOMNonInteractiveScenes&) = delete;

  // Ignoring case.
  bool Contains(const std::string& sceneName) const { return scenes_.HasEntry(sceneName); }
  // The scene's 0-based position in the file, -1 when not listed.
  int PositionOf(const std::string& sceneName) const;
  size_t Count() const { return scenes_.Count(); }

 private:
  void Load();

  num::NamedSet<int> scenes_;
};

}  // namespace hom
