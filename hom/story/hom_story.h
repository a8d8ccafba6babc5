#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/popups/hom_story_summary.h"
#include "ui/widget_ref.h"

namespace background {
class BGScene;
}
namespace cutscene {
class StoryPlayer;
}
namespace gameflow {
class Storyboard;
}
namespace hom {
class StorySummaryData;
}

class HOMStory;

// Plays one kind of story for the story manager: an adapter over the kind's played object,
// made without it by the factory, which then calls CreateObject. Every operation that needs the
// object and finds none logs the FATAL line and does nothing; the questions answer false, empty
// or null. Main thread only.
class HOMStoryPlayer {
 public:
  explicit HOMStoryPlayer(HOMStory& story) : story_(story) {}
  virtual ~HOMStoryPlayer() = default;
  HOMStoryPlayer(const HOMStoryPlayer&) = delete;
  HOMStoryPlayer& operator=(const HOMStoryPlayer&) = delete;

  virtual void CreateObject() = 0;
  virtual void Start(const std::string& name) = 0;
  virtual void Stop() = 0;
  virtual void Update(float dt) = 0;
  virtual bool Render(const Vec2& position, float scale) = 0;
  virtual void RenderDebug(const Vec2& /*position*/, float /*scale*/) {}
  virtual void RefreshUI() {}
  virtual void Skip() = 0;
  virtual void Previous() = 0;
  virtual void Next() = 0;
  virtual bool IsDone() const = 0;
  virtual bool WasSkipped() const = 0;
  // Done but still moving between pages: the manager asks again next update.
  virtual bool IsBusy() const { return false; }
  virtual bool HasTextFrame() const = 0;
  virtual bool IsLastPage() const = 0;
  virtual void SetPaused(bool /*paused*/) {}
  // Flips the debug drawing; its new state.
  bool ToggleDebug() { return debugDraw_ = !debugDraw_; }
  virtual std::string GetCaption() const { return std::string(); }
  virtual background::BGScene* GetScene() const { return nullptr; }
  // A panel of the player's own, which replaces the shared story panel; null without one.
  virtual ui::UIWidget* GetPanel() const { return nullptr; }

  HOMStory& GetStory() const { return story_; }
  bool IsDrawingDebug() const { return debugDraw_; }

 protected:
  // False, with the FATAL line, without the object.
  static bool CheckObject(const void* object);

 private:
  HOMStory& story_;
  bool debugDraw_ = false;
};

// "storyboard": a slide show of the engine's storyboard read from "infos/cutscene.lua", whose
// story name is the page it starts on. It uses the shared story panel.
class HOMStoryboardPlayer : public HOMStoryPlayer {
 public:
  static constexpr const char* kFile = "infos/cutscene.lua";

  explicit HOMStoryboardPlayer(HOMStory& story);
  ~HOMStoryboardPlayer() override;

  void CreateObject() override;
  void Start(const std::string& name) override;
  void Stop() override;
  void Update(float dt) override;
  bool Render(const Vec2& position, float scale) override;
  void Skip() override;
  void Previous() override;
  void Next() override;
  bool IsDone() const override;
  bool WasSkipped() const override { return skipped_; }
  bool IsBusy() const override;
  // The storyboard shows its text container exactly for pages with text.
  bool HasTextFrame() const override;
  // A page leading to "END", or to no page, ends the storyboard.
  bool IsLastPage() const override;
  std::string GetCaption() const override;
  background::BGScene* GetScene() const override;

  gameflow::Storyboard* GetObject() const { return object_.get(); }

 private:
  std::unique_ptr<gameflow::Storyboard> object_;
  bool skipped_ = false;
};

// The common part of the video and stream players: a story of the cutscene library with a panel
// of its own, shown while the story plays.
class HOMCutsceneStoryPlayer : public HOMStoryPlayer {
 public:
  using HOMStoryPlayer::HOMStoryPlayer;
  // Hides the object's panel before the object goes.
  ~HOMCutsceneStoryPlayer() override;

