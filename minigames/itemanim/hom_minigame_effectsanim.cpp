/*
 * Decorates piece events with effects without carrying out the events themselves. One class turns
 * an event into a text with EventText and then, in FireEvent, into an effect item in the piece's
 * room; the other keeps entries of linked pieces, each with one effect drawn through their
 * centres. Their handlers answer false even when an effect was made, so the change is still left
 * to the mini-game or to the other children of a combo. Setup comes before the events, as it picks
 * the table group or effect record that they use.
 */
#include "minigames/itemanim/hom_minigame_effectsanim.h"

#include <algorithm>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// The position is the number of the ItemAnimEvent, which EventText casts to an index, so the order
// must follow that enum. The names serve both as keys in the table and as endings of composed
// effect names.
constexpr const char* kEffectsEventNames[kItemAnimEventCount] = {
    "OnStart", "OnEnd", "OnReveal", "OnRemove", "OnMove", "OnCorrect",
    "OnWrong", "OnSwap", "OnChange", "OnToggle", "OnRotate",
};
// A static decoration stands on this layer.
constexpr int kStaticEffectLayer = 1;

void LogEffectLinesAssert() { LOG_FATAL("--- PROGRAMMER ASSERT!!! ---"); }

// The mini-game's record name; empty without one.
std::string EffectsGameName(const HOMMinigameBase* minigame) {
  const MinigameInfo* info = minigame ? minigame->GetInfo() : nullptr;
  return info ? info->Name : std::string();
}

}  // namespace

// ---- table ----

