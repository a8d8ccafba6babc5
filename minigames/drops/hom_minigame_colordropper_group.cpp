/*
 * Judges targets by group instead of one by one: a group is solved when each colour it requires is
 * shown by exactly the needed number of its targets. ParseGroups builds the groups from the
 * record's CustomData, and Recount derives their counts and solved flags from the entries' current
 * keys. KeysMatch answers from those flags, so Recount has to run after keys change and before a
 * result is read. While refreshing_ is set, during a reset or a scramble, KeysMatch compares
 * single keys as the plain colour drop does. RefreshGroups passes a group's result on to its items
 * and to the item animation.
 */
#include "minigames/drops/hom_minigame_colordropper_group.h"

#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr uint32_t kGroupDebugColour = 0xFFFF8080u;
// How far below the group's name its counts are printed, in screen units.
constexpr float kGroupDebugSpecOffset = 0.03f;

using ColorGroup = HOMMinigameColorDropperGroup::ColorGroup;
using ColorRequirement = HOMMinigameColorDropperGroup::ColorRequirement;

// Ignores letter case and returns null for a colour the group does not require. The pointer leads
// into the group's vector, so it must not outlive a new ParseGroups.
ColorRequirement* FindRequirement(ColorGroup& group, const std::string& colour) {
  const std::string lower = ToLower(colour);
  for (ColorRequirement& requirement : group.requirements) {
    if (ToLower(requirement.colour) == lower) return &requirement;
  }
  return nullptr;
}

// Keeps a flag set for a scope and puts back what it was.
class ScopedFlag {
 public:
  // Remembering the earlier value lets scopes nest: an inner one ends by putting back true, not by
  // clearing the flag under the outer one.
  explicit ScopedFlag(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = previous_; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace

HOMMinigameColorDropperGroup::HOMMinigameColorDropperGroup(HOMRoom* room) : HOMMinigameColorDropper(room) {}

HOMMinigameColorDropperGroup::~HOMMinigameColorDropperGroup() { groups_.Clear(); }

void HOMMinigameColorDropperGroup::ReadParameters() {
  HOMMinigameColorDropper::ReadParameters();
  globalRefresh_ = GetParamFloat("GlobalRefresh", -1.0f) > 0.0f;
  refreshGroupOnly_ = GetParamFloat("RefreshGroupOnly", -1.0f) > 0.0f;
  // ReportCorrect and OnItemWrong test only globalRefresh_, so the narrower switch has to turn it
  // on as well.
  if (refreshGroupOnly_) globalRefresh_ = true;
  // A group's targets are right or wrong together: each must show whatever it is given, and a
  // target locked as correct could never be moved out of a solved arrangement.
  SetColorCorrectOnly(false);
  SetLockCorrect(false);
}

void HOMMinigameColorDropperGroup::ResetGame(int flag) {
  ScopedFlag refreshing(refreshing_);
  HOMMinigameColorDropper::ResetGame(flag);
  // The reset may have changed current keys, so counts and solved flags are taken anew from them.
  Recount();
}

void HOMMinigameColorDropperGroup::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameColorDropper::RenderDebug(origin, scale);
  HOMRoom* room = GetRoom();
  HOMItem* hovered = room ? room->GetItemUnderMouse() : nullptr;
  const ColorGroup* group = GroupOf(EntryOfItem(hovered));
  // No hovered item means no entry and so no group; past this return hovered is not null.
  if (!group) return;
  dd::DDMan& dd = dd::DDMan::Instance();
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    if (!item || GroupOf(entry.get()) != group) continue;
    const Vec2 corner = (item->GetPosition(Placement::kAbsolute) - origin) * scale;
    dd.AddBox2D(corner, corner + item->GetSize() * scale, kGroupDebugColour, false);
  }
  Vec2 at = hovered->GetPosition(Placement::kAbsolute);
  FontManager& fonts = FontManager::Instance();
  fonts.Print(at, "GROUP ID : %s (%s)", group->name.c_str(), group->solved ? "x" : "o");
  at.y += kGroupDebugSpecOffset;
  fonts.Print(at, "    ( %s )", group->counts.c_str());
}

bool HOMMinigameColorDropperGroup::RestoreSave(const MinigameInfo* record) {
  if (!HOMMinigameColorDropper::RestoreSave(record)) return false;
  // The groups hold no saved state: they are parsed again and their counts rebuilt from the
  // entries. The refresh passes no item and no sound, so restoring a solved group asks for no
  // sound.
  ParseGroups();
  Recount();
  if (globalRefresh_) RefreshGroups(nullptr, false);
  return true;
}

