// The developer's views of a room: its report in the log, the items at a point, the editor
// information drawn over it and the editor keys that choose a background or open the particle
// editor.
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_bg_scene.h"
#include "hom/rooms/hom_particle_editor.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "vfx/background/bg_scene.h"

namespace hom {

namespace {

constexpr size_t kReportWidth = 80;
const Vec2 kRoomNamePlace(0.01f, 0.1f);
const Vec2 kBackgroundPlace(0.01f, 0.05f);

// Without an options object the answer is false, so the editor keys and the scene input below stay
// off.
bool InDeveloperMode() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->IsDeveloperMode();
}

// The index moved by one without the overflow of signed arithmetic.
int32_t Step(int32_t index, int32_t step) {
  // A step of -1 is 4294967295 when read unsigned. From 0 the sum is 4294967295, which the cast
  // back turns into -1; from 5 the sum wraps around to 4.
  return static_cast<int32_t>(static_cast<uint32_t>(index) + static_cast<uint32_t>(step));
}

}  // namespace

void HOMRoom::DumpDebugInfo() const {
  std::string title = " START ROOM DEBUG INFO";
  // The title has 22 characters, so 58 spaces pad it to the width of the dashed line. A title
  // longer than 80 would be cut.
  title.resize(kReportWidth, ' ');
  LOG_COMMENT(std::string(kReportWidth, '-'));
  LOG_COMMENT(title);
  LOG_COMMENT(" ");
  if (info_) LOG_COMMENT("ROOM INFO: " << info_->Name);
  LOG_COMMENT("ITEMS: " << GetItems().size());
  LOG_COMMENT(" ");
  for (HOMItem* item : GetItems()) {
    LOG_COMMENT(" ");
    item->LogInfo();
  }
  LOG_COMMENT(" ");
}

void HOMRoom::LogItemsAt(const Vec2& point) const {
  LOG_COMMENT("Items: ");
  const std::vector<HOMItem*>& items = GetItems();
  // Walks from the end of the list to its start. The comparison uses the value before the
  // decrement, so the unsigned index stops after 0 and an empty list skips the loop.
  for (size_t i = items.size(); i-- > 0;) {
    if (!items[i]->HitTestRaw(point)) continue;
    LOG_COMMENT(" ");
    items[i]->LogInfo();
  }
  LOG_COMMENT(" ");
}

void HOMRoom::RenderEditorInfo(const Vec2& offset, float scale) {
  FontManager& fonts = FontManager::Instance();
  if (info_) fonts.Print(kRoomNamePlace, "Current room: %s", info_->Name.c_str());
  // The room's own position and zoom are folded in once here, so that the items get a single
  // origin and a single zoom.
  const Vec2 origin = offset + GetPosition();
  const float zoom = scale * GetZoom();
  for (HOMItem* item : GetItems()) {
    using Detail = HOMItem::DebugDetail;
    item->RenderDebugInfo(origin, zoom, item == highlighted_ ? Detail::kFull : Detail::kBrief);
  }
  HOMItemBGScene* background = GetSelectedBackground();
  // The line is left out while an editor is open, because OnEditorKeyDown ignores the background
  // keys then.
  if (background && !IsEditing()) {
    fonts.Print(kBackgroundPlace, "BG %s selected\nChange BG: [PgUp/PgDown] or [Comma(.)/Period(,)]",
                background->GetName().c_str());
  }
}

// Built anew on each call in the order of the room's items, so a position in it can mean another
// background once items are added, removed or sorted.
std::vector<HOMItemBGScene*> HOMRoom::GetBackgrounds() const {
  std::vector<HOMItemBGScene*> backgrounds;
  for (HOMItem* item : GetItems()) {
    if (auto* background = dynamic_cast<HOMItemBGScene*>(item)) backgrounds.push_back(background);
  }
  return backgrounds;
}

// The stored index is not kept in range; it is wrapped here on reading. An index of 4 with three
// backgrounds picks entry 1, and it stays usable when the number of backgrounds changes.
HOMItemBGScene* HOMRoom::GetSelectedBackground() const {
  const std::vector<HOMItemBGScene*> backgrounds = GetBackgrounds();
  // This return also keeps the modulo below from dividing by zero.
  if (backgrounds.empty()) return nullptr;
  // Read unsigned: a step back from 0 lands on 4294967295 modulo the count.
  return backgrounds[static_cast<uint32_t>(backgroundIndex_) % backgrounds.size()];
}

bool HOMRoom::IsEditing() const {
  if (particleEditor_) return true;
  const HOMItemBGScene* background = GetSelectedBackground();
  return background && background->GetScene() && background->GetScene()->GetEditor();
}

void HOMRoom::OnEditorKeyDown(int key) {
  if (!InDeveloperMode()) return;
  if (key == kKeyPageUp || key == kKeyPeriod) {
    if (!IsEditing()) backgroundIndex_ = Step(backgroundIndex_, 1);
  } else if (key == kKeyPageDown || key == kKeyComma) {
    if (!IsEditing()) backgroundIndex_ = Step(backgroundIndex_, -1);
  } else if (key == kKeyF3) {
    if (particleEditor_) {
      particleEditor_.reset();
    } else if (HOMParticleEditorSlot* slot = HOMParticleEditorSlot::Instance()) {
      particleEditor_ = slot->Create();
    }
  }
  // Runs after the F3 branch, so a particle editor just created also receives the F3 that opened
  // it, while one just closed receives nothing.
  if (particleEditor_) particleEditor_->OnKeyDown(key);
  // Looked up after the index may have moved, so a page key reaches the scene of the newly
  // selected background.
  HOMItemBGScene* background = GetSelectedBackground();
  if (background && background->GetScene()) {
    input::KeyState state;
    state.code = key;
    state.down = true;
    state.changed = true;
    background->GetScene()->OnKeyDown(state);
  }
}

void HOMRoom::OnEditorChar(int code) {
  if (background::BGScene* scene = EditedBackgroundScene()) scene->OnChar(code);
}

background::BGScene* HOMRoom::EditedBackgroundScene() const {
  if (!InDeveloperMode()) return nullptr;
  HOMItemBGScene* background = GetSelectedBackground();
  return background ? background->GetScene() : nullptr;
}

void HOMRoom::OnMouseMove(const Vec2& from, const Vec2& to) {
  if (background::BGScene* scene = EditedBackgroundScene()) scene->OnMouseMove(from, to);
  // No mode check is needed here, since OnEditorKeyDown creates the editor only after passing its
  // own.
  if (particleEditor_) particleEditor_->OnMove(from, to);
}

void HOMRoom::OnMouseWheel(int step, const input::PointerState& pointer) {
  if (background::BGScene* scene = EditedBackgroundScene()) scene->ForwardEditorInput(step, pointer);
  if (particleEditor_) particleEditor_->OnWheel(step);
}

void HOMRoom::OnKeyHeld(const input::KeyState& key) {
  if (background::BGScene* scene = EditedBackgroundScene()) scene->OnKeyRepeat(key);
  if (particleEditor_) particleEditor_->OnKeyHeld(key.code);
}

}  // namespace hom
