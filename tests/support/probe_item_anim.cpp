/*
 * Records what callers ask of an item animation and plays back scripted answers through one board
 * shared by the process. Registering a key ties it to a numbered slot, and the factory's creator
 * for that slot builds a probe carrying the key. A request then becomes a line of key, space and
 * request text; Answer looks that same line up to choose its bool, while a few methods consult
 * sets holding the key alone. A test resets first, then registers keys and fills the board,
 * because a reset wipes both.
 */
#include "tests/support/probe_item_anim.h"

#include <algorithm>
#include <array>
#include <utility>

#include "hom/items/hom_item.h"

namespace {

// A key needs a creator function of its own, and this many are generated at compile time.
constexpr size_t kProbeItemAnimSlots = 8;
// A key's position here is the slot number compiled into its creator, so keys are appended or
// cleared together, never removed singly.
std::vector<std::string> g_probeItemAnimKeys;

// A null item is written as "none", so scripted lines can name it too: "show none".
std::string ProbeItemName(const hom::HOMItem* item) { return item ? item->GetName() : "none"; }

template <size_t Slot>
hom::HOMMinigameItemAnim* MakeProbeItemAnimInSlot(hom::HOMMinigameBase* minigame) {
  // The key is read when the probe is built, not when it was registered. After a reset, at()
  // throws for a slot that has not been filled again.
  return new ProbeItemAnim(minigame, g_probeItemAnimKeys.at(Slot));
}

template <size_t... Slots>
constexpr std::array<hom::HOMMinigameItemAnimFactory::Creator, sizeof...(Slots)> ProbeItemAnimCreators(
    std::index_sequence<Slots...>) {
  // The pack expands in index order, so entry n is the creator for slot n.
  return {&MakeProbeItemAnimInSlot<Slots>...};
}

}  // namespace

ProbeItemAnimBoard& ProbeItemAnims() {
  static ProbeItemAnimBoard board;
  return board;
}

void ResetProbeItemAnims() {
  // Assigning a new board empties the scripts and the calls together, while references to the
  // board stay valid.
  ProbeItemAnims() = ProbeItemAnimBoard();
  g_probeItemAnimKeys.clear();
}

void RegisterProbeItemAnim(const std::string& key) {
  static const auto creators = ProbeItemAnimCreators(std::make_index_sequence<kProbeItemAnimSlots>());
  // A ninth key is dropped silently and the factory is not told. The same key registered twice
  // uses two slots.
  if (g_probeItemAnimKeys.size() >= kProbeItemAnimSlots) return;
  g_probeItemAnimKeys.push_back(key);
  // The key is already stored, so the first one gives size 1 and takes creator 0.
  hom::HOMMinigameItemAnimFactory::Instance().Register(creators[g_probeItemAnimKeys.size() - 1], key, true);
}

ProbeItemAnim::ProbeItemAnim(hom::HOMMinigameBase* minigame, std::string key)
    : HOMMinigameItemAnim(minigame), key_(std::move(key)) {}

void ProbeItemAnim::Note(const std::string& request) { ProbeItemAnims().calls.push_back(key_ + " " + request); }

bool ProbeItemAnim::Answer(const std::string& request) {
  // Noted before the lookup, so requests answered false are recorded as well. The lookup consumes
  // nothing: one scripted line answers true however often it is asked.
  Note(request);
  return ProbeItemAnims().answersTrue.count(key_ + " " + request) != 0;
}

void ProbeItemAnim::Setup() {
  Note("setup " + GetParameterText());
  if (ProbeItemAnims().finishInSetup.count(key_)) SetFinished();
}

