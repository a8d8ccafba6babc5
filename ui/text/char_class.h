#pragma once

namespace lang {

// Character classes for line breaking. They are fixed tables of the Basic Multilingual Plane
// (Unicode 14 general categories), so that layout never depends on the process's C locale.

// Letters: categories Lu, Ll, Lt, Lm and Lo (Latin, Greek, Cyrillic, kana, ideographs, ...).
bool IsLetter(wchar_t c);
// Decimal digits: category Nd (ASCII, full-width and the other scripts' digits).
bool IsDigit(wchar_t c);

}  // namespace lang
