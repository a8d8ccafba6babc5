/*
 * Runs one item of a room: its rectangle, flags, image, glow, state, actions and place in a tree
 * of items. Init applies the item's record, then the layout rectangle, then the saved state, each
 * later step overriding the earlier ones. From then on Update drives state, actions and glow,
 * RefreshFromKeywords works the flags out again from the keyword store, and Render draws the
 * result. Setters such as SetPosition and SetActive pass the item to the state store, while
 * animation uses the unrecorded variants. Flag changes take effect later, when the forced forms of
 * UpdateVisibility and UpdateActivity compare them with the effective values.
 */
#include "hom/items/hom_item.h"

#include <algorithm>
#include <cmath>

#include "core/hash_name.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "core/geometry.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/string_set.h"
#include "core/strman.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/quad_builder.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_hotspot.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/tutorial/hom_tutorial.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace hom {
namespace {

// Rounded: 360 degrees become 6.282, slightly less than a full turn.
constexpr float kDegreesToRadians = 0.01745f;
// Rotations this small count as none.
constexpr float kNoRotation = 0.00001f;
// Room and screen aspects closer than this need no fitting.
constexpr float kAspectTolerance = 0.05f;
// The reference screen, for an item placed before there is a renderer.
constexpr int kReferenceWidth = 800;
constexpr int kReferenceHeight = 600;

// When set, the two tables stand in for the shared instances. They are not owned, so they must
// live as long as items use them.
const ItemData* itemTable = nullptr;
const PrerequisiteData* prerequisiteTable = nullptr;
bool itemPreviewLoad = false;
// Process-wide; lets HitTest accept items that are not active.
bool itemHitInactive = false;

// Neither side of the result is 0 or less, which the divisions in SetInitialRect rely on.
Vec2 ItemScreenPixels() {
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    return Vec2(kReferenceWidth, kReferenceHeight);
  }
  return Vec2(graphics->GetScreenWidth(), graphics->GetScreenHeight());
}

// Sets the flag back to its value on leaving, also on unwinding.
class FlagScope {
 public:
  // Scopes on one flag may nest: the inner one puts back true, the outer one the value from before
  // both.
  explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = before_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool before_;
};

// Raises the item state store's lock so that nothing is recorded, and puts it back after.
class UnrecordedScope {
 public:
  // Members are initialised in the order of their declaration, so store_ is bound before lockCount
  // is read through it.
  UnrecordedScope() : store_(HOMItemStateStore::Instance()), before_(store_.lockCount) { store_.lockCount = 2; }
  ~UnrecordedScope() { store_.lockCount = before_; }
  UnrecordedScope(const UnrecordedScope&) = delete;
  UnrecordedScope& operator=(const UnrecordedScope&) = delete;

 private:
  HOMItemStateStore& store_;
  int before_;
};

// An empty hook counts as not met, so a record without a keyword of some kind triggers nothing.
bool TestHook(HOMGameRMS& store, const std::string& hook) {
  return !hook.empty() && store.TestKeywords(hook, HOMGameRMS::KeywordMatch::All, nullptr);
}

int Levels(HOMGameRMS& store, const std::string& hook) {
  return store.GetKeywordLevels(hook, HOMGameRMS::LevelCombine::Sum);
}

// Such items get the third hint priority value, and they refresh the inventory when their
// visibility changes or their blocking actions end.
bool UsesInventory(const ItemInfo& record) { return record.IsInventory || !record.AddInventory.empty(); }

const char* YesNo(bool on) { return on ? "YES" : "NO"; }

// Callers follow these actions with UpdateActions(0), so that the first values are in place before
// the next frame.
bool DrivesValues(const HOMAction& action) {
  return action.HasValue1() || action.HasValue3() || action.HasOffset() || action.HasValue2();
}

bool IsGlowEffect(const HOMAction& action) { return action.IsGlowEffect(); }

// Whether a running glow may give way to another at once: the one leaving hands over and the
// one coming takes over.
bool CanSwitch(const HOMGlowBehavior& leaving, const HOMGlowBehavior& coming) {
  return leaving.CanHandOverTo(&coming) && coming.CanTakeOverFrom(&leaving);
}

}  // namespace

const ItemData& HOMItem::GetItemTable() { return itemTable ? *itemTable : ItemData::Instance(); }

void HOMItem::UseItemTable(const ItemData* table) { itemTable = table; }

const PrerequisiteData& HOMItem::GetPrerequisiteTable() {
  return prerequisiteTable ? *prerequisiteTable : PrerequisiteData::Instance();
}

void HOMItem::UsePrerequisiteTable(const PrerequisiteData* table) { prerequisiteTable = table; }

void HOMItem::SetPreviewLoad(bool on) { itemPreviewLoad = on; }

bool HOMItem::IsPreviewLoad() { return itemPreviewLoad; }

void HOMItem::SetHitInactiveItems(bool on) { itemHitInactive = on; }

bool HOMItem::IsHitInactiveItems() { return itemHitInactive; }

bool HOMItem::IsInActiveMinigame() const {
  const HOMMinigameBase* active = HOMMinigameManager::Instance().GetActive();
  return room_ && active && active->GetRoom() == room_;
}

// The item is registered before Init has given it a name or a record, so code walking the registry
// may meet it in that condition.
HOMItem::HOMItem(HOMRoom* room) : room_(room) { HOMItemRegistry::Instance().Register(this); }

HOMItem::~HOMItem() {
  // Comes first, so that weak holders see the item as gone before the rest is taken apart.
  anchor_.Sever();
  if (parent_) parent_->RemoveChild(this);
  // Children are not owned and live on. Their parent is cleared directly, because RemoveChild
  // would erase from the list being walked; left set, it would dangle in their own destructors.
  for (HOMItem* child : children_) child->parent_ = nullptr;
  children_.clear();
  HOMItemRegistry::Instance().Unregister(this);
  // Each glow is released before it is deleted. currentGlow_ only points at one of these three, so
  // it is cleared afterwards and not released.
  for (std::unique_ptr<HOMGlowBehavior>* glow : {&selectedGlow_, &defaultGlow_, &namedGlow_}) {
    if (*glow) (*glow)->Release();
    glow->reset();
  }
  currentGlow_ = nullptr;
}

num::WeakLife* LifeOf(HOMItem* item) { return item->anchor_.Life(); }

// ---- set-up ----

