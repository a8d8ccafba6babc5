/*
 * Edits the snow of one cutscene entry through two brushes that the editor registers under number
 * keys. In the layer brush, Refresh copies the snow's state into the panel's widgets, while the
 * widget handlers go the other way and write to the snow or its current layer. The wind brush has
 * no widgets: its Render reads the mouse, sets the wind and draws it. Neither brush stores the
 * snow; both ask the editor for it when they need it and accept null.
 */
#include "editor/cutscene/snow_editor.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/math_angle.h"
#include "cutscene/particles/snow_vfx.h"
#include "editor/cutscene/entry_editor_host.h"
#include "editor/editor_main.h"
#include "editor/editor_panel.h"
#include "graphics/dd_man.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"
#include "vfx/effects/vfx_snow.h"

namespace cutscene {

namespace {

constexpr float kSnowDepthSpan = 1.0f - SnowEditLayerBrush::kNearestDepth;
// The inverse of kSnowDepthSpan, as the sliders show a depth.
constexpr float kSnowSliderPerDepth = 1.4285715f;
constexpr float kNewLayerNear = 0.7f;
constexpr float kNewLayerFar = 1.0f;
const Vec2 kSnowPanelPosition(0.01f, 0.1f);
constexpr const char* kTexturePanelTitle = "Texture";
constexpr const char* kTextureScript = "effects/sprites.lua";
constexpr float kSnowDegreesToRadians = 0.01745f;
constexpr float kFullTurnDegrees = 360.0f;
// The wind's spread is a share of half a turn either way.
constexpr float kSpreadUnitDegrees = 180.0f;
constexpr uint32_t kWindArrowColour = 0xFFFF0000u;
constexpr uint32_t kWindSpreadColour = 0xFF323232u;

float SnowDepthAt(float sliderValue) { return SnowEditLayerBrush::kNearestDepth + kSnowDepthSpan * sliderValue; }

// Undoes SnowDepthAt, so that Refresh can place the sliders from a layer's stored sizes: a new
// layer's 0.7 gives 0.4 * 1.4285715, about 0.57. The two must change together, or a refreshed
// slider would jump away from where it was set.
float SnowSliderAtDepth(float depth) { return (depth - SnowEditLayerBrush::kNearestDepth) * kSnowSliderPerDepth; }

// The vector turned by the angle, in the sense math::AngleBetween measures.
// The wind's spread for an angle in degrees either side of its direction: the angle's size, taken
// the short way round, as a share of half a turn.
float SnowWindSpread(float degrees) {
  // The remainder lies between -180 and 180, so the result stays within 0 to 1: 270 becomes -90
  // and gives 0.5, 350 becomes -10 and gives about 0.056.
  return std::fabs(std::remainder(degrees, kFullTurnDegrees)) / kSpreadUnitDegrees;
}

// A plain rotation that keeps the length: (1, 0) turned by 90 degrees gives about (0, 1). A
// negative angle turns the other way, which Render uses for one edge of the spread.
Vec2 SnowWindTurned(const Vec2& v, float degrees) {
  const float radians = degrees * kSnowDegreesToRadians;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

SnowEditor* SnowEditorOfBrush(editor::EditorMain* editor) { return dynamic_cast<SnowEditor*>(editor); }

}  // namespace

// ---- the editor ----------------------------------------------------------------------------------

SnowEditor::SnowEditor(SnowVFX* entry) : SubEditor(nullptr, entry), entry_(entry) {
  SetHelpText("1:Edit snow layers\n2:Edit wind");
  RegisterBrush("SnowEditLayerBrush", kKeyLayers, [](editor::EditorMain* editor) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<SnowEditLayerBrush>(SnowEditorOfBrush(editor));
  });
  RegisterBrush("SnowEditWindBrush", kKeyWind, [](editor::EditorMain* editor) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<SnowEditWindBrush>(SnowEditorOfBrush(editor));
  });
}

vfx::VFXSnow* SnowEditor::GetSnow() const { return entry_ ? entry_->GetSnow() : nullptr; }

std::unique_ptr<VFXEntryEditor> MakeSnowEntryEditor(VFXEntry& entry) {
  auto* snow = dynamic_cast<SnowVFX*>(&entry);
  if (!snow) return nullptr;
  return std::make_unique<editor::EntryEditorHost>(entry, std::make_unique<SnowEditor>(snow));
}

// ---- the layer tool ------------------------------------------------------------------------------

SnowEditLayerBrush::SnowEditLayerBrush(SnowEditor* editor) : EditorBrush(editor), snowEditor_(editor) {
  BuildPanel();
  Refresh();
  SetHelpText(
      "Editing snow layers\nN: New particle layer\nDEL: Delete particle layer\nUP/DOWN: Change current layer\nT: Set "
      "Texture\n");
}

