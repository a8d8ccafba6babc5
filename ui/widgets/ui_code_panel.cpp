/*
 * Builds a panel and its elements from code. CreatePanel comes first, since the adders need
 * panel_; each adder then looks for a child of the same name, hands a new widget to AddElement and
 * sets its images afterwards. AddElement records the widget with its bound event, and that list
 * serves both FitPanel, which measures it, and the destructor, which unbinds it. The virtual look
 * methods are asked at the time of each call, so an override affects what is built from then on.
 */
#include "ui/widgets/ui_code_panel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/log.h"
#include "graphics/screen.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// The check box's images and the slider's knob (slots of those kinds).
constexpr int kCheckedImage = 7;
// Slots 7 and 8 must agree with UICheckBox::kImageChecked and kImageUnchecked, because AddCheckBox
// fills them by number.
constexpr int kUncheckedImage = 8;
constexpr int kSliderKnobImage = 5;
constexpr int kNoEvent = -1;

}  // namespace

UICodePanel::UICodePanel() = default;

UICodePanel::~UICodePanel() {
  for (const Element& element : elements_) {
    // The elements outlive this object when the panel is not removed, so callbacks holding the
    // caller's data must not stay bound to them.
    if (element.widget && element.event != kNoEvent) element.widget->SetEventCallback(element.event, nullptr);
  }
  elements_.clear();
  // A listed panel lives no longer than the UI manager.
  if (!removesPanel_ || !panel_) return;
  // A nested panel has to leave through its parent, a top-level one through the UI manager.
  if (UIWidget* parent = panel_->GetParent()) {
    parent->RemoveChild(panel_, true);
  } else {
    UIManager::Instance().RemovePanel(panel_, PanelRemoval::kDelete);
  }
}

// FitPanel calls GetCellPositionAt directly, so overriding this method alone does not change the
// panel's smallest size.
Vec2 UICodePanel::GetCellPosition(int column, int row) const { return GetCellPositionAt(column, row); }

Vec2 UICodePanel::GetElementSize() const { return ScreenPixels(200.0f, 15.0f); }

Vec2 UICodePanel::GetSpacing() const { return ScreenPixels(5.0f, 2.0f); }

// With the default look, cell (1, 2) starts at 5 + 205 × 1 = 210 and 2 + 17 × 2 = 36 pixels.
Vec2 UICodePanel::GetCellPositionAt(int column, int row) const {
  const Vec2 spacing = GetSpacing();
  const Vec2 size = GetElementSize();
  return spacing + Vec2((spacing.x + size.x) * static_cast<float>(column),
                        (spacing.y + size.y) * static_cast<float>(row));
}

UIWidget* UICodePanel::CreatePanel(const std::string& name, Vec2 position, UIWidget* parent) {
  UIManager& manager = UIManager::Instance();
  // On this path parent is ignored, and the panel keeps its image and size.
  if (UIWidget* existing = manager.FindPanel(name)) {
    LOG_WARNING("Panel already exists!");
    panel_ = existing;
    panel_->SetPos(position);
    return panel_;
  }
  auto panel = std::make_unique<UIWidget>(parent, name);
  // The size is provisional; FitPanel replaces it once the elements are in.
  panel->Init(name, position, Vec2(1.0f, 1.0f));
  panel->LoadStateImage(UIWidget::kImageOff, GetPanelImage());
  if (!parent) return panel_ = manager.AddPanel(std::move(panel));
  // A child of that name already there is the panel.
  if (!parent->AddChild(panel.get())) return panel_ = parent->FindChild(name);
  return panel_ = panel.release();
}

bool UICodePanel::FindExisting(const std::string& name, UIWidget** existing) const {
  *existing = panel_ ? panel_->FindChild(name) : nullptr;
  // False only when there is a panel without such a child, so an adder that goes on may use
  // panel_. In the other cases the adder returns existing as it is, null included.
  return !panel_ || *existing;
}

UIWidget* UICodePanel::AddElement(std::unique_ptr<UIWidget> widget, const std::string& name,
                                  Vec2 position, Vec2 size, int event, Callback callback) {
  if (!widget) return nullptr;
  // One negative component replaces both: (−1, 0.02) becomes the whole element size. Zero is kept.
  if (size.x < 0.0f || size.y < 0.0f) size = GetElementSize();
  widget->Init(name, position, size);
  if (!panel_->AddChild(widget.get())) return nullptr;
  // Ownership is given up only after the panel has accepted the widget; on the return above, the
  // unique_ptr still deletes it.
  UIWidget* added = widget.release();
  // Recording no event here keeps the destructor from clearing a binding this class did not make.
  if (!callback) event = kNoEvent;
  if (event != kNoEvent) added->SetEventCallback(event, std::move(callback));
  elements_.push_back({added, event});
  return added;
}

