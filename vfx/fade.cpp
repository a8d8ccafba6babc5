/*
 * Holds the single fade registry and builds a randomly chosen kind from it.
 */
#include "vfx/fade.h"

#include "core/random.h"

namespace vfx {

FadeFactory& FadeFactory::Instance() {
  static FadeFactory factory;
  return factory;
}

std::unique_ptr<Fade> FadeFactory::CreateRandom(int columns, int rows) const {
  // Also keeps the modulo below from dividing by zero.
  if (IsEmpty()) return nullptr;
  size_t skip = static_cast<size_t>(CRand()) % Count();
  for (const auto& [hash, kind] : *this) {
    (void)hash;
    // With three kinds and a draw of 7, skip starts at 1 and the second kind is built.
    if (skip-- > 0) continue;
    return std::unique_ptr<Fade>(Create(kind->name, columns, rows));
  }
  return nullptr;
}

}  // namespace vfx
