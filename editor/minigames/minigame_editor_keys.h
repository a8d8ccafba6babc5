#pragma once

#include "core/vec.h"

namespace hom {

// The move an arrow key (Win32 codes 37-40) makes in steps of the size given: Left and Up
// negative; (0, 0) for any other key.
Vec2 ArrowKeyStep(int key, float step);
bool IsArrowKey(int key);

// A row of a mini-game editor's table of sprite brushes: the brush's name, its key and the kind
// whose sprite it sets.
struct MinigameSpriteBrush {
  const char* name;
  int key;
  int kind;
};

}  // namespace hom
