/*
 * Runs a jigsaw whose pieces belong on tabs that slide open and shut. Setup sorts the entries into
 * tabs, triggers and pieces. A click or a hint flips a tab's open flag and starts its timer, and
 * Tick then slides the tab's item until the timer ends, while CanInteract answers false. Placed
 * pieces become children of the tab's item and travel with it. During play a piece is therefore
 * correct only while its tab is open and still, whereas setup judges it as if the tab stood at its
 * home position.
 */
#include "minigames/jigsaws/hom_minigame_tabbedjigsaw.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kNoClick = 0;
constexpr int kClickTaken = 3;
// ShowHint compares the base jigsaw's answer with this value, so it has to match what the base
// returns when it has no hint.
constexpr int kTabNoHint = 0;
constexpr int kTabHintShown = 2;

Vec2 StandingOf(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }

void ProgrammerAssert() { LOG_FATAL("--- PROGRAMMER ASSERT!!! ---"); }

std::string ItemOf(const ItemListEntry* entry) { return entry ? entry->Item : std::string(); }

// The text an entry's settings are read from: the inner text with "CustomCorrectSprite" when
// there is one, else the name.
const std::string& WorkingText(bool customCorrectSprite, const std::string& name, const std::string& inner) {
  return customCorrectSprite && !inner.empty() ? inner : name;
}

// Empty parts are dropped, so "tab:" yields one part and fails the checks for two.
std::vector<std::string> SplitSettings(const std::string& text) { return Tokenize(text, ":", false); }

void Detach(HOMItem* item) {
  if (HOMItem* parent = item->GetParent()) parent->RemoveChild(item);
}

// Sets the flag for the lifetime of the scope and clears it after.
class ModeScope {
 public:
  explicit ModeScope(bool* flag) : flag_(flag) { *flag_ = true; }
  ~ModeScope() { *flag_ = false; }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;

 private:
  bool* flag_;
};

}  // namespace

HOMMinigameTabbedJigsaw::HOMMinigameTabbedJigsaw(HOMRoom* room) : HOMMinigameJigsaw(room) {}

HOMMinigameTabbedJigsaw::~HOMMinigameTabbedJigsaw() = default;

// ---- options and set-up ----

bool HOMMinigameTabbedJigsaw::CanInteract() const { return HOMMinigameJigsaw::CanInteract() && !IsAnyTabMoving(); }

void HOMMinigameTabbedJigsaw::Setup(const MinigameInfo* record) {
  {
    // While the flag is up, IsPieceCorrect ignores whether a tab is open or moving. The inner
    // braces lower it again before the options below are set.
    ModeScope setup(&setupMode_);
    HOMMinigameJigsaw::Setup(record);
  }
  SetSortOnTop(true);
  // Only ever switches the option on; otherwise the value from the base setup stands.
  if (ForcesDragReturn()) SetEnableDragReturn(true);
}

void HOMMinigameTabbedJigsaw::ReadParameters() {
  HOMMinigameJigsaw::ReadParameters();
  // A missing parameter reads as -1 and, like 0, leaves the option off.
  slaveTriggers_ = GetParamFloat("SlaveTriggers", -1.0f) > 0.0f;
  exclusiveTriggers_ = GetParamFloat("ExclusiveTriggers", -1.0f) > 0.0f;
}

bool HOMMinigameTabbedJigsaw::ConsumeEntry(HOMItem* item, const ItemListEntry* entry) {
  if (!item || !entry) return false;
  if (entry->CustomData.empty()) {
    LOG_BADDATA("Minigame item " << entry->Item << " does not contain valid CustomData!!!");
    return false;
  }
  std::string name;
  std::string inner;
  SplitCustomData(entry->CustomData, &name, &inner);
  const std::string& text = WorkingText(IsCustomCorrectSprite(), name, inner);
  if (text.empty()) {
    LOG_BADDATA("Could not find proper settings in CustomData of item " << entry->Item << " !!!");
    return false;
  }
  const std::vector<std::string> parts = SplitSettings(text);
  if (parts.size() < 2) {
    LOG_BADDATA("Improper settings in CustomData of item " << entry->Item << " !!!");
    return false;
  }
  // In "Tab:left" the first part picks the kind in any letter case and the second names the tab.
  // Pieces use the same shape with some other first word.
  const std::string kind = ToLower(parts[0]);
  if (kind == "tab") {
    AddTab(item, parts[1], true);
    return true;
  }
  if (kind == "trig" || kind == "trigger") {
    AddTrigger(item, parts[1]);
    return true;
  }
  // A piece left on a tab's item by the room must not move with it before it is placed.
  Detach(item);
  // False leaves the entry to become a piece, while true claims it as a tab or trigger.
  return false;
}

