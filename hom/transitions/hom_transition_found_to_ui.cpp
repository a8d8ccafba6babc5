/*
 * Works out the image, start and target for a found item and hands them to SetupFlight; the base
 * class then plays the motion. The target is the item's entry in the find list, and without one
 * the copy only pulses. The shatter variant adds an effect on arrival, made from the image that
 * flew.
 */
#include "hom/transitions/hom_transition_found_to_ui.h"

#include <memory>

#include "core/hash_name.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "hom/transitions/hom_scene_view.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

constexpr const char* kShatterKind = "shatter";

}  // namespace

void HOMItemTransitionFoundToUI::Start() {
  // Must come before ChooseImage, which reads info_ for the large icon.
  TakeItemRecord();
  const std::string image = ChooseImage();
  const Vec2 start = ChooseStart();
  Vec2 entry;
  if (FindEntryPosition(&entry)) {
    SetupFlight(image, start, entry, kDelay, kFlight);
  } else {
    // A flight of -1 means none, so the transition arrives after the 0.7 s delay instead of after
    // 0.5 + 0.5 = 1 s.
    SetupFlight(image, start, Vec2(0.5f, 0.5f), kPulseOnly, -1.0f);
  }
  HideItem();
}

std::string HOMItemTransitionFoundToUI::ChooseImage() {
  if (!params_.empty()) return params_;
  if (item_ && HashName(item_->GetTypeName(), true) == HashName("sprite", true)) {
    bool plainName = true;
    return item_->GetImageFile(&plainName);
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetRecordLargeIconName(info_) : std::string();
}

Vec2 HOMItemTransitionFoundToUI::ChooseStart() const {
  const Vec2 point = item_ ? ItemCentre() : ui::UIManager::Instance().GetMousePosition();
  return HOMSceneView::ToScene(point);
}

bool HOMItemTransitionFoundToUI::FindEntryPosition(Vec2* position) const {
  HOMFindListPositions* positions = HOMFindListPositions::Installed();
  if (!positions || !room_) return false;
  HOMMinigameBase* minigame =
      HOMMinigameManager::Instance().FindInRoom(room_, HOMMinigameManager::Search::kFromLast, nullptr);
  if (!minigame) return false;
  const std::string name = item_ ? item_->GetName() : info_ ? info_->Name : std::string();
  if (positions->GetEntryPosition(*minigame, name, position)) return true;
  // Tried only when the name has no entry; a transition without a scene item has no group to ask
  // for.
  return item_ && item_->HasGroups() && positions->GetEntryPosition(*minigame, item_->GetGroupName(0), position);
}

void HOMItemTransitionFoundUIShatter::OnArrive() {
  if (!sprite_.HasImage()) return;
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  auto record = std::make_unique<EffectInfo>();
  record->Name = kShatterKind;
  record->Type = kShatterKind;
  record->Duration = kShatterDuration;
  // Half the size is taken off the centre to get the corner: (0.5, 0.5) with a native size of 0.2
  // by 0.1 gives (0.4, 0.45).
  HOMEffectManager::Instance().CreateEffect(std::move(record), end_ - native * 0.5f, native,
                                            "image['" + sprite_.GetFileName() + "']", 0, nullptr);
}

}  // namespace hom
