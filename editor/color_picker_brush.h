#pragma once

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "ui/ui_sprite.h"

namespace editor {

// The channels of the colour of hue, saturation and lightness (each 0..1).
Vec4 HslToRgb(float hue, float saturation, float lightness);
// One channel of HslToRgb: t is the hue shifted for the channel.
float HueToChannel(float p, float q, float t);

// The editors' colour tool: a hue wheel with a saturation and lightness square inside it, an
// alpha bar beside it and a swatch of the colour below, drawn at a fixed place in screen units
// and picked with the raw cursor (the editor's origin, scale and snapping play no part). A press
// on a part keeps that part in control until the release; every change reaches OnColorChanged,
// a release on the swatch OnColorChosen. The subclass decides what the colour applies to; the
// brush never ends itself. Main thread only.
class ColorPickerBrush : public EditorBrush {
 public:
  // The part a press landed on.
  enum DragMode { kDragWheel = 0, kDragSquare = 1, kDragAlpha = 2, kDragNone = 3 };

  // Starts from the colour (white unless given).
  explicit ColorPickerBrush(EditorMain* editor, const Vec4& colour = Vec4(1.0f, 1.0f, 1.0f, 1.0f));

  void Render(const Vec2& origin, float scale) override;
  // A press or held frame at the cursor.
  void Apply() override;
  // A release on the swatch chooses the colour.
  void OnRelease() override;
  bool WantsHeldInput() const override { return true; }

  // The colour set from outside the picker: the picker follows it, then OnColorChanged.
  void ChangeColor(const Vec4& colour);
  // The colour accepted as it is: OnColorChosen.
  void PickColor();
  // Hue, saturation, inverse lightness and alpha position from the colour.
  void UpdateFromColor();

  // x red, y green, z blue, w alpha.
  const Vec4& GetColor() const { return colour_; }
  float GetHue() const { return hue_; }
  float GetSaturation() const { return saturation_; }
  float GetInverseLightness() const { return inverseLightness_; }
  float GetAlphaPosition() const { return alphaPosition_; }
  int GetDragMode() const { return dragMode_; }
  // The top-left corner of the wheel.
  const Vec2& GetPickerPosition() const { return pickerPosition_; }
  const ui::UISprite& GetWheel() const { return sprites_[kWheel]; }
  const ui::UISprite& GetSquare() const { return sprites_[kSquare]; }
  const ui::UISprite& GetAlphaBar() const { return sprites_[kAlphaBar]; }
  const ui::UISprite& GetSwatch() const { return sprites_[kSwatch]; }
  const ui::UISprite& GetHueMarker() const { return sprites_[kHueMarker]; }

 protected:
  virtual void OnColorChosen(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/) {}
  virtual void OnColorChanged(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/) {}
  // True: "Click to select" shows on the swatch.
  virtual bool ShowsSelectHint() const { return true; }

 private:
  enum Sprite { kWheel, kBackdrop, kSquare, kAlphaBar, kSwatch, kHueMarker, kSquareMarker, kAlphaMarker, kSpriteCount };

  // Places the wheel, the square, the bar and the swatch; the markers follow the colour.
  void PlaceParts();
  void PlaceMarkers();
  // The colour from hue, saturation and lightness, the alpha kept.
  void ColourFromPicker();

  Vec4 colour_;
  int dragMode_ = kDragNone;
  float hue_ = 0.0f;
  float alphaPosition_ = 1.0f;
  float saturation_ = 0.0f;
  float inverseLightness_ = 0.0f;
  Vec2 pickerPosition_;
  ui::UISprite sprites_[kSpriteCount];
};

}  // namespace editor
