#pragma once

#include <string>

#include "hom/rooms/hom_room.h"

// The game's room: the framework's room with the game's hint look, its varied texts for a
// failed combination and an incomplete set, and its messages and tips shown by the HUD.
class MF2Room : public hom::HOMRoom {
 public:
  // The effects the game shows on a hinted item whose data names no hint effect of its own.
  static constexpr const char* kHintEffect = "vfx_hint";
  // The action record run on a hinted item.
  static constexpr const char* kGlowAction = "GLOW_ITEM";

  // The glow action on the item, then, unless its data names a hint effect, the game's hint
  // effect far behind it, parented to it; then the framework's hint.
  void ShowHintOnItem(hom::HOMItem* item, int arg) override;
  // One of "DEFAULT_COMBINE_FAILED_1" to "_5", and "NEED_COMPLETE_SET_1" to "_5", at random.
  std::string GetCombineFailedKey() const override;
  std::string GetNeedCompleteSetKey() const override;
  // The HUD's message line shows it; nothing without the HUD.
  void ShowMessage(const std::string& text, float seconds, int priority) override;
  // Whether the HUD holds a message.
  bool IsMessageShowing() const override;
};
