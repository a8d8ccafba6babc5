#pragma once

#include <string>

#include "ui/sprite_set.h"

// A sprite-set entry of a name and an image file, with the Lua table's defaults.
ui::SpriteDesc MakeSpriteDesc(const std::string& name, const std::string& imageFile,
                              int spriteCount = 1);

// Puts back the process-wide state sprites touch, for the tests of the libraries below the
// application (whose fixtures call app::ResetRunState instead): an empty sprite set that loads
// eagerly, no resources, the UI language "English" with no panel-load hook, texture loading on
// and pixel snapping off.
void ResetSpriteState();
