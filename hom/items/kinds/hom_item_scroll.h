#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "hom/scene_refs.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemFactory;
class ScrollData;
struct ScrollInfo;

// An endlessly scrolling tiled picture (clouds, water, a moving background) over an area, from a
// record of "infos/scroll.lua": the tile grid moves at the record's speed while the layer runs
// and stays within one tile of the area's corner; actions of the record run once at their times
// and its "EndActions" when the scroll ends (its Duration ran out, or it was stopped). Stopped
// until started; Reset rewinds it. The room that runs the actions is held weakly. Main thread
// only.
class HOMScrollLayer {
 public:
  explicit HOMScrollLayer(HOMRoom* room);
  virtual ~HOMScrollLayer() = default;
  HOMScrollLayer(const HOMScrollLayer&) = delete;
  HOMScrollLayer& operator=(const HOMScrollLayer&) = delete;

  // The scroll table: ScrollData::Instance unless one is put in its place (not owned); null puts
  // it back. The system options' shutdown puts it back.
  static void UseScrollTable(const ScrollData* table);

  // The tiles over the area, each clipped to it.
  virtual void Render(const Vec2& offset, float scale);
  virtual bool HitTest(const Vec2& /*point*/) { return false; }
  virtual void Update(float dt);

  // Takes the record of that name and its tile picture; false without a record, or when the
  // picture does not load or has no size (a tile of no size could never be stepped over).
  bool Load(const std::string& name);
  // The Duration starts over, the timed actions may run again, the grid goes back to the area.
  void Reset();
  void Start() { running_ = true; }
  // Stops and runs the "EndActions".
  void Finish();
  // Moves the area, the tiles keeping their place relative to it.
  void SetArea(const Vec2& position);
  void SetAreaSize(const Vec2& size) { areaSize_ = size; }
  void SetTileScale(float scale) { tileScale_ = scale; }

  bool IsRunning() const { return running_; }
  const Vec2& GetOffset() const { return offset_; }
  const Vec2& GetAreaPosition() const { return areaPosition_; }
  const ScrollInfo* GetInfo() const { return info_; }
  // The picture's native size; (0, 0) before a load.
  Vec2 GetTileSize() const;

 private:
  struct TimedActions {
    float time;
    std::string actions;
    bool fired;
  };

  void RunRoomActions(const std::string& actions);
  // Brings the grid's origin back within one tile of the area's corner.
  void Wrap(const Vec2& tile);

  const ScrollInfo* info_ = nullptr;
  RoomRef room_;
  ui::UISprite sprite_;
  math::Counter counter_;
  Vec2 offset_;
  Vec2 areaPosition_;
  Vec2 areaSize_{1.0f, 1.0f};
  float tileScale_ = 1.0f;
  bool running_ = false;
  std::vector<TimedActions> events_;
};

// Item kind "scroll": one scroll layer over the item's rectangle, named by the item's params and
// driven by START_SCROLL, STOP_SCROLL and RESET_SCROLL. Never hit. Without a layer (an unknown
// record, a picture that does not load, the light-loading switch) it shows nothing. Main thread
// only.
class HOMItemScroll : public HOMItem {
 public:
  explicit HOMItemScroll(HOMRoom* room) : HOMItem(room) {}

  // The base Init; then the layer of the params' record over the item's rectangle, at its scale.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // A layer of that record; none when it does not load.
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return "scroll"; }
  bool IsKindOf(const std::string& kind) const override;
  void* GetEffectObject() override { return layer_.get(); }

  virtual void StartScroll();
  virtual void StopScroll();
  // Back to the starting position.
  virtual void ResetScroll();

  HOMScrollLayer* GetLayer() const { return layer_.get(); }

 private:
  std::unique_ptr<HOMScrollLayer> layer_;
};

// Registers the "scroll" kind with the factory.
void RegisterScrollItemKind(HOMItemFactory& factory);

}  // namespace hom
