/*
 * Places drop effects in a background scene in three steps: origin, destination, then frequency
 * and gravity. Templates read from a Lua file are copied into a live element that the scene owns
 * and the brush only points to. Update feeds the pointer into the current step and ApplyPath
 * passes the values to the element; Confirm moves on, and after the last step leaves the element
 * in the scene and starts another. Without a background scene no element is made.
 */
#include "editor/vfx_drop_brush.h"

#include <cmath>
#include <utility>

#include "core/log.h"
#include "editor/editor_main.h"
#include "script/scripthelper.h"
#include "ui/fonts/font_manager.h"
#include "vfx/background/bg_editor.h"
#include "vfx/background/bg_scene.h"
#include "vfx/effects/vfx_drops.h"

namespace editor {

namespace {

constexpr const char* kDropCollectionTable = "VFXDropCollection";
const Vec2 kDropDestinationOffset(0.0f, 0.1f);
constexpr float kDropFastFactor = 10.0f;
const Vec2 kDropLayerTextPosition(0.02f, 0.675f);
const Vec2 kDropNameTextPosition(0.02f, 0.7f);
constexpr float kDropTextLineGap = 0.025f;

// Indexed by the step, so the entries must match the steps 0 to kDropLastStep.
constexpr const char* kDropStepHelp[] = {
    "Place Drop Origin",
    "Place Destination",
    "Set Parameters; [CTRL] Accelerate Frequency [SHIFT] Accelerate Gravity",
};
constexpr int kDropLastStep = 2;

background::BGScene* BackgroundSceneOf(EditorMain* editor) {
  auto* background = dynamic_cast<background::BGEditor*>(editor);
  return background ? background->GetScene() : nullptr;
}

}  // namespace

VFXDropBrush::VFXDropBrush(EditorMain* editor) : BGBrush(editor), scene_(BackgroundSceneOf(editor)) {
  UpdateHelpText();
}

// An element not yet confirmed leaves the scene with the brush; confirmed ones are no longer held
// and stay.
VFXDropBrush::~VFXDropBrush() { DiscardElement(); }

void VFXDropBrush::LoadCollection(const std::string& file) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load VFXDrop collection " << file << "!");
    if (state) script::DestroyState(state);
    return;
  }
  {
    // The Lua objects live in this inner block so that they are released before DestroyState ends
    // the state they refer to.
    const luaplus::LuaObject collection = script::GetGlobal(state, kDropCollectionTable);
    if (collection.IsTable()) {
      const int count = collection.GetCount();
      for (int index = 1; index <= count; ++index) {
        const luaplus::LuaObject entry = collection.RawGetAt(index);
        if (!entry.IsTable()) continue;
        auto drops = std::make_unique<vfx::VFXDrops>();
        drops->Read(entry);
        templates_.push_back(std::move(drops));
      }
    }
  }
  SelectTemplate(0);
  script::DestroyState(state);
}

// Steps through the templates with wrap-around and starts a new element at step 0. With 3
// templates, +1 from index 2 gives 0 and -1 from index 0 gives 2; a delta of 0 keeps the index.
// From -1, no choice yet, the first template is taken whatever the delta.
void VFXDropBrush::SelectTemplate(int delta) {
  const int count = GetTemplateCount();
  if (count == 0 || !scene_) return;
  DiscardElement();
  if (templateIndex_ == -1) {
    templateIndex_ = 0;
  } else if (delta > 0) {
    templateIndex_ = (templateIndex_ + 1) % count;
  } else if (delta < 0) {
    templateIndex_ = templateIndex_ <= 0 ? count - 1 : templateIndex_ - 1;
  }
  auto element = std::make_unique<background::BGDropFX>(scene_);
  element->GetDrops().CopyFrom(*templates_[templateIndex_]);
  element->SetSort(layer_);
  step_ = 0;
  origin_ = EditorMouse();
  destination_ = origin_ + kDropDestinationOffset;
  frequency_ = 1.0f;
  gravity_ = 1.0f;
  element->GetDrops().SetPath(destination_, origin_, 1.0f, 1.0f);
  // The raw pointer is taken before the move, which leaves the local owner empty.
  element_ = element.get();
  scene_->AddElement(std::move(element));
  UpdateHelpText();
}

