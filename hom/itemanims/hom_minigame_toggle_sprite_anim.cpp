/*
 * Plays a transition sprite over an item whose image is switched. SetItemImageEx stores the sprite
 * with the item's place and size and changes the image right away; Update advances the sprites and
 * RenderOver draws them until their one run is over. Place and size are copies, so a sprite
 * doesn't follow an item that moves and plays on even if the item is gone.
 */
#include "hom/itemanims/hom_minigame_toggle_sprite_anim.h"

#include <algorithm>

#include "core/log.h"
#include "hom/items/hom_item.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

HOMMinigameItemAnim* MakeToggleSpriteItemAnim(HOMMinigameBase* minigame) {
  return new HOMMinigameToggleSpriteAnim(minigame);
}

// Frames a sprite-set sprite needs to play as a transition.
constexpr int kToggleSpriteMinFrames = 2;

// Whether the sprite has played its one run; a sprite that is not a frame animation has at once.
bool ToggleSpriteHasEnded(const ui::UISprite& sprite) {
  const ui::SpriteInstance* entry = sprite.GetInstance();
  // A missing instance or a single frame counts as ended, so such a sprite can't keep IsBusy true
  // past the next Update.
  return !entry || entry->GetFrameCount() < kToggleSpriteMinFrames || sprite.GetFrameCounter() > 0;
}

}  // namespace

HOMMinigameToggleSpriteAnim::HOMMinigameToggleSpriteAnim(HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) {}

// Defined here because the header only declares UISprite, and destroying the unique_ptr needs the
// full type.
HOMMinigameToggleSpriteAnim::~HOMMinigameToggleSpriteAnim() = default;

bool HOMMinigameToggleSpriteAnim::IsItemBusy(HOMItem* item, int /*mode*/) {
  // The null check keeps a null item from matching a toggle whose item is gone.
  return item && std::any_of(toggles_.begin(), toggles_.end(),
                             [item](const Toggle& toggle) { return toggle.item.Get() == item; });
}

void HOMMinigameToggleSpriteAnim::CancelItem(HOMItem* item, bool /*flag*/) {
  if (!item) return;
  const auto it = std::find_if(toggles_.begin(), toggles_.end(),
                               [item](const Toggle& toggle) { return toggle.item.Get() == item; });
  if (it != toggles_.end()) toggles_.erase(it);
}

bool HOMMinigameToggleSpriteAnim::SetItemImageEx(HOMItem* item, const std::string& image, bool switchOff, int /*a*/,
                                                 int /*b*/) {
  if (!item) return false;
  // Keeps at most one toggle per item, which is why CancelItem can stop at the first match.
  CancelItem(item, false);
  // An item named "lamp" gets "lamp_to_on", or "lamp_to_off" when switched off.
  const std::string spriteName = item->GetName() + (switchOff ? "_to_off" : "_to_on");
  Toggle toggle;
  toggle.item = item;
  // Place and size are read before SetImage below, so the sprite covers the old image's area
  // whatever the new image does to the item.
  toggle.position = item->GetPosition(Placement::kAbsolute);
  toggle.size = item->GetSize();
  toggle.sprite = std::make_unique<ui::UISprite>();
  toggle.sprite->Load(spriteName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // The transition plays once and then leaves the new image alone.
  toggle.sprite->SetLoop(false);
  // Without an image the toggle is dropped here and the item never becomes busy.
  if (toggle.sprite->HasImage()) {
    const ui::SpriteInstance* entry = toggle.sprite->GetInstance();
    if (entry && entry->GetFrameCount() < kToggleSpriteMinFrames) {
      LOG_COMMENT("Sprite '" << spriteName << "' is not an animated sprite!!");
    }
    toggles_.push_back(std::move(toggle));
  }
  item->SetImage(image);
  return true;
}

void HOMMinigameToggleSpriteAnim::Update(float dt) {
  for (size_t i = toggles_.size(); i-- > 0;) {
    ui::UISprite& sprite = *toggles_[i].sprite;
    sprite.UpdateFrame(dt);
    if (ToggleSpriteHasEnded(sprite)) toggles_.erase(toggles_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameToggleSpriteAnim::RenderOver(const Vec2& origin, float scale) {
  for (const Toggle& toggle : toggles_) {
    // Position and size are set anew for each draw, as origin and scale may change: place (0.5,
    // 0.4), origin (0.1, 0.2) and scale 2 give (0.8, 0.4).
    toggle.sprite->SetPosition((toggle.position - origin) * scale);
    toggle.sprite->SetSize(toggle.size * scale);
    toggle.sprite->Render();
  }
}

void RegisterToggleSpriteItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeToggleSpriteItemAnim, "toggle_sprite", false);
}

}  // namespace hom