void ItemAnimEffectsData::ParseEntry(const script::LuaObject& entry) {
  // An event key that is absent from the entry becomes an empty text, which FireEvent takes as no
  // effect.
  auto info = std::make_unique<ItemAnimEffectInfo>();
  info->Name = script::GetString(entry, "Name", "");
  for (int i = 0; i < kItemAnimEventCount; ++i) info->Events[i] = script::GetString(entry, kEffectsEventNames[i], "");
  // Copied first, because the order in which call arguments are evaluated is not fixed: info could
  // already be moved from when its Name is read.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

// ---- effects ----

HOMMinigameEffectsAnim::HOMMinigameEffectsAnim(HOMMinigameBase* minigame, EffectsNamedAfter namedAfter,
                                               EffectsPlacement placement)
    : HOMMinigameItemAnim(minigame), namedAfter_(namedAfter), placement_(placement) {}

HOMMinigameEffectsAnim::~HOMMinigameEffectsAnim() = default;

HOMMinigameItemAnim* HOMMinigameEffectsAnim::MakeItemNamed(HOMMinigameBase* minigame) {
  return new HOMMinigameEffectsAnim(minigame, EffectsNamedAfter::kPiece, EffectsPlacement::kOnPiece);
}
HOMMinigameItemAnim* HOMMinigameEffectsAnim::MakeGameNamed(HOMMinigameBase* minigame) {
  return new HOMMinigameEffectsAnim(minigame, EffectsNamedAfter::kGame, EffectsPlacement::kOnPiece);
}
// Differs from MakeGameNamed only in placement: the effect gets the piece's rectangle at that
// moment instead of being created from the piece.
HOMMinigameItemAnim* HOMMinigameEffectsAnim::MakeGameStatic(HOMMinigameBase* minigame) {
  return new HOMMinigameEffectsAnim(minigame, EffectsNamedAfter::kGame, EffectsPlacement::kStatic);
}

void HOMMinigameEffectsAnim::Setup() {
  const ItemAnimEffectsData& table = ItemAnimEffectsData::Instance();
  if (!GetParameterText().empty()) info_ = table.Find(GetParameterText());
  // Also the fallback when the parameter text names no group. If this finds nothing either, info_
  // stays null and EventText composes names instead.
  if (!info_) info_ = table.Find(EffectsGameName(GetMinigame()));
}

const char* HOMMinigameEffectsAnim::EventName(int index) {
  return index >= 0 && index < kItemAnimEventCount ? kEffectsEventNames[index] : "unknown";
}

// A group has the last word: its empty text silences the event and no name is composed. Without a
// group, a piece "gear" that moves gives "gear_OnMove", or the mini-game's record name takes the
// place of "gear".
std::string HOMMinigameEffectsAnim::EventText(const HOMItem& piece, ItemAnimEvent event) const {
  const int index = static_cast<int>(event);
  if (info_) return info_->Events[index];
  const std::string owner = namedAfter_ == EffectsNamedAfter::kPiece ? piece.GetName() : EffectsGameName(GetMinigame());
  return owner + "_" + EventName(index);
}

// True only when an item was really created; SetItemImageEx relies on this to choose its fallback.
// A null piece is allowed and gives false, so callers need not check.
bool HOMMinigameEffectsAnim::FireEvent(HOMItem* piece, ItemAnimEvent event) {
  if (!piece) return false;
  const std::string text = EventText(*piece, event);
  if (text.empty()) return false;
  std::string name, params;
  HOMEffectManager::SplitNameAndParams(text, &name, &params);
  HOMRoom* room = piece->GetRoom();
  // The lookup needs the bare name, while the creation below gets the whole text with its
  // parameters. Composed names often have no record, and then the event simply passes without an
  // effect.
  if (!room || !HOMEffectManager::Instance().FindRecord(name)) return false;
  if (placement_ == EffectsPlacement::kStatic) {
    Vec2 position, size;
    piece->GetRect(&position, &size);
    return room->CreateItem(text, position, size, kStaticEffectLayer, nullptr, nullptr) != nullptr;
  }
  return room->CreateItemFromItem(text, piece, piece, 1) != nullptr;
}

// The option is tested first, so while it is off no text is built and nothing is looked up.
bool HOMMinigameEffectsAnim::FireOnceStarted(HOMItem* piece, ItemAnimEvent event) {
  return GetAnimateMoves() && FireEvent(piece, event);
}

// The only event that skips the test of the animate-moves option, so start effects appear even
// while it is off.
bool HOMMinigameEffectsAnim::ShowItem(HOMItem* item, int, int) {
  FireEvent(item, ItemAnimEvent::kStart);
  return false;
}
bool HOMMinigameEffectsAnim::HideItem(HOMItem* item, int, int) {
  FireOnceStarted(item, ItemAnimEvent::kEnd);
  return false;
}
bool HOMMinigameEffectsAnim::ShowItemAt(HOMItem* item, const Vec2*) {
  FireOnceStarted(item, ItemAnimEvent::kReveal);
  return false;
}
bool HOMMinigameEffectsAnim::HideItemAt(HOMItem* item, const Vec2*) {
  FireOnceStarted(item, ItemAnimEvent::kRemove);
  return false;
}
// Both pieces get an effect of their own; a null other is dropped by FireEvent.
bool HOMMinigameEffectsAnim::MoveItem(HOMItem* item, Vec2, HOMItem* other, HOMLayoutWaypoint*) {
  FireOnceStarted(item, ItemAnimEvent::kMove);
  FireOnceStarted(other, ItemAnimEvent::kMove);
  return false;
}
bool HOMMinigameEffectsAnim::NotifyItem(HOMItem* item, int) {
  FireOnceStarted(item, ItemAnimEvent::kCorrect);
  return false;
}
bool HOMMinigameEffectsAnim::OnItemWrong(HOMItem* item, int) {
  FireOnceStarted(item, ItemAnimEvent::kWrong);
  return false;
}
// A pair move counts as a swap, not as two moves, so it uses the "OnSwap" text for both pieces.
bool HOMMinigameEffectsAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int, int, const Vec2&, const Vec2&, int,
                                          int) {
  FireOnceStarted(item1, ItemAnimEvent::kSwap);
  FireOnceStarted(item2, ItemAnimEvent::kSwap);
  return false;
}
bool HOMMinigameEffectsAnim::SetItemImage(HOMItem* item, const std::string&, int, int) {
  FireOnceStarted(item, ItemAnimEvent::kChange);
  return false;
}
bool HOMMinigameEffectsAnim::SetItemImageEx(HOMItem* item, const std::string& image, bool, int a, int b) {
  // A toggle without an effect of its own falls back to the "OnChange" one. With an empty
  // "OnToggle" and a filled "OnChange", the second is shown; with both filled, only the toggle
  // effect is.
  if (!FireOnceStarted(item, ItemAnimEvent::kToggle)) SetItemImage(item, image, a, b);
  return false;
}
bool HOMMinigameEffectsAnim::RotateItem(HOMItem* item, float, float, const Vec2&, bool, int) {
  FireOnceStarted(item, ItemAnimEvent::kRotate);
  return false;
}

// ---- lines ----

HOMMinigameEffectLinesAnim::HOMMinigameEffectLinesAnim(HOMMinigameBase* minigame, LineMode mode)
    : HOMMinigameItemAnim(minigame), mode_(mode) {}

// The effects were created through the manager, so they have to be removed there before the
// entries that point to them go.
HOMMinigameEffectLinesAnim::~HOMMinigameEffectLinesAnim() { Clear(); }

HOMMinigameItemAnim* HOMMinigameEffectLinesAnim::MakeLines(HOMMinigameBase* minigame) {
  return new HOMMinigameEffectLinesAnim(minigame, LineMode::kLines);
}
HOMMinigameItemAnim* HOMMinigameEffectLinesAnim::MakePath(HOMMinigameBase* minigame) {
  return new HOMMinigameEffectLinesAnim(minigame, LineMode::kPath);
}