void VFXDropBrush::Update(float /*dt*/) {
  const Vec2 mouse = EditorMouse();
  switch (step_) {
    case 0:
      origin_ = mouse;
      destination_ = mouse + kDropDestinationOffset;
      break;
    case 1:
      destination_ = mouse;
      if (IsShiftDown()) {
        // Shift holds the path to one axis, the one with the larger distance. From origin (0.4,
        // 0.3) a pointer at (0.6, 0.35) gives the destination (0.6, 0.3); equal distances give a
        // vertical path.
        if (std::fabs(mouse.y - origin_.y) < std::fabs(mouse.x - origin_.x)) {
          destination_.y = origin_.y;
        } else {
          destination_.x = origin_.x;
        }
      }
      break;
    default:
      frequency_ = mouse.x * (IsCtrlDown() ? 1.0f : kDropFastFactor);
      gravity_ = mouse.y * (IsShiftDown() ? kDropFastFactor : 1.0f);
      break;
  }
  UpdateHelpText();
  ApplyPath();
}

void VFXDropBrush::Confirm() {
  ApplyPath();
  if (step_ >= kDropLastStep) {
    // Letting go of the pointer first keeps the placed element: SelectTemplate discards whatever
    // is still held. The delta of 0 then continues with the same template.
    element_ = nullptr;
    SelectTemplate(0);
    return;
  }
  ++step_;
  UpdateHelpText();
}

bool VFXDropBrush::DeleteAt(const Vec2& point) {
  if (!scene_) return false;
  // The held element is taken out during the deletion, since it may lie under the point itself and
  // would be destroyed while the brush still points to it.
  std::unique_ptr<background::BGElement> own = element_ ? scene_->RemoveElement(element_) : nullptr;
  const bool deleted = scene_->DeleteElementAt(point);
  if (own) scene_->AddElement(std::move(own));
  return deleted;
}

void VFXDropBrush::ChangeLayer(int delta) {
  if (!element_ || !scene_) return;
  // The layer is kept in the brush as well, so the elements made after this one start on it too.
  layer_ += static_cast<float>(delta);
  element_->SetSort(layer_);
  // Added again, the element is sorted into its list by the new value.
  if (std::unique_ptr<background::BGElement> own = scene_->RemoveElement(element_)) scene_->AddElement(std::move(own));
}

void VFXDropBrush::Render(const Vec2& origin, float scale) {
  if (element_) element_->RenderDebug(origin, scale);
  if (!GetEditor() || !GetEditor()->ShowsTexts()) return;
  FontManager& fonts = FontManager::Instance();
  fonts.Print(kDropLayerTextPosition,
              "Layer : %.1f. [Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 is above the game board, ",
              layer_);
  // The values go one line below the last text printed: at y 0.7 without a name, at 0.725 with
  // one.
  Vec2 last = kDropLayerTextPosition;
  if (element_ && !element_->GetDrops().GetName().empty()) {
    fonts.Print(kDropNameTextPosition, "Name : %s", element_->GetDrops().GetName().c_str());
    last = kDropNameTextPosition;
  }
  if (step_ == kDropLastStep) {
    fonts.Print(Vec2(last.x, last.y + kDropTextLineGap), "Frequency: %5.2f\nGravity: %5.2f", frequency_, gravity_);
  }
}

void VFXDropBrush::UpdateHelpText() {
  if (step_ >= 0 && step_ <= kDropLastStep) SetHelpText(kDropStepHelp[step_]);
}

void VFXDropBrush::ApplyPath() {
  if (!element_) return;
  element_->GetDrops().SetPath(destination_, origin_, gravity_, frequency_);
  element_->UpdateRadius();
}

// RemoveElement returns the ownership, and dropping that result destroys the element, so the
// pointer must be cleared afterwards.
void VFXDropBrush::DiscardElement() {
  if (scene_ && element_) scene_->RemoveElement(element_);
  element_ = nullptr;
}

background::BGElement* VFXDropBrush::GetHeldElement() const { return element_; }

Vec2 VFXDropBrush::EditorMouse() const { return GetEditor() ? GetEditor()->GetMousePosition() : Vec2(); }

// Returns null when the background editor is not also an EditorMain. A collection that fails to
// load still yields a brush, but one without templates or a held element.
background::BGBrushPtr CreateVFXDropBrush(background::BGEditor* editor) {
  auto* main = dynamic_cast<EditorMain*>(editor);
  if (!main) return nullptr;
  auto brush = std::make_unique<VFXDropBrush>(main);
  brush->LoadCollection(VFXDropBrush::kCollectionFile);
  return background::AdoptBGBrush(std::move(brush));
}

}  // namespace editor
