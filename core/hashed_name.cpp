#include "core/hashed_name.h"

#include "core/hash_name.h"

namespace num {

HashedName& HashedName::operator=(const std::string& name) {
  name_ = name;
  hash_ = name_.empty() ? -1 : static_cast<int32_t>(HashName(name_, true));
  return *this;
}

HashedName& HashedName::operator=(const char* name) { return *this = std::string(name ? name : ""); }

bool HashedName::operator==(const char* text) const {
  // Checked by name, since some text could hash to the -1 that marks the empty record.
  if (name_.empty()) return false;
  return static_cast<uint32_t>(hash_) == HashName(text, true);
}

}  // namespace num
