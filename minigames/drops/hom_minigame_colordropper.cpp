/*
 * Binds entries to room items, shows the colour a target currently holds and draws the selected
 * colour at the mouse. ReadParameters sets the switches that the other methods branch on; BindItem
 * then ties an entry to its item, and ApplyKey stores a key and turns it into a tint or an image.
 * KeysMatch decides whether a key is right, so a derived class that overrides it also changes what
 * ApplyKey shows under "ColorCorrectOnly".
 */
#include "minigames/drops/hom_minigame_colordropper.h"

#include <cstdlib>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

struct ColorTint {
  const char* name;
  float red;
  float green;
  float blue;
};

constexpr ColorTint kColorTints[] = {
    {"red", 1.0f, 0.0f, 0.0f},    {"green", 0.0f, 1.0f, 0.0f},  {"blue", 0.0f, 0.0f, 1.0f},
    {"yellow", 1.0f, 1.0f, 0.0f}, {"orange", 1.0f, 0.5f, 0.0f}, {"cyan", 0.0f, 1.0f, 1.0f},
    {"purple", 0.5f, 0.0f, 1.0f}, {"brown", 0.5f, 0.25f, 0.0f}, {"pink", 1.0f, 0.5f, 0.5f},
};

const Vec4 kColorWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The record's "Hotspot" also names the item's hit shape ("circle"); only a text of two numbers
// ("12,8") is a pixel offset of the icon.
Vec2 IconHotspotPixels(const std::string& text) {
  // A word such as "circle" gives one part and so a zero offset, while "12,8" passes both number
  // tests and gives (12, 8).
  const std::vector<std::string> parts = Tokenize(text, ",", true);
  if (parts.size() != 2 || !IsNumber(parts[0], false, false) || !IsNumber(parts[1], false, false)) return Vec2();
  return Vec2(std::strtof(parts[0].c_str(), nullptr), std::strtof(parts[1].c_str(), nullptr));
}

const std::string& EntryName(const HOMMinigameDropBase::DropEntry& entry) {
  // Static, so that the reference returned for an entry without a list entry stays valid after the
  // call.
  static const std::string none;
  return entry.listEntry ? entry.listEntry->Item : none;
}

}  // namespace

HOMMinigameColorDropper::HOMMinigameColorDropper(HOMRoom* room)
    : HOMMinigameDropBase(room), selection_(std::make_unique<ui::UISprite>()) {}

// Defined here because the header only forward-declares UISprite, and a unique_ptr needs the
// complete type to destroy it.
HOMMinigameColorDropper::~HOMMinigameColorDropper() { selection_.reset(); }

void HOMMinigameColorDropper::ReadParameters() {
  HOMMinigameDropBase::ReadParameters();
  // The default of -1 makes a missing key read as off, just like 0.
  colorOnly_ = GetParamFloat("ColorOnly", -1.0f) > 0.0f;
  useCursor_ = GetParamFloat("UseCursor", -1.0f) > 0.0f;
  colorCorrectOnly_ = GetParamFloat("ColorCorrectOnly", -1.0f) > 0.0f;
  propertyAsImage_ = GetParamFloat("PropertyAsImage", -1.0f) > 0.0f;
}

void HOMMinigameColorDropper::ReportCorrect(HOMItem* item, bool playSound) {
  HOMMinigameDropBase::ReportCorrect(item, playSound);
  if (IsEnableFX() && item) PlayItemEffect("_oncorrect", item, item->GetPosition(Placement::kAbsolute));
}

void HOMMinigameColorDropper::OnItemWrong(HOMItem* item) {
  HOMMinigameDropBase::OnItemWrong(item);
  if (IsEnableFX() && item) PlayItemEffect("_onwrong", item, item->GetPosition(Placement::kAbsolute));
}

bool HOMMinigameColorDropper::BindItem(DropEntry* entry) {
  HOMRoom* room = GetRoom();
  if (!room || !entry) return false;
  const std::string& name = EntryName(*entry);
  // A miss here is not yet an error: the search goes on with name plus key, so entry "cup" with
  // key "red" is then looked up as "cupred".
  if (propertyAsImage_) {
    if (HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom)) {
      entry->item = item;
      return true;
    }
  }
  const std::string coloured = name + entry->key;
  HOMItem* item = room->FindItem(coloured, NeighbourSearch::kThisRoom);
  if (!item) {
    LOG_BADDATA("Could not find item " << coloured << " in room!");
    return false;
  }
  entry->item = item;
  return true;
}

Vec4 HOMMinigameColorDropper::TintOf(const std::string& colour) {
  const std::string lower = ToLower(colour);
  for (const ColorTint& tint : kColorTints) {
    if (lower == tint.name) return Vec4(tint.red, tint.green, tint.blue, 1.0f);
  }
  return kColorWhite;
}

std::string HOMMinigameColorDropper::ChooseImage(const DropEntry& entry, const std::string& key, bool* match) const {
  const std::string& name = EntryName(entry);
  const auto named = [&](const std::string& colour) { return propertyAsImage_ ? colour : name + colour; };
  *match = false;
  // Without "ColorCorrectOnly" the match flag stays false even for the right colour, so the item
  // animation receives 0.
  if (!colorCorrectOnly_) return named(key);
  if (KeysMatch(&entry, key)) {
    *match = true;
    return named(key);
  }
  return entry.initial.empty() ? name : named(entry.initial);
}

void HOMMinigameColorDropper::ApplyKey(DropEntry* entry, const std::string& key) {
  if (!entry) return;
  // Stored before the item test, so an entry without an item still keeps its key.
  entry->current = key;
  HOMItem* item = entry->item.Get();
  if (!item) return;
  if (colorOnly_) {
    const bool shows = !colorCorrectOnly_ || KeysMatch(entry, key);
    item->SetColor(shows ? TintOf(key) : kColorWhite);
    return;
  }
  if (!entry->listEntry) return;
  bool match = false;
  const std::string image = ChooseImage(*entry, key, &match);
  HOMMinigameItemAnim* anim = GetItemAnim();
  // The item animation gets the first chance to show the image; the plain swap is for when there
  // is none or it returns false.
  if (!anim || !anim->SetItemImage(item, image, match ? 1 : 0, 0)) item->SetImage(image);
}

void HOMMinigameColorDropper::RenderSelected(DropEntry* entry, const Vec2& /*origin*/, float /*scale*/) {
  if (!entry) return;
  if (useCursor_) {
    HOMInteractionManager::Instance().RequestCursorByName("cursor_" + entry->key, false, false);
    return;
  }
  HOMItem* item = entry->item.Get();
  // The icon is reloaded only when the selected entry changes, not on each call.
  if (entry != loaded_) {
    loaded_ = entry;
    HOMSysOpt* options = HOMSysOpt::Instance();
    selection_->Load(options ? options->GetItemSmallIconName(item) : std::string(), Vec2(0.0f, 0.0f),
                     Vec2(1.0f, 1.0f), false);
  }
  if (!selection_->HasImage()) return;
  // Half the size centres the icon on the mouse; a hotspot of "12,8" then shifts it 12 pixels left
  // and 8 up, converted to screen units.
  Vec2 at = input::MouseManager::Instance().GetCursorPos(0) - selection_->GetSize() * 0.5f;
  if (const ItemInfo* record = item ? item->GetInfo() : nullptr) {
    const Vec2 hotspot = IconHotspotPixels(record->Hotspot);
    at -= ScreenPixels(hotspot.x, hotspot.y);
  }
  selection_->SetPosition(at);
  selection_->Render();
}

}  // namespace hom
