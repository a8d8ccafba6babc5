#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

class VideoPlayer;
class VideoPlayerHost;

// A widget that plays a cutscene video over its images (kind "video"): one clip name per mouse
// state (off "Video", over "VideoMouseOver", pressed "VideoMouseClick"; the last two default to
// the first), or clips of "AnimSet" picked at random after a pause of "SetDelay" seconds, or one
// clip played once before the widget hides. The clips come from the installed VideoPlayerHost
// and go back to it. Fires clip_started when a clip is made and clip_ended when one reaches its
// end. Main thread only.
class UIVideoWidget : public UIWidget {
 public:
  // Clip names by mouse state: 0 off, 1 over, 2 pressed.
  static constexpr int kClipCount = 3;

  explicit UIVideoWidget(UIWidget* parent = nullptr, const std::string& name = "");
  // Hands the clip back.
  ~UIVideoWidget() override;

  // The base keys, then "Video", "VideoMouseOver", "VideoMouseClick", "Looping" (default on;
  // off with an "AnimSet"), "RenderAtPos", "AnimSet" and "SetDelay"; then clip 0 is made.
  bool Load(const luaplus::LuaObject& table) override;
  // Follows the mouse state with its clip, advances the clip, fires clip_ended at its end (and
  // hides a play-once widget), and picks random clips from the clip set.
  bool Update(float dt) override;
  // The base drawing, then the clip and the children again, so that they show over the clip.
  bool Render(bool force) override;
  // The clip's resources go first.
  void ReleaseCache(bool drop) override;
  // After a device reset: the clip is made again at the frame it showed.
  void PropagateRefresh() override;
  // For the mouse states: whether that state names a clip.
  bool HasStateImage(int index) const override;
  // A video widget with the base's fields, RenderAtPos, the pin, the clip set and the delay; no
  // clip names, so it shows no clip until they are set.
  std::unique_ptr<UIWidget> Clone() const override;
  bool SaveExtra(WriteLua& writer) const override;

  // From its beginning; nothing without a clip.
  void Restart();
  void SeekToEnd();
  void ReleaseVideoResources();
  // Shows the widget, turns looping off, restarts the clip and hides the widget at its end.
  // Nothing without a clip, or while an earlier play-once runs unless forced.
  void PlayOnce(bool force);
  void SetLooping(bool on);
  bool IsLooping() const { return looping_; }
  // The clip's own test; true without a clip.
  bool IsAtEnd() const;
  // "" outside 0 to 2.
  const std::string& GetVideoName(int index) const;
  // SetVideo for the three mouse states.
  void SetAllVideos(const std::string& name);
  // A name that differs (ignoring case) replaces the state's name and clears its failure; the
  // clip of the current mouse state is made at once. An index outside 0 to 2 is a programming
  // error: logged, nothing changes.
  void SetVideo(int index, const std::string& name);
  // Gives the clip back and makes the one of the mouse state, unless its name is empty or it
  // failed before.
  void LoadVideo(int index);
  bool HasFailed(int index) const { return index >= 0 && index < kClipCount && failed_[index]; }

  // On: the clip is drawn relative to where the widget stands now, wherever it moves later.
  void Pin(bool on);
  bool IsPinned() const { return pinned_; }
  bool GetRenderAtPos() const { return renderAtPos_; }
  void SetRenderAtPos(bool on) { renderAtPos_ = on; }
  const std::vector<std::string>& GetClipSet() const { return clipSet_; }
  const math::Counter& GetDelay() const { return delay_; }
  bool IsHidingWhenEnded() const { return hideWhenEnded_; }
  VideoPlayer* GetPlayer() const { return player_; }

 private:
  void ReleasePlayer();
  // Hides the widget once a play-once clip is over.
  void EndPlayOnce();
  // The clip set's turn: after the delay a random clip, not looping.
  void PickRandomClip(float dt);

  VideoPlayer* player_ = nullptr;
  VideoPlayerHost* playerHost_ = nullptr;  // where the player goes back to
  std::string playerName_;                 // the clip name the player was made from
  std::string clipNames_[kClipCount];
  bool failed_[kClipCount] = {};
  math::Counter delay_{1.0f};
  std::vector<std::string> clipSet_;
  bool renderAtPos_ = false;
  bool pinned_ = false;
  Vec2 pinnedPos_;
  bool looping_ = false;
  bool hideWhenEnded_ = false;
};

}  // namespace ui
