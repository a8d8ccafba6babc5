#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_widget.h"

class TheoraStream;

namespace ui {

// Where a video frame of width × height pixels shows in an area of the given size (normalised
// screen units): a frame of nearly the area's shape (within 0.05 of its aspect) is stretched over
// it, a narrower one is centred at the area's height, a wider one has its texture range cut
// equally on both sides. The texture range starts as (0, 0) to the stream's used part.
struct StreamFrameFit {
  Vec2 offset;
  Vec2 size;
  Vec2 textureMin;
  Vec2 textureMax;
};
StreamFrameFit FitStreamFrame(uint32_t width, uint32_t height, Vec2 areaSize, Vec2 textureScale);

// A widget that plays a list of Theora video files one after another, in order or shuffled
// (kind "stream"), each keeping its aspect inside the widget: a frame of nearly the widget's
// shape is stretched over it, a wider one cropped left and right, a narrower one centred. One
// file loops by itself. Fires clip_started when a file opens and clip_ended when it ends; hiding
// the widget closes the file, and the next update once shown opens one again. Main thread only.
class UIStreamWidget : public UIWidget {
 public:
  explicit UIStreamWidget(UIWidget* parent = nullptr, const std::string& name = "");
  ~UIStreamWidget() override;

  // The base keys, then "RandomStream" and "Streams" (the strings of the array); nothing opens
  // before the first update.
  bool Load(const luaplus::LuaObject& table) override;
  // Runs the open stream (paused while dt ≤ 0), moves on when it finished, and opens the next
  // entry while the widget is shown.
  bool Update(float dt) override;
  // A stream widget with the base's fields, the play list and the current index.
  std::unique_ptr<UIWidget> Clone() const override;
  bool SaveExtra(WriteLua& writer) const override;
  // Closes the stream when this widget or an ancestor was hidden.
  void OnVisibilityChanged(UIWidget* widget) override;
  // Draws the frame, placed as FitVideo computed, over the state image.
  void EndImageDraw() override;

  // Appends a non-empty name to the play list.
  void AddStream(const std::string& name);
  // Closes the stream and empties the play list and the shuffle bag.
  void ClearStreams();
  // Switches to that entry now (the next update opens it while the widget is hidden); false,
  // changing nothing, outside the list.
  bool PlayStream(int index);
  // Removes every entry of that name (ignoring case); removing the current one closes the
  // stream.
  void RemoveStream(const std::string& name);
  // Opens the file as the stream, waits for its first frame, places it and fires clip_started.
  // False (no stream) when the file cannot be played.
  bool OpenStream(const std::string& name);
  // The next index of the shuffle bag, which holds every index once per cycle and refills in
  // order; a new cycle does not start with the current index. −1 for an empty list.
  int PickRandomStream();
  // Places the stream's frame in the widget for its present size.
  void FitVideo();

  const std::vector<std::string>& GetStreams() const { return streams_; }
  int GetCurrentIndex() const { return index_; }
  TheoraStream* GetStream() const { return stream_.get(); }
  bool IsRandom() const { return random_; }
  void SetRandom(bool on) { random_ = on; }
  Vec2 GetTextureMin() const { return textureMin_; }
  Vec2 GetTextureMax() const { return textureMax_; }
  Vec2 GetFrameOffset() const { return frameOffset_; }
  Vec2 GetFrameSize() const { return frameSize_; }

 private:
  // Opens the entry at the current index, dropping the entries that do not open, until one is
  // open or none is left.
  void OpenCurrent();

  std::unique_ptr<TheoraStream> stream_;
  std::vector<std::string> streams_;
  int index_ = -1;
  bool random_ = false;
  std::vector<int> shuffleBag_;
  bool endedArmed_ = true;
  Vec2 textureMin_;
  Vec2 textureMax_;
  Vec2 frameOffset_;
  Vec2 frameSize_;
  Vec2 fittedSize_;
};

}  // namespace ui
