/*
 * Lets a colour be chosen from a hue wheel, a saturation and lightness square and an alpha bar.
 * The picker's own state is hue, saturation, inverse lightness and alpha position: UpdateFromColor
 * derives it from a colour, and ColourFromPicker turns it back into red, green and blue. Apply
 * moves the part under the cursor and keeps to that part until OnRelease. Changes are reported
 * through OnColorChanged and a final choice through OnColorChosen, while Render lays out the
 * sprites again and recomputes the colour from the state.
 */
#include "editor/color_picker_brush.h"

#include <algorithm>
#include <cmath>

#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace editor {

namespace {

// The constants the picker has always used: the cursor's angle is scaled by 1 / 6.28 rather
// than 1 / 2pi, and the marker's by 0.01745 rather than pi / 180, so the saved colours and the
// marker's place stay as the files made with it expect.
constexpr float kTwoThirds = 0.66666f;
constexpr float kOneThird = 0.33333f;
constexpr float kOneSixth = 0.16666667f;
constexpr float kAngleToHue = 0.1592356687898089f;
constexpr float kDegreesToRadians = 0.01745f;
constexpr float kQuarterTurn = 1.57079f;
// Serves twice: channels that differ by no more than this count as grey, and a channel this close
// to the highest counts as the highest.
constexpr float kGreyRange = 0.01f;
// Closer to the wheel's centre than this the cursor has no direction: the hue stays.
constexpr float kMinDirection = 0.00001f;

constexpr float kWheelPixels = 195.0f;
constexpr float kSquarePixels = 101.0f;
constexpr float kBarPixels = 32.0f;
constexpr float kSwatchPixels = 200.0f;
constexpr float kHueRadiusPixels = 87.0f;
constexpr float kGapPixels = 10.0f;
constexpr uint32_t kBarOutline = 0xFFFFFFFF;

const Vec2 kPickerPosition(0.15f, 0.2f);
const char* const kWheelFile = "framework/color_wheel.png";
const char* const kCurrentFile = "framework/color_current.png";
const char* const kMaskFile = "framework/color_mask.png";
const char* const kAlphaFile = "framework/alpha_mask.png";
const char* const kMarkerFile = "framework/color_marker.png";

// Falls back to 1 while the screen has no size, so the pixel conversions never divide by zero.
float ScreenWidth() { return g_screen.width > 0 ? static_cast<float>(g_screen.width) : 1.0f; }
float ScreenHeight() { return g_screen.height > 0 ? static_cast<float>(g_screen.height) : 1.0f; }
// Turns pixels into fractions of the screen: 195 pixels on a width of 1920 is about 0.102.
Vec2 Pixels(float width, float height) { return Vec2(width / ScreenWidth(), height / ScreenHeight()); }

bool Inside(const ui::UISprite& sprite, const Vec2& point) {
  const Vec2 from = sprite.GetPosition();
  const Vec2 to = from + sprite.GetSize();
  return point.x >= from.x && point.x <= to.x && point.y >= from.y && point.y <= to.y;
}

// Expects 0 to 1 and cuts the fraction off, so 0.5 gives 127. A larger value would spill into the
// neighbouring channel when packed.
uint32_t Channel(float value) { return static_cast<uint32_t>(value * 255.0f); }

// Alpha goes into the top byte, then red, green and blue: red 1, green 0.5, blue 0 and alpha 1
// give 0xFFFF7F00.
uint32_t PackARGB(const Vec4& colour) {
  return Channel(colour.w) << 24 | Channel(colour.x) << 16 | Channel(colour.y) << 8 | Channel(colour.z);
}

Vec2 Cursor() { return input::MouseManager::Instance().GetCursorPos(0); }

}  // namespace

// One channel as a function of hue in turns: it climbs from p to q over the first sixth, stays at
// q up to a half, falls back by two thirds and then rests at p. With p 0, q 1 and t 1/12 the
// result is 0.5. A single wrap is done, so t must lie within -1 to 2.
float HueToChannel(float p, float q, float t) {
  if (t < 0.0f) {
    t += 1.0f;
  } else if (t > 1.0f) {
    t -= 1.0f;
  }
  if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
  if (2.0f * t < 1.0f) return q;
  if (3.0f * t < 2.0f) return p + (q - p) * (kTwoThirds - t) * 6.0f;
  return p;
}

Vec4 HslToRgb(float hue, float saturation, float lightness) {
  const float q = lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
  const float p = 2.0f * lightness - q;
  return Vec4(HueToChannel(p, q, hue + kOneThird), HueToChannel(p, q, hue), HueToChannel(p, q, hue - kOneThird), 1.0f);
}