// Replaces the base reading instead of extending it, so the sprite suffix is set here too. With
// custom sprites, name "A" and inner text "p:left" give suffix "A" and tab "left"; without them,
// name "p:left" gives no suffix and the same tab.
void HOMMinigameTabbedJigsaw::ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) {
  const bool custom = IsCustomCorrectSprite() && !inner.empty();
  piece->correctSprite = custom ? name : std::string();
  piece->tab.clear();
  const std::vector<std::string> parts = SplitSettings(custom ? inner : name);
  if (parts.size() >= 2) {
    piece->tab = parts[1];
  } else {
    LOG_BADDATA("Improper settings in CustomData of item " << ItemOf(piece->entry) << " !!!");
  }
}

void HOMMinigameTabbedJigsaw::AddTab(HOMItem* item, const std::string& name, bool open) {
  // The first tab of a name wins; a later one is reported and its item gets no tab.
  if (tabs_.HasEntry(name)) {
    LOG_BADDATA("Duplicate tab name " << name << " already exists!!!");
    return;
  }
  auto tab = std::make_unique<HOMJigsawTab>();
  tab->name = name;
  tab->item = item;
  if (item) {
    // Both ends start at the home position, so a slide covers no distance unless they are later
    // set apart.
    tab->openPosition = item->GetHomePosition();
    tab->closedPosition = item->GetHomePosition();
  }
  tab->open = open;
  // Called once the fields are filled, but before the tab can be found by name.
  OnTabAdded(tab.get());
  tabs_.Insert(name, std::move(tab));
  // With exclusive triggers OnItemClicked ignores clicks on the tab itself, so its item is not
  // activated here.
  if (!exclusiveTriggers_ && item) item->SetActive(true);
}

void HOMMinigameTabbedJigsaw::AddTrigger(HOMItem* item, const std::string& tabName) {
  auto trigger = std::make_unique<HOMJigsawTrigger>();
  trigger->item = item;
  // Only the name is kept and it is looked up on use, so a trigger may come before its tab in the
  // data.
  trigger->tabName = tabName;
  if (item) item->SetActive(true);
  triggers_.push_back(std::move(trigger));
}

void HOMMinigameTabbedJigsaw::SetupPieces() {
  // The base pass feeds the entries through ConsumeEntry, so tabs and triggers exist only after
  // it.
  HOMMinigameJigsaw::SetupPieces();
  if (slaveTriggers_) AttachTriggersToTabs();
  const std::string name = GetInfo() ? GetInfo()->Name : std::string();
  if (tabs_.IsEmpty()) LOG_FATAL("Error!!! No tabs loaded for minigame " << name << " !!!");
  if (triggers_.empty()) LOG_FATAL("Error!!! No triggers loaded for minigame " << name << " !!!");
}

void HOMMinigameTabbedJigsaw::AttachTriggersToTabs() {
  for (const auto& trigger : triggers_) {
    const HOMJigsawTab* tab = tabs_.Find(trigger->tabName);
    // A trigger naming an unknown tab is passed over here and stays unattached.
    if (!tab) continue;
    HOMItem* tabItem = tab->item.Get();
    HOMItem* triggerItem = trigger->item.Get();
    if (!tabItem || !triggerItem) {
      ProgrammerAssert();
      continue;
    }
    // The two are joined where the data laid them out, so the trigger keeps that offset wherever
    // the tab stands now.
    const Vec2 standing = StandingOf(tabItem);
    // With the tab's home at x 100, the trigger's at 130 and the tab now at 300, both go home, are
    // joined, and the trigger ends at 330.
    triggerItem->SetPosition(triggerItem->GetHomePosition(), Placement::kAbsolute);
    tabItem->SetPosition(tabItem->GetHomePosition(), Placement::kAbsolute);
    tabItem->AddChild(triggerItem);
    tabItem->SetPosition(standing, Placement::kAbsolute);
  }
}

