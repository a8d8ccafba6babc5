/*
 * Turns one text field into typed records and answers typed lookups. Parse cuts the text into
 * items, ParseItem parts a name from its bracketed value, and ParseValue picks the type from the
 * value's form. The setters go through Slot, which decides whether to create a record, hand out a
 * present one or refuse. Delimiters and quote pairs are read at each Parse, so changing them
 * affects later calls only.
 */
#include "core/param_set.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/string_utils.h"

namespace num {

ParamSet::ParamSet(const std::string& text, int rounding) : rounding_(rounding) {
  if (!text.empty()) Parse(text, false);
}

ParamSet::ParamSet(const ParamSet& other) : rounding_(other.rounding_) { CopyFrom(other); }

ParamSet& ParamSet::operator=(const ParamSet& other) {
  // CopyFrom clears this set before it reads the other, so without this check assigning a set to
  // itself would empty it.
  if (this != &other) CopyFrom(other);
  return *this;
}

void ParamSet::CopyFrom(const ParamSet& other) {
  params_.Clear();
  rounding_ = other.rounding_;
  delimiters_ = other.delimiters_;
  quotePairs_ = other.quotePairs_;
  for (const auto& [hash, param] : other.params_) {
    params_.InsertHash(hash, param ? std::make_unique<ParamSetData>(*param) : nullptr);
  }
}

// Without clearFirst the items add to those already held, and a name already present keeps its
// record. Empty text with clearFirst still empties the set.
void ParamSet::Parse(const std::string& text, bool clearFirst) {
  if (clearFirst) params_.Clear();
  if (text.empty()) return;
  for (const std::string& item : Tokenize(text, delimiters_, true, quotePairs_)) ParseItem(item);
}

// In this mode a bracketed value is stored as text, quoted or not, so n[12] gives "12" and not a
// number; a bare name is still a flag.
void ParamSet::ParseStrings(const std::string& text, bool clearFirst) {
  const bool previous = stringsOnly_;
  stringsOnly_ = true;
  Parse(text, clearFirst);
  stringsOnly_ = previous;
}

void ParamSet::ParseItem(const std::string& item) {
  const auto [name, value] = SplitBrackets(item, '[', ']');
  if (name.empty()) return;
  if (value.empty()) {
    SetFlag(name);
  } else {
    ParseValue(name, value);
  }
}

// The order of the tests matters. Quotes come first, so 'Hi, x' (quotes at 0 and 6) gives the 5
// characters between them whatever they look like; parentheses come before the dot, since (0.5,
// 0.25) holds dots too. A lone quote mark does not count as quoting.
void ParamSet::ParseValue(const std::string& name, const std::string& value) {
  const size_t firstQuote = value.find('\'');
  const size_t lastQuote = value.rfind('\'');
  if (firstQuote != std::string::npos && lastQuote > firstQuote) {
    SetString(name, value.substr(firstQuote + 1, lastQuote - firstQuote - 1), false);
    return;
  }
  if (stringsOnly_) {
    SetString(name, value, false);
    return;
  }
  const size_t open = value.find('(');
  const size_t close = value.rfind(')');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    const auto parts = Tokenize(value.substr(open + 1, close - open - 1), ",;", true);
    if (parts.size() == 2) {
      SetVec2(name, std::strtof(parts[0].c_str(), nullptr), std::strtof(parts[1].c_str(), nullptr),
              false);
    }
    return;
  }
  const size_t lastDot = value.rfind('.');
  if (lastDot != std::string::npos && lastDot > 0) {
    SetFloat(name, std::strtof(value.c_str(), nullptr), false);
  } else {
    SetInt(name, ReadInt(value), false);
  }
}

// A record keeps the type it was created with: an overwrite under another type gets null and the
// setter does nothing. The raw pointer is taken before the move, since param is empty afterwards.
ParamSet::ParamSetData* ParamSet::Slot(const std::string& name, int type, bool overwrite) {
  const uint32_t hash = params_.HashOf(name);
  ParamSetData* present = params_.FindHash(hash);
  if (!present) {
    auto param = std::make_unique<ParamSetData>();
    param->name = name;
    param->type = type;
    ParamSetData* stored = param.get();
    return params_.InsertHash(hash, std::move(param)) ? stored : nullptr;
  }
  return (overwrite && present->type == type) ? present : nullptr;
}

void ParamSet::SetString(const std::string& name, const std::string& text, bool overwrite) {
  if (ParamSetData* param = Slot(name, TYPE_STRING, overwrite)) param->text = text;
}

void ParamSet::SetFloat(const std::string& name, float value, bool overwrite) {
  if (ParamSetData* param = Slot(name, TYPE_NUMBER, overwrite)) {
    param->f = value;
    // Rounding happens on writing, so GetInt and GetFloat both answer for one number: 1.5 reads
    // back as the int 1 when truncating, 2 when rounding to nearest.
    param->i = RoundValue(value);
  }
}

void ParamSet::SetInt(const std::string& name, int value, bool overwrite) {
  if (ParamSetData* param = Slot(name, TYPE_NUMBER, overwrite)) {
    param->f = static_cast<float>(value);
    param->i = value;
  }
}

void ParamSet::SetVec2(const std::string& name, float x, float y, bool overwrite) {
  if (ParamSetData* param = Slot(name, TYPE_VEC2, overwrite)) {
    param->x = x;
    param->y = y;
  }
}

void ParamSet::SetFlag(const std::string& name) { Slot(name, TYPE_FLAG, false); }

const ParamSet::ParamSetData* ParamSet::FindTyped(const std::string& name, int type) const {
  const ParamSetData* param = params_.Find(name);
  return (param && param->type == type) ? param : nullptr;
}

std::string ParamSet::GetString(const std::string& name, const std::string& fallback) const {
  const ParamSetData* param = FindTyped(name, TYPE_STRING);
  return param ? param->text : fallback;
}

float ParamSet::GetFloat(const std::string& name, float fallback) const {
  const ParamSetData* param = FindTyped(name, TYPE_NUMBER);
  return param ? param->f : fallback;
}

int ParamSet::GetInt(const std::string& name, int fallback) const {
  const ParamSetData* param = FindTyped(name, TYPE_NUMBER);
  return param ? param->i : fallback;
}

Vec2 ParamSet::GetVec2(const std::string& name, const Vec2& fallback) const {
  const ParamSetData* param = FindTyped(name, TYPE_VEC2);
  return param ? Vec2(param->x, param->y) : fallback;
}

bool ParamSet::GetBool(const std::string& name, bool fallback) const {
  return FindTyped(name, TYPE_FLAG) ? true : fallback;
}

int ParamSet::RoundValue(float value) const {
  double rounded;
  switch (rounding_) {
    case ROUND_NEAREST:
      // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
      rounded = std::floor(value + 0.5f);
      break;
    case ROUND_CEILING:
      rounded = std::ceil(value);
      break;
    default:
      rounded = std::trunc(value);
      break;
  }
  // Numbers beyond the int range (up to infinity) hold its nearest end; NaN holds 0.
  if (std::isnan(rounded)) return 0;
  // The clamp works in double because INT_MAX has no exact float, and the cast needs a value
  // already within int.
  return static_cast<int>(std::clamp<double>(rounded, INT_MIN, INT_MAX));
}

}  // namespace num
