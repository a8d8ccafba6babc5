/*
 * Puts decals, particle systems, soft bodies and bipeds into a background scene by pointer. The
 * scene owns an element from the moment it is added, while the brush keeps a bare pointer to the
 * one being placed. Each kind's CreateElement configures a new element and passes it to
 * SetElement; Render then keeps it at the pointer, OnRelease records an anchor, and
 * FinishPlacement leaves the element behind and calls CreateElement again. Once motion mode is on,
 * the position is frozen and the pointer sets a direction instead.
 */
#include "editor/background/bg_element_brushes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "editor/background/bg_editor_main.h"
#include "editor/editor_main.h"
#include "graphics/dd_man.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "vfx/background/bg_biped.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_element.h"
#include "vfx/background/bg_partsys.h"
#include "vfx/background/bg_scene.h"
#include "vfx/background/bg_softbody.h"
#include "vfx/bones/biped_instance.h"

namespace background {

namespace {

constexpr float kQuarterDegrees = 90.0f;
constexpr float kElementFullTurn = 360.0f;
// Wheel steps are 5 × its delta; the held arrows send ±1, which turn nothing.
constexpr int kSmallestTurnStep = 2;
constexpr int kLayerPageStep = 10;
constexpr float kDecalGrowth = 2.0f;
constexpr float kStartTimeRate = 100.0f;
constexpr uint32_t kMotionLineColour = 0xFFFFFFFFu;
constexpr uint32_t kSpawnBoxColour = 0xFFFF00FFu;
const Vec2 kLayerTextPosition(0.02f, 0.675f);
const Vec2 kRotationTextPosition(0.02f, 0.7f);
const Vec2 kAlphaTextPosition(0.02f, 0.725f);
const Vec2 kMotionTextPosition(0.04f, 0.75f);
constexpr const char* kAdditiveHelp = "[SHIFT] Toggle Additive";
constexpr const char* kNonAdditiveHelp = "[SHIFT] Toggle Non-Additive";

// Indexed by the kind number, so the order must match the cases of MakeDecal and the kind
// constants below; Ctrl steps through the kinds in this order.
constexpr const char* kDecalKindNames[DecalBrush::kKindCount] = {"Plain", "transient", "Rotating",
                                                                  "Bobbing", "UV", "GLOW"};
constexpr int kPlainDecal = 0;
constexpr int kTransientDecal = 1;
constexpr int kGlowDecal = 5;

// Keeps a rotation within 0..360; 360 itself stays.
float WrapDegrees(float degrees) {
  // Corrects by one turn at most, so the argument must lie within a turn of the range: 450 becomes
  // 90 and -90 becomes 270.
  if (degrees > kElementFullTurn) return degrees - kElementFullTurn;
  if (degrees < 0.0f) return degrees + kElementFullTurn;
  return degrees;
}

// Kind 0 and any number without a case give a plain decal, so callers get an object for every
// kind.
std::unique_ptr<BGDecal> MakeDecal(int kind, BGScene* scene) {
  switch (kind) {
    case 1:
      return std::make_unique<BGPanDecal>(scene);
    case 2:
      return std::make_unique<BGRotDecal>(scene);
    case 3:
      return std::make_unique<BGBobDecal>(scene);
    case 4:
      return std::make_unique<BGUVDecal>(scene);
    case kGlowDecal:
      return std::make_unique<BGGlowDecal>(scene);
    default:
      return std::make_unique<BGDecal>(scene);
  }
}

// Names what the next Shift will do, not the present state: an additive decal gets the
// non-additive text.
const char* AdditiveHelp(bool additive) { return additive ? kNonAdditiveHelp : kAdditiveHelp; }

}  // namespace

// ---- element brush ----------------------------------------------------------------------------

ElementBrush::ElementBrush(BGEditorMain* editor) : BGBrush(editor), bgEditor_(editor), scene_(editor->GetScene()) {}

// Goes through the scene, which must therefore outlive a brush that still holds an element.
ElementBrush::~ElementBrush() { DiscardElement(); }

void ElementBrush::DiscardElement() {
  // RemoveElement hands ownership back, and dropping the returned pointer here deletes the
  // element.
  if (element_) scene_->RemoveElement(element_);
  element_ = nullptr;
}

void ElementBrush::PutAtPointer(BGElement& element) const {
  element.SetPos(GetMousePosition());
  element.SetHome(element.GetPos());
}

// The element goes to the pointer, not to the argument, which is merely remembered so that
// CreateElement can pass it back through GetLastPlacement. In motion mode the position stays
// untouched, since the anchor has already fixed it.
void ElementBrush::Place(const Vec2& position) {
  if (element_) {
    if (!motion_) {
      const Vec2 pointer = GetMousePosition();
      element_->SetPos(bgEditor_->IsSnapping() ? pointer : pointer - element_->GetSize() * 0.5f);
      element_->SetHome(element_->GetPos());
    } else if (DirFollowsMotion()) {
      element_->SetDir(motionVector_);
    }
    Resort();
  }
  lastPlacement_ = position;
}

void ElementBrush::Resort() {
  if (!element_) return;
  // The scene picks the list when an element is added, so a changed Sort takes effect by removing
  // and adding again. Ownership passes through the local pointer without deleting the element,
  // which keeps element_ valid.
  if (std::unique_ptr<BGElement> own = scene_->RemoveElement(element_)) scene_->AddElement(std::move(own));
}

void ElementBrush::CreateElement(const std::string& /*resource*/) { Place(lastPlacement_); }

// Discards first, so the brush never leaves an unplaced element behind in the scene. The bare
// pointer is taken before the move, after which the argument is empty.
void ElementBrush::SetElement(std::unique_ptr<BGElement> element) {
  DiscardElement();
  element_ = element.get();
  scene_->AddElement(std::move(element));
}

// More than drawing: this is where the held element follows the pointer and where the motion
// vector is measured, so FinishPlacement uses the direction of the last rendered frame.
void ElementBrush::Render(const Vec2& origin, float scale) {
  FontManager& fonts = FontManager::Instance();
  const bool texts = bgEditor_->ShowsTexts();
  if (texts) {
    fonts.Print(kLayerTextPosition,
                "Layer : %.1f. [Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 is above the game board, ",
                layer_);
    fonts.Print(kRotationTextPosition,
                "Rotation : %.1f. [Left/Right to rotation 90 degrees. Mousewheel to rotate single degrees", rotation_);
    fonts.Print(kAlphaTextPosition, "Alpha : %.3f. [Ins/Del]", GetValue());
  }
  if (!element_) return;
  if (motion_) {
    const Vec2 raw = bgEditor_->GetRawMousePosition();
    dd::DDMan::Instance().AddLine2D(motionAnchor_, raw, kMotionLineColour, true);
    motionVector_ = raw - motionAnchor_;
    if (DirFollowsMotion()) element_->SetDir(motionVector_);
    if (texts) fonts.Print(kMotionTextPosition, "[Enter] to turn off motion");
  } else {
    PutAtPointer(*element_);
  }
  if (bgEditor_->IsDebugOverlayOn()) element_->RenderDebug(origin, scale);
}

// The first release stores the anchor in screen coordinates. Kinds that need motion stop there and
// wait for a second release; the others go on to FinishPlacement in the same call.
void ElementBrush::OnRelease() {
  if (!element_) return;
  if (!motion_) {
    motionAnchor_ = bgEditor_->GetRawMousePosition();
    motion_ = true;
    if (NeedsMotion()) return;
  }
  FinishPlacement();
}

void ElementBrush::FinishPlacement() {
  element_->SetDir(motionVector_);
  // Turns the screen anchor into a scene position. With origin (2, 1), scale 0.5 and anchor (0.5,
  // 0.25) the element lands at (3, 1.5).
  element_->SetPos(bgEditor_->GetRenderOrigin() + motionAnchor_ / bgEditor_->GetRenderScale());
  element_->SetHome(element_->GetPos());
  // Cleared before the next element is made, because DecalBrush gives this vector to its new decal
  // as a direction.
  motionVector_ = Vec2();
  // The element stays in the scene; the next one of the same resource takes its place.
  element_ = nullptr;
  // SetElement discards whatever is held, so the pointer has to be null by now or the element just
  // placed would be deleted.
  CreateElement(GetName());
  motion_ = false;
}

// The held element lies under the pointer too, so it is disabled during the deletion to keep it
// from being the one found. A pending motion is cancelled whether or not anything was deleted.
bool ElementBrush::OnRightClick(const Vec2& /*position*/) {
  if (!element_) return false;
  element_->SetEnabled(false);
  const bool deleted = scene_->DeleteElementAt(GetMousePosition());
  motion_ = false;
  element_->SetEnabled(true);
  return deleted;
}

// Returns false for other keys, which tells the caller that the brush did not use them.
bool ElementBrush::OnKeyDown(int key) {
  if (key != VK_PRIOR && key != VK_NEXT) return false;
  MoveY(key == VK_PRIOR ? kLayerPageStep : -kLayerPageStep);
  return true;
}

void ElementBrush::MoveY(int step) {
  // The layer changes even with nothing held, so the value is kept for the brush's later use.
  layer_ += static_cast<float>(step);
  if (!element_) return;
  element_->SetSort(layer_);
  Resort();
}

void ElementBrush::ApplyRotation() {
  if (!element_) return;
  element_->SetRotation(rotation_);
  // The radius is refreshed after the rotation is set, so that it is computed for the new angle.
  element_->UpdateRadius();
}

void ElementBrush::RotateQuarter(int step) {
  // Adding one half before the floor rounds to the nearest quarter: 30 plus 90 is 120, which gives
  // 90, and 0 minus 90 gives -90, which wraps to 270.
  rotation_ = kQuarterDegrees * std::floor((rotation_ + static_cast<float>(step)) / kQuarterDegrees + 0.5f);
  rotation_ = WrapDegrees(rotation_);
  ApplyRotation();
}

void ElementBrush::MoveX(int step) {
  if (std::abs(step) < kSmallestTurnStep) return;
  // The size of the step is ignored beyond its sign: a wheel step of -5 at rotation 0 gives -1,
  // which wraps to 359.
  rotation_ = WrapDegrees(rotation_ + (step < 0 ? -1.0f : 1.0f));
  ApplyRotation();
}

// ---- decal brush ------------------------------------------------------------------------------

DecalBrush::DecalBrush(BGEditorMain* editor) : ElementBrush(editor) { CreateElement(GetName()); }

const char* DecalBrush::KindName(int kind) {
  return kind >= 0 && kind < kKindCount ? kDecalKindNames[kind] : kDecalKindNames[kPlainDecal];
}

// The cast yields null both when nothing is held and when the element is of another type, so
// callers need a single check.
BGDecal* DecalBrush::HeldDecal() const { return dynamic_cast<BGDecal*>(GetHeldElement()); }

// A transient decal keeps its direction while the pointer is dragged and receives the vector when
// it is put down.
bool DecalBrush::DirFollowsMotion() const { return kind_ != kTransientDecal; }

bool DecalBrush::NeedsMotion() const { return kind_ != kPlainDecal && kind_ != kGlowDecal; }

// Carries the brush's rotation, layer and additive flag over to the new decal. The resource
// becomes the brush's name, which is what FinishPlacement uses to make the next one. Motion ends
// before Place runs, since Place would otherwise leave the position alone.
void DecalBrush::CreateElement(const std::string& resource) {
  SetName(resource);
  DiscardElement();
  EndMotion();
  std::unique_ptr<BGDecal> decal = MakeDecal(kind_, GetScene());
  decal->SetImage(resource);
  PutAtPointer(*decal);
  decal->SetDir(GetMotionVector());
  decal->SetRotation(GetRotation());
  decal->UpdateRadius();
  // Set before SetElement, so the decal is already filed under its layer when the scene receives
  // it.
  decal->SetSort(GetLayer());
  decal->SetAdditive(additive_);
  SetElement(std::move(decal));
  SetHelpText(std::string("Decal Type [CTRL]: ") + KindName(kind_) + "\n" + AdditiveHelp(additive_));
  Place(GetLastPlacement());
}

void DecalBrush::OnCtrlKey() {
  const BGDecal* old = HeldDecal();
  if (!old) return;
  // Copied now because CreateElement deletes the old decal, after which its pointer must not be
  // used.
  const Vec2 size = old->GetSize();
  kind_ = (kind_ + 1) % kKindCount;
  CreateElement(GetName());
  BGDecal* decal = HeldDecal();
  // The decal takes its image's size at its first update: that update comes first, so that the
  // size kept is the one that stays.
  decal->Update(0.0f);
  decal->SetSize(size);
  decal->UpdateRadius();
}

void DecalBrush::OnShiftKey() {
  additive_ = !additive_;
  if (BGDecal* decal = HeldDecal()) decal->SetAdditive(additive_);
}

void DecalBrush::OnMouseMove(const Vec2& delta) {
  BGDecal* decal = HeldDecal();
  if (!decal) return;
  // The size changes by twice the pointer's movement: a delta of 0.1 across widens the decal by
  // 0.2.
  decal->SetSize(decal->GetSize() + delta * kDecalGrowth);
  decal->UpdateRadius();
}

void DecalBrush::AdjustValue(float delta) {
  // The base call comes first because it updates the value that GetValue returns below.
  ElementBrush::AdjustValue(delta);
  BGDecal* decal = HeldDecal();
  if (!decal) return;
  decal->SetAlpha(GetValue());
  decal->Update(0.0f);
}

// ---- particle brush ---------------------------------------------------------------------------

PartBrush::PartBrush(BGEditorMain* editor) : ElementBrush(editor) { CreateElement(""); }

BGPartSys* PartBrush::HeldSystem() const { return dynamic_cast<BGPartSys*>(GetHeldElement()); }

void PartBrush::UpdateHelpText() {
  const BGPartSys* system = HeldSystem();
  char text[96];
  std::snprintf(text, sizeof(text), "[insert & delete] Adjust start particle generation: %.3f",
                system ? system->GetStartTime() : 0.0f);
  SetHelpText(text);
}

// Does not record the resource as the brush's name; SetSelection does that before calling here.
// The help text is built after SetElement because it reads the start time of the held system.
void PartBrush::CreateElement(const std::string& resource) {
  auto system = std::make_unique<BGPartSys>(GetScene());
  system->SetSystemFile(resource);
  PutAtPointer(*system);
  SetElement(std::move(system));
  UpdateHelpText();
  Place(GetLastPlacement());
}

void PartBrush::Render(const Vec2& origin, float scale) {
  ElementBrush::Render(origin, scale);
  const BGElement* element = GetHeldElement();
  if (!element) return;
  // Maps scene coordinates to the screen, the reverse of FinishPlacement: position (3, 1.5) with
  // origin (2, 1) and scale 0.5 gives (0.5, 0.25). The base has already moved the element, so the
  // box fits this frame.
  dd::DDMan::Instance().AddBox2D((element->GetPos() - origin) * scale,
                                 (element->GetPos() + element->GetSize() - origin) * scale, kSpawnBoxColour, false);
}

void PartBrush::OnMouseMove(const Vec2& delta) {
  if (BGElement* element = GetHeldElement()) element->SetSize(element->GetSize() + delta);
}

void PartBrush::AdjustValue(float delta) {
  BGPartSys* system = HeldSystem();
  if (!system) return;
  // The start time lives in the element and the base value is left alone. A delta of 0.01 moves
  // the time by 1.
  system->SetStartTime(system->GetStartTime() + kStartTimeRate * delta);
  UpdateHelpText();
}

void PartBrush::SetSelection(const std::string& name) {
  // The name has to be stored here, as FinishPlacement asks for the next element by GetName and
  // would otherwise repeat the previous resource.
  SetName(name);
  CreateElement(name);
}

// ---- soft-body brush --------------------------------------------------------------------------

SoftbodyBrush::SoftbodyBrush(BGEditorMain* editor) : ElementBrush(editor) { CreateElement(""); }

BGSoftbody* SoftbodyBrush::HeldSoftbody() const { return dynamic_cast<BGSoftbody*>(GetHeldElement()); }

void SoftbodyBrush::UpdateHelpText() { SetHelpText(AdditiveHelp(additive_)); }

// The additive flag belongs to the brush, so each new body starts with the current choice.
void SoftbodyBrush::CreateElement(const std::string& resource) {
  auto body = std::make_unique<BGSoftbody>(GetScene());
  body->SetFile(resource);
  PutAtPointer(*body);
  body->SetAdditive(additive_);
  SetElement(std::move(body));
  Place(GetLastPlacement());
  UpdateHelpText();
}

void SoftbodyBrush::OnShiftKey() {
  additive_ = !additive_;
  if (BGSoftbody* body = HeldSoftbody()) body->SetAdditive(additive_);
}

void SoftbodyBrush::OnMouseMove(const Vec2& delta) {
  if (BGElement* element = GetHeldElement()) element->SetSize(element->GetSize() + delta);
}

void SoftbodyBrush::AdjustValue(float delta) {
  ElementBrush::AdjustValue(delta);
  if (BGSoftbody* body = HeldSoftbody()) body->SetAlpha(GetValue());
}

void SoftbodyBrush::SetSelection(const std::string& name) {
  SetName(name);
  CreateElement(name);
}

// ---- biped brush ------------------------------------------------------------------------------

BipedBrush::BipedBrush(BGEditorMain* editor) : ElementBrush(editor) { CreateElement(""); }

BGBiped* BipedBrush::HeldBiped() const { return dynamic_cast<BGBiped*>(GetHeldElement()); }

void BipedBrush::CreateElement(const std::string& resource) {
  auto biped = std::make_unique<BGBiped>(GetScene());
  biped->SetAnimation(resource);
  PutAtPointer(*biped);
  SetElement(std::move(biped));
  Place(GetLastPlacement());
  SetHelpText("[CTRL]: toggle Biped flipping");
}

void BipedBrush::OnCtrlKey() {
  BGBiped* biped = HeldBiped();
  // The instance can be absent even when a biped is held, and then Ctrl does nothing.
  if (biped && biped->GetInstance()) biped->GetInstance()->SetFlipped(!biped->GetInstance()->IsFlipped());
}

void BipedBrush::SetSelection(const std::string& name) {
  SetName(name);
  CreateElement(name);
}

}  // namespace background
