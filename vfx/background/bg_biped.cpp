/*
 * Wraps a biped instance as a background element. SetAnimation builds the instance and derives
 * size and radius from it; the other methods forward to the instance and do nothing of their own
 * while there is none.
 */
#include "vfx/background/bg_biped.h"

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/bones/biped_instance.h"

namespace background {

BGBiped::BGBiped(BGScene* scene) : BGElement(scene) {
  SetKind(kKindBiped);
  size_ = Vec2(0.1f, 0.1f);
}

// Defined here because unique_ptr needs the complete BipedInstance type to delete it.
BGBiped::~BGBiped() = default;

bool BGBiped::SetAnimation(const std::string& name) {
  animation_ = name;
  if (name.empty()) return false;
  instance_ = std::make_unique<BipedInstance>();
  instance_->SetAnimation(name, false);
  instance_->LoadSprites();
  // An unknown animation has no bounds: the corners stay those of the current size.
  Vec2 min;
  Vec2 max = size_;
  instance_->GetAnimationBounds(&min, &max);
  // Bounds from (-0.2, -0.5) to (0.2, 0.5) give a size of (0.4, 1.0) and then a radius of (0.2,
  // 0.5).
  size_ = max - min;
  UpdateRadius();
  return true;
}

void BGBiped::Update(float dt) {
  if (instance_) instance_->Update(dt);
}

void BGBiped::Render(Vec2 camera, float zoom) {
  if (!instance_) return;
  instance_->scale = zoom;
  instance_->origin = ScreenPos(camera, zoom);
  instance_->Render(Vec2());
}

void BGBiped::Read(const luaplus::LuaObject& table) {
  BGElement::Read(table);
  const bool flipped = script::GetBool(table, "Flipped", false);
  SetAnimation(script::GetString(table, "Biped", ""));
  // Mirroring belongs to the instance, so it has to follow SetAnimation, which replaces the
  // instance.
  if (instance_) instance_->SetFlipped(flipped);
}

void BGBiped::Write(WriteLua& writer) const {
  BGElement::Write(writer);
  writer.WriteString("Biped", animation_);
  if (instance_) writer.WriteInt("Flipped", instance_->IsFlipped() ? 1 : 0);
}

void BGBiped::UpdateRadius() { radius_ = size_ * 0.5f; }

void BGBiped::ReloadResources() {
  if (instance_) instance_->ReloadSprites();
}

void BGBiped::Reset() {
  if (instance_) instance_->Rewind();
}

void BGBiped::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* biped = dynamic_cast<const BGBiped*>(&other)) SetAnimation(biped->animation_);
}

}  // namespace background