void HOMItem::Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
                   const std::string& params) {
  FlagScope guard(initGuard_);
  name_ = name;
  image_ = image;
  // The laid-out image is the base that states append their suffixes to and a reset returns to.
  if (defaultImage_.empty()) defaultImage_ = image;
  params_ = params;
  initialLayer_ = layer_ = baseLayer_ = layer;
  // Null when the table lacks the name; ApplyRecord then sets up an item with a default glow and
  // no more.
  info_ = GetItemTable().Find(name);
  ApplyRecord();
  SetInitialRect(x, y, width, height);
  if (restoresState_) {
    // Runs after the record and the layout, so the saved values win over both.
    HOMItemStateStore::Instance().RestoreItem(*this);
  }
  HOMItemRegistry::Instance().NotifyInitialised(this);
  // The effective values are set directly, without UpdateVisibility or UpdateActivity. An item
  // that starts out visible or active therefore plays no sound and raises no change event for it.
  effectiveVisible_ = (!parent_ || parent_->IsVisible()) && visible_ && !hidden_;
  effectiveActive_ = active_;
}

// Needs a record. Used by Init and again by ResetToDefaults, so a flag added here is also reset.
void HOMItem::ApplyRecordFlags() {
  visible_ = info_->IsVisible;
  active_ = info_->IsActive;
  glint_ = info_->IsSparkling;
  hint_ = info_->ShowHint;
  glow_ = info_->IsGlowing;
  cursor_ = info_->Cursors[0];
}

void HOMItem::ApplyRecord() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  HOMGlowFactory& glows = HOMGlowFactory::Instance();
  if (!info_) {
    // Without options the item starts inactive too. Otherwise active_ keeps the value it had.
    if (!options || options->ItemsNeedActivation()) active_ = false;
    // UpdateGlow does nothing without a default glow, so an item without a record gets one as
    // well.
    defaultGlow_ = glows.Create(std::string(), this);
    currentGlow_ = defaultGlow_.get();
    return;
  }
  ApplyRecordFlags();
  hidden_ = false;
  type_ = 0;
  // Priority 2 takes values[1], the second mode value. A priority outside 1 to 3 leaves
  // hintPriority_ alone, and GetHintPriority works one out while it is below 0.
  if (options && info_->Priority >= 1 && info_->Priority <= 3) {
    const int values[] = {options->GetItemModeValue1(), options->GetItemModeValue2(), options->GetItemModeValue3()};
    hintPriority_ = values[info_->Priority - 1];
  }
  defaultGlow_ = glows.Create(info_->GlowFX, this);
  currentGlow_ = defaultGlow_.get();
  // When both names agree no second glow is made; UpdateGlow then uses the default one for a
  // listed item as well.
  if (!info_->SelectedFX.empty() && HashName(info_->SelectedFX, true) != HashName(info_->GlowFX, true)) {
    selectedGlow_ = glows.Create(info_->SelectedFX, this);
  }
  // Flag 0 delays the state to the next update, as the rectangle is not set yet at this point of
  // Init.
  if (!info_->State.empty()) SetItemState(info_->State, 0);
  if (!info_->Hotspot.empty()) hotspot_ = HOMHotspotFactory::Instance().Create(info_->Hotspot, this);
  const std::string sync = info_->Properties.GetString("sync", std::string());
  if (!sync.empty() && room_) room_->AddToPlayTimeGroup(this, sync);
}

void HOMItem::InitRelative(const std::string& name, const std::string& image, const Vec2& position,
                           const Vec2& size, int layer, const std::string& params) {
  const Vec2 screen = ItemScreenPixels();
  // Positions round to the nearest pixel and sizes round up, so an item does not get smaller than
  // asked. On an 800 pixel wide screen 0.1256 is 100.48 pixels: as x it becomes 100, as width 101.
  Init(name, image, static_cast<int>(std::floor(position.x * screen.x + 0.5f)),
       static_cast<int>(std::floor(position.y * screen.y + 0.5f)), static_cast<int>(std::ceil(size.x * screen.x)),
       static_cast<int>(std::ceil(size.y * screen.y)), layer, params);
}

// The pixel size that counts as 1.0 in item coordinates; needs a room. It is the room's size while
// the room loads, unless the options refuse this or a scrolling room exceeds the screen. A
// scrolling room of 1600x600 on a screen of 800x600 is measured by the screen, so an item at x
// 1200 lies at 1.5, beyond the first screenful.
Vec2 HOMItem::GetInitialRectUnit() const {
  HOMSysOpt* options = HOMSysOpt::Instance();
  const Vec2 screen = ItemScreenPixels();
  const Vec2 roomSize(room_->GetPixelWidth(), room_->GetPixelHeight());
  const bool oversized = roomSize.x > screen.x || roomSize.y > screen.y;
  const bool byRoom = room_->IsLoading() && (!options || options->ScalesItemsToRoomSize()) &&
                      !(room_->CanScroll() && oversized) && roomSize.x > 0 && roomSize.y > 0;
  return byRoom ? roomSize : screen;
}

void HOMItem::SetInitialRect(int x, int y, int width, int height) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  const Vec2 screen = ItemScreenPixels();
  const Vec2 roomSize(room_->GetPixelWidth(), room_->GetPixelHeight());
  const bool loading = room_->IsLoading();
  const Vec2 unit = GetInitialRectUnit();
  // The home values are kept equal to the live ones through all the steps here, because
  // ResetToDefaults returns to them.
  position_ = homePosition_ = Vec2(x / unit.x, y / unit.y);
  size_ = homeSize_ = Vec2(width / unit.x, height / unit.y);
  // Fitting is for items laid out while the room loads. A room without a size would make the
  // aspect below meaningless.
  if (!loading || (options && !options->FitsItemsToScreen()) || roomSize.x <= 0 || roomSize.y <= 0) return;
  const float roomAspect = roomSize.x / roomSize.y;
  const float screenAspect = screen.x / screen.y;
  if (std::fabs(roomAspect - screenAspect) <= kAspectTolerance) return;
  // Centres the room across the screen; y and height stay as they are. With a 960x720 room on a
  // 1280x720 screen, x 240 is 0.25 of the room and becomes (160 + 240) / 1280 = 0.3125. A width of
  // 96 is 0.1 and becomes 0.075.
  position_.x = homePosition_.x = ((screen.x - roomSize.x) * 0.5f + roomSize.x * position_.x) / screen.x;
  size_.x = homeSize_.x = size_.x * roomSize.x / screen.x;
}

void HOMItem::ResetToDefaults() {
  SetPositionUnrecorded(homePosition_, Placement::kAbsolute);
  SetRotationUnrecorded(0.0f, RotationTarget::kViaState);
  size_ = homeSize_;
  hidden_ = false;
  deleted_ = false;
  // Setting the image only when it differs spares the hotspot a needless new image.
  if (!defaultImage_.empty() && (image_.empty() || HashName(image_, true) != HashName(defaultImage_, true))) {
    SetImage(defaultImage_);
  }
  if (info_) {
    ApplyRecordFlags();
    // The old state is destroyed first, so that SetItemState builds a fresh one instead of
    // changing the old.
    state_.reset();
    if (!info_->State.empty()) SetItemState(info_->State, 0);
  }
  RestoreSaveText(std::string());
  // Stays last, so that whatever the steps above recorded is dropped too.
  HOMItemStateStore::Instance().RemoveItem(*this);
}

