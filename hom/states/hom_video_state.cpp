/*
 * Plays one full-screen video inside a game state and then hands over to a return state. A request
 * names the video and a player kind; LoadRoom builds that player from a factory, places it and
 * starts the subtitles. On free frames the state advances the player, reads its time back and
 * passes that to the subtitles, then ends on the last picture, on a skip or after a failed load. A
 * skip may first open a story summary, and the end waits until the popups are gone. ReleasePlayer
 * is the common teardown for leaving, reloading, failing and destruction.
 */
#include "hom/states/hom_video_state.h"

#include <utility>

#include "core/meta_factory.h"
#include "cutscene/story/subtitle.h"
#include "graphics/screen.h"
#include "graphics/theora_stream.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/reading_data.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/story/hom_story.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_moviewidget.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/video_player_host.h"

namespace {

using PlayerFactory = num::MetaFactory1<HOMVideoPlayer, HOMVideoState*>;

HOMVideoPlayer* MakeFittedTheora(HOMVideoState* state) {
  return new HOMTheoraPlayer(state, HOMTheoraPlayer::Size::kFitted);
}
HOMVideoPlayer* MakeNativeTheora(HOMVideoState* state) {
  return new HOMTheoraPlayer(state, HOMTheoraPlayer::Size::kNative);
}

// Two names share the fitted maker, so "intro" and "intro[theora]" give the same player.
void RegisterPlayers(PlayerFactory& made) {
  made.Register(&MakeFittedTheora, "default");
  made.Register(&MakeFittedTheora, "theora");
  made.Register(&MakeNativeTheora, "theora_s");
  made.Register(&PlayerFactory::Make<HOMCutsceneVideoPlayer>, "video");
}

// The second static runs RegisterPlayers once, on the first call and after the factory exists; the
// comma expression only supplies a value to initialise it with.
const PlayerFactory& Players() {
  static PlayerFactory factory;
  static const bool registered = (RegisterPlayers(factory), true);
  (void)registered;
  return factory;
}

// A zero duration counts as complete, which avoids the division. The result is not clamped: time 3
// of duration 2 gives 1.5.
float Progress(float time, float duration) { return duration == 0.0f ? 1.0f : time / duration; }

// "name[kind]" split at the first "[" and the last "]"; the kind is "default" without brackets.
std::pair<std::string, std::string> SplitNameAndKind(const std::string& request) {
  const size_t open = request.find('[');
  const size_t close = request.rfind(']');
  // Brackets in the wrong order, as in "a]b[", leave the whole request as the name.
  if (open == std::string::npos || close == std::string::npos || close < open) return {request, "default"};
  // For "intro[theora_s]" open is 5 and close is 14, so the kind is the 8 characters from 6. Text
  // after the last bracket is dropped, and "intro[]" gives an empty kind, not "default".
  return {request.substr(0, open), request.substr(open + 1, close - open - 1)};
}

}  // namespace

// ---- HOMTheoraPlayer ----

// Out of line: the stream is a complete type only here.
HOMTheoraPlayer::HOMTheoraPlayer(HOMVideoState* state, Size sizing) : HOMVideoPlayer(state), sizing_(sizing) {}

HOMTheoraPlayer::~HOMTheoraPlayer() = default;

bool HOMTheoraPlayer::Load(const std::string& name) {
  stream_ = CreateTheoraStream(name);
  if (!stream_) return false;
  Place();
  stream_->SetLooping(false);
  // The clips' clocks run every frame, but the switch into the video screen takes frames of its
  // own: held until the screen's first frame of play, the clip starts at its first picture and
  // line.
  stream_->Pause(true);
  started_ = false;
  // A stream can exist without a clip. That counts as a failed load, and LoadRoom then releases
  // the player.
  return stream_->HasClip();
}

// Needs a stream, since it reads the picture size from it. Native size keeps the default position
// (0, 0) and ignores the video area.
void HOMTheoraPlayer::Place() {
  const uint32_t width = stream_->GetWidth();
  const uint32_t height = stream_->GetHeight();
  textureMin = Vec2(0.0f, 0.0f);
  textureMax = stream_->GetScale();
  if (sizing_ == Size::kNative) {
    size = Vec2(static_cast<float>(width) * g_screen.inverseWidth, static_cast<float>(height) * g_screen.inverseHeight);
    return;
  }
  const ui::UIWidget* area = GetState()->GetVideoArea();
  // Without an area the default position (0, 0) and size (1, 1) stand, which is the whole screen.
  if (!area) return;
  const ui::StreamFrameFit fit = ui::FitStreamFrame(width, height, area->GetSize(), textureMax);
  position = area->GetAbsolutePos() + fit.offset;
  size = fit.size;
  textureMin = fit.textureMin;
  textureMax = fit.textureMax;
}

