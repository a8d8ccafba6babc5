#pragma once

#include "editor/color_picker_brush.h"

namespace cutscene {

class VideoEditor;
class VideoObject;

// The video editor's colour tool on one object (or none): the colour follows the picker live,
// an accepted colour is reported to the editor and ends the brush, and F records the object's
// state as its key at the video's current frame. Main thread only.
class VideoColorBrush : public editor::ColorPickerBrush {
 public:
  // The key that records the object's keyframe (F).
  static constexpr int kKeyframeKey = 70;

  // Starts from the object's colour (white without an object).
  VideoColorBrush(VideoEditor* editor, VideoObject* object);

  // Not taken while a text field has the keyboard focus, nor for keys other than F; F is taken,
  // with or without an object.
  bool OnKeyDown(int key) override;

 protected:
  void OnColorChosen(float red, float green, float blue, float alpha) override;
  void OnColorChanged(float red, float green, float blue, float alpha) override;

 private:
  VideoEditor* videoEditor_;
  VideoObject* object_;
};

}  // namespace cutscene
