/*
 * Plays the files of a list in a widget, one stream at a time. An empty stream_ is the signal to
 * open something: Update sees it while the widget is shown, chooses the index and lets OpenCurrent
 * try entries until one opens. When a stream finishes, Update fires the end event, moves on and
 * drops the stream, so the next file opens in the same call. FitVideo stores where the frame goes,
 * and EndImageDraw draws from those stored values, refitting after a change of size.
 */
#include "ui/widgets/ui_streamwidget.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "graphics/screen.h"
#include "graphics/theora_stream.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/widgets/ui_moviewidget.h"

namespace ui {

namespace {

// A frame whose aspect is this close to the widget's is stretched over it.
constexpr float kAspectTolerance = 0.05f;
// Waiting for a new stream's first frame: at most this many polls this many milliseconds apart.
constexpr int kFirstFramePollMs = 10;
// With 10 ms between polls this limits the wait in OpenStream to about 250 ms for each file.
constexpr int kFirstFramePolls = 25;

}  // namespace

UIStreamWidget::UIStreamWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindStream);
}

// Defined here and not in the header, which only declares TheoraStream: the unique_ptr needs the
// complete type to delete it.
UIStreamWidget::~UIStreamWidget() = default;

// --- Loading and saving ----------------------------------------------------------------------

bool UIStreamWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  random_ = script::GetBool(table, "RandomStream", false);
  const script::LuaObject list = script::GetField(table, "Streams");
  if (list.IsTable()) {
    const int count = list.GetCount();
    // Lua arrays count from 1. Entries that are not strings are skipped, and AddStream drops empty
    // ones.
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = list.RawGetAt(i);
      if (entry.IsString()) AddStream(script::ToString(entry, ""));
    }
  }
  // The bag holds indexes into the list, which has just changed, so it starts afresh. Index -1
  // means that nothing has been chosen yet.
  shuffleBag_.clear();
  index_ = -1;
  fittedSize_ = GetSize();
  return true;
}

bool UIStreamWidget::SaveExtra(WriteLua& writer) const {
  if (random_) writer.WriteInt("RandomStream", 1);
  writer.BeginTable("Streams");
  for (const std::string& name : streams_) writer.PrintLine("\"%s\",", WriteLua::Escape(name).c_str());
  writer.EndTable(true);
  return true;
}

std::unique_ptr<UIWidget> UIStreamWidget::Clone() const {
  auto copy = std::make_unique<UIStreamWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  // No stream is copied: stream_ owns it alone, so the clone opens a file itself in its first
  // update while shown.
  copy->streams_ = streams_;
  copy->index_ = index_;
  return copy;
}

// --- Play list -------------------------------------------------------------------------------

void UIStreamWidget::AddStream(const std::string& name) {
  if (!name.empty()) streams_.push_back(name);
}

void UIStreamWidget::ClearStreams() {
  stream_.reset();
  streams_.clear();
  shuffleBag_.clear();
  index_ = -1;
}

bool UIStreamWidget::PlayStream(int index) {
  if (index < 0 || index >= static_cast<int>(streams_.size())) return false;
  // OpenCurrent does nothing while a stream is open, so the old one must go first. Choosing the
  // current index again therefore restarts its file.
  stream_.reset();
  index_ = index;
  if (IsVisibleInTree()) OpenCurrent();
  return true;
}