// Afterwards Update and Render do nothing and IsFinished is true.
void HOMTheoraPlayer::Unload() { stream_.reset(); }

void HOMTheoraPlayer::Update(float dt) {
  if (!stream_) return;
  // Entering the screen updates with no time to show the first picture; the clock starts with
  // the first update that has time.
  if (!started_ && dt > 0.0f) {
    stream_->Pause(false);
    started_ = true;
  }
  stream_->Update();
}

void HOMTheoraPlayer::Render(const Vec2& scroll, float zoom) {
  if (!stream_ || !stream_->HasFrame()) return;
  // Scroll is taken off before the zoom scales the result: position 0.5, scroll 0.1 and zoom 2
  // draw at 0.8, while the size is just doubled.
  ui::DrawStreamFrame(*stream_, (position - scroll) * zoom, size * zoom, textureMin, textureMax, 0xFFFFFFFF);
}

bool HOMTheoraPlayer::IsFinished() const { return !stream_ || stream_->IsFinished(); }

// Both out pointers must be valid, as they are written unchecked. Without a stream the time is 0
// and the progress 1.
float HOMTheoraPlayer::GetTime(float* duration, float* progress) const {
  const float time = stream_ ? stream_->GetTime() : 0.0f;
  const float length = stream_ ? stream_->GetDuration() : 0.0f;
  *duration = length;
  *progress = Progress(time, length);
  return time;
}

// ---- HOMCutsceneVideoPlayer ----

bool HOMCutsceneVideoPlayer::Load(const std::string& name) {
  // The host is kept because Unload must give the video back to the one that created it.
  host_ = ui::VideoPlayerHost::Current();
  video_ = host_ ? host_->CreateVideo("cutscenes/" + name + ".lua") : nullptr;
  return video_ != nullptr;
}

// Clearing the pointer makes a second call harmless: the state unloads the player and the
// destructor then unloads again.
void HOMCutsceneVideoPlayer::Unload() {
  if (video_ && host_) host_->ReleaseVideo(video_);
  video_ = nullptr;
}

void HOMCutsceneVideoPlayer::Update(float dt) {
  if (video_) video_->Tick(dt, false);
}

// Scroll and zoom are ignored, so a cutscene stays fixed to the screen when the room is scrolled.
void HOMCutsceneVideoPlayer::Render(const Vec2& /*scroll*/, float /*zoom*/) {
  if (video_) video_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

bool HOMCutsceneVideoPlayer::IsFinished() const { return !video_ || video_->IsAtEnd(); }

float HOMCutsceneVideoPlayer::GetTime(float* duration, float* progress) const {
  const float time = video_ ? video_->GetTime() : 0.0f;
  // The length is derived from frames: 300 frames of 0.04 seconds last 12 seconds.
  const float length = video_ ? static_cast<float>(video_->GetFrameCount()) * video_->GetFrameDuration() : 0.0f;
  *duration = length;
  *progress = Progress(time, length);
  return time;
}

// ---- HOMVideoState ----

HOMVideoState::~HOMVideoState() { ReleasePlayer(); }

std::unique_ptr<HOMVideoPlayer> HOMVideoState::MakePlayer(const std::string& kind, HOMVideoState* state) {
  return std::unique_ptr<HOMVideoPlayer>(Players().Create(kind, state));
}

// skipRequested_ is deliberately not among the flags cleared here: a load that failed before the
// entry must still end the video on the next free frame.
bool HOMVideoState::OnEnter() {
  skipPressed_ = false;
  finished_ = false;
  if (firstEnter_) {
    BindWidgets();
    firstEnter_ = false;
  }
  if (MutesMusic()) HOMAudioManager::Instance().SetMusicMuted(true);
  // With no time passed, a Theora clip stays paused here and its clock starts in OnFreeFrame.
  if (player_) player_->Update(0.0f);
  return HOMGameState::OnEnter();
}

bool HOMVideoState::OnExit() {
  ReleasePlayer();
  if (MutesMusic()) HOMAudioManager::Instance().SetMusicMuted(false);
  return HOMGameState::OnExit();
}

void HOMVideoState::ReleasePlayer() {
  if (player_) player_->Unload();
  player_.reset();
  // Cleared first: a line left on the widget would show over the next video and be taken for
  // the widget's own font and scale by the next subtitle player.
  StopSubtitles();
  subtitles_.reset();
  videoTime_ = -1.0f;
}

// LoadRoom has released the old subtitle player by now, so a new one is made with the table set at
// this moment.
void HOMVideoState::StartSubtitles() {
  if (!subtitles_) {
    subtitles_ = std::make_unique<cutscene::SubtitlePlayer>(subtitleTable_);
    subtitles_->RegisterWidget(cutscene::SubtitlePlayer::kDefaultKey, subtitlesText_);
  }
  subtitles_->SetSubtitles(videoName_);
  if (subtitles_->HasLines()) {
    // Puts up a line due at time 0 without waiting for the first free frame.
    subtitles_->Update(0.0f);
  } else if (ui::UIWidget* text = subtitlesText_) {
    text->SetText(std::string());
  }
}

void HOMVideoState::StopSubtitles() {
  if (subtitles_) subtitles_->Clear();
}

void HOMVideoState::BindWidgets() {
  ui::UIWidget* panel = GetFirstPanel();
  // Callers clear firstEnter_ whatever happens here, so the panel has to exist by the first entry
  // or load.
  if (!panel) return;
  if (ui::UIWidget* text = panel->FindWidget(kSubtitlesText)) {
    subtitlesText_ = text;
    text->SetText(std::string());
  }
  if (ui::UIWidget* button = panel->FindWidget(kSkipButton)) {
    skipButton_ = button;
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                             [this](int event, ui::UIWidget* widget) { OnSkipButton(event, widget); });
  }
  if (ui::UIWidget* area = panel->FindWidget(kVideoArea)) {
    videoArea_ = area;
    // The widget only lends its rectangle to Place, so it is made inactive and invisible.
    area->SetFloating(true);
    area->SetActive(false);
    area->SetVisible(false);
  }
}

