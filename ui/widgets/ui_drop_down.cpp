/*
 * Keeps the options as text boxes beside one selected index and an open flag. A release goes
 * through OnButtonUp, which either selects the option under the point or toggles the list;
 * OpenList and CloseList keep the UI manager's pop-out in step with open_. Rows are worked out
 * from the widget's current rectangle by OptionPos, which both hit testing and drawing use, so the
 * two agree after a move or resize. Opening, closing and selecting all go through manager_.
 */
#include "ui/widgets/ui_drop_down.h"

#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// Options are drawn indented by this fraction of the widget's width.
constexpr float kOptionIndent = 0.05f;

// All four edges count as inside, so a point exactly between two rows lies in both.
bool Inside(Vec2 point, Vec2 position, Vec2 size) {
  return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
         point.y <= position.y + size.y;
}

}  // namespace

UIDropDown::UIDropDown(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindDropDown);
}

bool UIDropDown::Load(const luaplus::LuaObject& table) {
  UIWidget::Load(table);
  // Read before the options, whose first would otherwise set the widget's text.
  coversCompletely_ = script::GetBool(table, "CoversCompletely", false);
  // The first of these becomes the selection when there is none yet, through AddOption.
  for (const std::string& option : script::GetStringArray(table, "Options")) AddOption(option);
  for (const auto& [key, index] : {std::pair{"DropButton", kImageButton}, std::pair{"DropBG", kImageList}}) {
    const std::string file = script::GetString(table, key, "");
    if (!file.empty()) LoadStateImage(index, file);
  }
  return true;
}

bool UIDropDown::SaveExtra(WriteLua& writer) const {
  for (const auto& [key, index] : {std::pair{"DropButton", kImageButton}, std::pair{"DropBG", kImageList}}) {
    if (GetImage(index).HasImage()) writer.WriteString(key, GetImageName(GetImage(index)));
  }
  writer.WriteInt("CoversCompletely", coversCompletely_ ? 1 : 0);
  writer.BeginTable("Options");
  for (int i = 0; i < GetOptionCount(); ++i) {
    writer.PrintLine("%s,", WriteLua::Literal(GetOption(i)).c_str());
  }
  writer.EndTable(true);
  return true;
}

void UIDropDown::AddOption(const std::string& text) {
  AppendOption(text);
  if (selected_ < 0) Select(0, false);
}

void UIDropDown::AppendOption(const std::string& text) {
  auto option = std::make_unique<UITextBox>();
  option->SetFont(GetFontName());
  option->SetRect(OptionPos(GetOptionCount()), GetSize());
  option->SetText(Utf8ToWide(text));
  options_.push_back(std::move(option));
}

std::string UIDropDown::GetOption(int index) const {
  if (index < 0 || index >= GetOptionCount()) return "";
  return WideToUtf8(options_[static_cast<size_t>(index)]->GetSourceText());
}

void UIDropDown::Select(int index, bool fireEvent) {
  // The index is stored unchecked. One outside the options, such as -1, leaves the widget's text
  // as it was.
  selected_ = index;
  if (index >= 0 && index < GetOptionCount()) SetTextW(options_[static_cast<size_t>(index)]->GetSourceText());
  // Leaves open_ alone, so with an open list CloseList has to come first, as in OnButtonUp.
  if (manager_->GetPopOutWidget() == this) manager_->SetPopOutWidget(nullptr, nullptr);
  // Fired last, so a handler finds the new index and text in place.
  if (fireEvent) FireEvent(kEventSelected);
}

void UIDropDown::SetTextW(const std::wstring& text) {
  // Select passes through here too, so with CoversCompletely a choice changes the index but not
  // the shown text.
  if (!coversCompletely_) UIWidget::SetTextW(text);
}

Vec2 UIDropDown::GetButtonPos() const {
  if (!GetImage(kImageButton).HasImage()) return GetAbsolutePos();
  // The button is as wide as the widget is high: at width 0.3 and height 0.05 it starts 0.25 from
  // the left edge.
  return GetAbsolutePos() + Vec2(GetSize().x - GetSize().y, 0.0f);
}

Vec2 UIDropDown::GetButtonSize() const {
  const Vec2 size = GetSize();
  return GetImage(kImageButton).HasImage() ? Vec2(size.y, size.y) : size;
}

Vec2 UIDropDown::OptionPos(int index) const {
  const Vec2 size = GetSize();
  // The widget itself takes up the first height, hence the added 1: at height 0.05, option 0
  // starts 0.05 below the widget's top and option 2 starts 0.15 below it.
  return GetAbsolutePos() + Vec2(size.x * kOptionIndent, size.y * static_cast<float>(index + 1));
}