  void Start(const std::string& name) override;
  void Stop() override;
  void Update(float dt) override;
  bool Render(const Vec2& position, float scale) override;
  void RenderDebug(const Vec2& position, float scale) override;
  void Skip() override;
  void Previous() override;
  void Next() override;
  bool IsDone() const override;
  bool WasSkipped() const override;
  // A page with a Text shows the text frame.
  bool HasTextFrame() const override;
  // The last page of the chain.
  bool IsLastPage() const override;
  // The current page's Caption.
  std::string GetCaption() const override;
  void SetPaused(bool paused) override;
  ui::UIWidget* GetPanel() const override;

  cutscene::StoryPlayer* GetObject() const { return object_.get(); }

 protected:
  void SetObject(std::unique_ptr<cutscene::StoryPlayer> object);

 private:
  std::unique_ptr<cutscene::StoryPlayer> object_;
};

// "video": a video story of "infos/video_storyboard.lua".
class HOMVideoStoryPlayer : public HOMCutsceneStoryPlayer {
 public:
  using HOMCutsceneStoryPlayer::HOMCutsceneStoryPlayer;
  void CreateObject() override;
};

// "stream": a stream story of "infos/stream_storyboard.lua".
class HOMStreamStoryPlayer : public HOMCutsceneStoryPlayer {
 public:
  using HOMCutsceneStoryPlayer::HOMCutsceneStoryPlayer;
  void CreateObject() override;
};

// The story players by type name ("storyboard", "video", "stream"; any case). Built on first
// use, destroyed at exit. Main thread only.
class HOMStoryPlayerFactory {
 public:
  using Creator = std::function<std::unique_ptr<HOMStoryPlayer>(HOMStory& story)>;

  static HOMStoryPlayerFactory& Instance();

  HOMStoryPlayerFactory();
  // A player of that type with its object made; a storyboard player for an empty or
  // unregistered type.
  std::unique_ptr<HOMStoryPlayer> Create(const std::string& type, HOMStory& story) const;

 private:
  num::NamedSet<Creator> creators_;
};

// Whether a story shows the story panel.
enum class StoryUI { kWith, kWithout };
// Whether Render draws a story that is not playing.
enum class StoryRender { kWhilePlaying, kForce };

// The one story manager: it plays one story at a time through a player chosen by the story's
// type, binds the story panel (skip, previous and next buttons, a text frame and a caption),
// mutes the looping sounds while the story runs and, when a skipped story has a summary, opens
// the "story_summary" popup once it has ended. A story is named "name[type]"; without a valid
// bracket pair the whole text is the name of a storyboard.
//
// Idle → running (Start) → ended (Update sees the player done and idle; still playing) → idle
// (Stop). The player and the panel binding outlive Stop until the next Start or Release. The
// story overlay and the cutscene state drive it. The panel's widgets belong to the UI manager
// and are held weakly. Main thread only.
class HOMStory {
 public:
  using Callback = void (*)(void* userData);
  using FrameCallback = void (*)(float dt, void* userData);

  static constexpr const char* kPanelName = "story";
  static constexpr const char* kPanelFile = "ui/story.ui";
  static constexpr const char* kSummaryPopup = hom::HOMStorySummaryPopup::kName;
  static constexpr float kNextDelay = 0.5f;
  static constexpr int kKeyRebuildPlayer = 119;  // F8
  static constexpr int kKeyToggleDebug = 118;    // F7

  // Built on first use.
  static HOMStory& Instance();
  // Destroys the process's manager when it was built; the run-reset path calls it.
  static void ResetInstance();
  // The process's manager when it is built; null otherwise (never builds it).
  static HOMStory* Existing();

  HOMStory();
  ~HOMStory();
  HOMStory(const HOMStory&) = delete;
  HOMStory& operator=(const HOMStory&) = delete;

  // Plays the story; ignored while one is playing.
  void Start(const std::string& request, StoryUI ui);
  void Update(float dt);
  // False when nothing plays (unless forced); true without a player; else the player's answer.
  bool Render(StoryRender render);
  // Ends the story at once; nothing when idle.
  void Stop();
  // Drops the player and forgets the panel.
  void Release();
  // Developer keys rebuild the player (F8) or toggle its debug drawing (F7); any other key ends
  // a running story.
  void OnKey(int key);
  // The next page of a running story.
  void Next();

