/*
 * Lets a list of item animations act as one by handing calls on to its children. Setup builds the
 * children from the parameter text and has to come first: with an empty list, requests answer
 * false and calls do nothing. Requests that a child may take over go through AskLastToFirst and
 * stop at the first true; calls meant for every child go through CallLastToFirst or a plain loop.
 * Update is the one place that removes children, and it renumbers the rest so that a child's index
 * stays equal to its place in the list.
 */
#include "minigames/itemanim/hom_minigame_comboanim.h"

#include "core/string_utils.h"

namespace hom {

HOMMinigameComboAnim::~HOMMinigameComboAnim() = default;

// Only makes the object; the children come with Setup, which reads the parameter text. The caller
// owns the result.
HOMMinigameItemAnim* HOMMinigameComboAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameComboAnim(minigame);
}

void RegisterComboItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameComboAnim::Make, "combo", false);
}

template <class Request>
bool HOMMinigameComboAnim::AskLastToFirst(Request request) {
  // With two children the body sees 1, then 0; with none the test fails at once, so a wrapped
  // unsigned index is never used.
  for (size_t i = children_.size(); i-- > 0;) {
    // Children earlier in the list do not hear of a request that was taken over.
    if (request(*children_[i])) return true;
  }
  return false;
}

// There is no answer to stop at, so no child can keep the call from the others.
template <class Call>
void HOMMinigameComboAnim::CallLastToFirst(Call call) {
  for (size_t i = children_.size(); i-- > 0;) call(*children_[i]);
}

// Needed after every change of the list, since an erase moves the later children down by one.
void HOMMinigameComboAnim::Renumber() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->SetIndex(static_cast<int32_t>(i));
}

void HOMMinigameComboAnim::Setup() {
  const HOMMinigameItemAnimFactory& factory = HOMMinigameItemAnimFactory::Instance();
  // Every "+" splits, brackets or not: a part's own brackets may hold no further combo list.
  for (const std::string& part : Tokenize(GetParameterText(), "+", false)) {
    std::unique_ptr<HOMMinigameItemAnim> child = factory.Create(part, GetMinigame());
    if (!child) continue;
    // This runs before Renumber, so a child cannot rely on its index during its own Setup.
    child->Setup();
    children_.push_back(std::move(child));
  }
  // Numbering after the loop leaves no gap for a skipped part: if the second of three parts names
  // no kind, the two children get 0 and 1.
  Renumber();
}

// The children stay in the list and go on receiving calls; only their own state is cleared.
void HOMMinigameComboAnim::Clear() {
  CallLastToFirst([](HOMMinigameItemAnim& child) { child.Clear(); });
}

// One busy child makes the whole combo busy; without children it is idle.
bool HOMMinigameComboAnim::IsBusy() {
  return AskLastToFirst([](HOMMinigameItemAnim& child) { return child.IsBusy(); });
}

bool HOMMinigameComboAnim::IsItemBusy(HOMItem* item, int mode) {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) {
    if (child->IsItemBusy(item, mode)) return true;
  }
  return false;
}

void HOMMinigameComboAnim::FinishAll() {
  CallLastToFirst([](HOMMinigameItemAnim& child) { child.FinishAll(); });
}

void HOMMinigameComboAnim::Update(float dt) {
  bool dropped = false;
  // Backwards, because an erase only moves children that have had their update already. With
  // children 0, 1, 2 and 1 finished, 2 and 1 are updated, 2 slides into slot 1, then 0 is updated:
  // each gets dt once.
  for (size_t i = children_.size(); i-- > 0;) {
    HOMMinigameItemAnim& child = *children_[i];
    child.Update(dt);
    // Asked after the update, so a child that was finished from the start still gets one.
    if (!child.IsFinished()) continue;
    child.Clear();
    // This deletes the child, so the reference above must not be used from here on.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    dropped = true;
  }
  if (dropped) Renumber();
}

// The first child is drawn last; RenderOver and RenderDebug keep the same order.
void HOMMinigameComboAnim::Render(const Vec2& origin, float scale) {
  CallLastToFirst([&](HOMMinigameItemAnim& child) { child.Render(origin, scale); });
}

void HOMMinigameComboAnim::RenderOver(const Vec2& origin, float scale) {
  CallLastToFirst([&](HOMMinigameItemAnim& child) { child.RenderOver(origin, scale); });
}

void HOMMinigameComboAnim::RenderDebug(const Vec2& origin, float scale) {
  CallLastToFirst([&](HOMMinigameItemAnim& child) { child.RenderDebug(origin, scale); });
}

// The order in the text matters for children that only watch. In "fly_top+effects_item" the
// effects child is asked first, answers false, and fly_top is asked next; the other way round, a
// true from fly_top would keep the event from the effects child.
bool HOMMinigameComboAnim::ShowItem(HOMItem* item, int value, int extra) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.ShowItem(item, value, extra); });
}

bool HOMMinigameComboAnim::HideItem(HOMItem* item, int value, int extra) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.HideItem(item, value, extra); });
}

bool HOMMinigameComboAnim::ShowItemAt(HOMItem* item, const Vec2* position) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.ShowItemAt(item, position); });
}

bool HOMMinigameComboAnim::HideItemAt(HOMItem* item, const Vec2* position) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.HideItemAt(item, position); });
}