bool UIDropDown::HitTest(const Vec2& point) {
  if (!open_) return UIWidget::HitTest(point);
  const Vec2 size = GetSize();
  // One row for the widget and one for each option: four options at height 0.05 make an area 0.25
  // high.
  return Inside(point, GetAbsolutePos(), Vec2(size.x, size.y * static_cast<float>(GetOptionCount() + 1)));
}

bool UIDropDown::OnButtonHeld(Vec2 position, int /*button*/) {
  // A press is only claimed here; choosing, opening and closing wait for the release in
  // OnButtonUp.
  return IsActive() && IsVisible() && HitTest(position);
}

bool UIDropDown::OnButton(Vec2 point) const {
  if (Inside(point, GetButtonPos(), GetButtonSize())) return true;
  if (!coversCompletely_) return false;
  const float widening = GetButtonSize().x;
  // The area reaches one button width past both sides: a widget at x 0.4, 0.2 wide, with a button
  // 0.05 wide, gives 0.35 to 0.65.
  return Inside(point, GetAbsolutePos() - Vec2(widening, 0.0f), GetSize() + Vec2(widening * 2.0f, 0.0f));
}

bool UIDropDown::OnButtonUp(Vec2 position, int button) {
  if (!IsActive() || !IsVisible() || !HitTest(position)) return false;
  bool taken = false;
  if (open_) {
    for (int i = 0; i < GetOptionCount(); ++i) {
      if (!Inside(position, OptionPos(i), GetSize())) continue;
      // Closed before Select fires its event, so a handler already finds the list shut.
      CloseList();
      Select(i, true);
      taken = true;
      break;
    }
  }
  if (OnButton(position)) {
    if (open_) {
      CloseList();
    } else {
      OpenList();
    }
    taken = true;
  }
  // Children are offered the release only when neither an option nor the button took it.
  return taken || OfferChildrenInOrder([&](UIWidget* child) { return child->OnButtonUp(position, button); });
}

void UIDropDown::OpenList() {
  open_ = true;
  // Passed twice because the manager takes the widget and its pop-out list as separate arguments.
  manager_->SetPopOutWidget(this, this);
  manager_->BringToFront(this);
}

void UIDropDown::CloseList() {
  open_ = false;
  // Checked first, so that closing this list does not drop another widget's pop-out.
  if (manager_->GetPopOutWidget() == this) manager_->SetPopOutWidget(nullptr, nullptr);
}

bool UIDropDown::Update(float dt) {
  GetImage(kImageButton).UpdateFrame(dt);
  GetImage(kImageList).UpdateFrame(dt);
  return UIWidget::Update(dt);
}

bool UIDropDown::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  UISprite& button = GetImage(kImageButton);
  if (button.HasImage()) {
    PlaceImageAt(button, GetButtonPos(), GetButtonSize(), GetColor());
    DrawPlacedImage(button);
  }
  if (!open_) return true;
  const Vec2 position = GetAbsolutePos();
  const Vec2 size = GetSize();
  UISprite& list = GetImage(kImageList);
  // The background starts right under the widget and spans its full width, without the indent of
  // the options.
  PlaceImageAt(list, position + Vec2(0.0f, size.y), Vec2(size.x, size.y * static_cast<float>(GetOptionCount())),
               GetColor());
  DrawPlacedImage(list);
  for (int i = 0; i < GetOptionCount(); ++i) {
    UITextBox& option = *options_[static_cast<size_t>(i)];
    // Placed anew at each drawing, so the options follow a widget that moved or changed size since
    // they were added.
    option.SetRect(OptionPos(i), size);
    option.Render(GetRenderOrigin(), GetRenderScale());
  }
  return true;
}

bool UIDropDown::HasImage() const { return UIWidget::HasImage() || GetImage(kImageList).HasImage(); }

void UIDropDown::RefreshText() {
  UIWidget::RefreshText();
  RefreshOptions();
}

void UIDropDown::ApplyFont() {
  UIWidget::ApplyFont();
  RefreshOptions();
}

void UIDropDown::RefreshOptions() {
  // The options are text boxes held here, not child widgets, so the base's own refresh does not
  // reach them.
  for (const std::unique_ptr<UITextBox>& option : options_) option->Refresh();
}

std::unique_ptr<UIWidget> UIDropDown::Clone() const {
  auto copy = std::make_unique<UIDropDown>(GetParent(), NextCloneName());
  CopyTo(*copy);
  copy->selected_ = selected_;
  copy->open_ = open_;
  copy->coversCompletely_ = coversCompletely_;
  // AppendOption rather than AddOption: a copy of a drop-down without a selection would otherwise
  // select its first option.
  for (int i = 0; i < GetOptionCount(); ++i) copy->AppendOption(GetOption(i));
  return copy;
}

}  // namespace ui