void HOMMinigameTabbedJigsaw::ScatterPieces() {
  // Correctness asked for while scattering is judged by the tab's home, as in Setup.
  ModeScope setup(&setupMode_);
  HOMMinigameJigsaw::ScatterPieces();
}

void HOMMinigameTabbedJigsaw::RefreshPieces(PieceRefresh refresh) {
  HOMMinigameJigsaw::RefreshPieces(refresh);
  for (const auto& piece : GetPieces()) {
    // Pieces that start placed are attached before PrepareTabs runs, so a tab moved after this
    // takes them along.
    if (piece->placed) AttachToTab(piece.get());
  }
  if (refresh == PieceRefresh::kShowAndClamp) PrepareTabs();
}

void HOMMinigameTabbedJigsaw::AttachToTab(HOMJigsawPiece* piece) {
  const HOMJigsawTab* tab = tabs_.Find(piece->tab);
  HOMItem* tabItem = tab ? tab->item.Get() : nullptr;
  HOMItem* item = piece->item.Get();
  if (tabItem && item) tabItem->AddChild(item);
}

void HOMMinigameTabbedJigsaw::EndGame() {
  HOMMinigameJigsaw::EndGame();
  // Tabs and triggers are owned by these containers, so raw pointers from FindTabByItem or
  // FindFirstTrigger must not be kept past this call.
  tabs_.Clear();
  triggers_.clear();
}

// ---- correctness ----

bool HOMMinigameTabbedJigsaw::IsPieceCorrect(HOMJigsawPiece* piece) {
  if (!piece || !piece->item.Get()) return false;
  const HOMJigsawTab* tab = tabs_.Find(piece->tab);
  // In setup a piece without a known tab falls back to the plain test; during play such a piece is
  // never correct.
  if (setupMode_) return tab ? IsCorrectOnTabHome(piece, tab) : HOMMinigameJigsaw::IsPieceCorrect(piece);
  if (!HOMMinigameJigsaw::IsPieceCorrect(piece) || !tab || IsTabMoving(tab)) return false;
  return tab->open;
}

bool HOMMinigameTabbedJigsaw::IsCorrectOnTabHome(HOMJigsawPiece* piece, const HOMJigsawTab* tab) {
  const HOMItem* tabItem = tab->item.Get();
  if (!tabItem) {
    ProgrammerAssert();
    return false;
  }
  HOMItem* item = piece->item.Get();
  const Vec2 standing = StandingOf(item);
  // Shifts the piece by the tab's distance from home, because the base test knows nothing of tabs.
  // With the tab's home at x 100, the tab at 300 and the piece at 320, it is tested at 120.
  item->SetPosition(standing - StandingOf(tabItem) + tabItem->GetHomePosition(), Placement::kAbsolute);
  const bool correct = HOMMinigameJigsaw::IsPieceCorrect(piece);
  // The move was only for the test, so the piece goes back whatever the result.
  item->SetPosition(standing, Placement::kAbsolute);
  return correct;
}

bool HOMMinigameTabbedJigsaw::CanHintPiece(HOMJigsawPiece* piece) {
  if (!HOMMinigameJigsaw::CanHintPiece(piece)) return false;
  const HOMJigsawTab* tab = tabs_.Find(piece->tab);
  // A piece without a known tab can still be hinted, but one whose tab is shut or sliding cannot.
  return !tab || (tab->open && !IsTabMoving(tab));
}

void HOMMinigameTabbedJigsaw::ReportCorrect(HOMItem* item, bool playSound) {
  HOMMinigameJigsaw::ReportCorrect(item, playSound);
  if (!item) return;
  HOMJigsawPiece* piece = FindPiece(item);
  if (!piece) {
    ProgrammerAssert();
    return;
  }
  const std::string name = ItemOf(piece->entry);
  // A piece with no tab, or an unknown one, has already been reported to the base; it merely gets
  // no parent.
  if (piece->tab.empty()) {
    LOG_BADDATA("Warning!!! Placing nonhierarchical item " << name << " !!!");
    return;
  }
  const HOMJigsawTab* tab = tabs_.Find(piece->tab);
  if (!tab) {
    LOG_BADDATA("Warning!!! Could not find tab " << piece->tab << " for placed item " << name << " !!!");
    return;
  }
  HOMItem* tabItem = tab->item.Get();
  if (!tabItem) {
    ProgrammerAssert();
    return;
  }
  // From here on the piece slides with its tab.
  if (tab->open) tabItem->AddChild(item);
}

