#include "minigames/drawing/hom_minigame_colorblot.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/random.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void RegisterColorBlotGame(HOMMinigameFactory& factory) {
  factory.Register("colorblot", &HOMMinigameFactory::Make<HOMMinigameColorBlot>, false);
}

HOMMinigameColorBlot::~HOMMinigameColorBlot() = default;

void HOMMinigameColorBlot::ReadParameters() {
  HOMMinigameInkblot::ReadParameters();
  hideSelected_ = GetParamFloat("HideSelected", -1.0f) > 0.0f;
}

bool HOMMinigameColorBlot::SkipsEntry(const ItemListEntry& entry) {
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(entry.Item, NeighbourSearch::kThisRoom) : nullptr;
  if (!item || !entry.CustomData.empty()) return false;
  auto pen = std::make_unique<Pen>();
  pen->item = item;
  pen->entry = &entry;
  // Volumes count from 1; none (0 and below) stays below every volume's index, unwrapped.
  pen->volume = std::max(entry.Params.GetInt("vol", 0), 0) - 1;
  pens_.push_back(std::move(pen));
  return true;
}

HOMMinigameColorBlot::Pen* HOMMinigameColorBlot::FindPen(const HOMItem* item) const {
  if (!item) return nullptr;
  for (const std::unique_ptr<Pen>& pen : pens_) {
    if (pen->item.Get() == item) return pen.get();
  }
  return nullptr;
}

void HOMMinigameColorBlot::ShowPenItem(Pen* pen, bool shown) {
  HOMItem* item = pen ? pen->item.Get() : nullptr;
  if (!item) return;
  item->SetHidden(!shown);
  item->UpdateVisibility(false);
}

void HOMMinigameColorBlot::SelectPen(Pen* pen) {
  if (hideSelected_) ShowPenItem(selected_, true);
  selected_ = pen;
  if (hideSelected_) ShowPenItem(selected_, false);
}

int HOMMinigameColorBlot::OnItemClicked(HOMItem* item) {
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  Pen* pen = FindPen(item);
  if (!pen) return 0;
  if (pen == selected_) return 1;
  SelectPen(pen);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const std::string icon = options ? options->GetItemIconName(item) : std::string();
  cursor_.Load(icon, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  return 1;
}

bool HOMMinigameColorBlot::AcceptsPoint(const Vec2& position) {
  const HOMLayout* layout = GetLayout();
  if (!selected_ || !layout || !layout->IsPointInVolume(position, selected_->volume)) return false;
  return HOMMinigameInkblot::AcceptsPoint(position);
}

int HOMMinigameColorBlot::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  const HOMLayout* layout = GetLayout();
  if (!layout) return 0;
  std::vector<HOMLayoutVolume*> volumes;
  layout->CollectVolumes(volumes, -1);
  std::vector<int> counts;
  int sum = 0;
  for (const HOMLayoutVolume* volume : volumes) {
    int count = 0;
    for (const Vec2& point : GetSampleGrid()) count += volume->Contains(point) ? 1 : 0;
    counts.push_back(count);
    sum += count;
  }
  if (sum == 0) return 0;
  // Each volume is drawn in proportion to what it has left to paint.
  int draw = Random::Instance().RangeInt(1, sum);
  const HOMLayoutVolume* chosen = volumes.front();
  for (size_t i = 0; i < volumes.size(); ++i) {
    draw -= counts[i];
    if (draw < 0) {
      chosen = volumes[i];
      break;
    }
  }
  for (const std::unique_ptr<Pen>& pen : pens_) {
    HOMItem* item = pen->item.Get();
    if (pen->volume != chosen->type || !item) continue;
    if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
    return kHintShown;
  }
  return 0;
}

void HOMMinigameColorBlot::RenderOver(const Vec2& origin, float scale) {
  HOMMinigameDrawBase::RenderOver(origin, scale);
  if (!cursor_.HasImage()) return;
  Vec2 at;
  GetDrawPosition(&at);
  cursor_.SetPosition(at - cursor_.GetSize() * 0.5f);
  cursor_.Render();
}

void HOMMinigameColorBlot::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameInkblot::RenderDebug(origin, scale);
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(origin, scale);
}

}  // namespace hom
