#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/story/subtitle.h"
#include "hom/states/hom_game_state.h"
#include "ui/widget_ref.h"

class HOMVideoState;
class TheoraStream;

namespace hom {
class StorySummaryData;
}  // namespace hom
namespace ui {
class VideoPlayer;
class VideoPlayerHost;
}  // namespace ui

// One video as the video state plays it. The state owns it; it never outlives the state.
class HOMVideoPlayer {
 public:
  explicit HOMVideoPlayer(HOMVideoState* state) : state_(state) {}
  virtual ~HOMVideoPlayer() = default;
  HOMVideoPlayer(const HOMVideoPlayer&) = delete;
  HOMVideoPlayer& operator=(const HOMVideoPlayer&) = delete;

  virtual bool Load(const std::string& name) = 0;
  virtual void Unload() = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& scroll, float zoom) = 0;
  virtual bool IsFinished() const = 0;
  // The current time; the duration, and the progress (1 for a duration of 0).
  virtual float GetTime(float* duration, float* progress) const = 0;

  HOMVideoState* GetState() const { return state_; }
  // Normalised screen units.
  Vec2 position{0.0f, 0.0f};
  Vec2 size{1.0f, 1.0f};
  // Set by the skip button.
  bool skip = false;

 private:
  HOMVideoState* state_;
};

// A Theora video file through the renderer's video stream, fitted into the state's video area
// (the whole screen without one) or, at native size, as large as its pixels.
class HOMTheoraPlayer : public HOMVideoPlayer {
 public:
  enum class Size { kFitted, kNative };
  HOMTheoraPlayer(HOMVideoState* state, Size sizing);
  ~HOMTheoraPlayer() override;

  // No stream, or a stream without a clip: false.
  bool Load(const std::string& name) override;
  void Unload() override;
  void Update(float dt) override;
  void Render(const Vec2& scroll, float zoom) override;
  // No clip, or its clip has ended.
  bool IsFinished() const override;
  float GetTime(float* duration, float* progress) const override;

  const TheoraStream* GetStream() const { return stream_.get(); }
  Vec2 textureMin{0.0f, 0.0f};
  Vec2 textureMax{1.0f, 1.0f};

 private:
  void Place();

  Size sizing_;
  std::unique_ptr<TheoraStream> stream_;
  bool started_ = false;
};

// A cutscene video ("cutscenes/<name>.lua") from the installed video-player host.
class HOMCutsceneVideoPlayer : public HOMVideoPlayer {
 public:
  using HOMVideoPlayer::HOMVideoPlayer;
  ~HOMCutsceneVideoPlayer() override { Unload(); }

  bool Load(const std::string& name) override;
  void Unload() override;
  void Update(float dt) override;
  void Render(const Vec2& scroll, float zoom) override;
  bool IsFinished() const override;
  float GetTime(float* duration, float* progress) const override;

 private:
  ui::VideoPlayerHost* host_ = nullptr;
  ui::VideoPlayer* video_ = nullptr;
};

// The game state that plays one full-screen video between rooms, then switches back to the
// state it came from. A video is named "name" or "name[kind]": "default" and "theora" fit a
// Theora file into the "video_area" widget, "theora_s" plays it at its pixel size, "video" plays a
// cutscene video. The "subtitles_text" widget shows the lines of the video's subtitle group (by
// the video's name) at the video's time; the "skip_btn" widget skips; a skipped video with a story summary opens the
// "story_summary" popup and ends once it has closed. Music is muted while the state runs. The
// game registers its video state under "video". Main thread only.
class HOMVideoState : public HOMGameState {
 public:
  static constexpr const char* kSubtitlesText = "subtitles_text";
  static constexpr const char* kSkipButton = "skip_btn";
  static constexpr const char* kVideoArea = "video_area";

  using HOMGameState::HOMGameState;
  ~HOMVideoState() override;

  // The players of the kinds; null for a kind without one.
  static std::unique_ptr<HOMVideoPlayer> MakePlayer(const std::string& kind, HOMVideoState* state);

  bool OnEnter() override;
  // Unloads the player and gives the music back.
  bool OnExit() override;
  bool RenderUnderUI() override;
  // Loads the player of the request's kind; false (and the video ends on the next free frame) when
  // there is none or it cannot load the video.
  bool LoadRoom(const std::string& request) override;
  bool UpdatesAchievements() override { return false; }
  bool CanShowPopups() override { return false; }
  bool UsesCutsceneBars() override { return false; }
  bool RunsRoomWithoutFocus() override { return false; }
  void OnFreeFrame(float dt, int flag) override;

  virtual void OnSkipButton(int event, ui::UIWidget* widget);
  // Switches to the return state.
  virtual void OnVideoFinished();
  virtual void BindWidgets();
  // Opens the story summary of the video when it has one.
  virtual bool ShowStorySummary();
  virtual void OnVideoStarted() {}
  virtual bool MutesMusic() { return true; }
  // Only with a "subtitles_text" widget.
  virtual bool ShowsSubtitles() { return subtitlesText_ != nullptr; }

  // The summary records a skipped video looks up; null puts back the process's table.
  void UseSummaryTable(const hom::StorySummaryData* table) { summaries_ = table; }
  // The subtitle groups the next subtitle player plays; null puts back the process's table.
  void UseSubtitleTable(const cutscene::SubtitleData* table) { subtitleTable_ = table; }
  // The state switched to when the video ends; empty for none.
  void SetReturnState(const std::string& name) { returnState_ = name; }
  const std::string& GetReturnState() const { return returnState_; }
  const std::string& GetVideoName() const { return videoName_; }
  HOMVideoPlayer* GetPlayer() const { return player_.get(); }
  ui::UIWidget* GetVideoArea() const { return videoArea_; }
  ui::UIWidget* GetSkipButton() const { return skipButton_; }
  ui::UIWidget* GetSubtitlesText() const { return subtitlesText_; }
  // Made for the first video with subtitles; null before and after the state lets go of it.
  const cutscene::SubtitlePlayer* GetSubtitles() const { return subtitles_.get(); }
  float GetVideoTime() const { return videoTime_; }
  bool IsFinished() const { return finished_; }
  bool IsSummaryShown() const { return summaryShown_; }

 private:
  void ReleasePlayer();
  // Ends now unless a skip opened the story summary.
  void EndUnlessSummary();
  void End();
  void StartSubtitles();
  void StopSubtitles();

  std::unique_ptr<HOMVideoPlayer> player_;
  const hom::StorySummaryData* summaries_ = nullptr;
  const cutscene::SubtitleData* subtitleTable_ = nullptr;
  std::unique_ptr<cutscene::SubtitlePlayer> subtitles_;
  ui::WidgetRef subtitlesText_;
  ui::WidgetRef skipButton_;
  ui::WidgetRef videoArea_;
  float videoTime_ = -1.0f;
  bool finished_ = false;
  bool skipPressed_ = false;
  bool firstEnter_ = true;
  bool skipRequested_ = false;
  bool summaryShown_ = false;
  std::string videoName_;
  std::string returnState_;
};
