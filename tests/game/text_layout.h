#pragma once

#include <string>
#include <vector>

#include "core/vec.h"

namespace ui {
class UIWidget;
}

// How the sample game's paragraphs wrap, read from the layout their font makes of them.

// The lines of the label's shown text as its font breaks it in the label's box (at the label's
// text scale); none for an empty text or a label without a font.
std::vector<std::wstring> LaidOutLines(const ui::UIWidget& label);

// Whether the label's text wraps onto more than one line and its last line holds one word alone
// (a space that never breaks, the middle dot, binds two words into one line's worth).
bool EndsOnALoneWord(const ui::UIWidget& label);

// Fails the test when the label's text ends on a lone word, naming the label and its lines.
void ExpectNoLoneLastWord(const ui::UIWidget* label);

// Where the label's font draws its measured text, as top-left corner and size in fractions of the
// screen: inside the label's margins, placed by its justification.
struct DrawnText {
  Vec2 position;
  Vec2 size;
};
DrawnText DrawnTextOf(const ui::UIWidget& label);