int HOMMinigameColorDropperGroup::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  struct Candidate {
    DropEntry* target;
    std::string colour;
  };
  std::vector<Candidate> candidates;
  for (const auto& [hash, group] : groups_) {
    for (const ColorRequirement& requirement : group->requirements) {
      if (requirement.current >= requirement.needed) continue;
      for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
        if (!entry->item.Get() || GroupOf(entry.get()) != group) continue;
        const ColorRequirement* shown = FindRequirement(*group, entry->current);
        if (!shown || shown->current != shown->needed) candidates.push_back({entry.get(), requirement.colour});
      }
    }
  }
  // With no group short of a colour that one of its targets could take, the plain colour drop's
  // hint takes over.
  if (candidates.empty()) return HOMMinigameColorDropper::ShowHint(target);
  const Candidate& picked = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  // A caller that passes a target gets the item to drop on; otherwise the hint pairs that item
  // with a source of the missing colour, and falls back to the base when there is no such source.
  if (target) {
    *target = std::make_unique<HOMGameItem>(picked.target->item.Get());
    return 2;
  }
  HOMRoom* room = GetRoom();
  const DropEntry* source = room ? FirstSourceOf(picked.colour) : nullptr;
  if (!source) return HOMMinigameColorDropper::ShowHint(target);
  room->ShowPairHint(source->item.Get(), picked.target->item.Get());
  return 2;
}

void HOMMinigameColorDropperGroup::ReportCorrect(HOMItem* item, bool playSound) {
  // RefreshGroups returns true when it has already reported for the grouped items, this one
  // included, so a second report is skipped. Under "RefreshGroupOnly" it returns false and the
  // single report below still follows.
  if (globalRefresh_ && GroupOf(EntryOfItem(item)) && RefreshGroups(item, playSound)) return;
  HOMMinigameColorDropper::ReportCorrect(item, playSound);
}

void HOMMinigameColorDropperGroup::OnItemWrong(HOMItem* item) {
  if (globalRefresh_ && GroupOf(EntryOfItem(item)) && RefreshGroups(item, false)) return;
  HOMMinigameColorDropper::OnItemWrong(item);
}

void HOMMinigameColorDropperGroup::InitEntries() {
  // Parsed first, so that overrides reached during the base's set-up, such as KeysMatch or
  // ScrambleTargets, can find the groups.
  ParseGroups();
  HOMMinigameColorDropper::InitEntries();
}

bool HOMMinigameColorDropperGroup::KeysMatch(const DropEntry* entry, const std::string& key) const {
  if (!entry) return false;
  if (!refreshing_) {
    // Any key gets the group's answer here; an entry outside a group falls through to the
    // comparison of its own key.
    if (const ColorGroup* group = GroupOf(entry)) return group->solved;
  }
  return HOMMinigameColorDropper::KeysMatch(entry, key);
}

void HOMMinigameColorDropperGroup::CheckTarget(DropEntry* target, const std::string& key) {
  // Brings the solved flags up to date before the base's check, as KeysMatch would otherwise
  // answer from the previous arrangement.
  Recount();
  HOMMinigameColorDropper::CheckTarget(target, key);
}

void HOMMinigameColorDropperGroup::ScrambleTargets() {
  ScopedFlag refreshing(refreshing_);
  // Scrambles again while any group comes out solved. The number of tries is bounded, so after the
  // last one a solved group may remain.
  for (int attempt = 0; attempt < kScrambleAttempts; ++attempt) {
    HOMMinigameColorDropper::ScrambleTargets();
    Recount();
    if (solvedCount_ == 0) break;
  }
}

// ---- groups ----

HOMMinigameColorDropperGroup::ColorGroup* HOMMinigameColorDropperGroup::GroupOf(const DropEntry* entry) const {
  // Sources, entries without a "GroupID" and entries naming an unknown group have no group, and
  // are judged singly.
  if (!entry || entry->isSource || !entry->listEntry) return nullptr;
  const std::string id = entry->listEntry->Params.GetString("GroupID", std::string());
  return id.empty() ? nullptr : groups_.Find(id);
}