// ---- keywords ----

bool HOMItem::RefreshFromKeywords() {
  // The order matters: deletion ends the pass, activity comes before the done test that may take
  // it back, and hint and sparkle are skipped once the item is done. The result is true only for a
  // full pass.
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!info_ || keywordsFrozen_ || !store) return false;
  if (!deleted_ && TestHook(*store, info_->KeywordHook(ItemKeywordKind::Delete))) {
    SetDeleted(true);
    return false;
  }
  if (state_) state_->MarkForRefresh();
  const std::string& activeHook = info_->KeywordHook(ItemKeywordKind::Active);
  // An item that is active, and active by its record, is left alone: its hook cannot switch it
  // off. One inactive by its record follows the hook both ways and turns off again when the
  // keywords are no longer met.
  if ((!active_ || !info_->IsActive) && !activeHook.empty()) {
    active_ = TestHook(*store, activeHook) || info_->IsActive;
  }
  const bool done = RefreshDone();
  RefreshPair(visible_, info_->IsVisible, Fallback::kOffOnly, info_->KeywordHook(ItemKeywordKind::Visible),
              info_->KeywordHook(ItemKeywordKind::Hide));
  UpdateVisibility(false);
  // With a room the change waits for the room; without one it is applied here.
  if (room_) {
    room_->MarkVisibilityDirty();
  } else {
    UpdateActivity(true);
  }
  // For a done item these pairs would bring back from the record the flags that RefreshDone has
  // just cleared.
  if (!done) {
    RefreshPair(hint_, info_->ShowHint, Fallback::kRecordValue, info_->KeywordHook(ItemKeywordKind::Hint),
                info_->KeywordHook(ItemKeywordKind::Unhint));
    RefreshPair(glint_, info_->IsSparkling, Fallback::kRecordValue, info_->KeywordHook(ItemKeywordKind::Sparkle),
                info_->KeywordHook(ItemKeywordKind::Unsparkle));
  }
  OnKeywordsRefreshed();
  return true;
}

bool HOMItem::RefreshDone() {
  // With all four flags off there is nothing left to clear, so the hook is not tested and the
  // result is false.
  if (!(active_ || hint_ || glint_ || glow_)) return false;
  if (!TestHook(*HOMGameRMS::Instance(), info_->KeywordHook(ItemKeywordKind::Done))) return false;
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The options may decide for themselves which flags a done item loses; ClearDoneFlags is the
  // fallback without them.
  if (options) {
    options->ResetItemFlags(*this);
  } else {
    ClearDoneFlags();
  }
  return true;
}

void HOMItem::ClearDoneFlags() {
  SetActive(false);
  for (bool* flag : {&hint_, &glint_, &glow_}) {
    *flag = false;
    RecordState();
  }
}

// The shared rule of visibility, hint and sparkle: the on hook switches the flag on (else it
// falls back to the record's value, which for visibility only switches it off), the off hook
// switches it off, and with both hooks at levels above 1 the flag is on exactly when the off
// hook's level is below the on hook's.
void HOMItem::RefreshPair(bool& flag, bool recordValue, Fallback fallback, const std::string& onHook,
                          const std::string& offHook) {
  // Needs a store; RefreshFromKeywords has checked it. The three steps run in the order on hook,
  // off hook, levels, and each may overrule the one before.
  HOMGameRMS& store = *HOMGameRMS::Instance();
  const bool isVisibility = fallback == Fallback::kOffOnly;
  bool byKeyword = false;
  // With the flag and the record both on, the on hook could add nothing. A flag that is on against
  // its record is tested again, so that it can go off with its keyword.
  if (!(flag && recordValue) && !onHook.empty()) {
    if (TestHook(store, onHook)) {
      flag = true;
      byKeyword = true;
    } else if (!isVisibility) {
      flag = recordValue;
    } else if (!recordValue) {
      // When the record says visible, an unmet on hook changes nothing here, so an item hidden by
      // other means stays hidden.
      flag = false;
    }
  }
  if ((flag || recordValue) && !offHook.empty()) {
    if (TestHook(store, offHook)) {
      // With both hooks met at level 1 the flag ends up off, since this step comes second.
      flag = false;
    } else if (!byKeyword && (recordValue || !isVisibility)) {
      // Lets an item that its record shows come back once the hiding keywords are gone. byKeyword
      // protects a flag the on hook has just set.
      flag = recordValue;
    }
  }
  if (!onHook.empty() && !offHook.empty()) {
    const int on = Levels(store, onHook);
    const int off = Levels(store, offHook);
    // On level 3 against off level 2 gives on; 2 against 2 gives off. With 1 against 1 the result
    // of the steps above stands.
    if (on > 1 || off > 1) flag = off < on;
  }
}

void HOMItem::SetDeleted(bool on) {
  deleted_ = on;
  // Runs with the flag already set and before the recording, so that changes made by the handler
  // are saved as well.
  OnDeleted();
  RecordState();
}

// ---- visibility and activity ----

bool HOMItem::IsVisible() const {
  // Asks up the whole chain, so one hidden ancestor hides everything below it.
  if (parent_ && !parent_->IsVisible()) return false;
  return visible_ && !hidden_;
}

void HOMItem::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  UpdateVisibility(false);
  RecordState();
}

// Unlike SetVisible this records even when nothing changes. It does not call UpdateActivity;
// sounds and change marks follow when that next runs by force or without a room.
void HOMItem::SetActive(bool on) {
  active_ = on;
  if (on) type_ = 0;
  RecordState();
}

void HOMItem::UpdateVisibility(bool force) {
  // Unforced with a room, this only marks the room; the comparison waits for a forced call.
  if (!force && room_) {
    room_->MarkVisibilityDirty();
    return;
  }
  // The handler below plays sounds, refreshes the inventory and notifies listeners, any of which
  // may lead back here. A nested call returns at once.
  if (visibilityGuard_) return;
  FlagScope guard(visibilityGuard_);
  const bool now = (!parent_ || parent_->IsVisible()) && visible_ && !hidden_;
  if (now != effectiveVisible_) OnVisibilityChanged();
  // Written after the handler, which therefore still finds the old value. A flag changed inside
  // the handler is not in "now" and is picked up by the next call.
  effectiveVisible_ = now;
}

void HOMItem::UpdateActivity(bool force) {
  if (!force && room_) {
    room_->MarkVisibilityDirty();
    return;
  }
  // The same guard and order as for visibility, but parents play no part in activity.
  if (activityGuard_) return;
  FlagScope guard(activityGuard_);
  if (active_ != effectiveActive_) OnActiveChanged();
  effectiveActive_ = active_;
}

void HOMItem::PlaySound(int event) {
  // Keeps a room silent while its items are being set up.
  if (!room_ || room_->IsLoading()) return;
  HOMAudioManager::Instance().PlayItemSound(this, static_cast<SoundEventId>(event),
                                            HOMAudioManager::GenericSound::kAllowed);
}

