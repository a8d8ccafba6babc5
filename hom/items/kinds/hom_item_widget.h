#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/widget_ref.h"

namespace ui {
class UITextBox;
class UIWidget;
}  // namespace ui

namespace hom {

class HOMItemFactory;

// Item kind "widget": a UI panel ("ui/" + name + ".ui") placed in a room as a scene item. The
// item owns the panel, which is out of the UI manager's panel list: only the item draws it, at
// the item's place and layer, and routes the mouse to it while the item is the room's item under
// the mouse. The panel's text boxes are on the UI manager's scene texts while the panel lives,
// so a device or font reset rebuilds their fonts. A panel that does not load leaves the item
// without one: never drawn, never hit. Main thread only.
class HOMItemWidget : public HOMItem {
 public:
  explicit HOMItemWidget(HOMRoom* room);
  ~HOMItemWidget() override;

  // The base Init, then SetImage with the params, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Loads the panel of that name in place of the current one.
  void SetImage(const std::string& name) override;
  // Mouse to the panel (move, press once, then the held event each update, release once) and
  // the panel's own update; paused, the panel is updated with 0 s and gets no mouse.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // The base test first; then a hotspot that decides alone, else the panel.
  bool HitTest(const Vec2& point) override;
  void OnVisibilityChanged() override;
  void SetActive(bool on) override;
  void SetPosition(const Vec2& position, Placement placement) override;
  std::string GetTypeName() const override { return "widget"; }
  void* GetEffectObject() override { return panel_.get(); }

  ui::UIWidget* GetPanel() const { return panel_.get(); }

 protected:
  // The panel, placed at the item's position.
  void PlacePanel();

 private:
  void RegisterTexts();
  void UnregisterTexts();
  // Unregisters and deletes the panel.
  void DropPanel();

  std::unique_ptr<ui::UIWidget> panel_;
  // The text boxes registered for the current panel.
  std::vector<ui::UITextBox*> texts_;
  Vec2 previousMouse_;
  bool wasPressed_ = false;
};

// The value of an indicator-type widget (progress, dial, slider, vertical slider); 0 for others.
float GetIndicatorValue(const ui::UIWidget& widget);
// Whether the widget is of an indicator kind.
bool IsIndicatorWidget(const ui::UIWidget& widget);

// Item kind "indicator": a widget item whose panel's widget "indicator" (progress, dial, slider
// or vertical slider) shows a value from 0 to 1; sliders cannot be dragged. The item's record
// Properties may name sounds for rising ("ChangeUpSound"), falling ("ChangeDownSound") or any
// ("ChangeSound") changes, and a start value ("StartProgress").
class HOMItemIndicator : public HOMItemWidget {
 public:
  using HOMItemWidget::HOMItemWidget;

  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "indicator"; }

  // Immediate values jump and play no sound.
  void SetValue(float value, bool immediate);
  float GetValue() const;
  ui::UIWidget* GetIndicator() const { return indicator_.Get(); }

 private:
  // The panel's indicator widget, read as null once the panel is gone.
  ui::WidgetRef indicator_;
};

// Item kind "indicatorset": every indicator-type widget of the panel by name (the first of a
// name). With exactly one indicator every name addresses it; otherwise an empty name addresses
// the first found in the panel tree and an unknown name none.
class HOMItemIndicatorSet : public HOMItemWidget {
 public:
  using HOMItemWidget::HOMItemWidget;

  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "indicatorset"; }
  void* GetEffectObject() override { return this; }

  // Virtual so that a game's tests can watch the levels it is given.
  virtual void SetValue(const std::string& name, float value, bool immediate);
  // The indicator a name addresses; null for none.
  ui::UIWidget* FindIndicator(const std::string& name) const;
  size_t GetIndicatorCount() const { return indicators_.size(); }

 private:
  // In panel-tree order; the panel owns the widgets.
  std::vector<ui::UIWidget*> indicators_;
};

// Registers "widget", "indicator" and "indicatorset" with the factory.
void RegisterWidgetItemKinds(HOMItemFactory& factory);

}  // namespace hom
