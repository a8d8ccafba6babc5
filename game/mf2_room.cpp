#include "game/mf2_room.h"

#include <cstdlib>

#include "game/mf2_game_ui.h"
#include "hom/data/item_data.h"

namespace {

constexpr int kTextVariants = 5;

// The key with a number from 1 to 5 picked by the C library's generator.
std::string VariantKey(const char* key) { return std::string(key) + "_" + std::to_string(std::rand() % kTextVariants + 1); }

MF2GameUI* CurrentHUD() { return dynamic_cast<MF2GameUI*>(hom::HOMGameUI::Instance()); }

}  // namespace

void MF2Room::ShowHintOnItem(hom::HOMItem* item, int arg) {
  if (item) {
    item->RunActions(kGlowAction);
    const hom::ItemInfo* record = item->GetInfo();
    if (!record || record->HintFX.empty()) CreateItemFromItem(kHintEffect, item, item, kHintEffectLayers);
  }
  HOMRoom::ShowHintOnItem(item, arg);
}

std::string MF2Room::GetCombineFailedKey() const { return VariantKey("DEFAULT_COMBINE_FAILED"); }

std::string MF2Room::GetNeedCompleteSetKey() const { return VariantKey("NEED_COMPLETE_SET"); }

void MF2Room::ShowMessage(const std::string& text, float seconds, int priority) {
  if (MF2GameUI* hud = CurrentHUD()) hud->ShowMessageUtf8(text, seconds, priority);
}

bool MF2Room::IsMessageShowing() const {
  const MF2GameUI* hud = CurrentHUD();
  return hud && hud->HasMessage();
}
