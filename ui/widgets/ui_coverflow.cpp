/*
 * Joins a touch-scroll widget to a strip of images. The scroll fraction is the source of the
 * strip's target: Update first lets a held press move the position, then SyncStrip turns the
 * fraction into an entry number, and then the strip advances and a new centre is reported.
 * Fractions run against the entries, 1 for the first and 0 for the last. A release close to its
 * press is a tap, which activates the centre entry or brings another one to the centre.
 */
#include "ui/widgets/ui_coverflow.h"

#include <algorithm>

#include "core/frame_timer.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/input/mouse_manager.h"
#include "ui/widgets/sprite_scroll_image.h"

namespace ui {

namespace {

constexpr float kTapPixels = 4.0f;
// A drag across the whole widget moves the position by this much.
constexpr float kDragGain = 1.5f;

// 1 − index / (count − 1): the position at which the entry is the centre one; 0 for fewer than
// two entries, which have no step to divide by.
float EntryFraction(int index, int count) {
  if (count <= 1) return 0.0f;
  // With five entries, index 0 gives 1, index 1 gives 0.75 and index 4 gives 0.
  return 1.0f - static_cast<float>(index) / static_cast<float>(count - 1);
}

const input::PointerState& MousePointer() { return *input::MouseManager::Instance().GetPointer(0); }

}  // namespace

UICoverflow::UICoverflow(UIWidget* parent, const std::string& name)
    : UICoverflow(parent, name, FrameTimer::Instance()) {}

UICoverflow::UICoverflow(UIWidget* parent, const std::string& name, const FrameTimer& timer)
    : UITouchScroll(parent, name, timer),
      strip_(&MakeSpriteScrollImage),
      tapThreshold_(kTapPixels * g_screen.inverseWidth) {
  SetKind(kKindCoverflow);
}

void UICoverflow::SetItemActivatedCallback(Callback callback, void* userData) {
  activated_ = callback;
  activatedData_ = userData;
}

void UICoverflow::SetCentreChangedCallback(Callback callback, void* userData) {
  centreChanged_ = callback;
  centreChangedData_ = userData;
}

bool UICoverflow::Load(const luaplus::LuaObject& table) {
  const bool loaded = UITouchScroll::Load(table);
  partialMovement_ = script::GetBool(table, "HasPartialMovement", true);
  reflectionOffset_ = script::GetVec2(table, "ReflectionOffset", Vec2(0.0f, 0.0f));
  sample_ = script::GetString(table, "Sample", "");
  stepSize_ = script::GetFloat(table, "StepSize", 0.0f);
  strip_.GetSettings().partialMovement = partialMovement_;
  // A step of zero or less leaves the strip's own spacing in force.
  if (stepSize_ > 0.0f) strip_.GetSettings().spacing = stepSize_;
  // Load only notes the sample. The search waits for Update, when widgets loaded after this one
  // can be found too.
  samplePending_ = !sample_.empty();
  return loaded;
}

bool UICoverflow::SaveExtra(WriteLua& writer) const {
  UITouchScroll::SaveExtra(writer);
  writer.WriteInt("HasPartialMovement", partialMovement_ ? 1 : 0);
  writer.WriteVec2("ReflectionOffset", reflectionOffset_);
  writer.WriteText("Sample", sample_);
  writer.WriteFloat("StepSize", stepSize_);
  return true;
}

std::unique_ptr<UIWidget> UICoverflow::Clone() const {
  auto copy = std::make_unique<UICoverflow>(GetParent(), NextCloneName(), GetTimer());
  CopyTo(*copy);
  CopyScrollTo(*copy);
  copy->partialMovement_ = partialMovement_;
  copy->samplePending_ = samplePending_;
  copy->reflectionOffset_ = reflectionOffset_;
  copy->sample_ = sample_;
  // The user data pointers are copied as they are, so both widgets report to the same receiver,
  // which can tell them apart by the widget argument.
  copy->activated_ = activated_;
  copy->activatedData_ = activatedData_;
  copy->centreChanged_ = centreChanged_;
  copy->centreChangedData_ = centreChangedData_;
  return copy;
}

Vec2 UICoverflow::GetMaxScroll() {
  // With one entry or none there is nothing to scroll through, so the maximum equals the minimum.
  return strip_.GetEntryCount() > 1 ? Vec2(1.0f, 0.0f) : GetMinScroll();
}

Vec2 UICoverflow::Relative(Vec2 point) const {
  const Vec2 size = GetSize();
  const Vec2 offset = point - GetAbsolutePos();
  // An axis without size answers 0 instead of dividing by zero.
  return Vec2(size.x > 0.0f ? offset.x / size.x : 0.0f, size.y > 0.0f ? offset.y / size.y : 0.0f);
}

// --- Update ----------------------------------------------------------------------------------

bool UICoverflow::Update(float dt) {
  const bool updated = UIWidget::Update(dt);
  // The press is handled before SyncStrip so that a drag reaches the strip in the same update.
  TrackPress();
  if (samplePending_) ApplySample();
  SyncStrip();
  const int centre = strip_.GetCentreIndex();
  strip_.Update(dt);
  const int newCentre = strip_.GetCentreIndex();
  // The centre is compared across a single strip update, so the callback runs at most once per
  // call, with the final index even if several entries went by.
  if (newCentre != centre && centreChanged_) centreChanged_(this, newCentre, centreChangedData_);
  return updated;
}

void UICoverflow::TrackPress() {
  if (!pressed_) return;
  const input::PointerState& pointer = MousePointer();
  // A release away from the widget never reaches the tap test: the press ends with the button.
  if (!pointer.buttons[0].down) {
    pressed_ = false;
    return;
  }
  // Measured from where the press began, not from the last update, so the snapping below does not
  // add up. From a base of 0.5, moving left by 0.2 of the width gives 0.5 + 0.2 × 1.5 = 0.8 before
  // the clamp and the snap.
  const float dragged = pressBase_.x + (pressPoint_.x - Relative(pointer.position).x) * kDragGain;
  const float snapped = vfx::NearestEntryFraction(std::clamp(dragged, 0.0f, 1.0f), strip_.GetEntryCount());
  SetPosition(Vec2(snapped, pressBase_.y));
}

void UICoverflow::ApplySample() {
  // Cleared before the search, so a name that is not found is tried only once.
  samplePending_ = false;
  UIWidget* sample = GetRoot()->FindWidget(sample_);
  if (!sample) return;
  strip_.GetSettings().itemSize = sample->GetSize();
  // The sample only lends its size to the items and is then hidden.
  sample->SetVisible(false);
}

void UICoverflow::SyncStrip() {
  const int count = strip_.GetEntryCount();
  // Reverses EntryFraction: with five entries, a fraction of 0.75 gives 4 × 0.25, entry 1.
  const float last = static_cast<float>(count - 1);
  // Raised to 0 first, then lowered to the last entry: without entries the target is −1.
  const float value = std::min(std::max(last * (1.0f - GetScrollFraction().x), 0.0f), last);
  strip_.ScrollTo(value, false);
}

// --- Drawing and input -------------------------------------------------------------------------

bool UICoverflow::Render(bool force) {
  const bool bars = UITouchScroll::Render(force);
  if (!IsVisible()) return bars;
  // Drawn after the base, so the strip lies over what the base has drawn.
  strip_.Render(Vec2(0.0f, 0.0f), 1.0f);
  return true;
}

bool UICoverflow::OnButtonDown(Vec2 position, int button) {
  // The base sees every press, even one the test below turns down. Its answer is dropped, and this
  // method answers false in all cases.
  UITouchScroll::OnButtonDown(position, button);
  if (button != 0 || !IsActive() || !IsVisible() || !HitTest(position)) return false;
  pressed_ = true;
  pressPoint_ = Relative(position);
  pressBase_ = GetPosition();
  return false;
}

bool UICoverflow::OnButtonUp(Vec2 position, int /*button*/) {
  if (!IsActive() || !IsVisible() || !HitTest(position)) return false;
  // A release that ends a press made elsewhere (or already ended) is no tap.
  if (!pressed_) return false;
  // Cleared before the distance test, so a release after a long drag ends the press as well.
  pressed_ = false;
  const Vec2 moved = pressPoint_ - Relative(position);
  // Comparing squares avoids a square root.
  if (moved.x * moved.x + moved.y * moved.y > tapThreshold_ * tapThreshold_) return false;
  const int index = strip_.HitTest(position);
  // A release over the widget but on no entry is not a tap.
  if (index < 0 || index >= strip_.GetEntryCount()) return false;
  OnTap(index);
  return true;
}

void UICoverflow::OnTap(int index) {
  if (index == strip_.GetCentreIndex()) {
    if (activated_) activated_(this, index, activatedData_);
    return;
  }
  strip_.ScrollTo(static_cast<float>(index), false);
  // The fraction has to follow the strip; otherwise the next SyncStrip would send it back to the
  // old entry. The vertical part is kept.
  SetScrollFraction(Vec2(EntryFraction(index, strip_.GetEntryCount()), GetScrollFraction().y));
}

}  // namespace ui