ColorPickerBrush::ColorPickerBrush(EditorMain* editor, const Vec4& colour)
    : EditorBrush(editor), colour_(colour), pickerPosition_(kPickerPosition) {
  const Vec2 uv1(0.0f, 0.0f);
  const Vec2 uv2(1.0f, 1.0f);
  // Indexed by the sprite constants, so the order of the files must follow theirs.
  const char* const files[kSpriteCount] = {kWheelFile, kCurrentFile, kMaskFile,   kAlphaFile,
                                           kCurrentFile, kMarkerFile, kMarkerFile, kMarkerFile};
  for (int index = 0; index < kSpriteCount; ++index) sprites_[index].Load(files[index], uv1, uv2, false);
  sprites_[kWheel].SetSize(Pixels(kWheelPixels, kWheelPixels));
  // Prepares the wheel for the HitTestMask call in Apply, which accepts clicks by the image's
  // shape instead of its rectangle.
  sprites_[kWheel].BuildMask();
  sprites_[kSquare].SetSize(Pixels(kSquarePixels, kSquarePixels));
  sprites_[kAlphaBar].SetSize(Pixels(kBarPixels, kWheelPixels));
  UpdateFromColor();
  PlaceParts();
}

void ColorPickerBrush::UpdateFromColor() {
  alphaPosition_ = colour_.w;
  const float high = std::max({colour_.x, colour_.y, colour_.z});
  const float low = std::min({colour_.x, colour_.y, colour_.z});
  const float lightness = (high + low) * 0.5f;
  float hue = 0.0f;
  saturation_ = 0.0f;
  // A grey has no hue and would divide by a range near zero, so hue and saturation stay 0.
  if (high - low > kGreyRange) {
    const float d = high - low;
    saturation_ = lightness < 0.5f ? d / (high + low) : d / (2.0f - high - low);
    // The highest channel selects the sector, counted in sixths of a turn. For (0, 0.5, 1) blue is
    // highest: -0.5 + 4 is 3.5, which becomes 0.583. When channels tie, red is tried before green
    // and green before blue.
    if (std::fabs(high - colour_.x) < kGreyRange) {
      hue = (colour_.y - colour_.z) / d;
    } else if (std::fabs(high - colour_.y) < kGreyRange) {
      hue = (colour_.z - colour_.x) / d + 2.0f;
    } else if (std::fabs(high - colour_.z) < kGreyRange) {
      hue = (colour_.x - colour_.y) / d + 4.0f;
    }
  }
  hue *= kOneSixth;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
  if (hue < 0.0f) hue += 1.0f;
  hue_ = hue;
  // Stored inverted because the square is light at the top and the value grows downwards.
  inverseLightness_ = 1.0f - lightness;
}

void ColorPickerBrush::ColourFromPicker() {
  const Vec4 rgb = HslToRgb(hue_, saturation_, 1.0f - inverseLightness_);
  // Alpha is not part of the conversion and is kept from the present colour.
  colour_ = Vec4(rgb.x, rgb.y, rgb.z, colour_.w);
}

void ColorPickerBrush::Apply() {
  const Vec2 c = Cursor();
  const ui::UISprite& bar = sprites_[kAlphaBar];
  const ui::UISprite& square = sprites_[kSquare];
  // The part hit first captures the drag, so the cursor may leave it and the clamps hold the value
  // at its edge. The square sits in the middle of the wheel and is therefore tested before it.
  if (dragMode_ == kDragAlpha || (dragMode_ == kDragNone && Inside(bar, c))) {
    dragMode_ = kDragAlpha;
    alphaPosition_ = std::clamp((c.y - bar.GetPosition().y) / bar.GetSize().y, 0.0f, 1.0f);
    colour_.w = alphaPosition_;
  } else if (dragMode_ == kDragSquare || (dragMode_ == kDragNone && Inside(square, c))) {
    dragMode_ = kDragSquare;
    saturation_ = std::clamp((c.x - square.GetPosition().x) / square.GetSize().x, 0.0f, 1.0f);
    inverseLightness_ = std::clamp((c.y - square.GetPosition().y) / square.GetSize().y, 0.0f, 1.0f);
  } else if (dragMode_ == kDragWheel || (dragMode_ == kDragNone && sprites_[kWheel].HitTestMask(c, false, 0.0f))) {
    dragMode_ = kDragWheel;
    const Vec2 v = square.GetPosition() + square.GetSize() * 0.5f - c;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // At the very centre there is no direction; normalising it would make the hue NaN, and
    // with it every colour the subclass saves.
    if (length >= kMinDirection) {
      // Hue is 0 straight above the centre and grows clockwise: a cursor directly to the right
      // gives a quarter turn, about 0.25. The left half comes out negative and is lifted by one
      // turn.
      float hue = std::atan2(-v.x / length, v.y / length) * kAngleToHue;
      if (hue < 0.0f) hue += 1.0f;
      hue_ = hue;
    }
  }
  // Reached whether or not a part was hit, so each call reports a colour.
  ColourFromPicker();
  OnColorChanged(colour_.x, colour_.y, colour_.z, colour_.w);
}

