#pragma once

#include <memory>
#include <string>

#include "audio/base_audio.h"
#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "graphics/image.h"
#include "ui/widget_ref.h"

namespace ui {
class UISprite;
class UIWidget;
class VideoPlayer;
}  // namespace ui

namespace gameflow {

class BootLoader;

// One entry of the boot-page file's "Pages" table; negative times ask for the kind's default.
struct BootPage {
  std::string kind = "sprite";
  std::string image;
  float stayTime = -1.0f;
  float fadeIn = -1.0f;
  float fadeOut = -1.0f;
  bool allowSkip = true;
  std::string sound;
  float soundTime = -1.0f;
  bool playDuringFadeIn = false;
  bool fullscreen = false;
};

// One boot page: a fade-in, a stay and a fade-out, each timed by its counter, and an optional
// sound played once its delay has run out. Main thread only.
class BootLoaderState {
 public:
  static constexpr float kDefaultSeconds = 1.0f;

  explicit BootLoaderState(BootLoader* loader);
  // Stops the playing sound.
  virtual ~BootLoaderState();
  BootLoaderState(const BootLoaderState&) = delete;
  BootLoaderState& operator=(const BootLoaderState&) = delete;

  // A negative fade keeps 1 s; a negative stay keeps the kind's own (1 s, or a video's length).
  virtual void SetTimes(float stay, float fadeIn, float fadeOut);
  virtual void SetImage(const std::string& name) { image_ = name; }
  // A negative delay means the fade-in's duration.
  virtual void SetSound(const std::string& name, float delay);
  virtual void Render() {}
  virtual void Update(float dt);
  virtual bool IsValid() { return true; }
  virtual void Start() {}
  virtual void End() {}

  // Takes the page's times, sound and flags.
  void TakePage(const BootPage& page);
  // Jumps to the fade-out; a running fade-in hands its progress over, so the alpha stays.
  void SkipToFadeOut();
  // The fade-in's progress, 1 during the stay, 1 − the fade-out's progress, 0 once finished.
  float GetAlpha() const;
  bool IsFadingIn() const { return !fadeIn_.IsDone(); }
  bool IsStaying() const { return fadeIn_.IsDone() && !stay_.IsDone(); }
  bool IsFinished() const { return finished_; }
  bool AllowsSkip() const { return allowSkip_; }
  float GetStayTime() const { return stay_.duration; }
  const std::string& GetKind() const { return kind_; }
  void SetKind(const std::string& kind) { kind_ = kind; }

 protected:
  // Ends the stay at once (the video reached its end).
  void EndStay() { stay_.remaining = -1.0f; }
  void SetStay(float seconds) { stay_ = math::Counter(seconds); }
  // Whether a video advances now: after the fade-in (or during it when asked) and during the stay.
  bool PlaysVideo() const;
  // A black full-screen quad with alpha 1 − the page's alpha, while that is above 0.
  void RenderFadeQuad() const;

  math::Counter fadeIn_{kDefaultSeconds};
  math::Counter stay_{kDefaultSeconds};
  math::Counter fadeOut_{kDefaultSeconds};
  math::Counter soundDelay_{kDefaultSeconds};
  std::string image_;
  std::string kind_;
  std::string sound_;
  audio::Channel soundChannel_ = 0;
  bool allowSkip_ = true;
  bool playDuringFadeIn_ = false;
  bool fullscreen_ = false;
  bool finished_ = false;
  BootLoader* loader_;
};

// An image from the sprite registry, centred at its own size, fading through black.
class BootLoaderSprite : public BootLoaderState {
 public:
  explicit BootLoaderSprite(BootLoader* loader);
  ~BootLoaderSprite() override;
  void SetImage(const std::string& name) override;
  bool IsValid() override;
  void Render() override;
  void Update(float dt) override;

 private:
  std::unique_ptr<ui::UISprite> sprite_;
};

// A cutscene video from the UI's video host; its length (frames × frame time) is the stay.
class BootLoaderVideo : public BootLoaderState {
 public:
  explicit BootLoaderVideo(BootLoader* loader) : BootLoaderState(loader) {}
  ~BootLoaderVideo() override;
  // The video's length becomes the stay, which a page without "StayTime" keeps.
  void SetImage(const std::string& name) override;
  bool IsValid() override { return video_ != nullptr; }
  void Render() override;
  void Update(float dt) override;

 private:
  ui::VideoPlayer* video_ = nullptr;
};

// A Theora clip drawn through the renderer, with the splash panel "ui/video_splash.ui" and its
// "skip_btn" over it.
class BootLoaderTheora : public BootLoaderState {
 public:
  explicit BootLoaderTheora(BootLoader* loader) : BootLoaderState(loader) {}
  ~BootLoaderTheora() override;
  // Opens and starts the clip; its duration becomes the stay.
  void SetImage(const std::string& name) override;
  bool IsValid() override { return stream_ != nullptr; }
  void Render() override;
  void Update(float dt) override;
  void Start() override;
  void End() override;

  // The splash panel and its skip button from Start until End, while they live.
  ui::UIWidget* GetSplashPanel() const { return splashPanel_; }
  ui::UIWidget* GetSkipButton() const { return skipButton_; }

 private:
  std::unique_ptr<Image> stream_;
  // The UI manager owns the panel and may delete it at any time.
  ui::WidgetRef splashPanel_;
  ui::WidgetRef skipButton_;
};

// The boot-page kinds by name (case ignored): "sprite", "video", "theora".
class BootStateFactory : public num::MetaFactory1<BootLoaderState, BootLoader*> {
 public:
  static BootStateFactory& Instance();

 private:
  BootStateFactory();
};

// The factory's page state for the kind, keeping its kind name; null (logged) for an unknown kind.
std::unique_ptr<BootLoaderState> CreatePageState(const std::string& kind, BootLoader* loader);

}  // namespace gameflow
