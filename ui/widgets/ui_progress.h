#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/ui_widget.h"

namespace ui {

// A value between 0 and 1 shown by revealing part of a "full" image (state image 3,
// "ProgressFull") over an "empty" image (state image 4, "ProgressEmpty"), or by fading the full
// image in. Types: 0 "horz" (grows from the left edge), 1 "vert" (the band from v × height to
// the bottom edge: a bar that fills from the bottom is "Flipped"), 2 "fade" (alpha only),
// 3 "fade_horz" and 4 "fade_vert" (both). With a speed above 0 the shown value moves toward the
// target at that many units per second; otherwise it jumps. Kind "progress". Main thread only.
class UIProgress : public UIWidget {
 public:
  static constexpr int kTypeHorz = 0;
  static constexpr int kTypeVert = 1;
  static constexpr int kTypeFade = 2;
  static constexpr int kTypeFadeHorz = 3;
  static constexpr int kTypeFadeVert = 4;
  static constexpr int kImageFull = 3;
  static constexpr int kImageEmpty = 4;

  // The name of a type id; "horz" for any other id.
  static const char* GetProgressTypeName(int type);
  // The id of a type name (any letter case); 0 for any other name.
  static int ParseProgressType(const std::string& name);

  explicit UIProgress(UIWidget* parent = nullptr, const std::string& name = "");

  // The base keys, then the bar's; always true.
  bool Load(const luaplus::LuaObject& table) override;
  // The bar's keys (not the base's "Tip").
  bool SaveExtra(WriteLua& writer) const override;
  // Moves the shown value toward the target; true.
  bool Update(float dt) override;
  bool Render(bool force) override;
  // The full and empty colours follow the widget's colour.
  void SetColorRGBA(float red, float green, float blue, float alpha) override;
  std::unique_ptr<UIWidget> Clone() const override;

  // Clamped to 0–1; immediate, or a speed of 0 or less, also sets the shown value.
  virtual void SetProgress(float value, bool immediate);
  // The shown value when asked or when the speed is 0 or less; else the target.
  float GetProgress(bool shown) const;

  int GetProgressType() const { return type_; }
  void SetProgressType(int type) { type_ = type; }
  bool IsFlipped() const { return flipped_; }
  void SetFlipped(bool on) { flipped_ = on; }
  bool GetFlipFade() const { return flipFade_; }
  void SetFlipFade(bool on) { flipFade_ = on; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
  uint32_t GetFullColour() const { return fullColour_; }
  uint32_t GetEmptyColour() const { return emptyColour_; }

 private:
  // The full image over the empty one, by type; the text after them.
  void DrawBar();

  int type_ = kTypeHorz;
  float shown_ = 0.0f;
  bool flipped_ = false;
  bool flipFade_ = false;
  uint32_t fullColour_ = 0xFFFFFFFFu;
  uint32_t emptyColour_ = 0xFFFFFFFFu;
  float speed_ = -1.0f;
  float target_ = 0.0f;
};

}  // namespace ui
