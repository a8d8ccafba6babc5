/*
 * Breaks a text into lines when it is set and draws the stored layout each frame. Load-time,
 * language and copy changes meet in SetTextW, which fills the glyph and line tables and both
 * counts that Render reads.
 */
#include "ui/widgets/ui_multiline.h"

#include "core/strman.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "script/write_lua.h"

namespace ui {

UIMultiLine::UIMultiLine(UIWidget* parent) : UIWidget(parent), lines_(Font::kLineCapacity) {
  SetKind(kKindMultiLine);
}

Vec2 UIMultiLine::TextBoxSize() const { return GetSize() - text_.GetMargins() * 2.0f; }

void UIMultiLine::SetTextW(const std::wstring& text) {
  // Kept as given, so RefreshText can look the key up again and SaveExtra writes the key, not its
  // translation.
  source_ = text;
  shown_ = lang::StrMan::Instance().GetTextW(text, L"");
  if (shown_.empty()) shown_ = text;
  // Cleared before the font test, so a missing font leaves no count from the previous text.
  lineCount_ = 0;
  charCount_ = 0;
  Font* font = text_.GetFont();
  if (!font) return;
  const Vec2 box = TextBoxSize();
  // The box is a fraction of the screen: 0.25 of 1024 pixels gives 256.
  const int width = static_cast<int>(static_cast<float>(g_screen.width) * box.x);
  font->BreakLines(shown_, static_cast<float>(width), glyphs_, lines_, &lineCount_, &charCount_);
}

void UIMultiLine::RefreshText() {
  SetTextW(source_);
  for (UIWidget* child : *this) child->RefreshText();
}

bool UIMultiLine::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  Font* font = text_.GetFont();
  if (!font) return false;
  font->DrawTextBox(GetAbsolutePos(), TextBoxSize(), GetColor(), lines_, glyphs_, lineCount_, 0,
                    true);
  return true;
}

std::unique_ptr<UIWidget> UIMultiLine::Clone() const {
  auto copy = std::make_unique<UIMultiLine>(GetParent());
  copy->Rename(NextCloneName());
  CopyTo(*copy);
  // Must follow CopyTo, since the layout depends on the copy's size, margins and font.
  copy->SetTextW(source_);
  return copy;
}

bool UIMultiLine::SaveExtra(WriteLua& writer) const {
  UIWidget::SaveExtra(writer);
  writer.WriteText("Text", WideToUtf8(source_));
  return true;
}

}  // namespace ui
