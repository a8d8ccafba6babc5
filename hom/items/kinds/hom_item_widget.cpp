/*
 * Puts a UI panel into a room as an item, and builds gauge items on top of it. SetImage replaces
 * the panel and is where the derived kinds look up their indicator widgets again, since pointers
 * into the old panel die with it. After that, Update feeds the mouse to the panel, Draw renders it
 * at the place the room asks for, and SetValue on a gauge sets the widget and may play a sound
 * from the item's record. The panel's text boxes are registered with the UI manager and must be
 * unregistered before the panel is deleted.
 */
#include "hom/items/kinds/hom_item_widget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/disk_path.h"
#include "core/log.h"
#include "core/param_set.h"
#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_dial_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"

namespace hom {
namespace {

constexpr float kIndicatorSameValue = 0.00001f;

// Children before their parent, so that a panel's texts are listed bottom-up.
void CollectPanelTexts(ui::UIWidget& widget, std::vector<ui::UITextBox*>& texts) {
  for (ui::UIWidget* child : widget) CollectPanelTexts(*child, texts);
  texts.push_back(&widget.GetTextBox());
}

bool HasIndicatorNamed(const std::vector<ui::UIWidget*>& found, const std::string& name) {
  const std::string wanted = ToLower(name);
  return std::any_of(found.begin(), found.end(),
                     [&wanted](const ui::UIWidget* widget) { return ToLower(widget->GetName()) == wanted; });
}

// Each widget before its children; the first widget of a name stays.
void CollectIndicators(ui::UIWidget& widget, std::vector<ui::UIWidget*>& found) {
  if (IsIndicatorWidget(widget) && !HasIndicatorNamed(found, widget.GetName())) found.push_back(&widget);
  for (ui::UIWidget* child : widget) CollectIndicators(*child, found);
}

// The player may not drag an indicator's slider.
void LockIndicatorSlider(ui::UIWidget& widget) {
  if (auto* slider = dynamic_cast<ui::UISliderBase*>(&widget)) slider->SetEnableInput(false);
}

// -1 stands for no start value, both without a record and without the property. Callers test for a
// negative number, so a StartProgress of 0 does set the indicator to 0.
float StartProgressOf(const HOMItem& item) {
  const ItemInfo* record = item.GetInfo();
  return record ? record->Properties.GetFloat("StartProgress", -1.0f) : -1.0f;
}

void GiveIndicatorValue(ui::UIWidget& widget, float value, bool immediate) {
  switch (widget.GetType()) {
    case ui::UIWidget::kKindProgress:
      static_cast<ui::UIProgress&>(widget).SetProgress(value, immediate);
      break;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      static_cast<ui::UISliderBase&>(widget).SetValue(value);
      break;
    case ui::UIWidget::kKindDial:
      static_cast<ui::UIDialWidget&>(widget).SetValue(value, immediate);
      break;
    default:
      break;
  }
}

// Gives the widget the value; unless immediate, plays the item record's sound for the change:
// up or down by the value clamped to 0..1, else any change beyond a hair.
void SetIndicatorWidgetValue(const HOMItem& item, ui::UIWidget& widget, float value, bool immediate) {
  std::string changeSound;
  std::string upSound;
  std::string downSound;
  const ItemInfo* record = item.GetInfo();
  if (!immediate && record) {
    changeSound = record->Properties.GetString("ChangeSound", "");
    upSound = record->Properties.GetString("ChangeUpSound", "");
    downSound = record->Properties.GetString("ChangeDownSound", "");
  }
  const bool withSound = !changeSound.empty() || !upSound.empty() || !downSound.empty();
  // The old value has to be read before the new one is given, or the two could not be compared.
  const float old = withSound ? GetIndicatorValue(widget) : 0.0f;
  GiveIndicatorValue(widget, value, immediate);
  if (!withSound) return;
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  HOMAudioManager& audio = HOMAudioManager::Instance();
  // One sound at most is played, and a named direction sound goes before ChangeSound. Going from
  // 0.4 to 0.7 plays ChangeUpSound if it is named; if only ChangeDownSound and ChangeSound are,
  // the first two tests fail and the difference of 0.3 plays ChangeSound.
  if (!upSound.empty() && clamped > old) {
    audio.PlaySound(upSound, 1.0f);
  } else if (!downSound.empty() && clamped < old) {
    audio.PlaySound(downSound, 1.0f);
  } else if (!changeSound.empty() && std::fabs(value - old) > kIndicatorSameValue) {
    audio.PlaySound(changeSound, 1.0f);
  }
}

}  // namespace

// ---- indicator widgets ----

bool IsIndicatorWidget(const ui::UIWidget& widget) {
  // A kind added here also needs a case in GiveIndicatorValue and GetIndicatorValue, otherwise it
  // would be accepted as an indicator but ignore its value and read as 0.
  switch (widget.GetType()) {
    case ui::UIWidget::kKindProgress:
    case ui::UIWidget::kKindDial:
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      return true;
    default:
      return false;
  }
}

float GetIndicatorValue(const ui::UIWidget& widget) {
  switch (widget.GetType()) {
    case ui::UIWidget::kKindProgress:
      return static_cast<const ui::UIProgress&>(widget).GetProgress(false);
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      return static_cast<const ui::UISliderBase&>(widget).GetValue();
    case ui::UIWidget::kKindDial:
      return static_cast<const ui::UIDialWidget&>(widget).GetValue(false);
    default:
      return 0.0f;
  }
}

// ---- widget ----

HOMItemWidget::HOMItemWidget(HOMRoom* room) : HOMItem(room) {}

// Deleting the panel alone would not be enough: the UI manager would keep pointers to the deleted
// text boxes.
HOMItemWidget::~HOMItemWidget() { DropPanel(); }

void HOMItemWidget::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                         int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  SetImageFromInit(name, image, params);
}

