#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_vohelper.h"
#include "audio/synced_sound.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

namespace cutscene {

class SubtitleData;
class SubtitlePlayer;
class Video;
struct StoryPageInfo;
struct VideoPageInfo;

// A story told between rooms: a chain of storyboard pages linked by their Next, each showing a
// media in a story panel with a text, a title and a caption, and starting its voice-over, sound,
// music and a sound kept in step with the media. The player moves on by itself when a kind says
// the page is done, or by the panel's right, left and skip buttons. The base holds the chain, the
// panel, the audio and the subtitles; a kind finds its pages and plays their media. The story
// manager starts a player by the name of its first page and ticks and draws it every frame;
// the story is finished once the index reaches the page count. The panel's widgets belong to the
// UI manager and are held weakly. Main thread only.
class StoryPlayer {
 public:
  // The subtitle key of "story_text".
  static constexpr int kStoryTextKey = 0;
  // How far the synced sound may drift from the media's clock, in seconds.
  static constexpr float kSyncTolerance = 0.1f;

  StoryPlayer();
  // Takes the button handlers off the held widgets and stops the voice-over it started.
  virtual ~StoryPlayer();
  StoryPlayer(const StoryPlayer&) = delete;
  StoryPlayer& operator=(const StoryPlayer&) = delete;

  // Plays the chain that starts at that page; false when there is no such page.
  virtual bool Start(const std::string& name);
  // Showing also brings the panel to the front of the UI; nothing without a panel.
  virtual void ShowPanel(bool show);
  // The per-frame step; false without media.
  virtual bool Tick(float dt);
  virtual void Render(const Vec2& origin, float scale) = 0;
  // The time since the story started.
  virtual void RenderDebug(const Vec2& origin, float scale);
  // False on an empty chain; after the last page the story is finished.
  virtual bool Next();
  // False on an empty chain; the first page stays.
  virtual bool Prev();
  // Marks the story skipped and finishes it.
  virtual void Skip();
  // While paused the voice-over rests and the media and the synced sound stand still.
  virtual void SetPaused(bool paused);

  virtual bool IsFinished() const { return index_ >= GetPageCount(); }
  virtual bool IsSkipped() const { return skipped_; }
  // Null before the first page.
  virtual const StoryPageInfo* GetCurrentPage() const { return page_; }
  // The panel root; null without one.
  virtual ui::UIWidget* GetPanel() const { return panelRoot_.Get(); }
  virtual int GetPageCount() const { return static_cast<int>(pages_.size()); }
  virtual int GetCurrentPageIndex() const { return index_; }
  // The subtitle line shown on "story_text", else the page's Text; empty without a page.
  std::string GetStoryText() const;
  const std::string& GetName() const { return name_; }
  bool IsPaused() const { return paused_; }
  const std::vector<const StoryPageInfo*>& GetPages() const { return pages_; }
  const math::Counter& GetNavDelay() const { return navDelay_; }
  const audio::AudioVOHelper& GetVoiceOver() const { return voiceOver_; }
  const audio::SyncedSound& GetSyncedSound() const { return syncedSound_; }
  // The channel of the page's Sound; -1 for none.
  int64_t GetSoundChannel() const { return soundChannel_; }
  // The subtitle groups the pages' Text names; null (the default) plays the process's table. A
  // given table outlives the player; set it before Start.
  void UseSubtitleTable(const SubtitleData* table) { subtitleTable_ = table; }

 protected:
  // Finds the page's panel (loading it when needed) and binds its buttons; false without one.
  virtual bool SetupPanel(const StoryPageInfo* page);
  // The navigation buttons after the delay and the index.
  virtual void RefreshButtons();
  virtual std::string GetTypeName() const = 0;
  // The media's clock in seconds.
  virtual float GetTime() const = 0;
  // The media playing; null without one.
  virtual const void* GetMedia() const { return nullptr; }
  virtual const StoryPageInfo* FindPage(const std::string& name) const = 0;
  virtual bool LoadMedia(const std::string& name) = 0;
  // The kind's step of the media.
  virtual bool Update(float dt) = 0;
  virtual void OnPageStart() {}
  virtual void LeavePageForward() {}
  virtual void LeavePageBack() {}
  virtual void OnSkip() {}
  virtual void Finish();

