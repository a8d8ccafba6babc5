#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "vfx/effects/vfx_partgrid.h"

namespace hom {

class HOMItemFactory;

// Item kind "graph": a particle-grid set played as a glowing line drawing (a constellation, a
// magic sign). Its file is the grid-set file named by the params, else the image, else the
// item's name. It draws, runs and is hit on its lines only while the item is active and visible.
// Main thread only.
class HOMItemGraph : public HOMItem {
 public:
  static constexpr const char* kKind = "graph";
  static constexpr const char* kTypeName = "graphfx";

  explicit HOMItemGraph(HOMRoom* room);
  ~HOMItemGraph() override;

  // The base Init, then (unless the room is loaded for preview) the grid-set file.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // A line of some grid passes within 10 pixels of the point.
  bool HitTest(const Vec2& point) override;
  // The base image, then the grid set loads the file of that name.
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return kTypeName; }
  // The grid set.
  void* GetEffectObject() override { return &grids_; }

  // Empties the grid set.
  virtual void ClearGraph();
  // The grid set at the view, while the item is active and visible.
  virtual void RenderGraph(const Vec2& offset, float zoom);

  vfx::VFXGridSet& GetGridSet() { return grids_; }

 private:
  bool IsPlaying() const { return IsActive() && IsVisible(); }

  vfx::VFXGridSet grids_;
};

// Registers the "graph" kind with the factory.
void RegisterGraphItemKind(HOMItemFactory& factory);

}  // namespace hom
