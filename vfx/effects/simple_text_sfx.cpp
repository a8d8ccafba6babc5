#include "vfx/simple_text_sfx.h"

#include "core/strman.h"
#include "core/string_utils.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace vfx {

namespace {

// How far a rising text climbs over its life, in screen heights.
constexpr float kRiseDistance = 0.1f;
// The box texts are laid out in: the whole screen.
const Vec2 kTextBox(1.0f, 1.0f);

// Sets the font's scale to 1 for its life and puts the old one back.
class UnitScale {
 public:
  explicit UnitScale(Font* font) : font_(font), scale_(font->GetScale()) { font_->SetScale(1.0f); }
  ~UnitScale() { font_->SetScale(scale_); }
  UnitScale(const UnitScale&) = delete;
  UnitScale& operator=(const UnitScale&) = delete;

 private:
  Font* font_;
  float scale_;
};

}  // namespace

SimpleTextSFX::SimpleTextSFX(const std::string& fontName, float life, int capacity, Motion motion)
    : entries_(static_cast<size_t>(capacity > 0 ? capacity : 0)),
      font_(FontManager::Instance().GetFont(fontName)),
      life_(life),
      motion_(motion) {
  for (ENTRY& entry : entries_) entry.life = math::Counter(life);
}

void SimpleTextSFX::AddText(const std::string& text, Vec2 position, uint32_t colour) {
  if (text.empty()) return;
  std::wstring shown = lang::StrMan::Instance().GetText(text, L"");
  if (shown.empty()) shown = Utf8ToWide(text);
  AddWideText(shown, position, colour);
}

void SimpleTextSFX::AddWideText(const std::wstring& text, Vec2 position, uint32_t colour) {
  if (text.empty() || !font_ || entries_.empty()) return;
  const int count = static_cast<int>(entries_.size());
  for (int step = 1; step <= count; ++step) {
    const int index = (cursor_ + step) % count;
    ENTRY& entry = entries_[static_cast<size_t>(index)];
    if (entry.active) continue;
    entry = ENTRY{text, position, Vec2(), math::Counter(life_), true, colour};
    Vec2 topLeft;
    int lines = 0;
    UnitScale unit(font_);
    font_->MeasureTextW(text, kTextBox, &topLeft, &entry.size, 0, &lines);
    cursor_ = index;
    ++activeCount_;
    return;
  }
}

void SimpleTextSFX::Update(float dt) {
  if (activeCount_ == 0) return;
  for (ENTRY& entry : entries_) {
    if (!entry.active) continue;
    entry.life.Update(dt);
    if (entry.life.IsDone()) {
      entry.active = false;
      --activeCount_;
    }
  }
}

Vec2 SimpleTextSFX::GetTextPosition(const ENTRY& entry, float scale) const {
  Vec2 position = entry.position;
  if (motion_ == Motion::kRising) position.y -= entry.life.GetProgress() * kRiseDistance * scale;
  return position - entry.size * (scale * 0.5f);
}

void SimpleTextSFX::Render(Vec2 origin, float scale) {
  if (!font_ || activeCount_ == 0) return;
  UnitScale unit(font_);
  for (const ENTRY& entry : entries_) {
    if (!entry.active) continue;
    const auto alpha = static_cast<uint32_t>((1.0f - entry.life.GetProgress()) * 255.0f);
    const uint32_t colour = (alpha << 24) | (entry.colour & 0x00FFFFFFu);
    font_->DrawTextW(entry.text, (GetTextPosition(entry, scale) - origin) * scale, kTextBox, 0, colour);
  }
}

}  // namespace vfx