bool HOMVideoState::LoadRoom(const std::string& request) {
  ReleasePlayer();
  // A load can come before the first entry, and the widgets are needed now: Place reads the video
  // area and ShowsSubtitles checks the text widget.
  if (firstEnter_) {
    BindWidgets();
    firstEnter_ = false;
  }
  const auto [name, kind] = SplitNameAndKind(request);
  player_ = MakePlayer(kind, this);
  if (!player_ || !player_->Load(name)) {
    ReleasePlayer();
    // With no player left, this flag is what lets OnFreeFrame end the video.
    skipRequested_ = true;
    return false;
  }
  videoName_ = name;
  if (ShowsSubtitles()) StartSubtitles();
  videoTime_ = -1.0f;
  skipRequested_ = false;
  OnVideoStarted();
  return true;
}

void HOMVideoState::OnFreeFrame(float dt, int /*flag*/) {
  // While the summary is up the player is not advanced; the video ends on the first free frame
  // without popups.
  if (summaryShown_) {
    if (PopupsUp()) return;
    summaryShown_ = false;
    End();
    return;
  }
  // Keeps onFinished from firing again on the frames before the state is left.
  if (finished_) return;
  if (player_) {
    player_->Update(dt);
    float duration = 0.0f;
    float progress = 0.0f;
    // Read after the update, so that subtitles match the picture just decoded.
    videoTime_ = player_->GetTime(&duration, &progress);
    if (player_->IsFinished() || player_->skip) {
      StopSubtitles();
      EndUnlessSummary();
    } else if (subtitles_) {
      subtitles_->Update(videoTime_);
    }
    return;
  }
  if (!skipRequested_) return;
  StopSubtitles();
  EndUnlessSummary();
}

void HOMVideoState::EndUnlessSummary() {
  // A video that plays to its end skips the summary; the lookup is made for a pressed skip button
  // alone.
  if (skipPressed_ && ShowStorySummary()) return;
  End();
}

void HOMVideoState::End() {
  skipRequested_ = false;
  // Set before the notification, so listeners already see IsFinished as true.
  finished_ = true;
  onFinished.Notify(this);
  OnVideoFinished();
}

void HOMVideoState::OnVideoFinished() {
  if (returnState_.empty()) return;
  GoToState(returnState_, -1.0f, ClosePopups::kNo);
  // The return state serves one video; the next needs SetReturnState again.
  returnState_.clear();
}

// Only leaves marks; the ending itself happens in the next OnFreeFrame.
void HOMVideoState::OnSkipButton(int event, ui::UIWidget* /*widget*/) {
  if (event != ui::UIWidget::kEventLmbRelease) return;
  if (player_) {
    player_->skip = true;
  } else {
    skipRequested_ = true;
  }
  skipPressed_ = true;
}

bool HOMVideoState::ShowStorySummary() {
  if (videoName_.empty()) return false;
  const hom::StorySummaryData& table = summaries_ ? *summaries_ : hom::StorySummaryData::Instance();
  hom::StorySummaryInfo* record = table.Find(videoName_);
  if (!record) return false;
  hom::HOMPopupContainer::Instance().OpenPopup(HOMStory::kSummaryPopup, std::string(), record);
  summaryShown_ = true;
  return true;
}

bool HOMVideoState::RenderUnderUI() {
  const bool result = HOMGameState::RenderUnderUI();
  // Drawn after the base has rendered, so the video covers what the base drew.
  if (player_) player_->Render(GetScrolling().GetPosition(), GetScrolling().GetZoom());
  return result;
}
