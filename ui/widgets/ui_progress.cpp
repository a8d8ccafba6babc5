/*
 * Shows a value from 0 to 1 by revealing or fading a full image over an empty one. SetProgress
 * stores the target, Update moves the shown value toward it when the speed is positive, and
 * DrawBar uses the shown value alone. The full and empty colours are copies of the widget's
 * colour, renewed by Load and SetColorRGBA.
 */
#include "ui/widgets/ui_progress.h"

#include <algorithm>

#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// The order must match the kType ids: the id indexes this table, and ParseProgressType returns the
// index it finds.
constexpr const char* kTypeNames[] = {"horz", "vert", "fade", "fade_horz", "fade_vert"};
constexpr int kTypeCount = static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]);

// The colour with its alpha multiplied by the factor, truncated.
uint32_t ScaleAlpha(uint32_t argb, float factor) {
  // Alpha is the top byte: 255 at a factor of 0.5 gives 127.5, cut to 127. The cap below keeps a
  // factor above 1 from overflowing the byte.
  const auto alpha = static_cast<uint32_t>(static_cast<float>(argb >> 24) * factor);
  return (argb & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
}

}  // namespace

const char* UIProgress::GetProgressTypeName(int type) {
  return type >= 0 && type < kTypeCount ? kTypeNames[type] : kTypeNames[kTypeHorz];
}

int UIProgress::ParseProgressType(const std::string& name) {
  const std::string lower = ToLower(name);
  for (int type = 0; type < kTypeCount; ++type) {
    if (lower == kTypeNames[type]) return type;
  }
  return kTypeHorz;
}

UIProgress::UIProgress(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindProgress);
}

bool UIProgress::Load(const luaplus::LuaObject& table) {
  UIWidget::Load(table);
  const std::string full = script::GetString(table, "ProgressFull", "");
  const std::string empty = script::GetString(table, "ProgressEmpty", "");
  fullColour_ = emptyColour_ = GetColor();
  speed_ = script::GetFloat(table, "ProgressSpeed", -1.0f);
  // Immediate, so a loaded bar starts at its value instead of moving there from 0.
  SetProgress(script::GetFloat(table, "Progress", 0.0f), true);
  if (!full.empty()) LoadStateImage(kImageFull, full);
  if (!empty.empty()) LoadStateImage(kImageEmpty, empty);
  // "ProgressType" wins over the boolean "HorizProgress". With neither key the bar is vertical,
  // although a newly constructed one is horizontal.
  const std::string type = script::GetString(table, "ProgressType", "");
  if (!type.empty()) {
    type_ = ParseProgressType(type);
  } else {
    type_ = script::GetBool(table, "HorizProgress", false) ? kTypeHorz : kTypeVert;
  }
  flipped_ = script::GetBool(table, "Flipped", false);
  // Defaults to the flag read just above, so "Flipped" must be read first.
  flipFade_ = script::GetBool(table, "FlipFade", flipped_);
  return true;
}

bool UIProgress::SaveExtra(WriteLua& writer) const {
  for (const auto& [key, index] : {std::pair{"ProgressEmpty", kImageEmpty}, std::pair{"ProgressFull", kImageFull}}) {
    if (GetImage(index).HasImage()) writer.WriteString(key, GetImageName(GetImage(index)));
  }
  if (speed_ > 0.0f) writer.WriteFloat("ProgressSpeed", speed_);
  // With a positive speed this is the target, so a bar saved while moving keeps the value it was
  // heading for.
  writer.WriteFloat("Progress", GetProgress(false));
  writer.WriteInt("HorizProgress", type_ == kTypeHorz ? 1 : 0);
  writer.WriteText("ProgressType", GetProgressTypeName(type_));
  writer.WriteInt("Flipped", flipped_ ? 1 : 0);
  if (type_ >= kTypeFade) writer.WriteInt("FlipFade", flipFade_ ? 1 : 0);
  return true;
}

void UIProgress::SetProgress(float value, bool immediate) {
  target_ = std::clamp(value, 0.0f, 1.0f);
  if (immediate || speed_ <= 0.0f) shown_ = target_;
}

