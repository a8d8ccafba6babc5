#include "tests/game/text_layout.h"

#include <gtest/gtest.h>

#include "core/string_utils.h"
#include "graphics/screen.h"
#include "ui/fonts/font.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace {

// The space that never breaks a line.
constexpr wchar_t kHardSpace = 0xB7;

bool HoldsOneWord(const std::wstring& line) {
  const size_t first = line.find_first_not_of(L' ');
  if (first == std::wstring::npos) return true;
  const size_t last = line.find_last_not_of(L' ');
  const std::wstring words = line.substr(first, last - first + 1);
  return words.find(L' ') == std::wstring::npos && words.find(kHardSpace) == std::wstring::npos;
}

// The offset of a block of the given extent in a span of the given length: at its start (1),
// centred (0) or at its end (2), as the text box's justification numbers them.
float Justified(int justification, float span, float extent) {
  if (justification == 1) return 0.0f;
  if (justification == 2) return span - extent;
  return (span - extent) * 0.5f;
}

}  // namespace

std::vector<std::wstring> LaidOutLines(const ui::UIWidget& label) {
  const ui::UITextBox& box = label.GetTextBox();
  Font* font = box.GetFont();
  const std::wstring& text = box.GetText();
  std::vector<std::wstring> shown;
  if (!font || text.empty()) return shown;
  // As the text box measures it: the box's inner width in pixels, at the box's text scale.
  const float screenWidth = static_cast<float>(g_screen.width);
  float maxWidth = screenWidth * box.GetInnerSize().x;
  if (maxWidth <= 1.0f) maxWidth = screenWidth;
  Font::GlyphTable glyphs;
  Font::LineTable lines;
  int count = 0, characters = 0;
  font->SetScale(box.GetFontScale());
  font->BreakLines(text, maxWidth, glyphs, lines, &count, &characters);
  font->SetScale(1.0f);
  for (int i = 0; i < count; ++i) {
    const Font::Line& line = lines[static_cast<size_t>(i)];
    shown.push_back(text.substr(static_cast<size_t>(line.start), static_cast<size_t>(line.end - line.start)));
  }
  return shown;
}

bool EndsOnALoneWord(const ui::UIWidget& label) {
  const std::vector<std::wstring> lines = LaidOutLines(label);
  return lines.size() > 1 && HoldsOneWord(lines.back());
}

void ExpectNoLoneLastWord(const ui::UIWidget* label) {
  ASSERT_NE(label, nullptr);
  std::string shown;
  for (const std::wstring& line : LaidOutLines(*label)) shown += " | " + WideToUtf8(line);
  EXPECT_FALSE(EndsOnALoneWord(*label)) << label->GetName() << " ends on a word alone:" << shown;
}

DrawnText DrawnTextOf(const ui::UIWidget& label) {
  const ui::UITextBox& box = label.GetTextBox();
  const Vec2 inner = box.GetInnerSize();
  const Vec2 size = box.GetTextSize();
  const Vec2 start = box.GetBoxPosition() + box.GetMargins();
  return {Vec2(start.x + Justified(box.GetHJust(), inner.x, size.x), start.y + Justified(box.GetVJust(), inner.y, size.y)),
          size};
}
