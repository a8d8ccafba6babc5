/*
 * Fills three fields of a default-made ui::SpriteDesc; the others keep their defaults.
 */
#include "tests/support/sprite_fixtures.h"

ui::SpriteDesc MakeSpriteDesc(const std::string& name, const std::string& imageFile,
                              int spriteCount) {
  ui::SpriteDesc desc;
  desc.name = name;
  desc.imageFile = imageFile;
  desc.spriteCount = spriteCount;
  return desc;
}