void HOMMinigameColorDropperGroup::ParseGroups() {
  groups_.Clear();
  const MinigameInfo* record = GetInfo();
  if (record && !record->CustomData.empty()) {
    // For example, "A[red:2,blue:1]+B[green:3]" splits into two parts; the first becomes group A,
    // needing two red and one blue.
    for (const std::string& part : Tokenize(record->CustomData, "+", true)) ParseGroup(part);
  }
  if (groups_.IsEmpty()) {
    LOG_BADDATA("No groups were found for minigame '" << (record ? record->Name : std::string()) << "' !!");
  }
}

void HOMMinigameColorDropperGroup::ParseGroup(const std::string& part) {
  const auto [name, counts] = SplitBrackets(part, '[', ']');
  if (name.empty() || counts.empty()) return;
  auto group = std::make_unique<ColorGroup>();
  group->name = name;
  group->counts = counts;
  for (const std::string& piece : Tokenize(counts, ",", true)) {
    const std::vector<std::string> halves = Tokenize(piece, ":", true);
    // A piece that is not a pair, such as "red", counts as 0 and is logged and skipped like
    // "red:0"; the group's other pieces still count. Every stored requirement therefore needs at
    // least 1.
    const int needed = halves.size() == 2 ? ReadInt(halves[1]) : 0;
    if (needed > 0) {
      group->requirements.push_back({halves[0], 0, needed});
      continue;
    }
    const std::string colour = halves.size() == 2 ? halves[0] : std::string();
    LOG_BADDATA("Group '" << name << "' property '" << colour << "' is invalid!!");
  }
  if (group->requirements.empty()) {
    LOG_BADDATA("Group '" << name << "' is empty!!");
    return;
  }
  // A second group of a name already taken is dropped.
  groups_.Insert(name, std::move(group));
}

// With "red:2,blue:1", targets showing red, red, blue solve the group; red, blue, blue do not,
// since 1 is not 2 and 2 is not 1. A colour outside the list is not counted, so a fourth target
// showing green leaves the first case solved.
void HOMMinigameColorDropperGroup::Recount() {
  for (const auto& [hash, group] : groups_) {
    for (ColorRequirement& requirement : group->requirements) requirement.current = 0;
  }
  solvedCount_ = 0;
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    ColorGroup* group = GroupOf(entry.get());
    if (!group) continue;
    entry->correct = false;
    if (ColorRequirement* shown = FindRequirement(*group, entry->current)) ++shown->current;
  }
  for (const auto& [hash, group] : groups_) {
    // Starting from true is sound because a stored group has at least one requirement and each
    // needs 1 or more: a group without targets ends unsolved.
    group->solved = true;
    for (const ColorRequirement& requirement : group->requirements) {
      if (requirement.current != requirement.needed) group->solved = false;
    }
    if (group->solved) ++solvedCount_;
  }
  // A separate pass, because a group's result is known only after all its targets are counted.
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    if (const ColorGroup* group = GroupOf(entry.get())) entry->correct = group->solved;
  }
}

bool HOMMinigameColorDropperGroup::RefreshGroups(HOMItem* item, bool playSound) {
  if (!refreshGroupOnly_) {
    for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
      HOMItem* shown = entry->item.Get();
      const ColorGroup* group = GroupOf(entry.get());
      if (!shown || !group) continue;
      if (group->solved) {
        // The qualified calls bypass this class's overrides, which would call RefreshGroups again.
        // Only the item that caused the refresh may sound, so one drop does not play a sound per
        // target.
        HOMMinigameColorDropper::ReportCorrect(shown, playSound && shown == item);
      } else {
        HOMMinigameColorDropper::OnItemWrong(shown);
      }
    }
  }
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    for (const auto& [hash, group] : groups_) anim->Command("group", group->solved ? 1 : 0, group);
  }
  return !refreshGroupOnly_;
}

HOMMinigameDropBase::DropEntry* HOMMinigameColorDropperGroup::EntryOfItem(const HOMItem* item) const {
  // Without this test a null item would match the first entry that has no item bound.
  if (!item) return nullptr;
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    if (entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

HOMMinigameDropBase::DropEntry* HOMMinigameColorDropperGroup::FirstSourceOf(const std::string& colour) const {
  const std::string lower = ToLower(colour);
  for (const std::unique_ptr<DropEntry>& entry : GetEntries()) {
    // The first match in entry order wins, so several sources of one colour always give the same
    // one.
    if (entry->isSource && entry->item.Get() && ToLower(entry->key) == lower) return entry.get();
  }
  return nullptr;
}

}  // namespace hom
