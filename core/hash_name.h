#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The 32-bit key of every registry: 17 for an empty name, else h = h * 65599 ^ c over the bytes up
// to the first zero, each byte sign-extended. Ignoring case upper-cases only 'a' to 'z'.
// A null name hashes like the empty one.
uint32_t HashName(const char* name, bool ignoreCase);
inline uint32_t HashName(const std::string& name, bool ignoreCase) {
  return HashName(name.c_str(), ignoreCase);
}

// The smallest of 2, 4, 8, ... 2^30 not below n; 0 when n exceeds 2^30.
int32_t NextPowerOfTwo(int32_t n);

// True when some element equals text ignoring case; a null text matches nothing.
bool StringVectorContainsNoCase(const std::vector<std::string>& strings, const char* text);

// Restores the value at an address when the scope ends, so a flag set for the length of a block
// is put back on every way out of it.
template <typename T>
class ScopedRestore {
 public:
  explicit ScopedRestore(T* address) : address_(address), saved_(*address) {}
  ScopedRestore(T* address, T value) : ScopedRestore(address) { *address_ = value; }
  ~ScopedRestore() { *address_ = saved_; }
  ScopedRestore(const ScopedRestore&) = delete;
  ScopedRestore& operator=(const ScopedRestore&) = delete;

 private:
  T* address_;
  T saved_;
};
