/*
 * Holds one checked flag that Load reads, a release flips and Render turns into a choice of image.
 * Both release handlers go through ToggleOnRelease and differ only in the call they pass on to the
 * children.
 */
#include "ui/widgets/ui_check_box.h"

#include "audio/bass_audio.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

constexpr const char* kToggleSound = "button_press";

}  // namespace

UICheckBox::UICheckBox(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindCheckBox);
}

bool UICheckBox::Load(const luaplus::LuaObject& table) {
  UIWidget::Load(table);
  checked_ = script::GetBool(table, "IsChecked", false);
  for (const auto& [key, index] : {std::pair{"UncheckedImg", kImageUnchecked}, std::pair{"CheckedImg", kImageChecked}}) {
    const std::string file = script::GetString(table, key, "");
    UISprite& image = GetImage(index);
    // Passing the sprite's present additive flag keeps its blending as it was. An empty name
    // leaves the slot alone.
    if (!file.empty()) image.Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), image.IsAdditive());
  }
  return true;
}

bool UICheckBox::SaveExtra(WriteLua& writer) const {
  writer.WriteInt("IsChecked", checked_ ? 1 : 0);
  writer.WriteString("UncheckedImg", GetImageName(GetImage(kImageUnchecked)));
  writer.WriteString("CheckedImg", GetImageName(GetImage(kImageChecked)));
  return true;
}

bool UICheckBox::Update(float dt) {
  const bool visible = UIWidget::Update(dt);
  // Both images advance, shown or not, so neither animation stands still while the other is
  // displayed.
  GetImage(kImageChecked).UpdateFrame(dt);
  GetImage(kImageUnchecked).UpdateFrame(dt);
  return visible;
}

bool UICheckBox::Render(bool force) {
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return false;
  manager_->CountDrawnWidget();
  UISprite* image = &GetImage(checked_ ? kImageChecked : kImageUnchecked);
  // Without a disabled image, an inactive box goes on showing its checked or unchecked one.
  if (!IsActive() && GetImage(kImageDisabled).HasImage()) image = &GetImage(kImageDisabled);
  PlaceImage(*image, GetAbsolutePos());
  DrawPlacedImage(*image);
  RenderChildren(force);
  return true;
}

bool UICheckBox::OnButtonUp(Vec2 position, int button) {
  return ToggleOnRelease(position, [&](UIWidget* child) { return child->OnButtonUp(position, button); });
}

bool UICheckBox::OnButtonUpN(Vec2 position, int pointer) {
  return ToggleOnRelease(position, [&](UIWidget* child) { return child->OnButtonUpN(position, pointer); });
}

bool UICheckBox::ToggleOnRelease(Vec2 position, const std::function<bool(UIWidget*)>& offerChild) {
  if (!IsActive() || !IsVisible() || !HitTest(position)) return false;
  // The flag flips before the children are offered the release, so their handlers see the new
  // state, and a child that takes the release does not undo the toggle.
  checked_ = !checked_;
  if (GetPlaySounds() && !GetDisableClickSound()) audio::BassAudio::Instance().PlaySound(kToggleSound, 1.0f);
  if (OfferChildrenInOrder(offerChild)) return true;
  // Reached only when no child took the release. A listener that reads IsChecked gets the new
  // state.
  FireEvent(kEventLmbRelease);
  return false;
}

std::unique_ptr<UIWidget> UICheckBox::Clone() const {
  auto copy = std::make_unique<UICheckBox>(GetParent(), NextCloneName());
  CopyTo(*copy);
  // The checked state belongs to this class, so it is copied here beside the base's CopyTo.
  copy->checked_ = checked_;
  return copy;
}

}  // namespace ui
