/*
 * Shows short-lived texts from a fixed pool of slots, and draws textured lines between two points.
 * A text is measured when added, aged by Update and drawn by Render, which also lets waiting texts
 * appear once they overlap none of those shown; Update alone never starts them. A line keeps its
 * ends, width and mode, and Render either lays sprite pieces along it or stretches one quad over
 * it. Both work in normalised screen units, and the piece layout goes through pixels so that
 * lengths and angles are not distorted by the screen's shape.
 */
#include "vfx/effects/simple_text_sfx.h"

#include <cmath>

#include "core/strman.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace vfx {

namespace {

// A line piece's turn from its direction, as the program has always written it.
constexpr float kLineRadiansToDegrees = 57.2957f;
// The shortest texture step (pixels) worth laying pieces of.
constexpr float kLineShortestStep = 2.0f;

// How far a rising text climbs over its life, in screen heights.
constexpr float kRiseDistance = 0.1f;
// The box texts are laid out in: the whole screen.
const Vec2 kTextBox(1.0f, 1.0f);

// Sets the font's scale to 1 for its life and puts the old one back.
class UnitScale {
 public:
  explicit UnitScale(Font* font) : font_(font), scale_(font->GetScale()) { font_->SetScale(1.0f); }
  // Runs on every way out of the scope, including the return inside AddWideText's loop.
  ~UnitScale() { font_->SetScale(scale_); }
  UnitScale(const UnitScale&) = delete;
  UnitScale& operator=(const UnitScale&) = delete;

 private:
  Font* font_;
  float scale_;
};

}  // namespace

// A capacity of zero or less makes an empty pool, which AddWideText rejects before it takes a
// remainder by the slot count.
SimpleTextSFX::SimpleTextSFX(uint32_t owner, const std::string& fontName, float life, int capacity, Motion motion,
                             Spacing spacing)
    : SFXSet(owner),
      entries_(static_cast<size_t>(capacity > 0 ? capacity : 0)),
      font_(FontManager::Instance().GetFont(fontName)),
      life_(life),
      motion_(motion),
      spacing_(spacing) {
  for (ENTRY& entry : entries_) entry.life = math::Counter(life);
}

void SimpleTextSFX::AddText(const std::string& text, Vec2 position, uint32_t colour) {
  if (text.empty()) return;
  std::wstring shown = lang::StrMan::Instance().GetText(text, L"");
  // The text is looked up first; when that yields nothing, the text itself is shown, converted
  // from UTF-8.
  if (shown.empty()) shown = Utf8ToWide(text);
  AddWideText(shown, position, colour);
}

void SimpleTextSFX::AddWideText(const std::wstring& text, Vec2 position, uint32_t colour) {
  if (text.empty() || !font_ || entries_.empty()) return;
  const int count = static_cast<int>(entries_.size());
  for (int step = 1; step <= count; ++step) {
    // The search begins after the slot used last and wraps round: with 4 slots and the cursor at 2
    // it tries 3, 0, 1, 2. When all are active the new text is dropped, and no shown text is cut
    // short.
    const int index = (cursor_ + step) % count;
    ENTRY& entry = entries_[static_cast<size_t>(index)];
    if (entry.active) continue;
    entry = ENTRY{text, position, Vec2(), math::Counter(life_), true, spacing_ == Spacing::kWaitForSpace, colour};
    Vec2 topLeft;
    int lines = 0;
    // The size is measured at scale 1, because GetTextPosition and Overlap multiply it by the
    // drawing scale themselves.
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
    // A waiting text does not age, so it still has its full life when Render first shows it. It
    // does count as active, which keeps its slot taken and Render running.
    if (!entry.active || entry.waiting) continue;
    entry.life.Update(dt);
    if (entry.life.IsDone()) {
      entry.active = false;
      --activeCount_;
    }
  }
}

