#include "hom/itemanims/hom_minigame_action_anims.h"

#include <cstdint>

#include "hom/items/hom_item.h"

namespace hom {

namespace {

// The action with the parameter text in brackets, bare without one.
std::string ActionWithOptionalParameter(const char* action, const std::string& parameter) {
  return parameter.empty() ? std::string(action) : std::string(action) + "[" + parameter + "]";
}

// The fade actions: the parameter text's seconds (1.0 without one), the item's flag set.
std::string FadeActionWithSeconds(const char* action, const std::string& parameter) {
  return std::string(action) + "[" + (parameter.empty() ? std::string("1.0") : parameter) + "|1]";
}

HOMMinigameItemAnim* MakeScaleItemAnim(HOMMinigameBase* minigame) { return new HOMMinigameScaleAnim(minigame); }
HOMMinigameItemAnim* MakeFadeItemAnim(HOMMinigameBase* minigame) { return new HOMMinigameFadeAnim(minigame); }
HOMMinigameItemAnim* MakeFadeCorrectItemAnim(HOMMinigameBase* minigame) {
  return new HOMMinigameFadeCorrectAnim(minigame);
}

}  // namespace

void HOMMinigameItemActionsAnim::RunOnItem(HOMItem* item, const std::string& actions) {
  if (item) item->RunActions(actions);
}

bool HOMMinigameItemActionsAnim::ShowItem(HOMItem* item, int /*value*/, int /*extra*/) {
  RunOnItem(item, GetShowActions());
  return true;
}

bool HOMMinigameItemActionsAnim::ShowItemAt(HOMItem* item, const Vec2* /*position*/) {
  RunOnItem(item, GetShowActions());
  return true;
}

bool HOMMinigameItemActionsAnim::HideItem(HOMItem* item, int /*value*/, int /*extra*/) {
  RunOnItem(item, GetHideActions());
  return true;
}

bool HOMMinigameItemActionsAnim::HideItemAt(HOMItem* item, const Vec2* /*position*/) {
  RunOnItem(item, GetHideActions());
  return true;
}

std::string HOMMinigameScaleAnim::GetShowActions() const {
  return ActionWithOptionalParameter("GROW_ITEM", GetParameterText());
}

std::string HOMMinigameScaleAnim::GetHideActions() const {
  return ActionWithOptionalParameter("SHRINK_ITEM", GetParameterText());
}

std::string HOMMinigameFadeAnim::GetShowActions() const {
  return FadeActionWithSeconds("SHOW_ITEM", GetParameterText());
}

std::string HOMMinigameFadeAnim::GetHideActions() const {
  return FadeActionWithSeconds("HIDE_ITEM", GetParameterText());
}

bool HOMMinigameFadeCorrectAnim::HideItem(HOMItem* item, int value, int /*extra*/) {
  // The value travels as a byte: only its low eight bits say whether the item goes.
  if (static_cast<uint8_t>(value) != 0) RunOnItem(item, ActionWithOptionalParameter("HIDE_ITEM", GetParameterText()));
  return true;
}

void RegisterActionItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeScaleItemAnim, "scale", false);
  factory.Register(&MakeFadeItemAnim, "fade", false);
  factory.Register(&MakeFadeCorrectItemAnim, "fade_correct", false);
}

}  // namespace hom