void HOMItem::OnVisibilityChanged() {
  if (room_) room_->MarkChanged();
  if (visible_ && !hidden_) {
    PlaySound(kSoundOnShow);
    if (active_) PlaySound(kSoundActiveLoop);
  } else {
    PlaySound(kSoundOnHide);
  }
  if (info_ && UsesInventory(*info_)) {
    // Silent, so itemShown is not raised; done now, so the slots are up to date before the
    // listeners below hear of the change.
    HOMInventory::Instance().Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
  }
  HOMItemRegistry::Instance().OnVisibilityChanged.Notify(this);
}

void HOMItem::OnActiveChanged() {
  if (room_) room_->MarkChanged();
  if (active_) {
    PlaySound(kSoundOnActivate);
    // The loop needs the item both active and visible, so OnVisibilityChanged starts it as well,
    // whichever of the two comes last.
    if (IsVisible()) PlaySound(kSoundActiveLoop);
  } else {
    PlaySound(kSoundOnDeactivate);
  }
}

// ---- geometry ----

void HOMItem::SetPosition(const Vec2& position, Placement placement) {
  if (placement == Placement::kRelative && parent_) {
    SetPosition(position + parent_->position_, Placement::kAbsolute);
    return;
  }
  // Children and the rotation centre are absolute, so they get the same shift: moving from (0.2,
  // 0.2) to (0.3, 0.2) takes a child from (0.5, 0.5) to (0.6, 0.5). The pivot is kept as an offset
  // and follows without help.
  const Vec2 moved = position - position_;
  position_ = position;
  if (hasRotationCentre_) rotationCentre_ += moved;
  for (HOMItem* child : children_) child->SetPosition(child->position_ + moved, Placement::kAbsolute);
  RecordState();
}

void HOMItem::GetRect(Vec2* position, Vec2* size) const {
  if (position) *position = position_;
  if (size) *size = size_;
}

void HOMItem::SetRotation(float degrees, RotationTarget target) {
  // With a state the angle goes to the state instead, and rotation_ is not written here. Other
  // targets set the item directly.
  if (target == RotationTarget::kViaState && state_) {
    state_->SetRotation(degrees);
    return;
  }
  rotation_ = degrees;
  // UpdatePivot reads rotation_, so it has to follow the assignment.
  UpdatePivot();
  RecordState();
}

void HOMItem::SetPositionUnrecorded(const Vec2& position, Placement placement) {
  // The lock is on the store and not on this item, so children moved along are not recorded
  // either.
  UnrecordedScope unrecorded;
  SetPosition(position, placement);
}

void HOMItem::SetRotationUnrecorded(float degrees, RotationTarget target) {
  UnrecordedScope unrecorded;
  SetRotation(degrees, target);
}

Vec2 HOMItem::GetPosition(Placement placement) const {
  if (placement == Placement::kRelative && parent_) return position_ - parent_->position_;
  return position_;
}

Vec2 HOMItem::GetCenter(Placement placement) const {
  // Scaling keeps the top left corner in place: position 0.2, size 0.2 and scale 2 put the centre
  // at 0.4.
  const Vec2 centre = position_ + size_ * 0.5f * scale_;
  if (placement == Placement::kRelative && parent_) return centre - parent_->position_;
  return centre;
}

Vec2 HOMItem::GetBoundingSize() const {
  if (std::fabs(rotation_) <= kNoRotation) return size_;
  const Vec2 centre = position_ + size_ * 0.5f;
  Vec2 least(1.0f, 1.0f);
  Vec2 most(0.0f, 0.0f);
  for (const Vec2& corner : {Vec2(-size_.x, -size_.y), Vec2(size_.x, -size_.y), Vec2(size_.x, size_.y),
                             Vec2(-size_.x, size_.y)}) {
    // The listed corners are a full size away from the centre, so they are halved: size (0.2, 0.1)
    // gives offsets of 0.1 and 0.05.
    Vec2 turned = corner * 0.5f;
    RotateScreenVector(&turned, rotation_ * kDegreesToRadians);
    turned += centre;
    least = Vec2(std::min(least.x, turned.x), std::min(least.y, turned.y));
    most = Vec2(std::max(most.x, turned.x), std::max(most.y, turned.y));
  }
  return most - least;
}

void HOMItem::SetPivot(const std::optional<Vec2>& point) {
  hasPivot_ = point.has_value();
  if (!point) return;
  // Stored relative to the position, so that the pivot moves with the item. Passing no point
  // switches the pivot off.
  pivotOffset_ = *point - position_;
  UpdatePivot();
}

void HOMItem::UpdatePivot() {
  if (!hasPivot_) return;
  if (std::fabs(rotation_) <= kNoRotation) {
    rotatedPivotOffset_ = pivotOffset_;
    return;
  }
  // Turns about the item's own rotation centre if it has one, otherwise about the middle of the
  // unscaled rectangle.
  const Vec2 centre = hasRotationCentre_ ? rotationCentre_ : position_ + size_ * 0.5f;
  Vec2 turned = (position_ + pivotOffset_) - centre;
  // An angle of 30 degrees is passed on as 330, which turns the pivot by the same amount the other
  // way round.
  RotateScreenVector(&turned, (360.0f - rotation_) * kDegreesToRadians);
  rotatedPivotOffset_ = (centre + turned) - position_;
}

bool HOMItem::GetPivot(Vec2* point) const {
  if (!hasPivot_) return false;
  *point = position_ + rotatedPivotOffset_;
  return true;
}

bool HOMItem::GetRotationCentre(Vec2* point) const {
  // Without a rotation centre the caller's point is left untouched.
  if (hasRotationCentre_) *point = rotationCentre_;
  return hasRotationCentre_;
}

// ---- hit test ----

float HOMItem::GetClickTolerance() const { return info_ ? info_->ClickTolerance : 0.0f; }

bool HOMItem::ToRoomPoint(const Vec2& point, Vec2* roomPoint) const {
  if (!room_) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  // With zoom 2 and the room at (0.25, 0), the point (0.5, 0.5) becomes (0.5, 0.25). A zoom of 0
  // or less cannot be divided by, so the point then passes unchanged.
  const float zoom = room_->GetZoom();
  *roomPoint = zoom > 0.0f ? point * (1.0f / zoom) + room_->GetPosition() : point;
  return true;
}

bool HOMItem::HitTest(const Vec2& point) {
  // The raw test lifts the checks on interaction, visibility, activity and alpha; the shape is
  // still tested.
  if (!rawHitTest_) {
    if (info_ && info_->DisableInteraction) return false;
    if (!IsVisible() || (!active_ && !itemHitInactive) || alpha_ < 0.001f) return false;
  }
  // A hotspot replaces the rectangle completely; the click tolerance is passed on to it.
  if (hotspot_) {
    Vec2 roomPoint;
    return ToRoomPoint(point, &roomPoint) && hotspot_->Test(roomPoint, GetClickTolerance());
  }
  // An item without a shape of its own is hit at any point once the checks above let it through.
  if (!UsesItemShape()) return true;
  return HitTestShapeOf(point);
}