void HOMMinigameTabbedJigsaw::OnItemWrong(HOMItem* item) { OnPieceWrong(item); }

void HOMMinigameTabbedJigsaw::OnPieceWrong(HOMItem* item) {
  HOMMinigameJigsaw::OnItemWrong(item);
  // A wrongly dropped piece must not stay a child of a tab, or the next slide would carry it off.
  // ChooseTabToOpen also counts only pieces without a parent.
  if (item) Detach(item);
}

// ---- tabs ----

HOMJigsawTab* HOMMinigameTabbedJigsaw::FindTabByItem(const HOMItem* item) const {
  // Without this check a null argument would match a tab whose own item no longer resolves.
  if (!item) return nullptr;
  for (const auto& [hash, tab] : tabs_) {
    if (tab->item.Get() == item) return tab;
  }
  return nullptr;
}

HOMJigsawTrigger* HOMMinigameTabbedJigsaw::FindFirstTrigger(const std::string& tabName) const {
  // Names are compared without regard to case, and the earliest trigger added wins.
  const std::string wanted = ToLower(tabName);
  for (const auto& trigger : triggers_) {
    if (ToLower(trigger->tabName) == wanted) return trigger.get();
  }
  return nullptr;
}

// A negative remaining time means the tab is at rest; zero still counts as moving.
bool HOMMinigameTabbedJigsaw::IsTabMoving(const HOMJigsawTab* tab) const { return tab && tab->timer.remaining >= 0.0f; }

bool HOMMinigameTabbedJigsaw::IsAnyTabMoving() const {
  for (const auto& [hash, tab] : tabs_) {
    if (IsTabMoving(tab)) return true;
  }
  return false;
}

void HOMMinigameTabbedJigsaw::SetTabOpen(const std::string& name, bool open, TabMotion motion) {
  HOMJigsawTab* tab = tabs_.Find(name);
  // Asking for the state the tab already has does not restart its slide.
  if (!tab || tab->open == open) return;
  // The flag names the state the tab is heading for, not where it stands, which is why callers
  // pair it with IsTabMoving.
  tab->open = open;
  SetTabPosition(tab, motion);
}

void HOMMinigameTabbedJigsaw::ToggleTab(HOMJigsawTrigger* trigger) {
  const HOMJigsawTab* tab = trigger ? tabs_.Find(trigger->tabName) : nullptr;
  if (tab) SetTabOpen(tab->name, !tab->open, TabMotion::kAnimated);
}

void HOMMinigameTabbedJigsaw::SetTabPosition(HOMJigsawTab* tab, TabMotion motion) {
  HOMItem* item = tab ? tab->item.Get() : nullptr;
  if (!item) {
    ProgrammerAssert();
    return;
  }
  // One comparison below covers four cases. An instant opening and the start of an animated
  // closing both put the tab at openPosition; an instant closing and the start of an animated
  // opening put it at closedPosition.
  const bool instant = motion == TabMotion::kInstant;
  // The value -1 marks the tab as resting, while a full duration starts the slide that UpdateTab
  // carries on.
  tab->timer.remaining = instant ? -1.0f : tab->timer.duration;
  // A slide starts where the tab stood before; the children go along either way.
  const Vec2& target = tab->open == instant ? tab->openPosition : tab->closedPosition;
  item->SetPosition(target, Placement::kAbsolute);
}