Vec2 SimpleTextSFX::GetTextPosition(const ENTRY& entry, float scale) const {
  Vec2 position = entry.position;
  // Halfway through its life at scale 1, a text has risen by 0.5 × 0.1 = 0.05 screen heights.
  if (motion_ == Motion::kRising) position.y -= entry.life.GetProgress() * kRiseDistance * scale;
  if (centred_) position -= entry.size * (scale * 0.5f);
  return position;
}

bool SimpleTextSFX::Overlap(const ENTRY& a, const ENTRY& b, float scale) const {
  const Vec2 aMin = GetTextPosition(a, scale);
  const Vec2 aMax = aMin + a.size * scale;
  const Vec2 bMin = GetTextPosition(b, scale);
  const Vec2 bMax = bMin + b.size * scale;
  const auto inside = [](const Vec2& p, const Vec2& min, const Vec2& max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  };
  // The comparisons include the borders, so boxes that merely touch count as overlapping.
  return inside(aMin, bMin, bMax) || inside(aMax, bMin, bMax) || inside(bMin, aMin, aMax) || inside(bMax, aMin, aMax);
}

bool SimpleTextSFX::OverlapsShownText(const ENTRY& entry, float scale) const {
  for (const ENTRY& other : entries_) {
    // Other waiting texts are passed over, as two of them in the same place would otherwise block
    // each other for good.
    if (&other == &entry || !other.active || other.waiting) continue;
    if (Overlap(entry, other, scale)) return true;
  }
  return false;
}

void SimpleTextSFX::Render(const Vec2& origin, float scale) {
  if (!font_ || activeCount_ == 0) return;
  UnitScale unit(font_);
  for (ENTRY& entry : entries_) {
    if (!entry.active) continue;
    if (entry.waiting) {
      if (OverlapsShownText(entry, scale)) continue;
      // Cleared before the next slot is looked at, so of two waiting texts in one place only the
      // one in the earlier slot appears in this pass; the other then finds it shown.
      entry.waiting = false;
    }
    uint32_t colour = entry.colour;
    if (fading_) {
      // A quarter through its life the alpha is 0.75 × 255, cut to 191. It replaces the alpha of
      // the entry's own colour.
      const auto alpha = static_cast<uint32_t>((1.0f - entry.life.GetProgress()) * 255.0f);
      colour = (alpha << 24) | (colour & 0x00FFFFFFu);
    }
    font_->DrawTextW(entry.text, (GetTextPosition(entry, scale) - origin) * scale, kTextBox, 0, colour);
  }
}

// ---- VFXTexturedLine ----

VFXTexturedLine::VFXTexturedLine() : sprite_(std::make_unique<ui::UISprite>()) {}

VFXTexturedLine::~VFXTexturedLine() = default;

bool VFXTexturedLine::SetTexture(const std::string& file, int mode, float width) {
  // Loaded aside, so that a texture that fails leaves the line's own as it was.
  auto sprite = std::make_unique<ui::UISprite>();
  sprite->Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!sprite->HasImage() && !sprite->GetInstance()) return false;
  sprite_ = std::move(sprite);
  mode_ = mode;
  if (width > 0.0f) {
    width_ = width;
  } else {
    Vec2 native;
    sprite_->GetNativeSize(&native, 1.0f);
    // The width is kept as a half, since pieces are drawn 2 × width wide: a native width of 0.04
    // is stored as 0.02 and drawn as 0.04.
    width_ = native.x * 0.5f;
  }
  return true;
}

void VFXTexturedLine::SetEnds(const Vec2& from, const Vec2& to) {
  from_ = from;
  to_ = to;
}

void VFXTexturedLine::Update(float dt) { sprite_->UpdateFrame(dt); }

void VFXTexturedLine::Render(const Vec2& origin, float scale) {
  const uint8_t snap = g_screen.pixelSnap;
  // Snapping is a global screen setting, switched off while the line is drawn and put back below
  // for whatever is drawn next. A return added between the two would leave it off.
  g_screen.pixelSnap = 0;
  if (mode_ == kStretched) {
    RenderStretched(origin, scale);
  } else {
    RenderPieces(origin, scale);
  }
  g_screen.pixelSnap = snap;
}

