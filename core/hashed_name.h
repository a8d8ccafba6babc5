#pragma once

#include <cstdint>
#include <string>

namespace num {

// A name with its case-insensitive hash cached; an empty name has hash -1 and equals no text.
class HashedName {
 public:
  HashedName() = default;
  explicit HashedName(const std::string& name) { *this = name; }
  explicit HashedName(const char* name) { *this = name; }
  HashedName& operator=(const std::string& name);
  HashedName& operator=(const char* name);

  // Compares hashes only: two names with one hash are the same name.
  bool operator==(const char* text) const;
  bool operator==(const std::string& text) const { return *this == text.c_str(); }
  bool operator!=(const char* text) const { return !(*this == text); }
  bool operator!=(const std::string& text) const { return !(*this == text); }

  int32_t GetHash() const { return hash_; }
  const std::string& GetName() const { return name_; }

 private:
  int32_t hash_ = -1;
  std::string name_;
};

}  // namespace num