void SnowEditLayerBrush::BuildPanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (ui::UIWidget* left = manager.FindPanel(kPanelName)) manager.RemovePanel(left, ui::PanelRemoval::kDelete);
  ui::UIWidget* panel = panel_.CreatePanel(kPanelName, Vec2(), nullptr);
  // Without a panel the widget references stay empty, so Refresh and the handlers test each one
  // before use.
  if (!panel) return;
  panel_.SetRemovesPanel(true);
  const Vec2 cell(-1.0f, -1.0f);
  // For this panel GetCellPosition returns a size, here two cells and the gap between them;
  // positions come from GetCellPositionAt.
  const Vec2 twoCells = panel_.GetCellPosition(2, 1);
  const auto at = [this](int column, int row) { return panel_.GetCellPositionAt(column, row); };
  // Adapts a member handler to the widgets' callback form, dropping the event and the widget. The
  // lambda keeps a bare pointer to the brush, so the widgets must not call it once the brush is
  // gone.
  const auto call = [this](void (SnowEditLayerBrush::*handler)()) {
    return [this, handler](int /*event*/, ui::UIWidget* /*widget*/) { (this->*handler)(); };
  };
  // The fields below repeat these row numbers, so a label and its field have to be moved together.
  // Row 3 stays empty.
  for (const auto& [name, row] : std::vector<std::pair<const char*, int>>{
           {"Layers", 0}, {"PreInit", 1}, {"SpeedScale", 2}, {"PartC", 4}, {"RangeMin", 5}, {"RangeMax", 6}, {"Texture", 7}}) {
    panel_.AddLabel(name, name, at(0, row), cell);
  }
  counter_ = panel_.AddLabel("WIDGET_LAYERC", "", at(1, 0), cell);
  preInit_ = dynamic_cast<ui::UICheckBox*>(panel_.AddCheckBox("m_pPreInit", at(1, 1), call(&SnowEditLayerBrush::OnPreInitChanged)));
  speedSlider_ = dynamic_cast<ui::UISlider*>(
      panel_.AddSlider("m_pSpeedSlider", at(1, 2), twoCells, call(&SnowEditLayerBrush::OnSpeedChanged)));
  count_ = panel_.AddEntry("WIDGET_PARTC", at(1, 4), cell, call(&SnowEditLayerBrush::OnCountEntered));
  sliderX_ = dynamic_cast<ui::UISlider*>(panel_.AddSlider("m_pSliderX", at(1, 5), twoCells, call(&SnowEditLayerBrush::OnRangeChanged)));
  sliderY_ = dynamic_cast<ui::UISlider*>(panel_.AddSlider("m_pSliderY", at(1, 6), twoCells, call(&SnowEditLayerBrush::OnRangeChanged)));
  texture_ = panel_.AddLabel("WIDGET_TEXTURE", "", at(1, 7), twoCells);
  panel->SetPos(kSnowPanelPosition);
  panel_.FitPanel(false);
}

vfx::VFXSnow* SnowEditLayerBrush::GetEditedSnow() const { return snowEditor_ ? snowEditor_->GetSnow() : nullptr; }

void SnowEditLayerBrush::Refresh() {
  vfx::VFXSnow* snow = GetEditedSnow();
  // Dropped first and looked up again below, since the layer it pointed to may just have been
  // removed.
  currentLayer_ = nullptr;
  std::string counter;
  if (snow) {
    const int layers = static_cast<int>(snow->GetLayers().size());
    if (layers > 0) {
      // The key handler may leave index_ out of range and relies on this clamp: with three layers
      // and index_ 2, a deletion leaves two, so index_ becomes 1 and the counter reads 2/2.
      index_ = std::min(std::max(index_, 0), layers - 1);
      currentLayer_ = snow->GetLayers()[static_cast<size_t>(index_)].get();
    } else {
      index_ = 0;
    }
    counter = std::to_string(layers > 0 ? index_ + 1 : 0) + "/" + std::to_string(layers);
  } else {
    index_ = 0;
  }
  if (counter_) counter_->SetText(counter);
  if (preInit_) preInit_->SetChecked(snow && snow->IsPrefill());
  if (speedSlider_) speedSlider_->SetValue(snow ? snow->GetDensity() : 0.0f);
  if (count_) count_->SetText(currentLayer_ ? std::to_string(currentLayer_->GetParticleCount()) : std::string());
  if (texture_) texture_->SetText(currentLayer_ ? currentLayer_->GetImageName() : std::string());
  if (sliderX_) sliderX_->SetValue(currentLayer_ ? SnowSliderAtDepth(currentLayer_->GetMinSize()) : 0.0f);
  if (sliderY_) sliderY_->SetValue(currentLayer_ ? SnowSliderAtDepth(currentLayer_->GetMaxSize()) : 0.0f);
}

