#pragma once

#include <string>

namespace hom {

// The number a data text gives (leading digits, 0 when there are none, as atoi reads it, held at
// the int range's ends), or the default when the text is empty.
int StrToIntDefault(const std::string& text, int defaultValue);
// The float a data text gives (as strtof reads it, 0 when it starts with no number), or the
// default when the text is empty.
float StrToFloatDefault(const std::string& text, float defaultValue);

// The name of a numbered thing in the data (item-list and sound series): the system options'
// FormatIndexedName of base, first and second (below 0 for none). Without system options, as
// when a table is read outside a game, the base alone.
std::string IndexedName(const std::string& base, int first, int second);

}  // namespace hom
