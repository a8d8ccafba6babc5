#pragma once

#include <string>

namespace hom {

struct ItemStateInfo;

// How a state lets its item be dragged, read from the state record's "CanDragX", "CanDragY",
// "CanDragPath", "CanDragRotate", "CanShake", "DragConstrains" and "DragParams" when the state
// is entered.
struct ItemDragSettings {
  static constexpr float kFullTurn = 360.0f;

  // Reads the record, with the turning range wrapped and ordered and the speed kept in 0..100.
  static ItemDragSettings Read(const ItemStateInfo& record);

  bool alongPath = false;
  bool turns = false;
  // Some drag: along a path, by turning or along an axis.
  bool any = false;
  bool detectsShake = false;

  // Limits of a plain drag: a layout volume (0-based; -1 none), the room's bounds, the screen.
  int volumeIndex = -1;
  bool inRoom = true;
  bool onScreen = true;

  // The item is raised past all others while dragged, and stays raised after the drop.
  bool floats = false;
  bool staysOnTop = false;
  // A click picks the item up and the next one drops it.
  bool clickToDrag = false;
  // Along a path: the item may change paths at a shared waypoint, and lands on a waypoint.
  bool pathJump = false;
  bool pathSnap = false;

  // Turning: the range in degrees, the snap steps, the direction allowed (0 any, else its
  // sign), the range taken as its outside, snapping on the drop only, and the pointer's speed
  // factor.
  float turnMin = 0.0f;
  float turnMax = kFullTurn;
  int turnSteps = 0;
  int turnDirection = 0;
  bool turnInvert = false;
  bool turnSnap = false;
  float turnSpeed = 1.0f;
  std::string turnSound;

  // Shaking: strokes needed within the time, the three stroke lengths, the sound of a stroke and
  // the actions of a shake.
  int shakeStrokes = 5;
  float shakeTime = 0.2f;
  float shakeLevel1 = 0.05f;
  float shakeLevel2 = 0.1f;
  float shakeLevel3 = 0.2f;
  std::string shakeSound;
  std::string shakeAction;

  std::string cursor;
  std::string loopSound;
  // The effect shown while dragging, and whether it follows the cursor rather than the item.
  std::string effect;
  bool effectFollowsCursor = false;
};

}  // namespace hom