void HOMItemWidget::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // Starting from the present cursor position keeps the new panel from getting a move that
  // happened before it was loaded. A button still held over the item counts as a new press for it.
  previousMouse_ = input::MouseManager::Instance().GetCursorPos(0);
  wasPressed_ = false;
  // The old panel goes before the new name is looked at, so a name that is refused or fails to
  // load leaves the item with no panel rather than the previous one.
  DropPanel();
  const std::string file = "ui/" + name + ".ui";
  if (!IsSafeRelativePath(file)) {
    LOG_BADDATA("Widget item " << GetName() << " names a panel outside the game folder: " << name);
    return;
  }
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* loaded = manager.LoadPanel(file);
  // The item takes ownership only once the manager has let the panel go, otherwise both would hold
  // it as theirs.
  if (!loaded || !manager.RemovePanel(loaded, ui::PanelRemoval::kRelease)) return;
  panel_.reset(loaded);
  panel_->SetSize(GetSize());
  PlacePanel();
  panel_->SetVisible(IsVisibleFlagSet() && !IsHidden());
  panel_->SetActive(IsActive());
  RegisterTexts();
}

void HOMItemWidget::RegisterTexts() {
  CollectPanelTexts(*panel_, texts_);
  for (ui::UITextBox* text : texts_) ui::UIManager::Instance().RegisterText(text);
}

void HOMItemWidget::UnregisterTexts() {
  for (ui::UITextBox* text : texts_) ui::UIManager::Instance().UnregisterText(text);
  texts_.clear();
}

void HOMItemWidget::DropPanel() {
  // texts_ points into the panel's widgets, so it has to be emptied while they still exist. With
  // no panel the list is empty and both steps do nothing.
  UnregisterTexts();
  panel_.reset();
}

void HOMItemWidget::PlacePanel() {
  if (panel_) panel_->SetAbsolutePos(GetPosition(Placement::kAbsolute));
}

void HOMItemWidget::Update(float dt) {
  if (panel_) {
    PlacePanel();
    input::MouseManager& mouse = input::MouseManager::Instance();
    const Vec2 pointer = mouse.GetCursorPos(0);
    // A press counts only while this item is the one under the mouse. Moving off it with the
    // button held therefore turns pressed false and sends the panel a release, and moving back on
    // sends a fresh press.
    const bool pressed = room_ && room_->GetItemUnderMouse() == this && mouse.GetPointer(0)->buttons[0].down;
    if (IsPaused()) {
      panel_->Update(0.0f);
    } else {
      const Vec2 step = pointer - previousMouse_;
      bool sent = false;
      if (Vec2::Dot(step, step) > 0.0f) {
        panel_->OnMouseMove(previousMouse_, pointer);
        sent = true;
      }
      if (pressed) {
        if (wasPressed_) {
          panel_->OnButtonHeld(pointer, 0);
        } else {
          panel_->OnButtonDown(pointer, 0);
        }
        sent = true;
      } else if (wasPressed_) {
        panel_->OnButtonUp(pointer, 0);
        sent = true;
      }
      if (sent) {
        panel_->RefreshMouseOver(false);
        panel_->ProcessMouseEnter();
      }
      panel_->Update(dt);
    }
    previousMouse_ = pointer;
    wasPressed_ = pressed;
  }
  HOMItem::Update(dt);
}