  // Makes the player of that type (null, logged, when none is made) and binds the panel.
  void CreatePlayer(const std::string& type);
  // The player's own panel, else the loaded "story" panel, else the one "ui/story.ui" loads.
  void BindUI();
  void ReleaseUI();
  // Caption, text frame and next button after the player's page.
  void RefreshUI();

  // The summary records a skipped story looks up; null puts back the process's table.
  void UseSummaryTable(const hom::StorySummaryData* table) { summaries_ = table; }

  void SetOnStarted(Callback callback, void* userData) { onStarted_ = {callback, userData}; }
  void SetOnStopped(Callback callback, void* userData) { onStopped_ = {callback, userData}; }
  void SetOnFrame(FrameCallback callback, void* userData) { onFrame_ = {callback, userData}; }

  // Each fired with the current player.
  num::NotifyEvent<HOMStoryPlayer>& OnStoryStarted() { return started_; }
  num::NotifyEvent<HOMStoryPlayer>& OnStoryStopped() { return stopped_; }
  num::NotifyEvent<HOMStoryPlayer>& OnStorySkipped() { return skipped_; }
  num::NotifyEvent<HOMStoryPlayer>& OnStoryNext() { return next_; }
  num::NotifyEvent<HOMStoryPlayer>& OnStoryPrevious() { return previous_; }

  bool IsPlaying() const { return playing_; }
  bool IsFinished() const { return finished_; }
  HOMStoryPlayer* GetPlayer() const { return player_.get(); }
  ui::UIWidget* GetPanel() const { return panel_; }
  ui::UIWidget* GetMainFrame() const { return mainFrame_; }
  ui::UIWidget* GetCaption() const { return caption_; }
  ui::UIWidget* GetTextContainer() const { return textContainer_; }
  ui::UIWidget* GetSkipButton() const { return skipButton_; }
  ui::UIWidget* GetLeftButton() const { return leftButton_; }
  ui::UIWidget* GetRightButton() const { return rightButton_; }
  // The minimum time between two page advances by button or click.
  math::Counter& GetNextDelay() { return nextDelay_; }
  const std::string& GetStoryName() const { return storyName_; }
  const std::string& GetStoryType() const { return storyType_; }

 private:
  template <typename F>
  struct Hook {
    F callback = nullptr;
    void* userData = nullptr;
  };
  enum class Handlers { kOn, kOff };

  void SetButtonHandlers(Handlers handlers);
  // Skip or previous page: the player's step after the sounds stop, then the event.
  void Step(void (HOMStoryPlayer::*step)(), num::NotifyEvent<HOMStoryPlayer>& event);
  bool IsRunning() const { return playing_ && !finished_ && player_; }
  void SetCaptionText();
  void OpenSummaryWhenSkipped();

  std::unique_ptr<HOMStoryPlayer> player_;
  bool playing_ = false;
  bool finished_ = false;
  bool noUI_ = false;
  ui::WidgetRef panel_;
  ui::WidgetRef mainFrame_;
  ui::WidgetRef skipButton_;
  ui::WidgetRef leftButton_;
  ui::WidgetRef rightButton_;
  ui::WidgetRef textContainer_;
  ui::WidgetRef caption_;
  Hook<Callback> onStarted_;
  Hook<Callback> onStopped_;
  Hook<FrameCallback> onFrame_;
  std::string storyName_;
  std::string storyType_;
  math::Counter nextDelay_{kNextDelay};
  const hom::StorySummaryData* summaries_ = nullptr;
  num::NotifyEvent<HOMStoryPlayer> started_;
  num::NotifyEvent<HOMStoryPlayer> stopped_;
  num::NotifyEvent<HOMStoryPlayer> skipped_;
  num::NotifyEvent<HOMStoryPlayer> next_;
  num::NotifyEvent<HOMStoryPlayer> previous_;
};