bool SnowEditLayerBrush::OnKeyDown(int key) {
  // Without this test, pressing Delete while typing a count would remove the layer.
  if (ui::UIManager::Instance().GetFocusedText()) return false;
  vfx::VFXSnow* snow = GetEditedSnow();
  switch (key) {
    case kKeyUp:
      if (index_ > 0) --index_;
      break;
    case kKeyDown:
      ++index_;
      break;
    case kKeyDelete:
      if (snow && !snow->GetLayers().empty()) snow->RemoveLayer(index_);
      break;
    case kKeyNew:
      if (!snow) return true;
      snow->AddLayer(textureName_, kNewLayerFlakes, kNewLayerNear, kNewLayerFar);
      index_ = static_cast<int>(snow->GetLayers().size()) - 1;
      break;
    case kKeyTexture:
      if (editor::EditorMain* editor = GetEditor()) {
        if (editor::SpriteSetPanel* panel = editor->OpenSpritePanel(this, kTexturePanelTitle)) {
          panel->LoadFromScript(kTextureScript, true);
        }
      }
      return true;
    default:
      return false;
  }
  Refresh();
  return true;
}

void SnowEditLayerBrush::SetSelection(const std::string& name) {
  if (!currentLayer_) return;
  textureName_ = name;
  currentLayer_->SetImage(name);
  Refresh();
}

// Both range sliders call this, and the pair is written together, so moving one also writes the
// other's current value.
void SnowEditLayerBrush::OnRangeChanged() {
  if (!currentLayer_ || !sliderX_ || !sliderY_) return;
  currentLayer_->SetSizeRange(SnowDepthAt(sliderX_->GetValue()), SnowDepthAt(sliderY_->GetValue()));
}

void SnowEditLayerBrush::OnPreInitChanged() {
  vfx::VFXSnow* snow = GetEditedSnow();
  if (snow && preInit_) snow->SetPrefill(preInit_->IsChecked());
}

void SnowEditLayerBrush::OnSpeedChanged() {
  if (currentLayer_ && speedSlider_) currentLayer_->SetDensity(speedSlider_->GetValue());
}

void SnowEditLayerBrush::OnCountEntered() {
  if (!currentLayer_ || !count_) return;
  const std::string text = count_->GetText();
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it on success, so an earlier ERANGE
  // would make a good number be refused.
  errno = 0;
  const long typed = std::strtol(text.c_str(), &end, 10);
  // Text that is not a whole number, and counts out of range, leave the layer as it is.
  if (end == text.c_str() || errno == ERANGE || typed <= 0 || typed > kMaxTypedFlakes) return;
  currentLayer_->SetParticleCount(static_cast<int>(typed));
}

// ---- the wind tool -------------------------------------------------------------------------------

const Vec2 SnowEditWindBrush::kCentre(0.5f, 0.5f);

SnowEditWindBrush::SnowEditWindBrush(SnowEditor* editor) : EditorBrush(editor), snowEditor_(editor) {
  SetHelpText(
      "Editing wind for the entire system\nMove the mouse to change the wind angle. Distance of arrow is force\nLMB "
      "and move to set the random aspect of the wind\n");
}

void SnowEditWindBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  vfx::VFXSnow* snow = snowEditor_ ? snowEditor_->GetSnow() : nullptr;
  const Vec2 pointer = GetMousePosition();
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  // While the button is held, wind_ stays fixed as the reference direction and only the spread
  // changes: a pointer at right angles to the wind gives a spread of 0.5. A missing pointer state
  // counts as a released button.
  if (mouse && mouse->buttons[0].down) {
    randomAngle_ = math::AngleBetween(wind_, pointer - kCentre);
    if (snow) {
      snow->GetWind().SetAngleSpread(SnowWindSpread(randomAngle_));
      snow->GetWind().RestartGust();
    }
  } else {
    // With the centre at (0.5, 0.5), a pointer at (0.8, 0.5) gives the wind (0.3, 0). lastPointer_
    // is written only here, so during a drag it keeps the point that last set the wind.
    wind_ = pointer - kCentre;
    lastPointer_ = pointer;
    if (snow) snow->SetWind(wind_);
  }
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.AddLine2D(kCentre, kCentre + wind_, kWindArrowColour, true);
  // Both edges have the arrow's length and mirror each other about it. randomAngle_ is not reset
  // on release, so they go on turning with the wind.
  shapes.AddLine2D(kCentre, kCentre + SnowWindTurned(wind_, -randomAngle_), kWindSpreadColour, false);
  shapes.AddLine2D(kCentre, kCentre + SnowWindTurned(wind_, randomAngle_), kWindSpreadColour, false);
}

}  // namespace cutscene
