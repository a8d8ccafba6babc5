#include "hom/popups/hom_overlay_minigame.h"

#include <utility>

#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"

namespace hom {
namespace {

std::unique_ptr<HOMMinigameHolder> MakeHolder(HOMRoom* room) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->CreateMinigameHolder(room) : nullptr;
}

}  // namespace

HOMOverlayMinigame::HOMOverlayMinigame(HOMRoom* room) : HOMOverlayMinigame(MakeHolder(room)) {}

HOMOverlayMinigame::HOMOverlayMinigame(std::unique_ptr<HOMMinigameHolder> holder)
    : HOMOverlay("Minigame", nullptr), holder_(std::move(holder)) {
  SetType(kOverlayMinigame);
  if (holder_) holder_->SetOverlay(this);
}

bool HOMOverlayMinigame::OpenMinigame(const std::string& name) { return holder_ && holder_->Open(name); }

bool HOMOverlayMinigame::Start(const std::string& openAnimation, const std::string& effect) {
  if (const MinigameInfo* entry = holder_ ? holder_->GetEntry() : nullptr) SetName(entry->Name);
  return HOMOverlay::Start(openAnimation, effect);
}

}  // namespace hom