void VFXTexturedLine::RenderPieces(const Vec2& origin, float scale) {
  std::vector<PIECE> pieces;
  BuildPieces(&pieces, origin, scale);
  for (const PIECE& piece : pieces) {
    sprite_->SetTransform(piece.centre, piece.size, piece.rotation, colour_);
    sprite_->RenderRotated();
  }
}

// Splits the line into pieces whose lengths add up to the whole, each centred on its own stretch.
// Caps lengthen the drawn piece on both sides without moving its centre, so neighbours overlap by
// the cap.
void VFXTexturedLine::BuildPieces(std::vector<PIECE>* pieces, const Vec2& origin, float scale) const {
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  const Vec2 toPixels(screenWidth, screenHeight);
  const auto pixels = [&toPixels](const Vec2& p) { return Vec2(p.x * toPixels.x, p.y * toPixels.y); };
  const Vec2 start = pixels((from_ - origin) * scale);
  const Vec2 end = pixels((to_ - origin) * scale);
  const float length = (end - start).Length();
  Vec2 native;
  sprite_->GetNativeSize(&native, 1.0f);
  const float pieceLength = native.y * scale * screenHeight;
  float cap = caps_ ? width_ * screenWidth : 0.0f;
  const float step = pieceLength - cap;
  // Stops before a step near zero or below could give a huge or negative piece count. With a
  // positive width, the second test also catches a line of no length before the division by it.
  if (step < kLineShortestStep || width_ * screenWidth * 0.5f > length) return;
  const Vec2 direction = (end - start) * (1.0f / length);
  // Measured in pixels from the vertical: a line pointing up gives 360, so its pieces stand
  // unturned, one pointing right gives 270 and one pointing down 180.
  const float rotation = std::atan2(direction.x, direction.y) * kLineRadiansToDegrees + 180.0f;

  int count = static_cast<int>(length / step);
  std::vector<float> lengths;
  // A line shorter than one step becomes a single piece of exactly its length, without the cap.
  if (count < 1) {
    lengths.push_back(length);
    cap = 0.0f;
  } else if (mode_ == kFittedPieces) {
    lengths.assign(static_cast<size_t>(count), length / static_cast<float>(count));
  } else {
    lengths.assign(static_cast<size_t>(count), pieceLength);
    // Without caps, pieces of 64 on a line of 200 give a count of 3: two keep 64 and the odd one
    // takes 200 - 128 = 72. Fitted pieces would be 66.7 each.
    const float odd = length - static_cast<float>(count - 1) * pieceLength;
    (mode_ == kOddPieceFirst ? lengths.front() : lengths.back()) = odd;
  }
  float from = 0.0f;
  for (const float piece : lengths) {
    const float to = from + piece;
    const Vec2 centre = start + (end - start) * ((from + to) * 0.5f / length);
    float drawn = piece + cap;
    // Without caps the pieces meet end to end: whole pixels leave no seam between them.
    if (!caps_) drawn = std::ceil(drawn);
    pieces->push_back({Vec2(centre.x / screenWidth, centre.y / screenHeight),
                       Vec2(2.0f * width_, drawn / screenHeight), rotation});
    from = to;
  }
}

// Draws the whole line as one quad with the texture drawn once over it, so the piece length and
// caps play no part here. The vertices go into the scratch array and are drawn at once, before
// anything else can reuse it.
void VFXTexturedLine::RenderStretched(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex* vertices = GetScratchVertices();
  const int count =
      MakeLineQuad((from_ - origin) * scale, (to_ - origin) * scale, scale * width_, colour_, colour_, vertices);
  graphics->SetTexture(0, sprite_->GetImage());
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

}  // namespace vfx
