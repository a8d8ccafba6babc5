#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"

class PuzObjBase;
namespace input {
struct ButtonState;
}

namespace hom {

class HOMItemFactory;

// What the puzzle item asks of the physics-puzzle system (volumes, paths and objects of a file
// "puzzle/" + name + ".lua"). The mini-game library builds the system and fills the puzzle
// item's maker slot at start-up; the hidden-object framework reaches it only through this.
class HOMPuzzleSystem {
 public:
  // Where an object search starts.
  enum class SearchOrder { kFirstToLast, kLastToFirst };

  virtual ~HOMPuzzleSystem() = default;
  // True when the file loaded.
  virtual bool Load(const std::string& path) = 0;
  // Clears and rebuilds its volumes, paths and objects.
  virtual void Reset() = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& offset, float zoom) = 0;
  virtual void RenderDebug(const Vec2& offset, float zoom) = 0;
  // Picks the topmost enabled object under the position as the held object.
  virtual void OnMouseDown(const input::ButtonState& button, const Vec2& position) = 0;
  // Drops the held object.
  virtual void OnMouseUp(const input::ButtonState& button, const Vec2& position) = 0;
  virtual void OnMouseMove(const Vec2& from, const Vec2& to) = 0;
  // The held object; null when none.
  virtual PuzObjBase* GetHeldObject() const = 0;
  // The first enabled object containing the point in that order; null when none (or while the
  // object list is not enabled).
  virtual PuzObjBase* FindObjectAt(const Vec2& point, SearchOrder order) const = 0;
  // Every object reports being in place.
  virtual bool IsSolved() const = 0;
};

// Item kind "puzzle": a physics puzzle placed in a room. The item feeds its system the left
// button and the pointer (press, release, move), updates it unless paused, draws it, is hit by
// its objects (anywhere while one is held) and plays its correct or wrong sound on each release.
// Not visible, it ignores everything; not active, it lets go of a held press and does nothing
// more, so a button held down is not pressed again until the item is active. Main thread only.
class HOMItemPuzzle : public HOMItem {
 public:
  static constexpr const char* kTypeName = "puzzle";
  // Makes a new physics-puzzle system.
  using Maker = std::function<std::unique_ptr<HOMPuzzleSystem>()>;

  // The mini-game library fills it at start-up; empty, puzzle items have no puzzle. The system
  // options' shutdown empties it.
  static void SetSystemMaker(Maker maker);

  explicit HOMItemPuzzle(HOMRoom* room);
  ~HOMItemPuzzle() override;

  // The base Init, then SetImage with the params text, else the image, else the name, unless the
  // room is loaded for a look only.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Loads "puzzle/" + name + ".lua" into the item's system (made on first use, kept for later
  // loads); the item's image name stays.
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  // The objects carry their own places: the draw position is not used.
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  void RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) override;
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return kTypeName; }
  void* GetEffectObject() override { return puzzle_.get(); }

  // Resets the system and forgets the held press.
  virtual void ResetPuzzle(bool flag);

  bool IsSolved() const;
  bool IsHoldingObject() const;
  HOMPuzzleSystem* GetPuzzle() const { return puzzle_.get(); }

 private:
  std::unique_ptr<HOMPuzzleSystem> puzzle_;
  // The pointer as the last update saw it, normalised screen units.
  Vec2 previousPointer_;
  // The left button was down at the last update as this item saw it.
  bool wasDown_ = false;
};

// Registers the "puzzle" kind with the factory.
void RegisterPuzzleItemKind(HOMItemFactory& factory);

}  // namespace hom