// The target is a copy and no child can change it for the next one, while the waypoint pointer is
// the same for all that are asked.
bool HOMMinigameComboAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.MoveItem(item, target, other, waypoint); });
}

bool HOMMinigameComboAnim::NotifyItem(HOMItem* item, int value) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.NotifyItem(item, value); });
}

bool HOMMinigameComboAnim::OnItemWrong(HOMItem* item, int value) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.OnItemWrong(item, value); });
}

bool HOMMinigameComboAnim::SwapItems(HOMItem* item1, HOMItem* item2, int a, int b, const HOMLayoutWaypoint* waypoint1,
                                     const HOMLayoutWaypoint* waypoint2, const Vec2& offset1, const Vec2& offset2,
                                     int c, int d) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) {
    return child.SwapItems(item1, item2, a, b, waypoint1, waypoint2, offset1, offset2, c, d);
  });
}

bool HOMMinigameComboAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1,
                                        const Vec2& target2, int c, int d) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) {
    return child.MoveItemPair(item1, item2, a, b, target1, target2, c, d);
  });
}

bool HOMMinigameComboAnim::SetItemImage(HOMItem* item, const std::string& image, int a, int b) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.SetItemImage(item, image, a, b); });
}

bool HOMMinigameComboAnim::SetItemImageEx(HOMItem* item, const std::string& image, bool switchOff, int a, int b) {
  return AskLastToFirst(
      [&](HOMMinigameItemAnim& child) { return child.SetItemImageEx(item, image, switchOff, a, b); });
}

bool HOMMinigameComboAnim::RotateItem(HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag,
                                      int value) {
  return AskLastToFirst(
      [&](HOMMinigameItemAnim& child) { return child.RotateItem(item, fromAngle, toAngle, pivot, flag, value); });
}

bool HOMMinigameComboAnim::LinkItems(HOMItem* item1, HOMItem* item2) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.LinkItems(item1, item2); });
}

bool HOMMinigameComboAnim::UnlinkItems(HOMItem* item1, HOMItem* item2) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.UnlinkItems(item1, item2); });
}

bool HOMMinigameComboAnim::PairCommand(const std::string& command, const std::string& name1, const std::string& name2,
                                       bool flag1, bool flag2, int a, int b) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) {
    return child.PairCommand(command, name1, name2, flag1, flag2, a, b);
  });
}

bool HOMMinigameComboAnim::ItemCommand(const std::string& command, const std::string& name, bool flag, int value) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.ItemCommand(command, name, flag, value); });
}

bool HOMMinigameComboAnim::ExtendedRequest(HOMItem* item1, HOMItem* item2, int a, int b, int c, int d, int e) {
  return AskLastToFirst(
      [&](HOMMinigameItemAnim& child) { return child.ExtendedRequest(item1, item2, a, b, c, d, e); });
}

// Each child asked gets the same data pointer, so what a declining child writes through it is seen
// by the next.
bool HOMMinigameComboAnim::Command(const std::string& command, int value, void* data) {
  return AskLastToFirst([&](HOMMinigameItemAnim& child) { return child.Command(command, value, data); });
}

// Goes to every child, as more than one may be holding state for the piece. ReleaseItem does the
// same.
void HOMMinigameComboAnim::CancelItem(HOMItem* item, bool flag) {
  CallLastToFirst([&](HOMMinigameItemAnim& child) { child.CancelItem(item, flag); });
}

void HOMMinigameComboAnim::ReleaseItem(HOMItem* item, bool flag) {
  CallLastToFirst([&](HOMMinigameItemAnim& child) { child.ReleaseItem(item, flag); });
}

bool HOMMinigameComboAnim::WantsItemList() {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) {
    if (child->WantsItemList()) return true;
  }
  return false;
}

void HOMMinigameComboAnim::SetItemList(std::vector<HOMItem*>& items) {
  // Children share the one list, so a later child picks before an earlier one, and whatever
  // remains goes back to the caller in the same vector.
  for (size_t i = children_.size(); i-- > 0 && !items.empty();) {
    if (children_[i]->WantsItemList()) children_[i]->SetItemList(items);
  }
}

// A single refusal decides; without children the answer is true.
bool HOMMinigameComboAnim::CanCancelItems() {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) {
    if (!child->CanCancelItems()) return false;
  }
  return true;
}

void HOMMinigameComboAnim::SetMatchEffects(uint8_t on) {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) child->SetMatchEffects(on);
}

// Reaches only the children that exist now, so before Setup it has no effect. The same holds for
// the other two option setters.
void HOMMinigameComboAnim::SetAnimateMoves(uint8_t on) {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) child->SetAnimateMoves(on);
}

void HOMMinigameComboAnim::SetGameFlag(uint8_t on) {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) child->SetGameFlag(on);
}

// When several children have an event of this kind, only the one earliest in the list can be
// reached through the combo; null when none has it.
num::NotifyEvent<HOMItem>* HOMMinigameComboAnim::GetItemEvent(int kind) {
  for (const std::unique_ptr<HOMMinigameItemAnim>& child : children_) {
    if (child->GetItemEvent(kind)) return child->GetItemEvent(kind);
  }
  return nullptr;
}

}  // namespace hom
