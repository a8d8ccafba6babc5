#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/vfx_entry_editor.h"
#include "editor/cutscene/snow_layer_panel.h"
#include "editor/editor_brush.h"
#include "editor/sub_editor.h"
#include "ui/widget_ref.h"

namespace ui {
class UICheckBox;
class UISlider;
class UIWidget;
}  // namespace ui

namespace vfx {
class VFXSnow;
class VFXSnowPart;
}  // namespace vfx

namespace cutscene {

class SnowVFX;
class VFXEntry;

// The snow editor on a snow cutscene entry (not owned; the snow is always reached through it, and
// the entry may hold none): key 1 edits the layers, key 2 the wind. F9 and F10 save and load the
// entry.
class SnowEditor : public editor::SubEditor {
 public:
  static constexpr int kKeyLayers = '1';
  static constexpr int kKeyWind = '2';

  explicit SnowEditor(SnowVFX* entry);

  // Held keys have no pace to keep.
  void ResetRepeatTimer() override {}

  SnowVFX* GetEntry() const { return entry_; }
  // The entry's snow; null without entry or snow.
  vfx::VFXSnow* GetSnow() const;

 private:
  SnowVFX* entry_;
};

// The editor of a "SnowVFX" entry; null for an entry of another kind.
std::unique_ptr<VFXEntryEditor> MakeSnowEntryEditor(VFXEntry& entry);

// The layer tool: a panel built in code shows the current layer (count, texture, depth range) and
// the snow's pre-initialisation and speed; its fields change them at once. Up and Down choose the
// layer, Delete removes it, N adds one of the last picked texture, T opens the sprite panel. The
// panel lives with the brush.
class SnowEditLayerBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kPanelName = "_SnowEditLayerBrush";
  static constexpr const char* kDefaultTexture = "spr_snow_001";
  static constexpr int kNewLayerFlakes = 100;
  // Typed flake counts above this are ignored: each flake is allocated.
  static constexpr int kMaxTypedFlakes = 20000;
  static constexpr float kNearestDepth = 0.3f;
  static constexpr int kKeyUp = 38;
  static constexpr int kKeyDown = 40;
  static constexpr int kKeyDelete = 46;
  static constexpr int kKeyNew = 'N';
  static constexpr int kKeyTexture = 'T';

  explicit SnowEditLayerBrush(SnowEditor* editor);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  // False while a text field has the focus and for keys not listed.
  bool OnKeyDown(int key) override;
  // The picked texture becomes the current layer's and that of layers made from now on.
  void SetSelection(const std::string& name) override;

  // The panel shows the snow and the current layer again (the index kept within the layers).
  void Refresh();

  // The edited entry's snow; null without entry or snow.
  vfx::VFXSnow* GetEditedSnow() const;
  // The range sliders give the current layer the depth range (0.3 + 0.7 x, 0.3 + 0.7 y).
  void OnRangeChanged();
  // The check box's state becomes the snow's pre-initialisation flag.
  void OnPreInitChanged();
  // The speed slider's value becomes the whole snow's speed (every layer's), which the entry's
  // file keeps.
  void OnSpeedChanged();
  // A whole number above 0 typed into the count field becomes the current layer's flake count.
  void OnCountEntered();

  vfx::VFXSnowPart* GetCurrentLayer() const { return currentLayer_; }
  int GetIndex() const { return index_; }
  const std::string& GetTextureName() const { return textureName_; }
  SnowLayerPanel& GetPanel() { return panel_; }

 private:
  void BuildPanel();

  SnowEditor* snowEditor_;
  SnowLayerPanel panel_;
  ui::WeakRef<ui::UICheckBox> preInit_;
  ui::WidgetRef counter_;
  ui::WidgetRef count_;
  ui::WidgetRef texture_;
  ui::WeakRef<ui::UISlider> sliderX_;
  ui::WeakRef<ui::UISlider> sliderY_;
  ui::WeakRef<ui::UISlider> speedSlider_;
  vfx::VFXSnowPart* currentLayer_ = nullptr;
  int index_ = 0;
  std::string textureName_ = kDefaultTexture;
};

// The wind tool: the pointer's offset from the screen's centre is the wind (direction and force);
// with the left button held, the angle between the wind and the pointer becomes the wind's random
// spread instead.
class SnowEditWindBrush : public editor::EditorBrush {
 public:
  static const Vec2 kCentre;

  explicit SnowEditWindBrush(SnowEditor* editor);

  // Sets the wind from the pointer, then draws it: a red arrow and the spread in grey.
  void Render(const Vec2& origin, float scale) override;
  bool OnKeyDown(int /*key*/) override { return false; }

  const Vec2& GetWindVector() const { return wind_; }
  const Vec2& GetLastPointer() const { return lastPointer_; }
  float GetRandomAngle() const { return randomAngle_; }

 private:
  SnowEditor* snowEditor_;
  Vec2 wind_;
  Vec2 lastPointer_;
  float randomAngle_ = 0.0f;
};

}  // namespace cutscene
