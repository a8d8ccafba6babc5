/*
 * Lets a cutscene character that the item owns do the drawing, hit testing, clicking and
 * animating. Two things flow back: the size, copied in Update, and action texts, which arrive
 * through OnAction. The listener for those is set in Init under this item's address and removed in
 * the destructor.
 */
#include "hom/items/hom_item_character.h"

#include "cutscene/actors/character.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"

namespace hom {

HOMItemCharacter::HOMItemCharacter(HOMRoom* room)
    : HOMItemCharacter(room, std::make_unique<cutscene::Character>(nullptr)) {}

HOMItemCharacter::HOMItemCharacter(HOMRoom* room, std::unique_ptr<cutscene::Character> character)
    : HOMItem(room), character_(std::move(character)) {}

HOMItemCharacter::~HOMItemCharacter() { character_->GetActionEvent().RemoveListener(this); }

void HOMItemCharacter::Init(const std::string& name, const std::string& image, int x, int y, int width,
                            int height, int layer, const std::string& params) {
  if (!LightLoading::IsOn() && !params.empty()) character_->SetCharacter(params);
  // Set even when no character was chosen above, so one chosen later is heard too.
  character_->GetActionEvent().SetListenerEx(this, &HOMItemCharacter::OnAction, nullptr);
  HOMItem::Init(name, image, x, y, width, height, layer, params);
}

void HOMItemCharacter::OnAction(cutscene::Character* /*character*/, const std::string* text, void* item,
                                void* /*userData*/) {
  // The listener registered in Init comes back as item; null or empty text is ignored.
  if (text && !text->empty()) static_cast<HOMItemCharacter*>(item)->RunActions(*text);
}

void HOMItemCharacter::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  character_->PlayAnimation(name);
}

void HOMItemCharacter::Update(float dt) {
  if (!IsPaused()) character_->Update(dt);
  // Copied after the character's update and before the base update, so the base works with this
  // frame's size, also during a pause.
  SetSize(character_->GetSize());
  HOMItem::Update(dt);
}

void HOMItemCharacter::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  character_->SetPos(position);
  character_->Render(offset, zoom);
}

void HOMItemCharacter::DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) {
  Draw(position, offset, zoom);
}

// The character alone decides; the base item's checks are not consulted.
bool HOMItemCharacter::HitTest(const Vec2& point) { return character_->HitTest(point); }

void HOMItemCharacter::OnUse(const Vec2& /*point*/) { character_->OnClicked(); }

void RegisterCharacterItemKind(HOMItemFactory& factory) {
  factory.Register("character", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemCharacter>(room);
  });
}

}  // namespace hom
