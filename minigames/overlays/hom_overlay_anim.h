#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"

class ImageCache;

namespace hom {

class HOMOverlay;

// The registry of overlay transitions: from a name (letter case ignored) to the creator of its
// animation. A request is a name with an optional parameter text in square brackets, split at the
// first "[" and the last "]"; the text goes to the new animation. The mini-game library's
// start-up fills it and installs Make as the overlays' animation maker; the library's run reset
// empties it. Main thread only.
class HOMOverlayAnimFactory {
 public:
  // (overlay, parameter text).
  using Creator = std::unique_ptr<HOMMinigameOverlayAnim> (*)(HOMOverlay* overlay, const std::string& parameters);

  static HOMOverlayAnimFactory& Instance();
  // The process's registry's Create: the overlays' animation maker.
  static std::unique_ptr<HOMMinigameOverlayAnim> Make(const std::string& request, HOMOverlay* overlay);
  // The zoom and fade, state fade, cross-fade, mini-game, cube and page flip kinds under their
  // twenty-two names.
  static void RegisterTransitions(HOMOverlayAnimFactory& factory);

  // False, keeping the first, when the name has a creator.
  bool Register(const std::string& name, Creator creator);
  // The animation the request names for the overlay, owned by the caller; null, silently, for an
  // empty request and an empty or unknown name.
  std::unique_ptr<HOMMinigameOverlayAnim> Create(const std::string& request, HOMOverlay* overlay) const;
  bool Has(const std::string& name) const { return creators_.HasEntry(name); }
  void Reset() { creators_.Clear(); }

 private:
  struct Record {
    Creator creator;
  };
  num::NamedSet<Record> creators_;
};

// The picture of the whole screen the capture-based transitions hold: an image cache of the
// renderer's pool, sized by GetOverlayCaptureSize.
class OverlayScreenCapture {
 public:
  OverlayScreenCapture() = default;
  // Returns the cache to its pool.
  ~OverlayScreenCapture();
  OverlayScreenCapture(const OverlayScreenCapture&) = delete;
  OverlayScreenCapture& operator=(const OverlayScreenCapture&) = delete;

  // Takes a cache of the screen's capture size and that depth; false without one.
  bool Acquire(int depth);
  // Clears the cache and draws into it; false, capturing nothing, when it cannot begin.
  template <typename Draw>
  bool Capture(Draw draw) {
    if (!BeginCapture()) return false;
    draw();
    EndCapture();
    return true;
  }
  // Draws the picture as a white quad of that position and size (screen units) with the alpha;
  // nothing before a capture succeeded.
  void Draw(const Vec2& position, const Vec2& size, float alpha) const;

  ImageCache* GetCache() const { return cache_; }
  bool IsReady() const;
  const OverlayCaptureSize& GetSize() const { return size_; }

 private:
  bool BeginCapture();
  void EndCapture();

  ImageCache* cache_ = nullptr;
  OverlayCaptureSize size_;
};

// White at that opacity, the opacity's 0–255 value truncated.
uint32_t OverlayAnimWhite(float alpha);

}  // namespace hom
