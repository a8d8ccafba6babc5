#pragma once

#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "hom/scene_refs.h"
#include "vfx/effects/sfx_softbody.h"

namespace hom {

class HOMItemFactory;
class SoftbodyData;
struct SoftbodyInfo;

// Item kind "softbody": a flag, banner, curtain or cloth that sways and reacts to a click. Its
// image names a record of "infos/softbodies.lua", whose description file builds the soft body
// (with the soft-body cache's recorded state); the body's points are relative to the item, which
// it follows. A click pokes the body (its click forces blow) before the item's use runs. The
// hotspot decides hits when the item has one, the mesh otherwise. An unknown record or a
// description that does not load is reported and leaves a body that neither draws nor is hit.
// Main thread only.
class HOMItemSoftbody : public HOMItem {
 public:
  explicit HOMItemSoftbody(HOMRoom* room);

  // The soft-body table: SoftbodyData::Instance unless one is put in its place (not owned); null
  // puts it back. The system options' shutdown puts it back.
  static void UseSoftbodyTable(const SoftbodyData* table);

  // The base Init, then SetImage with the params, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Finds the record of that name and loads its description.
  void SetImage(const std::string& name) override;
  // The body steps unless the item is paused; then the base update.
  void Update(float dt) override;
  // The base overlay, the body's points and springs, and its horizontal stretch.
  void RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) override;
  // The body stands where the item stands.
  void PrepareDraw(const Vec2& offset, float zoom) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  void OnUse(const Vec2& point) override;
  std::string GetTypeName() const override { return "softbody"; }
  void* GetEffectObject() override { return &softbody_; }

  vfx::SFXSoftbody& GetSoftbody() { return softbody_; }
  // Null for an unknown record.
  const SoftbodyInfo* GetRecord() const { return record_; }

 protected:
  vfx::SFXSoftbody softbody_{vfx::SoftbodyFrame::kLocal};
  const SoftbodyInfo* record_ = nullptr;
};

// Item kind "rope": a soft body stretched between one or two other items of the room ("item1"
// and "item2" of its record's params), such as a rope from a hook to a bucket. The ends are found
// once, at the first layout: tied to two, the rope becomes a child of the first and runs from its
// centre to the second's; tied to one, it hangs from its own placed position to that item's
// centre. It lays itself out again 0.3 s after its ends stop moving (every frame with
// "AlwaysUpdate"), turning its mesh only when the angle changes by more than a degree. A rope
// without ends stays where it was placed. Main thread only.
class HOMItemRope : public HOMItemSoftbody {
 public:
  static constexpr float kSettleSeconds = 0.3f;

  explicit HOMItemRope(HOMRoom* room) : HOMItemSoftbody(room) {}

  void Update(float dt) override;
  // The base move; the rope lays itself out again.
  void SetPosition(const Vec2& position, Placement placement) override;

  // Null when not tied (or once the item has gone).
  HOMItem* GetFirstEnd() const { return firstEnd_; }
  HOMItem* GetSecondEnd() const { return secondEnd_; }
  bool IsLayoutPending() const { return layoutPending_; }

 private:
  void ResolveEnds();
  // Places, turns and stretches the body from its start to its end point.
  void Layout();

  ItemRef firstEnd_;
  ItemRef secondEnd_;
  bool endsResolved_ = false;
  Vec2 lastFirstEnd_;
  Vec2 lastSecondEnd_;
  // Where a rope tied to one item hangs from.
  Vec2 anchor_;
  bool layoutPending_ = true;
  math::Counter settle_{kSettleSeconds, -1.0f};
};

// Registers the "softbody" and "rope" kinds with the factory.
void RegisterSoftbodyItemKinds(HOMItemFactory& factory);

}  // namespace hom