void HOMItemWidget::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  if (!panel_) return;
  // The panel is moved only for this render. Afterwards the origin and zoom go back to neutral and
  // PlacePanel returns it to the item's own position, which hit tests and mouse events rely on.
  panel_->SetAbsolutePos(position);
  panel_->SetRenderOrigin(offset, zoom);
  panel_->Render(false);
  panel_->SetRenderOrigin(Vec2(), 1.0f);
  PlacePanel();
}

bool HOMItemWidget::HitTest(const Vec2& point) {
  if (!panel_ || !HOMItem::HitTest(point)) return false;
  if (HotspotDecides()) return true;
  return panel_->HitTest(point);
}

void HOMItemWidget::OnVisibilityChanged() {
  HOMItem::OnVisibilityChanged();
  if (panel_) panel_->SetVisible(IsVisibleFlagSet() && !IsHidden());
}

void HOMItemWidget::SetActive(bool on) {
  HOMItem::SetActive(on);
  if (panel_) panel_->SetActive(on);
}

void HOMItemWidget::SetPosition(const Vec2& position, Placement placement) {
  HOMItem::SetPosition(position, placement);
  // The item's resolved position is read back, because the argument may be given in another
  // placement than the absolute one the panel needs.
  PlacePanel();
}

// ---- indicator ----

void HOMItemIndicator::SetImage(const std::string& name) {
  // Cleared first so that a panel that fails to load leaves no indicator; SetValue then does
  // nothing and GetValue gives 0.
  indicator_ = nullptr;
  HOMItemWidget::SetImage(name);
  ui::UIWidget* panel = GetPanel();
  if (!panel) return;
  indicator_ = panel->FindWidget("indicator");
  if (!indicator_) {
    LOG_BADDATA("UI Panel " << name << " does not contain any widgets named 'indicator' !!");
    return;
  }
  if (!IsIndicatorWidget(*indicator_.Get())) {
    LOG_BADDATA("Indicator is not the correct type!!");
    return;
  }
  LOG_COMMENT("Indicator is type " << indicator_->GetTypeName());
  LockIndicatorSlider(*indicator_.Get());
  const float start = StartProgressOf(*this);
  if (start >= 0.0f) SetValue(start, true);
}

void HOMItemIndicator::SetValue(float value, bool immediate) {
  if (indicator_) SetIndicatorWidgetValue(*this, *indicator_.Get(), value, immediate);
}

float HOMItemIndicator::GetValue() const { return indicator_ ? GetIndicatorValue(*indicator_.Get()) : 0.0f; }

// ---- indicator set ----

void HOMItemIndicatorSet::SetImage(const std::string& name) {
  // These are plain pointers into the panel, so they must go before the base call deletes it.
  indicators_.clear();
  HOMItemWidget::SetImage(name);
  ui::UIWidget* panel = GetPanel();
  if (!panel) return;
  CollectIndicators(*panel, indicators_);
  for (ui::UIWidget* indicator : indicators_) LockIndicatorSlider(*indicator);
  LOG_COMMENT("Found " << indicators_.size() << " indicators in panel '" << name << "'");
  const float start = StartProgressOf(*this);
  if (start < 0.0f) return;
  for (ui::UIWidget* indicator : indicators_) SetIndicatorWidgetValue(*this, *indicator, start, true);
}

ui::UIWidget* HOMItemIndicatorSet::FindIndicator(const std::string& name) const {
  if (indicators_.empty()) return nullptr;
  // With widgets "Left" and "Right", "left" finds the first, an empty name also gives "Left", and
  // "top" gives null. With "Left" alone, "top" gives "Left" as well.
  if (indicators_.size() == 1 || name.empty()) return indicators_.front();
  const std::string wanted = ToLower(name);
  const auto found = std::find_if(indicators_.begin(), indicators_.end(),
                                  [&wanted](const ui::UIWidget* widget) { return ToLower(widget->GetName()) == wanted; });
  return found == indicators_.end() ? nullptr : *found;
}

void HOMItemIndicatorSet::SetValue(const std::string& name, float value, bool immediate) {
  if (ui::UIWidget* target = FindIndicator(name)) SetIndicatorWidgetValue(*this, *target, value, immediate);
}

void RegisterWidgetItemKinds(HOMItemFactory& factory) {
  factory.Register("widget", [](HOMRoom* room) { return std::make_unique<HOMItemWidget>(room); });
  factory.Register("indicator", [](HOMRoom* room) { return std::make_unique<HOMItemIndicator>(room); });
  factory.Register("indicatorset", [](HOMRoom* room) { return std::make_unique<HOMItemIndicatorSet>(room); });
}

}  // namespace hom