void HOMMinigameTabbedJigsaw::UpdateTab(HOMJigsawTab* tab, float dt) {
  HOMItem* item = tab ? tab->item.Get() : nullptr;
  if (!item) {
    ProgrammerAssert();
    return;
  }
  if (tab->timer.IsDone()) return;
  tab->timer.Update(dt);
  if (tab->timer.IsDone()) {
    // Finishing through the instant path lands the tab exactly on its target and resets the timer
    // to -1, so IsTabMoving turns false.
    SetTabPosition(tab, TabMotion::kInstant);
    return;
  }
  const float t = tab->timer.GetProgress();
  const Vec2& from = tab->open ? tab->closedPosition : tab->openPosition;
  const Vec2& to = tab->open ? tab->openPosition : tab->closedPosition;
  // Sliding from x 0 to 200, a progress of 0.25 puts the tab at 50.
  item->SetPosition(from + (to - from) * t, Placement::kAbsolute);
}

void HOMMinigameTabbedJigsaw::Tick(float dt) {
  HOMMinigameJigsaw::Tick(dt);
  for (const auto& [hash, tab] : tabs_) UpdateTab(tab, dt);
}

// ---- clicks, hints and the finish ----

int HOMMinigameTabbedJigsaw::OnItemClicked(HOMItem* item) {
  // An answer from the screening ends the click before any trigger or tab sees it.
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  for (const auto& trigger : triggers_) {
    if (item && trigger->item.Get() == item) {
      ToggleTab(trigger.get());
      return kClickTaken;
    }
  }
  if (exclusiveTriggers_) return kNoClick;
  const HOMJigsawTab* tab = FindTabByItem(item);
  // A click on the tab's own item can only close it; a shut tab opens through its trigger.
  if (!tab || !tab->open || IsTabMoving(tab)) return kNoClick;
  // The toggle needs a trigger, so a tab without one stays open, yet the click still counts as
  // taken.
  if (HOMJigsawTrigger* trigger = FindFirstTrigger(tab->name)) ToggleTab(trigger);
  return kClickTaken;
}

int HOMMinigameTabbedJigsaw::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  const int answer = HOMMinigameJigsaw::ShowHint(target);
  // A tab is opened only when the base jigsaw has no hint of its own to give.
  if (answer != kTabNoHint) return answer;
  const HOMJigsawTab* tab = ChooseTabToOpen();
  HOMJigsawTrigger* trigger = tab ? FindFirstTrigger(tab->name) : nullptr;
  if (!trigger) return answer;
  HOMRoom* room = GetRoom();
  if (HOMItem* item = trigger->item.Get(); room && item) room->ShowHintOnItems({item});
  // The chosen tab is shut, so toggling opens it, even when there is no room or trigger item to
  // show the hint on.
  ToggleTab(trigger);
  return kTabHintShown;
}

HOMJigsawTab* HOMMinigameTabbedJigsaw::ChooseTabToOpen() {
  std::vector<HOMJigsawTab*> candidates;
  for (const auto& [hash, tab] : tabs_) {
    if (tab->open) continue;
    // A tab still sliding shut cancels the choice altogether, so the hint opens nothing until it
    // rests.
    if (IsTabMoving(tab)) return nullptr;
    for (const auto& piece : GetPieces()) {
      const HOMItem* item = piece->item.Get();
      // Only a loose, parentless piece that is no decoy makes its tab worth opening.
      if (item && !piece->placed && !piece->decoy && !item->GetParent() && tabs_.Find(piece->tab) == tab) {
        candidates.push_back(tab);
        // One such piece is enough; stopping here lists each tab once, so all candidates are
        // equally weighted however many pieces wait for them.
        break;
      }
    }
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(static_cast<unsigned>(CRand())) % candidates.size()];
}

void HOMMinigameTabbedJigsaw::OnWin() {
  // Remembers which tabs were shut, so that only those are shut again at the end.
  std::vector<std::string> closed;
  for (const auto& [hash, tab] : tabs_) {
    if (!tab->open) closed.push_back(tab->name);
  }
  // Opened at once and before the base win, so the pieces are solved with these tabs at their open
  // positions.
  for (const std::string& name : closed) SetTabOpen(name, true, TabMotion::kInstant);
  HOMMinigameJigsaw::OnWin();
  for (const auto& piece : GetPieces()) {
    const HOMItem* item = piece->item.Get();
    // Pieces must be attached while the tabs are still open; attached after the closing below,
    // they would not move with the tabs and would keep the wrong offset.
    if (item && !item->GetParent()) AttachToTab(piece.get());
  }
  for (const std::string& name : closed) SetTabOpen(name, false, TabMotion::kInstant);
}

}  // namespace hom
