#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "core/weak_ref.h"
#include "hom/itemanims/hom_minigame_itemanim.h"

namespace ui {
class UISprite;
}

namespace hom {

// "toggle_sprite": an item switched to another image gets the new image at once while a
// transition sprite plays once over it, at the place and size the item had when switched. The
// sprite is the sprite-set entry named after the item plus "_to_on", or "_to_off" when it is
// switched off. Without such a sprite the image simply changes; a sprite that is not an
// animation shows for one update. Main thread only.
class HOMMinigameToggleSpriteAnim : public HOMMinigameItemAnim {
 public:
  explicit HOMMinigameToggleSpriteAnim(HOMMinigameBase* minigame);
  ~HOMMinigameToggleSpriteAnim() override;

  void Setup() override {}
  void Clear() override {}
  // While any transition sprite plays.
  bool IsBusy() override { return !toggles_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Advances the sprites, last started first, and drops those that played to their end.
  void Update(float dt) override;
  // Draws every sprite at (place − origin) × scale with its size × scale.
  void RenderOver(const Vec2& origin, float scale) override;
  // Replaces the item's transition sprite by a new one and sets the image; false for a null item.
  bool SetItemImageEx(HOMItem* item, const std::string& image, bool switchOff, int a, int b) override;
  // Drops the item's transition sprite.
  void CancelItem(HOMItem* item, bool flag) override;

 private:
  struct Toggle {
    num::WeakRef<HOMItem> item;
    std::unique_ptr<ui::UISprite> sprite;
    Vec2 position;
    Vec2 size;
  };

  std::vector<Toggle> toggles_;
};

// Registers "toggle_sprite", keeping a kind already registered under it.
void RegisterToggleSpriteItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