// The second argument is left out of the line, so a script cannot tell modes apart.
bool ProbeItemAnim::IsItemBusy(hom::HOMItem* item, int) { return Answer("itembusy " + ProbeItemName(item)); }
void ProbeItemAnim::Update(float) { Note("update"); }
void ProbeItemAnim::Render(const Vec2&, float) { Note("render"); }
void ProbeItemAnim::RenderOver(const Vec2&, float) { Note("renderover"); }
void ProbeItemAnim::RenderDebug(const Vec2&, float) { Note("renderdebug"); }
bool ProbeItemAnim::ShowItem(hom::HOMItem* item, int, int) { return Answer("show " + ProbeItemName(item)); }
bool ProbeItemAnim::HideItem(hom::HOMItem* item, int, int) { return Answer("hide " + ProbeItemName(item)); }
bool ProbeItemAnim::ShowItemAt(hom::HOMItem* item, const Vec2*) { return Answer("showat " + ProbeItemName(item)); }
bool ProbeItemAnim::HideItemAt(hom::HOMItem* item, const Vec2*) { return Answer("hideat " + ProbeItemName(item)); }
bool ProbeItemAnim::MoveItem(hom::HOMItem* item, Vec2, hom::HOMItem*, hom::HOMLayoutWaypoint*) {
  return Answer("move " + ProbeItemName(item));
}
bool ProbeItemAnim::NotifyItem(hom::HOMItem* item, int) { return Answer("notify " + ProbeItemName(item)); }
bool ProbeItemAnim::OnItemWrong(hom::HOMItem* item, int) { return Answer("wrong " + ProbeItemName(item)); }
// Only the first item is named; "swap a" matches whatever item it is swapped with.
bool ProbeItemAnim::SwapItems(hom::HOMItem* item1, hom::HOMItem*, int, int, const hom::HOMLayoutWaypoint*,
                              const hom::HOMLayoutWaypoint*, const Vec2&, const Vec2&, int, int) {
  return Answer("swap " + ProbeItemName(item1));
}
bool ProbeItemAnim::MoveItemPair(hom::HOMItem* item1, hom::HOMItem*, int, int, const Vec2&, const Vec2&, int, int) {
  return Answer("pair " + ProbeItemName(item1));
}
bool ProbeItemAnim::SetItemImage(hom::HOMItem* item, const std::string&, int, int) {
  return Answer("image " + ProbeItemName(item));
}
bool ProbeItemAnim::SetItemImageEx(hom::HOMItem* item, const std::string&, bool, int, int) {
  return Answer("imageex " + ProbeItemName(item));
}
bool ProbeItemAnim::RotateItem(hom::HOMItem* item, float, float, const Vec2&, bool, int) {
  return Answer("rotate " + ProbeItemName(item));
}
bool ProbeItemAnim::LinkItems(hom::HOMItem* item1, hom::HOMItem*) { return Answer("link " + ProbeItemName(item1)); }
bool ProbeItemAnim::UnlinkItems(hom::HOMItem* item1, hom::HOMItem*) {
  return Answer("unlink " + ProbeItemName(item1));
}
// The line holds the command word alone, without the two names.
bool ProbeItemAnim::PairCommand(const std::string& command, const std::string&, const std::string&, bool, bool, int,
                                int) {
  return Answer("paircommand " + command);
}
bool ProbeItemAnim::ItemCommand(const std::string& command, const std::string&, bool, int) {
  return Answer("itemcommand " + command);
}
bool ProbeItemAnim::ExtendedRequest(hom::HOMItem* item1, hom::HOMItem*, int, int, int, int, int) {
  return Answer("extended " + ProbeItemName(item1));
}
bool ProbeItemAnim::Command(const std::string& command, int, void*) { return Answer("command " + command); }
void ProbeItemAnim::CancelItem(hom::HOMItem* item, bool) { Note("cancel " + ProbeItemName(item)); }
void ProbeItemAnim::ReleaseItem(hom::HOMItem* item, bool) { Note("release " + ProbeItemName(item)); }

bool ProbeItemAnim::WantsItemList() {
  Note("wants");
  // Presence counts, not the number: an entry of 0 still asks for the list and then takes nothing.
  return ProbeItemAnims().takesItems.count(key_) != 0;
}

void ProbeItemAnim::SetItemList(std::vector<hom::HOMItem*>& items) {
  std::string names;
  for (const hom::HOMItem* item : items) names += " " + ProbeItemName(item);
  // Noted before the erase, so the line shows the whole list as offered.
  Note("list" + names);
  // Capped at the list size to keep the erase in range: of three items, an entry of 2 leaves one
  // and an entry of 5 leaves none.
  const size_t take = std::min(items.size(), ProbeItemAnims().takesItems[key_]);
  items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(take));
}

bool ProbeItemAnim::CanCancelItems() {
  Note("cancancel");
  // The sense is inverted: a key listed in keepsItems answers false.
  return ProbeItemAnims().keepsItems.count(key_) == 0;
}

void ProbeItemAnim::SetMatchEffects(uint8_t on) {
  Note("matcheffects " + std::to_string(on));
  // The base still gets the value, so recording does not replace its own handling.
  HOMMinigameItemAnim::SetMatchEffects(on);
}

void ProbeItemAnim::SetAnimateMoves(uint8_t on) {
  Note("animatemoves " + std::to_string(on));
  HOMMinigameItemAnim::SetAnimateMoves(on);
}

void ProbeItemAnim::SetGameFlag(uint8_t on) {
  Note("gameflag " + std::to_string(on));
  HOMMinigameItemAnim::SetGameFlag(on);
}

num::NotifyEvent<hom::HOMItem>* ProbeItemAnim::GetItemEvent(int kind) {
  Note("event " + std::to_string(kind));
  // An ask answered with null does not advance the alternation below.
  if (!ProbeItemAnims().withEvents.count(key_)) return nullptr;
  // Asks give event 0, 1, 0 and so on, whatever the kind. The events belong to the probe and die
  // with it.
  return &events_[eventAsks_++ % 2];
}