float UIProgress::GetProgress(bool shown) const { return shown || speed_ <= 0.0f ? shown_ : target_; }

bool UIProgress::Update(float dt) {
  GetImage(kImageFull).UpdateFrame(dt);
  GetImage(kImageEmpty).UpdateFrame(dt);
  if (speed_ > 0.0f) {
    const float step = dt * speed_;
    // The min and max stop the value at the target: at speed 0.5 and dt 0.1 the step is 0.05, and
    // 0.98 moves to 1, not 1.03.
    shown_ = shown_ < target_ ? std::min(shown_ + step, target_) : std::max(shown_ - step, target_);
  }
  UIWidget::Update(dt);
  return true;
}

void UIProgress::SetColorRGBA(float red, float green, float blue, float alpha) {
  UIWidget::SetColorRGBA(red, green, blue, alpha);
  fullColour_ = emptyColour_ = GetColor();
}

bool UIProgress::Render(bool force) {
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return false;
  UISprite& disabled = GetImage(kImageDisabled);
  // The disabled image replaces the whole bar, including the text that DrawBar draws.
  if (!IsActive() && disabled.HasImage()) {
    PlaceImage(disabled, GetAbsolutePos());
    disabled.SetColour(emptyColour_);
    DrawPlacedImage(disabled);
  } else {
    DrawBar();
  }
  RenderChildren(false);
  manager_->CountDrawnWidget();
  return true;
}

void UIProgress::DrawBar() {
  const Vec2 position = GetAbsolutePos();
  const Vec2 size = GetSize();
  const float p = shown_;
  // v places the cut edge. A flipped vertical bar at 0.25 has v = 0.75, so its band is the bottom
  // quarter; unflipped, the band is the lower three quarters.
  const float v = flipped_ ? 1.0f - p : p;
  Vec2 from, to;
  if (type_ == kTypeHorz || type_ == kTypeFadeHorz) {
    from = position;
    to = position + Vec2(size.x * v, size.y);
  } else if (type_ == kTypeVert || type_ == kTypeFadeVert) {
    from = position + Vec2(0.0f, size.y * v);
    to = position + size;
  }
  uint32_t colour = fullColour_;
  // The fade follows p, not v, so flipping the bar and flipping the fade stay independent.
  if (type_ >= kTypeFade) colour = ScaleAlpha(colour, flipFade_ ? 1.0f - p : p);

  UISprite& empty = GetImage(kImageEmpty);
  PlaceImage(empty, position);
  empty.SetColour(emptyColour_);
  DrawPlacedImage(empty);

  UISprite& full = GetImage(kImageFull);
  PlaceImage(full, position);
  full.SetColour(colour);
  // This type sets neither from nor to, so it must be handled before they are compared.
  if (type_ == kTypeFade) {
    DrawPlacedImage(full);
  } else if (to.x - from.x > 0.0f && to.y - from.y > 0.0f) {
    // At v = 1 a vertical band has no height and was ruled out above, so only horizontal types
    // reach the unclipped draw.
    if (v < 1.0f) {
      const Vec2 origin = GetRenderOrigin();
      const float scale = GetRenderScale();
      // The clip corners are given relative to the render origin and scaled, not in the widget's
      // own coordinates.
      full.RenderClipped((from - origin) * scale, (to - origin) * scale);
    } else {
      DrawPlacedImage(full);
    }
  }
  text_.Render(GetRenderOrigin(), GetRenderScale());
}

std::unique_ptr<UIWidget> UIProgress::Clone() const {
  auto copy = std::make_unique<UIProgress>(GetParent(), NextCloneName());
  CopyTo(*copy);
  // Both the shown value and the target are copied, so a bar cloned while moving carries on from
  // the same point.
  copy->type_ = type_;
  copy->shown_ = shown_;
  copy->emptyColour_ = emptyColour_;
  copy->fullColour_ = fullColour_;
  copy->flipped_ = flipped_;
  copy->flipFade_ = flipFade_;
  copy->speed_ = speed_;
  copy->target_ = target_;
  return copy;
}

}  // namespace ui