// The parameter text is looked up as a record name, then the mini-game's record name is tried. If
// neither is found, effect_ stays null and LinkItems does nothing.
void HOMMinigameEffectLinesAnim::Setup() {
  const HOMEffectManager& effects = HOMEffectManager::Instance();
  if (!GetParameterText().empty()) effect_ = effects.FindRecord(GetParameterText());
  if (!effect_) effect_ = effects.FindRecord(EffectsGameName(GetMinigame()));
}

void HOMMinigameEffectLinesAnim::Clear() {
  for (const std::unique_ptr<LINE_ENTRY>& entry : entries_) HOMEffectManager::Instance().RemoveEffect(entry->effect);
  entries_.clear();
}

bool HOMMinigameEffectLinesAnim::LinkItems(HOMItem* item1, HOMItem* item2) {
  if (!item1 || !item2 || !effect_) return false;
  LINE_ENTRY* entry = nullptr;
  // In line mode each link gets its own entry; in path mode only the first link makes one, and
  // later links extend it.
  if (mode_ == LineMode::kLines || entries_.empty()) {
    entries_.push_back(std::make_unique<LINE_ENTRY>());
    entry = entries_.back().get();
    entry->pieces = {ItemRef(item1), ItemRef(item2)};
  } else {
    // Path mode adds an entry only to an empty list, so there is one path at most; this guards
    // that rule.
    if (entries_.size() != 1) {
      LogEffectLinesAssert();
      return false;
    }
    entry = entries_.front().get();
    // The points are fixed in the parameters when an effect is created, so a longer path needs a
    // new effect and the old one has to go first.
    HOMEffectManager::Instance().RemoveEffect(entry->effect);
    entry->effect = nullptr;
    // Only the second piece is added, since the path is taken to continue from its end: linking A
    // to B and then B to C gives A, B, C.
    entry->pieces.emplace_back(item2);
  }
  CreateLineEffect(*entry);
  return false;
}

bool HOMMinigameEffectLinesAnim::UnlinkItems(HOMItem*, HOMItem* item2) {
  // Backwards, so that erasing an entry does not shift those still to be visited.
  for (size_t i = entries_.size(); i-- > 0;) {
    LINE_ENTRY& entry = *entries_[i];
    // Searching from the end finds the latest visit when a path passes a piece twice: from A, B,
    // C, B the last B goes and A, B, C remain.
    const auto last = std::find_if(entry.pieces.rbegin(), entry.pieces.rend(),
                                   [item2](const ItemRef& piece) { return piece.Get() == item2; });
    // The base of a reverse iterator lies one element past the one it denotes, so it is advanced
    // once to get the forward iterator that erase needs.
    if (last != entry.pieces.rend()) entry.pieces.erase(std::next(last).base());
    // A line needs two ends. An entry made by a single link falls to one piece here and is removed
    // together with its effect.
    if (entry.pieces.size() >= 2) continue;
    HOMEffectManager::Instance().RemoveEffect(entry.effect);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return false;
}

void HOMMinigameEffectLinesAnim::CreateLineEffect(LINE_ENTRY& entry) {
  if (!effect_) return;
  // The record's defaults come first and the points are appended. Centres at (100, 50) and (200,
  // 80) add "|x0[100.00000]|y0[50.00000]|x1[200.00000]|y1[80.00000]".
  std::string params = effect_->DefaultParams;
  for (size_t i = 0; i < entry.pieces.size(); ++i) {
    const HOMItem* piece = entry.pieces[i].Get();
    if (!piece) {
      LogEffectLinesAssert();
      // A piece that is gone leaves out its number; the following points keep theirs.
      continue;
    }
    const Vec2 centre = piece->GetCenter(Placement::kAbsolute);
    const int index = static_cast<int>(i);
    params += FormatString("|x%i[%.5f]|y%i[%.5f]", index, centre.x, index, centre.y);
  }
  // Position and size are zero because the points already carry absolute coordinates.
  entry.effect = HOMEffectManager::Instance().CreateEffect(effect_, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), params, 0,
                                                           nullptr);
}

void RegisterEffectsItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameEffectsAnim::MakeItemNamed, "effects_item", false);
  factory.Register(&HOMMinigameEffectsAnim::MakeGameNamed, "effects_game", false);
  factory.Register(&HOMMinigameEffectsAnim::MakeGameStatic, "effects_game_static", false);
  // Two names for the same line mode; texts may use either.
  factory.Register(&HOMMinigameEffectLinesAnim::MakeLines, "effect_linesmove", false);
  factory.Register(&HOMMinigameEffectLinesAnim::MakeLines, "effect_lines", false);
  factory.Register(&HOMMinigameEffectLinesAnim::MakePath, "effect_pathmove", false);
}

}  // namespace hom