// Steps 4 to 7 of the hit test: the rectangle widened by the click tolerance, turned when the
// item is rotated. The point is taken into room space, as every item lies there.
bool HOMItem::HitTestShapeOf(const Vec2& point) const {
  Vec2 roomPoint;
  if (!ToRoomPoint(point, &roomPoint)) return false;
  const float tolerance = GetClickTolerance();
  Vec2 topLeft = position_;
  Vec2 extent = size_;
  // The tolerance is a share of the size, split over both sides. A width of 0.2 with tolerance 0.5
  // grows by 0.1, so the left edge moves out by 0.05 and the width becomes 0.3. Zero or negative
  // values widen nothing.
  const Vec2 widen = size_ * tolerance;
  if (widen.x > 0.0f) {
    topLeft.x -= widen.x * 0.5f;
    extent.x += widen.x;
  }
  if (widen.y > 0.0f) {
    topLeft.y -= widen.y * 0.5f;
    extent.y += widen.y;
  }
  if (std::fabs(rotation_) > kNoRotation) {
    const float radius = 0.5f * std::max(extent.x, extent.y);
    const Vec2 centre = topLeft + extent * 0.5f;
    const Vec2 d = roomPoint - centre;
    // A cheap test before the exact one. With an extent of (0.4, 0.2) the radius is 0.2, and
    // points farther than about 0.28 from the centre are refused.
    if (d.x * d.x + d.y * d.y > 2.0f * radius * radius) return false;
    return math::PointInRotatedRect(roomPoint, centre, extent, rotation_, true);
  }
  // Points exactly on an edge count as hits.
  return topLeft.x <= roomPoint.x && roomPoint.x <= topLeft.x + extent.x && topLeft.y <= roomPoint.y &&
         roomPoint.y <= topLeft.y + extent.y;
}

bool HOMItem::HitTestRaw(const Vec2& point) {
  // A flag and not a parameter, so it also reaches HitTest when a derived item calls it from its
  // own version.
  FlagScope raw(rawHitTest_);
  return HitTest(point);
}

bool HOMItem::HitTestShape(const Vec2& point) {
  // The qualified call goes past a derived item's own HitTest; an item without the item shape is
  // asked through its own.
  return UsesItemShape() ? HOMItem::HitTest(point) : HitTest(point);
}

bool HOMItem::HotspotDecides() const { return hotspot_ && hotspot_->DecidesAlone(); }

// ---- parents and children ----