UIWidget* UICodePanel::AddLabel(const std::string& name, const std::string& text, Vec2 position,
                                Vec2 size) {
  UIWidget* existing;
  if (FindExisting(name, &existing)) return existing;
  UIWidget* label = AddElement(std::make_unique<UIWidget>(panel_, name), name, position, size, kNoEvent, nullptr);
  if (!label) return nullptr;
  ConfigureText(label, GetLabelImage(), false);
  label->SetText(text);
  return label;
}

UIWidget* UICodePanel::AddEntry(const std::string& name, Vec2 position, Vec2 size, Callback callback) {
  UIWidget* existing;
  if (FindExisting(name, &existing)) return existing;
  UIWidget* entry = AddElement(std::make_unique<UIWidget>(panel_, name), name, position, size,
                               UIWidget::kEventTextEnter, std::move(callback));
  if (entry) ConfigureText(entry, GetEntryImage(), true);
  return entry;
}

void UICodePanel::ConfigureText(UIWidget* widget, const std::string& image, bool editable) const {
  if (!image.empty()) widget->LoadStateImage(UIWidget::kImageOff, image);
  widget->SetFont(GetFontName());
  widget->GetTextBox().SetHJust(GetHorizontalAlign());
  widget->GetTextBox().SetVJust(GetVerticalAlign());
  widget->SetEditable(editable);
}

UIWidget* UICodePanel::AddCheckBox(const std::string& name, Vec2 position, Callback callback) {
  UIWidget* existing;
  if (FindExisting(name, &existing)) return existing;
  UIWidget* box = AddElement(UIManager::Instance().CreateWidget(panel_, "checkbox"), name, position,
                             Vec2(), UIWidget::kEventLmbRelease, std::move(callback));
  if (!box) return nullptr;
  box->LoadStateImage(kCheckedImage, GetCheckedImage());
  box->LoadStateImage(kUncheckedImage, GetUncheckedImage());
  // The native size comes from the loaded image, so the box is sized after both loads, replacing
  // the size passed to AddElement.
  const UISprite& shown = box->GetImage(kCheckedImage).HasImage() ? box->GetImage(kCheckedImage)
                                                                   : box->GetImage(kUncheckedImage);
  Vec2 size;
  shown.GetNativeSize(&size, 1.0f);
  box->SetSize(size);
  return box;
}

UIWidget* UICodePanel::AddSlider(const std::string& name, Vec2 position, Vec2 size, Callback callback) {
  UIWidget* existing;
  if (FindExisting(name, &existing)) return existing;
  UIWidget* slider = AddElement(UIManager::Instance().CreateWidget(panel_, "slider"), name, position,
                                size, UIWidget::kEventSliderChange, std::move(callback));
  if (!slider) return nullptr;
  slider->LoadStateImage(UIWidget::kImageOff, GetSliderImage());
  slider->LoadStateImage(kSliderKnobImage, GetSliderButtonImage());
  UISprite& knob = slider->GetImage(kSliderKnobImage);
  Vec2 knobSize;
  knob.GetNativeSize(&knobSize, 1.0f);
  // Only the knob takes its image's own size; the slider keeps the size it was given.
  knob.SetSize(knobSize);
  return slider;
}

void UICodePanel::FitPanel(bool centre) {
  if (!panel_) return;
  const Vec2 origin = panel_->GetAbsolutePos();
  // The start of cell (1, 1) is one element with spacing on both sides, 210 × 19 pixels by
  // default.
  Vec2 extent = GetCellPositionAt(1, 1);
  // Must come before the loop, which uses each reference without a check.
  EraseDead(elements_, [](const Element& element) { return element.widget.Get(); });
  for (const Element& element : elements_) {
    // The element's far corner, measured from the panel's origin. A default-sized label in cell
    // (0, 1) ends at (205, 34) pixels, so the panel becomes 210 × 34.
    const Vec2 corner = element.widget->GetAbsolutePos() + element.widget->GetSize() - origin;
    extent = Vec2(std::max(extent.x, corner.x), std::max(extent.y, corner.y));
  }
  panel_->SetSize(extent);
  // The screen is 1 × 1 in these units: a panel 0.4 wide starts at 0.3.
  if (centre) panel_->SetAbsolutePos((Vec2(1.0f, 1.0f) - extent) * 0.5f);
  panel_->SetVisible(true);
}

}  // namespace ui
