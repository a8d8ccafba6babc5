#pragma once

#include <memory>
#include <string>

#include "core/math_angle.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

class BipedInstance;

namespace hom {

class CritterData;
class HOMItemFactory;
struct CritterInfo;

// Item kind "critter": a small creature of "infos/critter.lua" (named by the item's params),
// drawn as a biped animation, whose bounds give the item its size, or as one picture of its
// native size. It moves from a start to an end point over the record's "MoveTime" once a caller
// has set the points and started the move, turning toward its path at 180 degrees per second with
// "AlignPath". Without a record (or while rooms are built light) it stays a plain item that
// draws nothing. Main thread only.
class HOMItemCritter : public HOMItem {
 public:
  static constexpr float kTurnSpeed = 180.0f;

  explicit HOMItemCritter(HOMRoom* room);
  ~HOMItemCritter() override;

  // The critter table: CritterData::Instance unless one is put in its place (not owned); null
  // puts it back. The system options' shutdown puts it back.
  static void UseCritterTable(const CritterData* table);

  // The base Init, then the record named by the params and its biped or picture.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The base update; the animation advances and, while moving (or with "MoveIdle"), the move.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // The base test; then the whole item while a mini-game runs in its room, else the biped's
  // parts or the picture's drawn pixels.
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return "critter"; }

  // Sets the moving flag; answers whether it was already set (false without a record).
  virtual bool StartMove();
  // The points the next move runs between; its time starts over.
  void SetMove(const Vec2& start, const Vec2& end);

  const CritterInfo* GetRecord() const { return record_; }
  BipedInstance* GetBiped() const { return biped_.get(); }
  const ui::UISprite& GetSprite() const { return sprite_; }
  bool IsMoving() const { return moving_; }
  const math::AngleTracker& GetHeading() const { return heading_; }

 private:
  void StepMove(float dt);

  const CritterInfo* record_ = nullptr;
  std::unique_ptr<BipedInstance> biped_;
  ui::UISprite sprite_;
  bool moving_ = false;
  Vec2 moveStart_;
  Vec2 moveEnd_;
  math::Counter move_;
  math::AngleTracker heading_;
};

// Registers the "critter" kind with the factory.
void RegisterCritterItemKind(HOMItemFactory& factory);

}  // namespace hom