HOMItem* HOMItem::GetRoot() {
  HOMItem* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

bool HOMItem::IsBelow(const HOMItem* ancestor) const {
  // Starts at the parent, so an item is not below itself. The walk ends because AddChild refuses
  // loops.
  for (const HOMItem* above = parent_; above; above = above->parent_) {
    if (above == ancestor) return true;
  }
  return false;
}

void HOMItem::AddChild(HOMItem* item) {
  if (!item || item == this || item->parent_ == this) return;
  if (std::find(children_.begin(), children_.end(), item) != children_.end()) return;
  // Each item's tree is taken from its root: the two may join only when neither lies in the
  // other's tree, which refuses loops and moves within one tree alike.
  if (item->IsBelow(GetRoot()) || IsBelow(item->GetRoot())) {
    LOG_ERROR("Circular referencing in parent-child hierarchy detected, parent '"
              << name_ << "', child '" << item->name_ << "' !!");
    return;
  }
  // The old parent lets go first, so the item is in one list of children at a time. Positions are
  // absolute, so the item does not move on the screen.
  if (item->parent_) item->parent_->RemoveChild(item);
  item->parent_ = this;
  children_.push_back(item);
}

void HOMItem::RemoveChild(HOMItem* item) {
  const auto it = std::find(children_.begin(), children_.end(), item);
  // For an item that is not a child here, its link to its real parent stays as it is.
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void HOMItem::RemoveChildByName(const std::string& name) {
  if (name.empty()) return;
  const uint32_t hash = HashName(name, true);
  for (HOMItem* child : children_) {
    if (HashName(child->name_, true) == hash) {
      RemoveChild(child);
      // RemoveChild has erased from the list this loop walks, so going on would use an invalid
      // iterator. Just the first child of that name is removed.
      return;
    }
  }
}

bool HOMItem::HasChild(const HOMItem* item) const {
  return std::find(children_.begin(), children_.end(), item) != children_.end();
}

// ---- hints, cursor, groups ----

bool HOMItem::IsHintable(HintKind kind) {
  const ItemStateInfo* stateRecord = state_ ? state_->GetRecord() : nullptr;
  // A state that disables hints overrules both the item's flag and an explicit hint.
  if (stateRecord && stateRecord->DisableHint) return false;
  bool hintable = false;
  if (kind == HintKind::kExplicit) {
    hintable = info_ && info_->ShowExplicitHint;
  } else {
    hintable = hint_ || (stateRecord && stateRecord->CanHint);
  }
  // CanHint tests the hint flag, or the state's permission, once more. ShowExplicitHint alone is
  // therefore not enough for an explicit hint.
  return hintable && CanHint();
}

bool HOMItem::CanHint() {
  if (!info_) return false;
  HOMSysOpt* options = HOMSysOpt::Instance();
  // A missing hint id rules the item out only when options exist and insist on one.
  if (info_->HintID.empty() && options && !options->HintsWithoutHintId()) return false;
  const ItemStateInfo* stateRecord = state_ ? state_->GetRecord() : nullptr;
  if (!hint_ && !(stateRecord && stateRecord->CanHint)) return false;
  if (stateRecord && stateRecord->DisableHint) return false;
  // A busy item is one with blocking actions; it can be hinted again when they have ended.
  if (!IsVisible() || !active_ || IsBusy()) return false;
  if (!GetPrerequisiteTable().Check(this, nullptr, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse)) {
    return false;
  }
  const HOMTutorial* tutorial = HOMTutorial::GetCurrent();
  if (tutorial && !tutorial->IsItemAllowed(name_)) return false;
  // The room has the last word; an item without a room needs no further consent.
  return !room_ || room_->CanHintItem(this);
}

int HOMItem::GetHintPriority() const {
  // A priority fixed by the record wins. Otherwise inventory items take the third value, items
  // that combine with something in the inventory the second, and the rest the first. The inventory
  // test comes first, so an item that fits both gets the third.
  if (hintPriority_ >= 0) return hintPriority_;
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (info_ && UsesInventory(*info_)) return options ? options->GetItemModeValue3() : 3;
  if (room_ && HasUsableInventoryItem()) return options ? options->GetItemModeValue2() : 2;
  return options ? options->GetItemModeValue1() : 1;
}

bool HOMItem::HasUsableInventoryItem() const {
  const HOMInventory& inventory = HOMInventory::Instance();
  HOMItem* self = const_cast<HOMItem*>(this);
  for (int i = 0; i < inventory.GetEntryCount(); ++i) {
    const InventoryEntry* entry = inventory.GetEntry(i);
    // Needs a room, which GetHintPriority has checked. One matching entry is enough.
    if (entry && entry->item && room_->CanCombine(self, entry->item)) return true;
  }
  return false;
}

bool HOMItem::IsBusy() const { return actions_.HasBlockingActions(); }

std::string HOMItem::GetCursorName(int index) {
  // Index 0 is the live cursor, which SetCursor may have changed; 1 to 3 come straight from the
  // record.
  if (index == 0) return GetCursor();
  if (index < 1 || index > 3 || !info_) return std::string();
  return info_->Cursors[index];
}

void HOMItem::SetCursor(const std::string& name) {
  cursor_ = name;
  RecordState();
}

void HOMItem::ResetCursor() {
  if (info_) SetCursor(info_->Cursors[0]);
}

std::string HOMItem::GetDescription() const { return info_ ? info_->Description : std::string(); }

bool HOMItem::HasGroups() const { return info_ && !info_->Groups.empty(); }

int HOMItem::GetGroupCount() const { return info_ ? static_cast<int>(info_->Groups.size()) : 0; }

std::string HOMItem::GetGroupName(int index) const {
  if (index < 0 || index >= GetGroupCount()) return std::string();
  return info_->Groups[index];
}

bool HOMItem::IsInGroup(const std::string& name, GroupScope scope) const {
  const uint32_t hash = HashName(name, true);
  // An item without groups or without a record counts 0 even for kFirstOnly, so info_ is not read
  // in the loop when it is null.
  const int count = scope == GroupScope::kFirstOnly ? std::min(1, GetGroupCount()) : GetGroupCount();
  for (int i = 0; i < count; ++i) {
    if (HashName(info_->Groups[i], true) == hash) return true;
  }
  return false;
}

bool HOMItem::IsGlowing() const { return HOMItemRegistry::Instance().IsGlowing(this); }

// ---- state and saving ----

void HOMItem::SetItemState(const std::string& stateName, int flag) {
  if (!state_) state_ = std::make_unique<HOMItemState>(*this);
  // Flag 0 waits for the next update, as ApplyRecord and ResetToDefaults need; any other value
  // switches at once.
  state_->SetStateByName(stateName, flag != 0 ? StateTiming::kNow : StateTiming::kNextUpdate);
}

// Takes ownership and destroys the previous state; null leaves the item without one.
void HOMItem::AdoptItemState(std::unique_ptr<HOMItemState> state) { state_ = std::move(state); }

void HOMItem::RecordState() {
  // Items that do not save their state may call the setters freely; nothing reaches the store.
  if (!savesState_) return;
  HOMItemStateStore::Instance().RecordItem(*this);
}

std::string HOMItem::GetSaveKey() const {
  // The store also keeps items outside any room: they are keyed by their name alone.
  const RoomInfo* roomRecord = room_ ? room_->GetInfo() : nullptr;
  // Item "lamp" in room "hall" is kept as "hall_lamp", so equal names in different rooms stay
  // apart. Within one room the names have to differ.
  return roomRecord ? roomRecord->Name + "_" + name_ : name_;
}

// ---- images ----

void HOMItem::SetImageFromInit(const std::string& name, const std::string& image, const std::string& params) {
  // The parameters win over the image, and the item's name serves when both are empty.
  if (!params.empty()) {
    SetImage(params);
  } else if (!image.empty()) {
    SetImage(image);
  } else {
    SetImage(name);
  }
}

void HOMItem::SetImage(const std::string& name) {
  image_ = name;
  // The first image set becomes the one a reset returns to, unless Init has already supplied it.
  if (defaultImage_.empty()) defaultImage_ = name;
  if (hotspot_) hotspot_->SetImage(name);
}

bool HOMItem::SetImageFromSet(const num::StringSet& set, const std::string& state, ImageRefresh refresh) {
  const std::string image = set.Get(state, true);
  // False both when the set has no image for the state and when the image is already shown, so the
  // caller cannot tell the two apart.
  if (image.empty() || (refresh == ImageRefresh::kIfChanged && image == image_)) return false;
  SetImage(image);
  return true;
}

void HOMItem::PrecacheResources() {
  HOMRoomResMan* manager = HOMRoomResMan::Instance();
  if (!room_ || !manager) return;
  std::vector<std::string> resources;
  CollectResources(resources);
  for (const std::string& resource : resources) {
    // Each collected text is a resource name with its kind in square brackets.
    const auto [name, kind] = SplitBrackets(resource, '[', ']');
    manager->AddResource(name, room_, ResourceKindFromName(kind));
  }
}

std::string HOMItem::GetImageFile(bool* isPlainName) {
  // A text without a dot is a plain name, one with a dot a file. A file without a folder is looked
  // for below the room's base path: "lamp.png" with base "rooms/hall" gives "rooms/hall/lamp.png".
  if (image_.empty()) {
    *isPlainName = true;
    return info_ ? info_->Name : name_;
  }
  if (image_.find('.') == std::string::npos) {
    *isPlainName = true;
    return image_;
  }
  *isPlainName = false;
  if (image_.find('/') == std::string::npos) {
    return ResolveImagePath((room_ ? room_->GetBasePath() : std::string()) + "/" + image_);
  }
  return ResolveImagePath(image_);
}

std::string HOMItem::ResolveImagePath(const std::string& path) const {
  if (path.empty() || path.find('.') == std::string::npos) return path;
  const std::string& uiFolder = ui::UIManager::Instance().GetImageFolder();
  const size_t slash = path.find('/');
  if (slash == std::string::npos) {
    if (usesUiImageFolder_) return ToLower(uiFolder + "/" + path);
    return (room_ ? room_->GetBasePath() : std::string()) + "/" + path;
  }
  // The UI folder replaces the first folder of the path: "rooms/hall/lamp.png" with UI folder "ui"
  // becomes "ui/hall/lamp.png", in lower case.
  if (usesUiImageFolder_) return ToLower(uiFolder + "/" + path.substr(slash + 1));
  return path;
}

// ---- actions ----

RoomPresence HOMItem::GetPresence() const { return room_ ? room_->GetPresence() : RoomPresence::kStaying; }

void HOMItem::RunActions(const std::string& text) {
  std::vector<HOMItem*> driven;
  for (const std::string& name : SplitActionString(text)) {
    ActionList built;
    HOMActionFactory::Instance().CreateActions(built, name, room_, this);
    for (std::unique_ptr<HOMAction>& action : built) {
      // Read before the action is moved away below. An action without an item runs on this one.
      HOMItem* owner = action->item;
      if (owner && DrivesValues(*action) && std::find(driven.begin(), driven.end(), owner) == driven.end()) {
        driven.push_back(owner);
      }
      if (owner && owner != this) {
        // The refresh is put off so that each driven item is updated once after all actions have
        // started, and not once for every action.
        owner->AddRunningAction(std::move(action), ActionStart::kNow, ActionRefresh::kLater);
      } else {
        actions_.Run(std::move(action), ActionStart::kNow, GetPresence());
      }
    }
  }
  // An action may have deleted an item it drove.
  for (HOMItem* item : driven) {
    if (HOMItemRegistry::Instance().Contains(item)) item->UpdateActions(0.0f);
  }
}

void HOMItem::AddRunningAction(std::unique_ptr<HOMAction> action, ActionStart start, ActionRefresh refresh) {
  if (!action) return;
  HOMItem& receiver = action->item ? *action->item : *this;
  // Has to be asked before the action is moved into the runner.
  const bool drives = DrivesValues(*action);
  const bool kept = receiver.actions_.Run(std::move(action), start, receiver.GetPresence());
  if (kept && drives && refresh == ActionRefresh::kNow) receiver.UpdateActions(0.0f);
}

void HOMItem::UpdateActions(float dt) {
  const HOMActionRunner::ItemUpdate update = actions_.UpdateItemActions(dt);
  const ActionChannels& channels = update.channels;
  // Channels that no action drives are empty, and their values stay as set. The offset channel
  // holds an absolute position, not a shift. Position and rotation go unrecorded, so steps of an
  // animation are not saved.
  if (channels.alpha) alpha_ = *channels.alpha;
  if (channels.scale) scale_ = *channels.scale;
  if (channels.offset) SetPositionUnrecorded(*channels.offset, Placement::kAbsolute);
  if (channels.rotation) SetRotationUnrecorded(*channels.rotation, RotationTarget::kViaState);
  // The inventory shows an item again once nothing blocks it any more.
  if (update.blockingEnded && info_ && UsesInventory(*info_)) {
    HOMInventory::Instance().Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
  }
}

void HOMItem::SettleActions() { actions_.CompleteItemActions(); }

void HOMItem::FlushActions() {
  // A deleted item's pending actions are left as they are instead of being completed.
  if (!deleted_ && !actions_.GetPending().empty()) SettleActions();
}

void HOMItem::Update(float dt) {
  // Pausing stops the state and the actions; glow and visibility go on. The state goes first, so a
  // value driven by an action wins over one the state has set in the same frame.
  if (!paused_) {
    if (state_) state_->Update(dt);
    UpdateActions(dt);
  }
  // Actions may overshoot, so the range is restored before drawing and hit tests use alpha.
  alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
  UpdateGlow(dt);
  UpdateVisibility(false);
  if (room_) {
    room_->MarkVisibilityDirty();
  } else {
    UpdateActivity(true);
  }
}

// ---- drawing and glow ----

bool HOMItem::WantsHoverGlow() const { return glowForced_ || (glow_ && room_ && room_->IsPointerItem(this)); }

void HOMItem::Render(const Vec2& offset, float zoom) {
  // Done before the early return, so that the hotspot of an item that is not drawn still has the
  // current transform.
  if (hotspot_) hotspot_->SetDrawTransform(offset, zoom);
  if (hidden_ || !visible_ || alpha_ < 0.001f || scale_ < 0.001f) return;
  const bool hoverGlow = WantsHoverGlow();
  const bool glowRunning = currentGlow_ && currentGlow_->IsRunning();
  PrepareDraw(offset, zoom);
  // Copied after PrepareDraw, so that the glow, the item and the overlay share one position.
  const Vec2 position = position_;
  if (glowRunning) {
    currentGlow_->PreDraw(position, offset, zoom);
    // A running glow may draw the item itself; the normal drawing is then left out.
    if (!currentGlow_->DrawInstead(position, offset, zoom)) Draw(position, offset, zoom);
  } else {
    Draw(position, offset, zoom);
  }
  // Hovering is enough for the overlay, even before the glow has started. A glow whose DrawAfter
  // returns true replaces the overlay.
  if (hoverGlow || glowRunning) {
    if (currentGlow_ && hoverGlow) currentGlow_->OnHoverDraw();
    if (!(currentGlow_ && currentGlow_->DrawAfter(position, offset, zoom))) DrawOverlay(position, offset, zoom);
  }
  if (state_) state_->RenderAdditions(offset, zoom);
}

// Picks one glow to run and starts, stops or exchanges it. A named glow shuts out the other two.
// Otherwise a stopped glow starts when wanted, and a running one that is no longer the right one
// either hands over at once or is stopped, so that a later update can start the other.
void HOMItem::UpdateGlow(float dt) {
  if (!currentGlow_ || !defaultGlow_) return;
  HOMGlowBehavior* const defaultGlow = defaultGlow_.get();
  HOMGlowBehavior* const selected = selectedGlow_.get();
  const bool listed = IsGlowing();
  // With a selected glow, being listed does not start anything by itself; it only decides which
  // glow runs once one is wanted.
  const bool want = WantsHoverGlow() || (listed && !selected);
  const bool wantSelected = selected && listed;
  if (namedGlow_) {
    currentGlow_ = namedGlow_.get();
    if (want && !currentGlow_->IsRunning()) currentGlow_->Start();
    if (!want && currentGlow_->IsRunning()) currentGlow_->Stop();
  } else if (!currentGlow_->IsRunning()) {
    if (want) {
      currentGlow_ = wantSelected ? selected : defaultGlow;
      currentGlow_->Start();
    }
  } else if (!want) {
    currentGlow_->Stop();
    if (currentGlow_ == selected && CanSwitch(*defaultGlow, *selected)) {
      selected->HandOver();
      currentGlow_ = defaultGlow;
    }
  } else if (wantSelected && currentGlow_ == defaultGlow) {
    // Without agreement the default fades out first; the selected glow starts once it has.
    if (defaultGlow->CanTakeOverFrom(selected) && selected->CanHandOverTo(defaultGlow)) {
      defaultGlow->HandOver();
      selected->Start();
      currentGlow_ = selected;
    } else {
      defaultGlow->Stop();
    }
  } else if (!wantSelected && currentGlow_ == selected) {
    if (CanSwitch(*defaultGlow, *selected)) {
      selected->HandOver();
      defaultGlow->Start();
      currentGlow_ = defaultGlow;
    } else {
      // It stays current while it runs out. A later update finds it stopped and starts the default
      // glow.
      selected->Stop();
    }
  }
  // A stopped glow is updated only if it asks for that.
  if (currentGlow_->IsRunning() || currentGlow_->UpdatesWhenStopped()) currentGlow_->Update(dt);
}

void HOMItem::DropNamedGlow() {
  if (!namedGlow_) return;
  // Moves the current pointer away before the glow is deleted, so it does not dangle.
  if (currentGlow_ == namedGlow_.get()) currentGlow_ = defaultGlow_.get();
  namedGlow_->Stop();
  namedGlow_->Release();
  namedGlow_.reset();
}

void HOMItem::SetGlowing(bool on, GlowListing listing, GlowActions actions, const std::string& glowName) {
  // This flag and the registry entry are set even for an item without glow objects.
  glowForced_ = on;
  if (on && actions == GlowActions::kStopBlocking) actions_.DropActions(IsGlowEffect);
  // Switching off removes the item from the list whatever the listing says.
  HOMItemRegistry::Instance().SetGlowing(this, on && listing == GlowListing::kListed);
  if (!currentGlow_ || !defaultGlow_) return;
  if (!glowName.empty()) {
    // The same name again keeps the glow object, so a running glow is not restarted.
    if (namedGlow_ && HashName(namedGlow_->GetName(), true) == HashName(glowName, true)) return;
    DropNamedGlow();
    namedGlow_ = HOMGlowFactory::Instance().Create(glowName, this);
    // The default glow steps in when the factory makes none of that name.
    currentGlow_ = namedGlow_ ? namedGlow_.get() : defaultGlow_.get();
  } else {
    DropNamedGlow();
  }
}

// ---- use ----

void HOMItem::ApplyHoverCursor(const Vec2& /*point*/) {
  // An item without a record asks for no cursor and makes no hover sound.
  if (!info_) return;
  HOMInteractionManager::Instance().RequestCursorByName(GetCursor(), false, false);
  HOMAudioManager::Instance().PlayItemSound(this, kSoundOnHover, HOMAudioManager::GenericSound::kAllowed);
}

void HOMItem::OnUse(const Vec2& /*point*/) {
  HOMAudioManager& sounds = HOMAudioManager::Instance();
  if (currentGlow_) currentGlow_->OnUse();
  if (state_) {
    state_->OnClick(StateClick::kLeft);
    // Read after the click, so a click that changes the state at once is judged by the new state.
    const ItemStateInfo* stateRecord = state_->GetRecord();
    // A state that is not passive has taken the click for itself.
    if (stateRecord && !stateRecord->PassiveState) {
      sounds.PlayItemSound(this, kSoundOnUse, HOMAudioManager::GenericSound::kAllowed);
      return;
    }
  }
  if (info_ && !info_->OnUse.empty()) {
    // The sound comes before the actions, since those may change or delete items.
    sounds.PlayItemSound(this, kSoundOnUse, HOMAudioManager::GenericSound::kAllowed);
    RunActions(info_->OnUse);
  } else if (active_) {
    // An active item with nothing to run plays only a sound of its own; the generic one is off.
    sounds.PlayItemSound(this, kSoundOnUse, HOMAudioManager::GenericSound::kOff);
  }
}

// ---- dumps ----

void HOMItem::RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) {
  FontManager& fonts = FontManager::Instance();
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  // Keeps the text near the mouse but within the limit on both axes.
  Vec2 anchor(std::clamp(mouse.x + kDebugAnchorPixels * g_screen.inverseWidth, 0.0f, kDebugAnchorLimit),
              std::clamp(mouse.y + kDebugAnchorPixels * g_screen.inverseHeight, 0.0f, kDebugAnchorLimit));
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The hint number is printed for both levels of detail, as it stands before the brief form
  // returns.
  if (options && options->ShowsHintNumbers() && IsHintable(HintKind::kAny)) {
    fonts.Print(GetPosition(Placement::kAbsolute), "Hint : %i", GetHintPriority());
  }
  const Vec2 size = GetBoundingSize();
  // From room to screen, the reverse of ToRoomPoint: a corner at 0.5 with offset 0.25 and zoom 2
  // lands at 0.5.
  const Vec2 corner = (GetCenter(Placement::kAbsolute) - size * 0.5f - offset) * zoom;
  dd::DDMan& shapes = dd::DDMan::Instance();
  if (detail == DebugDetail::kBrief) {
    // Only an item under the marked one, where the mouse is, shows its box crossed.
    const HOMItem* marked = room_ ? room_->GetHighlightedItem() : nullptr;
    // Goes on only for an item on a lower layer than the marked one and with the mouse on it.
    if (!marked || marked->GetLayer() <= layer_ || !HitTestShape(mouse)) return;
    const Vec2 far = corner + size * zoom;
    shapes.AddLine2D(corner, far, kDebugUnderColour, false);
    shapes.AddLine2D(Vec2(far.x, corner.y), Vec2(corner.x, far.y), kDebugUnderColour, false);
    shapes.AddBox2D(corner, far, kDebugUnderColour, false);
    return;
  }
  std::string title = name_;
  if (info_) {
    const std::string localised = WideToUtf8(lang::StrMan::Instance().GetText(name_, std::wstring()));
    if (!localised.empty()) title += "\n" + localised;
  }
  fonts.Print(anchor, "Name : %s\nType : %s\nImage : %s\nRotation : %d\nScale : %d\nActive : %i\nLayer : %d",
              title.c_str(), GetTypeName().c_str(), image_.c_str(), static_cast<int>(rotation_),
              static_cast<int>(scale_ * 100.0f), active_ ? 1 : 0, layer_);
  // The anchor moves down after each block that is printed, so an item without a state or parent
  // leaves no gap.
  anchor.y += kDebugLineStep;
  if (state_) {
    state_->RenderDebug(offset, zoom);
    fonts.Print(anchor, "State : %s", state_->GetStateName().c_str());
    anchor.y += kDebugLineStep;
  }
  if (parent_) {
    fonts.Print(anchor, "Parent : %s", parent_->GetName().c_str());
    anchor.y += kDebugLineStep;
  }
  shapes.AddBox2D(corner, corner + size * zoom, kDebugBoxColour, false);
}

void HOMItem::LogInfo() {
  LOG_COMMENT("ITEM: " << name_);
  LOG_COMMENT("----------------");
  LOG_COMMENT("    Has Data?    : " << YesNo(info_ != nullptr));
  LOG_COMMENT("    Type         : " << type_);
  LOG_COMMENT("    Layer        : " << layer_);
  LOG_COMMENT("    Active       : " << YesNo(active_));
  // These are the raw flags: an item hidden through its parent still logs YES here.
  LOG_COMMENT("    Visible      : " << YesNo(visible_));
  LOG_COMMENT("    TempInvisible: " << YesNo(hidden_));
  LOG_COMMENT("    Hint         : " << YesNo(hint_));
  LOG_COMMENT("    Glint        : " << YesNo(glint_));
  LOG_COMMENT("    Glow         : " << YesNo(glow_));
  LOG_COMMENT("    Custom Type  : " << GetTypeName());
  LOG_COMMENT("    Image        : " << image_);
  LOG_COMMENT("    State        : " << (state_ ? state_->GetStateName() : std::string("NONE")));
}

}  // namespace hom