  // The page at the index, with its media, texts and sounds.
  void StartPage();
  // Shows the subtitle lines at the media's time when a group is playing.
  void UpdateSubtitles(float time);
  // A line paused with the story still has to be heard out.
  bool IsVoiceOverPlaying() { return voiceOver_.IsPaused() || voiceOver_.IsPlaying(false); }

 private:
  enum class Handlers { kOn, kOff };

  void BuildChain(const StoryPageInfo* first);
  void ApplyTexts(const StoryPageInfo& page);
  void ApplySounds(const StoryPageInfo& page);
  void StopPageSound();
  void RestartLoopSound();
  void SetButtonHandlers(Handlers handlers);
  void SetCaption(const std::string& caption);
  bool IsPanelHeld(const std::string& name) const;

  std::string name_;
  std::vector<const StoryPageInfo*> pages_;
  int index_ = 0;
  const StoryPageInfo* page_ = nullptr;
  bool skipped_ = false;
  bool paused_ = false;
  int64_t soundChannel_ = -1;
  audio::AudioVOHelper voiceOver_;
  audio::SyncedSound syncedSound_{std::string(), kSyncTolerance};
  std::unique_ptr<SubtitlePlayer> subtitles_;
  const SubtitleData* subtitleTable_ = nullptr;
  ui::WidgetRef panelRoot_;
  ui::WidgetRef textContainer_;
  ui::WidgetRef text_;
  ui::WidgetRef title_;
  ui::WidgetRef frame_;
  ui::WidgetRef rightButton_;
  ui::WidgetRef leftButton_;
  ui::WidgetRef skipButton_;
  ui::WidgetRef captionBackground_;
  ui::WidgetRef captionText_;
  math::Counter navDelay_{0.0f, -1.0f};
  float startTime_ = -1.0f;
  bool needsPanel_ = true;
};

// "video": pages of "infos/video_storyboard.lua" whose media are cutscene videos, faded in from
// black and out to black; a page is done after its Duration or at its video's last frame.
class VideoStory : public StoryPlayer {
 public:
  static constexpr const char* kTypeName = "video";

  VideoStory() = default;
  // Hands the video back to the factory.
  ~VideoStory() override;

  void Render(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;

  Video* GetVideo() const { return video_; }
  const math::Counter& GetFadeIn() const { return fadeIn_; }
  const math::Counter& GetFadeOut() const { return fadeOut_; }

 protected:
  std::string GetTypeName() const override { return kTypeName; }
  float GetTime() const override;
  const void* GetMedia() const override { return video_; }
  const StoryPageInfo* FindPage(const std::string& name) const override;
  bool LoadMedia(const std::string& name) override;
  bool Update(float dt) override;
  void OnPageStart() override;
  void LeavePageForward() override { StopVideoSounds(); }
  void LeavePageBack() override { StopVideoSounds(); }
  void OnSkip() override { StopVideoSounds(); }

 private:
  const VideoPageInfo* GetVideoPage() const;
  void ReleaseVideo();
  void StopVideoSounds();
  bool IsPageDone(const VideoPageInfo* page, float dt);

  math::Counter fadeIn_{2.0f};
  math::Counter fadeOut_{2.0f};
  math::Counter duration_{0.0f};
  // The factory's; handed back when replaced and with the story.
  Video* video_ = nullptr;
};

// Where the two story kinds are made. The library's start-up installs the real kinds; until then
// (or with none installed) nothing is made. Main thread only.
class StoryPlayerMakers {
 public:
  using Maker = std::unique_ptr<StoryPlayer> (*)();

  static void Install(Maker videoStory, Maker streamStory) {
    videoStory_ = videoStory;
    streamStory_ = streamStory;
  }
  static std::unique_ptr<StoryPlayer> MakeVideoStory() { return videoStory_ ? videoStory_() : nullptr; }
  static std::unique_ptr<StoryPlayer> MakeStreamStory() { return streamStory_ ? streamStory_() : nullptr; }

 private:
  inline static Maker videoStory_ = nullptr;
  inline static Maker streamStory_ = nullptr;
};

}  // namespace cutscene
