#pragma once

#include <string>
#include <vector>

#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemFactory;
class MinigameIndicatorData;
struct MinigameIndicatorInfo;

// Item kind "indicatordist": a hot-and-cold indicator whose picture changes, fades and grows as
// the mouse pointer nears one of the room items its record ("infos/minigame_indicators.lua", by
// the params text, else the image, else the name) lists in "ItemSet". The pictures of
// "SpriteSet" go nearest first; "MaxDistance" is the distance of the farthest; "FadeIn"
// cross-fades to the next picture and "ScaleIn" ("min", "max") scales the item. The targets are
// found on the first update; SetTargets replaces them. An indicator without a record logs it and
// only shows the picture of its image. Main thread only.
class HOMItemProximityIndicator : public HOMItem {
 public:
  explicit HOMItemProximityIndicator(HOMRoom* room) : HOMItem(room) {}

  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The base update, then the proximity rule while enabled.
  void Update(float dt) override;
  // The next picture at 1 − alpha under the current one at the item's alpha.
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Loads the name into the current picture, cut to the item's rectangle.
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "indicatordist"; }

  // The non-null items of the list; true when one remains.
  bool SetTargets(const std::vector<HOMItem*>& items);
  void Enable() { enabled_ = true; }
  // Stops the rule and shows the first picture of the record.
  void Disable();

  const ui::UISprite& GetCurrentPicture() const { return current_; }
  const ui::UISprite& GetNextPicture() const { return next_; }
  const std::vector<HOMItem*>& GetTargets() const { return targets_; }

  // The table the indicators read their records from: MinigameIndicatorData::Instance unless a
  // table is put in its place (tests; not owned); null puts it back. The system options'
  // shutdown puts it back.
  static void UseIndicatorTable(const MinigameIndicatorData* table);

 private:
  // Loads the name, placed on the item and cut to (or repeated over) its rectangle.
  void LoadPicture(ui::UISprite& picture, const std::string& name);
  void ResolveTargets();
  void ApplyProximity();

  ui::UISprite current_;
  ui::UISprite next_;
  // Items of the same room, which owns them.
  std::vector<HOMItem*> targets_;
  const MinigameIndicatorInfo* info_ = nullptr;
  bool enabled_ = true;
  bool targetsPending_ = false;
  float scaleMin_ = 0.0f;
  float scaleMax_ = 1.0f;
};

// Registers "indicatordist" with the factory.
void RegisterProximityIndicatorItemKind(HOMItemFactory& factory);

}  // namespace hom
