#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMMinigameBase;
class HOMRoom;

// An effect a mini-game plays at the end of a round or of the game (its "EndDelayFX" or
// "WinRoundFX"): a countdown with its own drawing. The kinds live with the mini-game
// presentation effects, which fill the creator slot below at start-up. Main thread only.
class HOMMinigameEndDelay {
 public:
  HOMMinigameEndDelay() = default;
  virtual ~HOMMinigameEndDelay() = default;
  HOMMinigameEndDelay(const HOMMinigameEndDelay&) = delete;
  HOMMinigameEndDelay& operator=(const HOMMinigameEndDelay&) = delete;

  virtual void Start() = 0;
  virtual void Reset() = 0;
  // Ends the countdown at once when forced (or when the effect waits for a click); whether it
  // finished.
  virtual bool Skip(bool force) = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  virtual void RenderOver(const Vec2& origin, float scale) = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDone() const = 0;
};

// What the layer item that draws a mini-game's item animation between the room's layers is
// made with: a room item named `name` covering position..position + size at `layer`, calling
// `draw` with itself whenever the room draws it.
struct HOMMinigameLayerItemRequest {
  std::string name;
  Vec2 position;
  Vec2 size;
  int layer = 0;
  std::function<void(HOMItem& drawn, const Vec2& origin, float scale)> draw;
};

// The two creators the mini-game presentation effects install at start-up: end-delay effects by
// name for a game, and the layer item (`hom::HOMMinigameRenderHelper`). With an empty slot no
// effect and no layer item is made, and a mini-game plays without them. The run-reset path
// empties both slots. Main thread only.
class HOMMinigamePresentation {
 public:
  using EndDelayCreator =
      std::function<std::unique_ptr<HOMMinigameEndDelay>(const std::string& name, HOMMinigameBase& minigame)>;
  using LayerItemCreator =
      std::function<std::unique_ptr<HOMItem>(HOMRoom& room, const HOMMinigameLayerItemRequest& request)>;

  static void SetEndDelayCreator(EndDelayCreator creator);
  static void SetLayerItemCreator(LayerItemCreator creator);
  // Null while the slot is empty or the creator makes nothing.
  static std::unique_ptr<HOMMinigameEndDelay> CreateEndDelay(const std::string& name, HOMMinigameBase& minigame);
  static std::unique_ptr<HOMItem> CreateLayerItem(HOMRoom& room, const HOMMinigameLayerItemRequest& request);
  // Empties both slots.
  static void Reset();
};

}  // namespace hom
