/*
 * Converts data texts to numbers with a default for empty text, and builds numbered names through
 * the system options.
 */
#include "hom/data/data_text.h"

#include <cstdlib>

#include "core/string_utils.h"
#include "hom/hom_sys_opt.h"

namespace hom {

int StrToIntDefault(const std::string& text, int defaultValue) {
  return text.empty() ? defaultValue : ReadInt(text);
}

float StrToFloatDefault(const std::string& text, float defaultValue) {
  // Text after the number is ignored: "2.5s" gives 2.5.
  return text.empty() ? defaultValue : std::strtof(text.c_str(), nullptr);
}

std::string IndexedName(const std::string& base, int first, int second) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->FormatIndexedName(base, first, second) : base;
}

}  // namespace hom
