#pragma once

#include <string>

#include "ui/sprite_set.h"

// A sprite-set entry of a name and an image file, with the Lua table's defaults.
ui::SpriteDesc MakeSpriteDesc(const std::string& name, const std::string& imageFile,
                              int spriteCount = 1);