void UIStreamWidget::RemoveStream(const std::string& name) {
  // Runs backwards, so that erasing an entry does not shift those still to be checked.
  for (size_t i = streams_.size(); i-- > 0;) {
    if (strcasecmp(streams_[i].c_str(), name.c_str()) != 0) continue;
    if (static_cast<int>(i) == index_) stream_.reset();
    streams_.erase(streams_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const int size = static_cast<int>(streams_.size());
  // When the list shrinks to one entry, a stream that is still open must begin to loop, as Update
  // will not replace it.
  if (stream_) stream_->SetLooping(size < 2);
  if (size == 0) {
    index_ = -1;
  } else if (index_ >= size) {
    // Removing the last of three entries while it is current leaves two, and the index moves from
    // 2 to 1.
    index_ = size - 1;
  }
}

int UIStreamWidget::PickRandomStream() {
  const int size = static_cast<int>(streams_.size());
  if (size == 0) return -1;
  // The bag is kept in ascending order, so its last value tells whether the list shrank.
  const bool refill = shuffleBag_.empty() || shuffleBag_.back() >= size;
  // Also refills when the list shrank below a stored index, since that index would no longer name
  // an entry. The bag then has at least one value, so the modulo below never divides by zero.
  if (refill) {
    shuffleBag_.clear();
    for (int i = 0; i < size; ++i) shuffleBag_.push_back(i);
  }
  const size_t count = shuffleBag_.size();
  size_t pick = static_cast<size_t>(CRand()) % count;
  // Needed just after a refill, when the bag holds the current index again. With three entries and
  // 2 current, picking place 2 moves on to (2 + 1) % 3 = 0.
  if (refill && shuffleBag_[pick] == index_ && count > 1) pick = (pick + 1) % count;
  const int value = shuffleBag_[pick];
  // Erasing in place keeps the ascending order that the refill test relies on; swapping with the
  // last value would break it.
  shuffleBag_.erase(shuffleBag_.begin() + static_cast<std::ptrdiff_t>(pick));
  return value;
}

// --- Streams ---------------------------------------------------------------------------------

bool UIStreamWidget::OpenStream(const std::string& name) {
  // The old stream closes first, so a file that fails to open leaves the widget with none.
  stream_.reset();
  std::unique_ptr<TheoraStream> stream = CreateTheoraStream(name);
  if (!stream || !stream->HasClip()) return false;
  stream_ = std::move(stream);
  stream_->WaitForFrame(kFirstFramePollMs, kFirstFramePolls);
  // Stays paused until Update sets the pause from its dt.
  stream_->Pause(true);
  stream_->SetLooping(streams_.size() < 2);
  stream_->Update();
  // Placed before the event fires, so a handler can already read the frame's offset and size.
  FitVideo();
  FireEvent(kEventClipStarted);
  endedArmed_ = true;
  return true;
}

// Each pass either opens a stream or removes at least one entry, so the loop ends. If b fails in
// the list a, b, c, the index stays 1 and now names c.
void UIStreamWidget::OpenCurrent() {
  while (!stream_ && !streams_.empty()) {
    if (index_ < 0 || index_ >= static_cast<int>(streams_.size())) index_ = 0;
    // A copy, because RemoveStream erases the list's own string while it is still comparing names.
    const std::string name = streams_[static_cast<size_t>(index_)];
    if (OpenStream(name)) return;
    RemoveStream(name);
  }
}

bool UIStreamWidget::Update(float dt) {
  const bool shown = UIWidget::Update(dt);
  if (stream_) {
    stream_->Pause(dt <= 0.0f);
    stream_->Update();
    if (stream_->IsFinished()) {
      if (endedArmed_) {
        // Cleared before the event and set again by OpenStream, so a stream that stays open and
        // finished reports its end once.
        endedArmed_ = false;
        FireEvent(kEventClipEnded);
      }
      // One entry loops by itself: its stream stays.
      if (streams_.size() > 1) {
        // Wraps in order: after index 2 of 3 comes 0. The size was read after the end event, so a
        // handler that empties the list cannot cause a modulo by zero.
        if (!random_) index_ = (index_ + 1) % static_cast<int>(streams_.size());
        stream_.reset();
      }
    }
  }
  if (!stream_ && !streams_.empty() && IsVisibleInTree()) {
    // Replaces the index for each opening here, including the one after the widget was hidden.
    if (random_) index_ = PickRandomStream();
    if (index_ < 0) index_ = 0;
    OpenCurrent();
  }
  return shown;
}

void UIStreamWidget::OnVisibilityChanged(UIWidget* widget) {
  // The index stays, so in ordered play the same file starts again from its beginning when the
  // widget is shown.
  if (!IsVisibleInTree()) stream_.reset();
  UIWidget::OnVisibilityChanged(widget);
}

// --- Placement and drawing -------------------------------------------------------------------

StreamFrameFit FitStreamFrame(uint32_t width, uint32_t height, Vec2 areaSize, Vec2 textureScale) {
  // The result for stretching, also returned when a size is zero and no aspect can be computed.
  StreamFrameFit fit{Vec2(0.0f, 0.0f), areaSize, Vec2(0.0f, 0.0f), textureScale};
  if (g_screen.width == 0 || g_screen.height == 0) return fit;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (w <= 0.0f || h <= 0.0f || areaSize.x <= 0.0f || areaSize.y <= 0.0f) return fit;
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  // Area sizes are fractions of the screen, so their ratio needs the screen's aspect. On 1920 ×
  // 1080, an area of 0.5 × 0.5 has aspect 1.78 and a 1280 × 720 frame fills it.
  if (std::fabs(w / h - (areaSize.x / areaSize.y) * (screenWidth / screenHeight)) <= kAspectTolerance) return fit;
  // The frame's width at the area's full height.
  const float fitted = (w / screenWidth) * areaSize.y / (h / screenHeight);
  if (fitted < areaSize.x) {
    // For a 640 × 480 frame in that area, fitted is 0.375, which leaves 0.0625 free on each side.
    fit.offset.x = (areaSize.x - fitted) * 0.5f;
    fit.size.x = fitted;
    return fit;
  }
  // For a 1920 × 800 frame in that area, fitted is 0.675. With a texture scale of 1, 0.175 / 0.675
  // / 2 = 0.13 is cut from each side, so the range runs from 0.13 to 0.87.
  const float crop = (fitted - areaSize.x) / fitted * textureScale.x * 0.5f;
  fit.textureMin.x = std::clamp(crop, 0.0f, 1.0f);
  fit.textureMax.x = std::clamp(textureScale.x - crop, 0.0f, 1.0f);
  return fit;
}

void UIStreamWidget::FitVideo() {
  const Vec2 size = GetSize();
  // Remembered so that EndImageDraw can tell when the widget was resized and the placement is out
  // of date.
  fittedSize_ = size;
  const StreamFrameFit fit = stream_ ? FitStreamFrame(stream_->GetWidth(), stream_->GetHeight(), size, stream_->GetScale())
                                     : StreamFrameFit{Vec2(0.0f, 0.0f), size, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f)};
  textureMin_ = fit.textureMin;
  textureMax_ = fit.textureMax;
  frameOffset_ = fit.offset;
  frameSize_ = fit.size;
}

void UIStreamWidget::EndImageDraw() {
  if (!stream_ || !stream_->HasFrame()) return;
  if (GetSize() != fittedSize_) FitVideo();
  const float scale = GetRenderScale();
  // The frame's offset and size are in the widget's units, so both get the render scale. The
  // texture range does not depend on it.
  const Vec2 position = (GetAbsolutePos() + frameOffset_ - GetRenderOrigin()) * scale;
  DrawStreamFrame(*stream_, position, frameSize_ * scale, textureMin_, textureMax_, GetColor());
}

}  // namespace ui
