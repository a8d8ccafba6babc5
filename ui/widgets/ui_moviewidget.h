#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_widget.h"

class TheoraStream;

namespace ui {

// Draws the stream's current frame as one quad over position–position + size (normalised screen
// units) with the texture corners and colour given.
void DrawStreamFrame(TheoraStream& stream, Vec2 position, Vec2 size, Vec2 uv1, Vec2 uv2,
                     uint32_t colour);

// A widget that shows one Theora video file over its rectangle (kind "movie"), in place of its
// images and text; its children are drawn over the video. Fires no events. Main thread only.
class UIMovieWidget : public UIWidget {
 public:
  explicit UIMovieWidget(UIWidget* parent = nullptr, const std::string& name = "");
  ~UIMovieWidget() override;

  // The base keys, then "Clip" (the video) and "Looping" (default on).
  bool Load(const luaplus::LuaObject& table) override;
  // The base update, then the stream's.
  bool Update(float dt) override;
  // The frame over the widget's rectangle, then the children.
  bool Render(bool force) override;
  // A movie widget with the base's fields and no video.
  std::unique_ptr<UIWidget> Clone() const override;
  // "Clip" and "Looping", while there is a stream.
  bool SaveExtra(WriteLua& writer) const override;

  // Replaces the stream with one of the video (none for an empty name). The file already shown
  // is kept playing, with a warning.
  void SetClip(const std::string& name);
  TheoraStream* GetStream() const { return stream_.get(); }

 private:
  std::unique_ptr<TheoraStream> stream_;
};

}  // namespace ui
