/*
 * Shows one image from a list and rolls vertically, one entry per step, to reach another. SetIndex
 * sets the target and starts the step timer, Update finishes steps and Render draws the entry
 * being left and the one arriving. During a step current_ is still the entry being left. When a
 * roll ends, target_ returns to -1 and rolling_ to 0.
 */
#include "ui/widgets/ui_roller_widget.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"

namespace ui {

// The file name stays beside the image because SaveExtra writes it and Clone loads the image from
// it again.
struct UIRollerWidget::Entry {
  std::string file;
  UISprite image;
};

namespace {

constexpr float kDefaultDuration = 1.0f;

}  // namespace

UIRollerWidget::UIRollerWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindRoller);
}

UIRollerWidget::~UIRollerWidget() = default;

bool UIRollerWidget::Load(const luaplus::LuaObject& table) {
  UIWidget::Load(table);
  direction_ = script::GetInt(table, "Dir", 1);
  const float duration = script::GetFloat(table, "Duration", kDefaultDuration);
  // A zero or negative duration falls back to the default, so a loaded step has a positive length.
  step_.duration = duration > 0.0f ? duration : kDefaultDuration;
  for (const std::string& file : script::GetStringArray(table, "Entries")) AddEntry(file);
  // Needs the entries added first: with three of them, a "Current" of 7 becomes 2. The value -1
  // marks an empty list, which Render checks before indexing.
  current_ = entries_.empty() ? -1 : std::clamp(script::GetInt(table, "Current", 0), 0, GetEntryCount() - 1);
  return true;
}

void UIRollerWidget::AddEntry(const std::string& file) {
  auto entry = std::make_unique<Entry>();
  entry->file = file;
  entry->image.Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), GetImage(kImageOff).IsAdditive());
  entries_.push_back(std::move(entry));
}

bool UIRollerWidget::SaveExtra(WriteLua& writer) const {
  writer.WriteInt("Current", current_);
  writer.WriteInt("Dir", direction_);
  writer.WriteFloat("Duration", step_.duration);
  writer.BeginTable("Entries");
  for (const std::unique_ptr<Entry>& entry : entries_) {
    writer.PrintLine("\"%s\",", WriteLua::Escape(entry->file).c_str());
  }
  writer.EndTable(true);
  return true;
}

void UIRollerWidget::SetIndex(int index, bool immediate) {
  if (entries_.empty()) return;
  index = std::clamp(index, 0, GetEntryCount() - 1);
  if (immediate) {
    current_ = index;
    // Cancels a roll in progress along with its target.
    target_ = -1;
    rolling_ = 0;
    step_.remaining = -1.0f;
    return;
  }
  const bool wasRolling = IsRolling();
  if (!wasRolling && index == current_) return;
  target_ = index;
  // In mid-roll only the target changes; the running step keeps its timer and direction.
  if (wasRolling) return;
  StartRoll();
  step_.remaining = step_.duration;
}

void UIRollerWidget::StartRoll() {
  if (rolling_ != 0) return;
  if (direction_ != 0) {
    rolling_ = direction_ > 0 ? 1 : -1;
  } else if (target_ != current_) {
    // Direction 0 takes the shorter way: with five entries, 0 to 4 is four steps forward or one
    // back, so it rolls back. A tie goes forward.
    rolling_ = Forward(current_, target_) <= Forward(target_, current_) ? 1 : -1;
  }
}

int UIRollerWidget::Forward(int from, int to) const {
  const int distance = to - from;
  // Counts around the end of the list: of five entries, 3 to 1 is -2 + 5 = 3 steps.
  return distance < 0 ? distance + GetEntryCount() : distance;
}

int UIRollerWidget::StepsTo(int target, int current) const {
  if (target == current) return 0;
  if (rolling_ > 0) return Forward(current, target);
  if (rolling_ < 0) return Forward(target, current);
  return std::min(Forward(current, target), Forward(target, current));
}

int UIRollerWidget::Wrap(int index) const {
  const int count = GetEntryCount();
  // C++ remainders keep the sign, so -1 of 5 gives -1, then 4 after the addition. The list must
  // not be empty.
  return ((index % count) + count) % count;
}

bool UIRollerWidget::Update(float dt) {
  for (const std::unique_ptr<Entry>& entry : entries_) entry->image.UpdateFrame(dt);
  if (IsRolling()) {
    // A target set to the entry a step is leaving is 0 steps away, yet the step must still end:
    // counted as none, the counter would never run out and the reel would freeze mid-step.
    const int steps = std::max(1, StepsTo(target_, current_));
    // Time is multiplied by the steps left: three steps away it runs three times as fast, so the
    // reel slows as it nears the target.
    step_.Update(dt * static_cast<float>(steps));
    if (step_.IsDone()) {
      // Changes nothing if a direction is already set; otherwise it picks one before rolling_ is
      // added to the index.
      StartRoll();
      current_ = Wrap(current_ + rolling_);
      if (current_ == target_) {
        rolling_ = 0;
        target_ = -1;
      } else {
        step_.remaining = step_.duration;
      }
    }
  }
  return UIWidget::Update(dt);
}

bool UIRollerWidget::Render(bool force) {
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return false;
  if (current_ < 0) return false;
  manager_->CountDrawnWidget();
  if (!IsRolling() || step_.IsDone()) {
    DrawEntry(current_, 0.0f, false);
    return true;
  }
  const float height = GetSize().y;
  // Rolling forward moves images down. With a height of 0.2 and progress of 0.25, the current
  // entry sits at +0.05 and the next at -0.15, exactly one height above it.
  const float moved = step_.GetProgress() * height;
  if (rolling_ > 0) {
    DrawEntry(current_, moved, true);
    DrawEntry(Wrap(current_ + 1), moved - height, true);
  } else {
    DrawEntry(current_, -moved, true);
    DrawEntry(Wrap(current_ - 1), height - moved, true);
  }
  return true;
}

void UIRollerWidget::DrawEntry(int index, float offset, bool clipped) {
  UISprite& image = entries_[static_cast<size_t>(index)]->image;
  const Vec2 position = GetAbsolutePos();
  PlaceImage(image, position + Vec2(0.0f, offset));
  if (!clipped) {
    DrawPlacedImage(image);
    return;
  }
  const Vec2 origin = GetRenderOrigin();
  const float scale = GetRenderScale();
  // The window is the widget's own rectangle without the offset, which hides the parts of both
  // images that have rolled outside it.
  image.RenderClipped((position - origin) * scale, (position + GetSize() - origin) * scale);
}

std::unique_ptr<UIWidget> UIRollerWidget::Clone() const {
  auto copy = std::make_unique<UIRollerWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  copy->current_ = current_;
  copy->target_ = target_;
  copy->direction_ = direction_;
  copy->rolling_ = rolling_;
  copy->step_ = step_;
  // Entries are loaded anew rather than shared, after CopyTo because AddEntry reads the additive
  // flag from the copy's own "off" image.
  for (const std::unique_ptr<Entry>& entry : entries_) copy->AddEntry(entry->file);
  return copy;
}

}  // namespace ui