void ColorPickerBrush::OnRelease() {
  if (Inside(sprites_[kSwatch], Cursor())) OnColorChosen(colour_.x, colour_.y, colour_.z, colour_.w);
  // Releases the captured part, so the next Apply picks one afresh from the cursor's place.
  dragMode_ = kDragNone;
}

void ColorPickerBrush::ChangeColor(const Vec4& colour) {
  colour_ = colour;
  // Without this the next ColourFromPicker would overwrite the new colour with the one the picker
  // held before.
  UpdateFromColor();
  OnColorChanged(colour_.x, colour_.y, colour_.z, colour_.w);
}

void ColorPickerBrush::PickColor() { OnColorChosen(colour_.x, colour_.y, colour_.z, colour_.w); }

void ColorPickerBrush::PlaceParts() {
  const float gap = kGapPixels / ScreenHeight();
  const Vec2 wheelSize = sprites_[kWheel].GetSize();
  sprites_[kWheel].SetPosition(pickerPosition_);
  const Vec2 squareSize = sprites_[kSquare].GetSize();
  // Centres the square in the wheel: with 195 and 101 pixels it starts 47 pixels in. The backdrop
  // takes the same place and size, so it shows the hue exactly behind the square.
  const Vec2 squarePosition = pickerPosition_ + (wheelSize - squareSize) * 0.5f;
  sprites_[kSquare].SetPosition(squarePosition);
  sprites_[kBackdrop].SetPosition(squarePosition);
  sprites_[kBackdrop].SetSize(squareSize);
  sprites_[kAlphaBar].SetPosition(pickerPosition_ + Vec2(gap + wheelSize.x, 0.0f));
  sprites_[kSwatch].SetPosition(pickerPosition_ + Vec2(0.0f, gap + wheelSize.y));
  sprites_[kSwatch].SetSize(Vec2(kSwatchPixels / ScreenWidth(), sprites_[kSwatch].GetSize().y));
}

void ColorPickerBrush::PlaceMarkers() {
  const Vec2 centre = pickerPosition_ + sprites_[kWheel].GetSize() * 0.5f;
  const float angle = 360.0f * hue_ * kDegreesToRadians;
  // The reverse of the angle in Apply: hue 0 puts the marker above the centre and 0.25 puts it 87
  // pixels to the right. The sine a quarter turn ahead stands in for the cosine.
  const Vec2 offset(kHueRadiusPixels * std::sin(angle) / ScreenWidth(),
                    -kHueRadiusPixels * std::sin(angle + kQuarterTurn) / ScreenHeight());
  sprites_[kHueMarker].SetPosition(centre + offset);
  const ui::UISprite& square = sprites_[kSquare];
  sprites_[kSquareMarker].SetPosition(square.GetPosition() + Vec2(saturation_ * square.GetSize().x,
                                                                  inverseLightness_ * square.GetSize().y));
  const ui::UISprite& bar = sprites_[kAlphaBar];
  sprites_[kAlphaMarker].SetPosition(Vec2(bar.GetPosition().x + 0.5f * bar.GetSize().x,
                                          bar.GetPosition().y + alphaPosition_ * bar.GetSize().y));
}

void ColorPickerBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  // Runs before PlaceMarkers, which reads the positions of the square and the bar.
  PlaceParts();
  // Full saturation at middle lightness gives the pure hue, whatever the chosen colour's own
  // saturation and lightness.
  const Vec4 hueColour = HslToRgb(hue_, 1.0f, 0.5f);
  sprites_[kBackdrop].SetColour(PackARGB(Vec4(hueColour.x, hueColour.y, hueColour.z, 1.0f)));
  PlaceMarkers();
  ColourFromPicker();
  sprites_[kSwatch].SetColour(PackARGB(colour_));
  if (ShowsSelectHint()) FontManager::Instance().Print(sprites_[kSwatch].GetPosition(), "Click to select");
  // Draws in the order of the sprite constants, so later ones cover earlier ones and the markers
  // end up on top.
  for (int index = kWheel; index <= kSwatch; ++index) sprites_[index].Render();
  for (int index = kHueMarker; index <= kAlphaMarker; ++index) {
    // The markers' positions are their centres.
    ui::UISprite& marker = sprites_[index];
    const Vec2 centre = marker.GetPosition();
    marker.SetPosition(centre - marker.GetSize() * 0.5f);
    marker.Render();
    // Puts the centre back, so the stored position keeps its meaning after the shift made for
    // drawing.
    marker.SetPosition(centre);
  }
  const ui::UISprite& bar = sprites_[kAlphaBar];
  dd::DDMan::Instance().AddBox2D(bar.GetPosition(), bar.GetPosition() + bar.GetSize(), kBarOutline, false);
}

}  // namespace editor
