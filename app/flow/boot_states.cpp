/*
 * Implements the kinds of boot page and the factory that makes them by name. A page runs through
 * three counters in order, fade-in, stay and fade-out, and GetAlpha turns their progress into how
 * strongly the page shows. Sprite pages put that value into their colour, while the two video
 * kinds draw the film in full and lay a black quad over it. A film's length sets the stay when its
 * image is set, and reaching its end cuts the stay short. The page's sound waits on a delay
 * counter of its own, beside the three phases.
 */
#include "app/flow/boot_states.h"

#include "app/flow/boot_loader.h"
#include "app/flow/screen_fade.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/theora_stream.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/video_player_host.h"

namespace gameflow {

namespace {

constexpr const char* kSplashPanel = "ui/video_splash.ui";
constexpr const char* kSkipButton = "skip_btn";

}  // namespace

// ---- the page base ----

BootLoaderState::BootLoaderState(BootLoader* loader) : loader_(loader) {}

// Channel 0 means no sound was started; any other is stopped so that it does not outlast the page.
BootLoaderState::~BootLoaderState() {
  if (soundChannel_ != 0) audio::BassAudio::Instance().StopChannel(soundChannel_);
}

// A negative stay keeps the value already there, which for a video page is the film's length;
// negative fades fall back to the default length.
void BootLoaderState::SetTimes(float stay, float fadeIn, float fadeOut) {
  if (stay >= 0.0f) stay_ = math::Counter(stay);
  fadeIn_ = math::Counter(fadeIn >= 0.0f ? fadeIn : kDefaultSeconds);
  fadeOut_ = math::Counter(fadeOut >= 0.0f ? fadeOut : kDefaultSeconds);
}

// Needs SetTimes first, because a missing delay takes the fade-in's duration: with a 2 s fade-in
// and no SoundTime, the sound starts as the page reaches full strength.
void BootLoaderState::SetSound(const std::string& name, float delay) {
  sound_ = name;
  soundDelay_ = math::Counter(delay >= 0.0f ? delay : fadeIn_.duration);
}

void BootLoaderState::TakePage(const BootPage& page) {
  SetTimes(page.stayTime, page.fadeIn, page.fadeOut);
  SetSound(page.sound, page.soundTime);
  allowSkip_ = page.allowSkip;
  playDuringFadeIn_ = page.playDuringFadeIn;
  fullscreen_ = page.fullscreen;
}

// Each call advances one phase only, and time left over is not carried on: with 0.01 s of fade-in
// left and a 0.03 s step, the stay starts counting in the next call.
void BootLoaderState::Update(float dt) {
  if (!sound_.empty() && !soundDelay_.IsDone()) {
    soundDelay_.Update(dt);
    // Only the step in which the delay runs out gets here, so the sound is started once.
    if (soundDelay_.IsDone()) soundChannel_ = audio::BassAudio::Instance().PlaySound(sound_, 1.0f);
  }
  if (!fadeIn_.IsDone()) {
    fadeIn_.Update(dt);
  } else if (!stay_.IsDone()) {
    stay_.Update(dt);
  } else if (!fadeOut_.IsDone()) {
    fadeOut_.Update(dt);
    finished_ = fadeOut_.IsDone();
  } else {
    // Reached when the fade-out was already done before this call.
    finished_ = true;
  }
}

void BootLoaderState::SkipToFadeOut() {
  // A page already fading out is left alone.
  if (!fadeOut_.IsDone() && fadeIn_.IsDone() && stay_.IsDone()) return;
  // The fade-out starts at the alpha the page shows now: alpha = 1 − its progress.
  const float alpha = GetAlpha();
  fadeIn_.remaining = -1.0f;
  stay_.remaining = -1.0f;
  // alpha was read before the counters above changed, since they decide which phase GetAlpha looks
  // at. Skipping halfway through a fade-in gives alpha 0.5; a 2 s fade-out then has 1 s left and
  // continues from 0.5 without a jump.
  fadeOut_.remaining = fadeOut_.duration * alpha;
}

float BootLoaderState::GetAlpha() const {
  if (finished_) return 0.0f;
  if (!fadeIn_.IsDone()) return fadeIn_.GetProgress();
  if (!stay_.IsDone()) return 1.0f;
  if (!fadeOut_.IsDone()) return 1.0f - fadeOut_.GetProgress();
  return 0.0f;
}

// The film runs during the stay, and during the fade-in only if the page asks for it; it is held
// while the page fades out.
bool BootLoaderState::PlaysVideo() const { return (fadeIn_.IsDone() || playDuringFadeIn_) && !stay_.IsDone(); }

// The quad's opacity is the reverse of the page's: alpha 0.25 gives a quad at 0.75.
void BootLoaderState::RenderFadeQuad() const { DrawBlackScreenQuad(1.0f - GetAlpha()); }

// ---- sprite pages ----

BootLoaderSprite::BootLoaderSprite(BootLoader* loader) : BootLoaderState(loader) {}

BootLoaderSprite::~BootLoaderSprite() = default;

void BootLoaderSprite::SetImage(const std::string& name) {
  BootLoaderState::SetImage(name);
  sprite_ = std::make_unique<ui::UISprite>();
  sprite_->Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

bool BootLoaderSprite::IsValid() { return sprite_ && sprite_->HasImage(); }

void BootLoaderSprite::Render() {
  if (!sprite_) return;
  const float alpha = GetAlpha();
  const Vec2 size = sprite_->GetSize();
  // Centres the sprite in screen fractions: a width of 0.4 puts the left edge at 0.3.
  sprite_->SetPosition(Vec2(0.5f - size.x * 0.5f, 0.5f - size.y * 0.5f));
  sprite_->SetColour(MakeColorARGB(alpha, alpha, alpha, 1.0f));
  sprite_->Render();
}

void BootLoaderSprite::Update(float dt) {
  if (sprite_) sprite_->UpdateFrame(dt);
  BootLoaderState::Update(dt);
}

// ---- cutscene video pages ----

BootLoaderVideo::~BootLoaderVideo() {
  // The host is looked up again because there may be none by now; the video is then not released
  // here.
  ui::VideoPlayerHost* host = ui::VideoPlayerHost::Current();
  if (video_ && host) host->ReleaseVideo(video_);
}

void BootLoaderVideo::SetImage(const std::string& name) {
  BootLoaderState::SetImage(name);
  ui::VideoPlayerHost* host = ui::VideoPlayerHost::Current();
  video_ = host ? host->CreateVideo(name) : nullptr;
  // The stay lasts as long as the film: 300 frames of 0.04 s give 12 s.
  if (video_) SetStay(static_cast<float>(video_->GetFrameCount()) * video_->GetFrameDuration());
}

void BootLoaderVideo::Update(float dt) {
  if (video_) {
    // Outside its playing time the video is ticked with a zero step. The end check comes before
    // the base update, so the phases see a cut stay in this same call.
    video_->Tick(PlaysVideo() ? dt : 0.0f, false);
    if (video_->IsAtEnd()) EndStay();
  }
  BootLoaderState::Update(dt);
}

void BootLoaderVideo::Render() {
  if (video_) video_->Render(Vec2(0.0f, 0.0f), 1.0f);
  RenderFadeQuad();
}

// ---- Theora pages ----

BootLoaderTheora::~BootLoaderTheora() {
  // Covers a page destroyed without End, as when the application quits in the middle of it; after
  // a normal End the panel pointer is already null.
  if (splashPanel_) End();
}

void BootLoaderTheora::SetImage(const std::string& name) {
  BootLoaderState::SetImage(name);
  Graphics* graphics = Graphics::Instance();
  stream_.reset(graphics ? graphics->NewTheoraStream(name) : nullptr);
  if (auto* stream = dynamic_cast<TheoraStream*>(stream_.get())) {
    SetStay(stream->GetDuration());
    stream->Pause(false);
  }
}

void BootLoaderTheora::Update(float dt) {
  if (auto* stream = dynamic_cast<TheoraStream*>(stream_.get())) {
    // Set again on every update from the current phase, so the unpause in SetImage does not let
    // the film run through a fade-in that should hold it.
    stream->Pause(!PlaysVideo());
    stream->Update();
    if (stream->IsFinished()) EndStay();
  }
  BootLoaderState::Update(dt);
}

void BootLoaderTheora::Render() {
  Graphics* graphics = Graphics::Instance();
  // The screen size is checked because it divides below.
  if (stream_ && graphics && g_screen.width > 0 && g_screen.height > 0) {
    Vec2 uv(1.0f, 1.0f);
    if (auto* stream = dynamic_cast<TheoraStream*>(stream_.get())) uv = stream->GetScale();
    Vec2 size(1.0f, 1.0f);
    // A full-screen page stretches the film over the whole screen; otherwise it keeps its pixel
    // size, centred. A 640x360 film on a 1280x720 screen gets size 0.5 by 0.5 at position 0.25,
    // 0.25.
    if (!fullscreen_) {
      size = Vec2(static_cast<float>(stream_->GetWidth()) / static_cast<float>(g_screen.width),
                  static_cast<float>(stream_->GetHeight()) / static_cast<float>(g_screen.height));
    }
    const Vec2 position(0.5f - size.x * 0.5f, 0.5f - size.y * 0.5f);
    ScreenVertex* vertices = GetScratchVertices();
    const int count = MakeQuad(position, size, Vec2(0.0f, 0.0f), uv, 0xFFFFFFFFu, vertices);
    graphics->SetTexture(0, stream_.get());
    graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  }
  // The panel goes over the film and the fade quad over both, so the skip button fades with the
  // picture.
  if (splashPanel_ && splashPanel_->IsVisible()) splashPanel_->Render(false);
  RenderFadeQuad();
}

void BootLoaderTheora::Start() {
  ui::UIManager& manager = ui::UIManager::Instance();
  splashPanel_ = manager.LoadPanel(kSplashPanel);
  // Without the panel the page still plays, just with no skip button.
  if (!splashPanel_) return;
  manager.BringToFront(splashPanel_);
  splashPanel_->SetVisible(true);
  skipButton_ = splashPanel_->FindWidget(kSkipButton);
  BootLoader* loader = loader_;
  if (skipButton_) {
    // The click goes through the loader's Skip, so AllowSkip still applies, but the loader's
    // input-skip switch does not. The callback holds the loader and not this page.
    skipButton_->SetEventCallback(ui::UIWidget::kEventLmbClick, [loader](int, ui::UIWidget*) { loader->Skip(); });
  }
}

// The callback is removed while the button pointer is still known. Clearing both pointers makes a
// second call harmless.
void BootLoaderTheora::End() {
  if (skipButton_) skipButton_->SetEventCallback(ui::UIWidget::kEventLmbClick, nullptr);
  if (splashPanel_) splashPanel_->SetVisible(false);
  skipButton_ = nullptr;
  splashPanel_ = nullptr;
}

// ---- the factory ----

BootStateFactory& BootStateFactory::Instance() {
  static BootStateFactory factory;
  return factory;
}

BootStateFactory::BootStateFactory() {
  Register(&Make<BootLoaderSprite>, "sprite");
  Register(&Make<BootLoaderVideo>, "video");
  Register(&Make<BootLoaderTheora>, "theora");
}

// Null for a kind nobody registered; GoToPage then drops that page and tries the next.
std::unique_ptr<BootLoaderState> CreatePageState(const std::string& kind, BootLoader* loader) {
  std::unique_ptr<BootLoaderState> state(BootStateFactory::Instance().Create(kind, loader));
  if (!state) {
    LOG_ERROR("unable to create Visual object object " << kind);
    return nullptr;
  }
  state->SetKind(kind);
  return state;
}

}  // namespace gameflow
