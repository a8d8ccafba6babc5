/*
 * Connects a background element to a soft body that it owns. SetFile builds the body and is the
 * common path for Read, Reset and CopyFrom, so each of them ends with a newly made body. Update
 * and the two render methods place the body themselves before using it, and do nothing with it
 * until a file has been set.
 */
#include "vfx/background/bg_softbody.h"

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/effects/sfx_softbody.h"

namespace background {

BGSoftbody::BGSoftbody(BGScene* scene) : BGElement(scene) {
  SetKind(kKindSoftbody);
  size_ = Vec2(0.1f, 0.1f);
}

BGSoftbody::~BGSoftbody() = default;

bool BGSoftbody::SetFile(const std::string& name) {
  // Stored before the load is tried, so Write still saves the name of a file that did not load.
  file_ = name;
  softbody_.reset();
  softbody_ = std::make_unique<vfx::SFXSoftbody>(vfx::SoftbodyFrame::kLocal);
  if (!softbody_->LoadFromFile(name, vfx::SoftbodyCacheUse::kApply)) return false;
  size_ = softbody_->GetNativeSize();
  // The radius follows the new size, so this comes after size_ is set.
  UpdateRadius();
  return true;
}

Vec2 BGSoftbody::BodyPosition() const { return ScreenPos(Vec2(), 1.0f) - size_ * 0.5f; }

void BGSoftbody::Update(float dt) {
  if (!softbody_) return;
  softbody_->SetPosition(ScreenPos(SceneCamera(), SceneZoom()));
  softbody_->Update(dt);
  rotation_ = softbody_->GetTilt();
}

void BGSoftbody::Render(Vec2 camera, float zoom) {
  if (!softbody_) return;
  softbody_->SetColour(AlphaOverWhite(alpha_));
  softbody_->SetAdditive(additive_);
  // Update left the body at a position that includes the scene's camera and zoom. Here both are
  // passed to the body's Render, so the position is set again without them.
  softbody_->SetPosition(BodyPosition());
  softbody_->Render(camera, zoom);
}

void BGSoftbody::RenderDebug(Vec2 camera, float zoom) {
  BGElement::RenderDebug(camera, zoom);
  if (!softbody_) return;
  softbody_->SetPosition(BodyPosition());
  softbody_->RenderDebug(camera, zoom);
}

void BGSoftbody::Read(const luaplus::LuaObject& table) {
  BGElement::Read(table);
  file_ = script::GetString(table, "Softbody", "");
  // The second copy is what Reset returns to after SetAlpha has changed the first.
  alpha_ = alphaRead_ = script::GetFloat(table, "Alpha", 1.0f);
  additive_ = additiveRead_ = script::GetBool(table, "Additive", false);
  SetFile(file_);
}

void BGSoftbody::Write(WriteLua& writer) const {
  BGElement::Write(writer);
  writer.WriteString("Softbody", file_);
  writer.WriteFloat("Alpha", alpha_);
  writer.WriteInt("Additive", additive_ ? 1 : 0);
}

void BGSoftbody::ReloadResources() {
  if (softbody_) softbody_->ReleaseTexture();
}

void BGSoftbody::Reset() {
  alpha_ = alphaRead_;
  additive_ = additiveRead_;
  SetFile(file_);
}

void BGSoftbody::Touch(Vec2 /*point*/) {
  if (softbody_) softbody_->Poke();
}

void BGSoftbody::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* body = dynamic_cast<const BGSoftbody*>(&other)) SetFile(body->file_);
}

}  // namespace background
