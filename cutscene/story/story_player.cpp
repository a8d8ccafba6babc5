/*
 * Runs a story as a chain of pages, with one index deciding what is shown. Start looks up the
 * first page, prepares its panel, collects the linked pages and lets StartPage apply the media,
 * texts, navigation delay, buttons and sounds. Tick then drives the delay and the audio and calls
 * the kind's Update, which for a video story handles fades and playback and calls Next when the
 * page is done. Buttons reach the same Next, Prev and Skip, so both ways of moving share one path.
 * An index equal to the page count means the story is over.
 */
#include "cutscene/story/story_player.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "app/shell/game_app.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/disk_path.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/story/storyboard_data.h"
#include "cutscene/story/subtitle.h"
#include "cutscene/video/video.h"
#include "cutscene/video_factory.h"
#include "graphics/graphics.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace cutscene {
namespace {

const Vec2 kStoryDebugTextPosition(0.85f, 0.05f);

float StoryRunningTime() { return FrameTimer::Instance().GetTotalTime(); }

bool IsStoryDeveloperMode() { return GameApp::Current && GameApp::Current->IsCheatProfile(); }

// A panel may lack some of the named widgets, so a null one is accepted here and callers need no
// check of their own.
void SetStoryWidgetText(ui::UIWidget* widget, const std::string& text) {
  if (widget) widget->SetText(text);
}

void SetStoryWidgetVisible(ui::UIWidget* widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

// A panel name from a storyboard becomes a file name: it must stay inside the game folder.
ui::UIWidget* FindOrLoadStoryPanel(const std::string& name) {
  ui::UIManager& manager = ui::UIManager::Instance();
  // A panel already loaded is reused under its bare name; the path check below matters only when a
  // file has to be opened.
  if (ui::UIWidget* loaded = manager.FindWidget(name)) return loaded;
  const std::string file = "ui/" + name + ".ui";
  if (!IsSafeRelativePath(file)) {
    LOG_BADDATA("Story panel name '" << name << "' leaves the game folder");
    return nullptr;
  }
  return manager.LoadPanel(file);
}

// The channel of the sound started at full volume; -1 when nothing plays.
int64_t StartStorySound(const std::string& name) {
  const audio::Channel channel = audio::BassAudio::Instance().PlaySound(name, 1.0f);
  return channel ? static_cast<int64_t>(channel) : -1;
}

}  // namespace

StoryPlayer::StoryPlayer() = default;

StoryPlayer::~StoryPlayer() {
  // The callbacks capture this, and the widgets can outlive the player: a click on a button still
  // bound would call into a destroyed object.
  SetButtonHandlers(Handlers::kOff);
  subtitles_.reset();
  // Stops the voice-over only if this player's helper is the current one, so another owner's line
  // is not cut off.
  if (audio::AudioVOHelper::GetCurrent() == &voiceOver_) voiceOver_.Stop();
}

bool StoryPlayer::Start(const std::string& name) {
  name_ = name;
  pages_.clear();
  index_ = 0;
  skipped_ = false;
  paused_ = false;
  if (const StoryPageInfo* first = FindPage(name)) {
    if (needsPanel_) {
      SetupPanel(first);
    } else {
      // Once a panel has been set up, a later Start replaces it only if the new page names a
      // panel, one is still held and the two names differ apart from case.
      needsPanel_ = !first->uiPanel.empty() && panelRoot_ && !IsPanelHeld(first->uiPanel);
      if (needsPanel_) SetupPanel(first);
    }
    BuildChain(first);
  } else {
    LOG_BADDATA("Could not start cutscene '" << name << "' !!");
  }
  // Runs for an empty chain too: index 0 then already equals the page count, so Finish silences
  // what an earlier run left playing.
  StartPage();
  startTime_ = StoryRunningTime();
  return !pages_.empty();
}

bool StoryPlayer::IsPanelHeld(const std::string& name) const {
  ui::UIWidget* root = panelRoot_.Get();
  return root && ToLower(root->GetName()) == ToLower(name);
}

// Follows the next names until no page is found. A page already in the chain ends the walk, so A,
// B, C leading back to B gives three pages; without that test the loop would not end. The pages
// are not owned and must stay loaded while the player uses them.
void StoryPlayer::BuildChain(const StoryPageInfo* first) {
  for (const StoryPageInfo* page = first; page; page = FindPage(page->next)) {
    if (std::find(pages_.begin(), pages_.end(), page) != pages_.end()) {
      LOG_BADDATA("SOMEONE MANAGED TO LOOP THE CUTSCENE ON " << page->name << ". CHECK THE DATA.");
      return;
    }
    pages_.push_back(page);
  }
}

void StoryPlayer::StartPage() {
  paused_ = false;
  if (index_ >= GetPageCount()) {
    Finish();
    return;
  }
  page_ = pages_[static_cast<size_t>(index_)];
  // A page without a video name keeps the media already playing. A failed load ends the step here,
  // before texts, sounds and buttons are touched.
  if (!page_->video.empty() && !LoadMedia(page_->video)) {
    LOG_ERROR("Next video isn't valid! : " << page_->video);
    return;
  }
  ApplyTexts(*page_);
  // The counter must be set before RefreshButtons reads it. With a delay of 2 the buttons stay
  // hidden until Tick has counted it down and refreshes them.
  if (page_->navDelay > 0.0f) {
    navDelay_.duration = navDelay_.remaining = page_->navDelay;
  } else {
    navDelay_.remaining = -1.0f;
  }
  RefreshButtons();
  ApplySounds(*page_);
  OnPageStart();
}

void StoryPlayer::ApplyTexts(const StoryPageInfo& page) {
  // The subtitle player is made once, with the table known at that moment, which is why
  // UseSubtitleTable has to be called before Start.
  if (!subtitles_) {
    subtitles_ = std::make_unique<SubtitlePlayer>(subtitleTable_);
    subtitles_->RegisterWidget(kStoryTextKey, text_.Get());
  }
  subtitles_->SetSubtitles(page.text);
  // The page's text may name a subtitle group or be the text itself. For a group, the update at
  // time 0 shows its opening state at once; otherwise the text goes to the widget as it stands.
  if (subtitles_->GetSubtitles()) {
    subtitles_->Update(0.0f);
  } else {
    SetStoryWidgetText(text_, page.text);
  }
  SetStoryWidgetText(title_, page.title);
  SetCaption(page.caption);
}

void StoryPlayer::SetCaption(const std::string& caption) {
  SetStoryWidgetText(captionText_, caption);
  SetStoryWidgetVisible(captionBackground_, !caption.empty());
}

void StoryPlayer::ApplySounds(const StoryPageInfo& page) {
  // Only one channel is remembered, so the old sound must stop before the number is overwritten. A
  // page without music leaves the current music running, whereas the voice-over is cut on each
  // page change.
  StopPageSound();
  if (!page.sound.empty()) soundChannel_ = StartStorySound(page.sound);
  syncedSound_.SetSound(page.syncSound, false);
  if (!page.music.empty()) audio::AudioManager::Instance().PlayMusic(page.music, true);
  voiceOver_.Stop();
  if (!page.voiceover.empty()) voiceOver_.Play(page.voiceover);
}

void StoryPlayer::StopPageSound() {
  if (soundChannel_ > 0) audio::BassAudio::Instance().StopChannel(static_cast<audio::Channel>(soundChannel_));
  soundChannel_ = -1;
}

// With three pages the index runs 0, 1, 2 and then 3, which IsFinished takes as the end; a further
// call changes nothing and still returns true. The index moves before LeavePageForward, while
// page_ is still the page being left.
bool StoryPlayer::Next() {
  if (pages_.empty()) return false;
  const int last = GetPageCount() - 1;
  if (index_ < last) {
    ++index_;
    LeavePageForward();
    StartPage();
  } else if (index_ == last) {
    index_ = GetPageCount();
    LeavePageForward();
    Finish();
  }
  return true;
}

bool StoryPlayer::Prev() {
  if (pages_.empty()) return false;
  // This also leads back from the end: index 3 of three pages becomes 2 and the last page starts
  // again.
  if (index_ > 0) {
    --index_;
    LeavePageBack();
    StartPage();
  }
  return true;
}

void StoryPlayer::Skip() {
  skipped_ = true;
  if (pages_.empty()) return;
  index_ = GetPageCount();
  OnSkip();
  Finish();
}

// Music is not stopped here, and page_ and the media stay in place, so the last picture can still
// be drawn.
void StoryPlayer::Finish() {
  voiceOver_.Stop();
  syncedSound_.Stop(true);
  StopPageSound();
  SetCaption(std::string());
  if (IsStoryDeveloperMode()) {
    LOG_COMMENT(name_ << " storyboard total time is " << (StoryRunningTime() - startTime_) << " sec.");
  }
}

bool StoryPlayer::Tick(float dt) {
  if (!GetMedia()) return false;
  if (!navDelay_.IsDone()) {
    navDelay_.Update(dt);
    if (navDelay_.IsDone()) RefreshButtons();
  }
  // Left out while the audio as a whole is paused, when a quiet channel does not mean that the
  // sound has ended.
  if (page_ && page_->loopSound && !page_->sound.empty() && !audio::BassAudio::Instance().paused) RestartLoopSound();
  voiceOver_.Pause(paused_);
  voiceOver_.Update();
  syncedSound_.Sync(GetTime(), paused_ || dt <= 0.0f);
  return Update(dt);
}

void StoryPlayer::RestartLoopSound() {
  const audio::Channel channel = soundChannel_ > 0 ? static_cast<audio::Channel>(soundChannel_) : 0;
  if (channel && audio::BassAudio::Instance().IsChannelPlaying(channel)) return;
  // If the start fails the channel becomes -1, and the next Tick tries again.
  soundChannel_ = StartStorySound(page_->sound);
}

void StoryPlayer::ShowPanel(bool show) {
  ui::UIWidget* root = panelRoot_.Get();
  if (!root) return;
  root->SetVisible(show);
  if (show) ui::UIManager::Instance().BringToFront(root->GetRoot());
}

bool StoryPlayer::SetupPanel(const StoryPageInfo* page) {
  if (!page || page->uiPanel.empty()) return false;
  ui::UIWidget* panel = FindOrLoadStoryPanel(page->uiPanel);
  needsPanel_ = false;
  if (panelRoot_) {
    if (panelRoot_.Get() == panel) return true;
    // The old buttons must be released before their references are overwritten below, since they
    // could not be reached afterwards and would keep calling this player.
    SetButtonHandlers(Handlers::kOff);
  }
  panelRoot_ = panel;
  // Cleared before the null test, so a panel that fails to load leaves no references to the
  // previous one's widgets.
  textContainer_ = text_ = title_ = frame_ = rightButton_ = leftButton_ = skipButton_ = nullptr;
  captionBackground_ = captionText_ = nullptr;
  if (!panel) return false;
  textContainer_ = panel->FindWidget("story_text_container");
  text_ = panel->FindWidget("story_text");
  title_ = panel->FindWidget("story_title");
  frame_ = panel->FindWidget("story_frame");
  rightButton_ = panel->FindWidget("btn_right");
  leftButton_ = panel->FindWidget("btn_left");
  skipButton_ = panel->FindWidget("btn_skip");
  captionBackground_ = panel->FindWidget("caption_bg");
  captionText_ = panel->FindWidget("caption_text");
  SetButtonHandlers(Handlers::kOn);
  SetCaption(std::string());
  return true;
}

// Switching off installs an empty callback, which replaces the one bound earlier.
void StoryPlayer::SetButtonHandlers(Handlers handlers) {
  const bool on = handlers == Handlers::kOn;
  auto bind = [on](ui::UIWidget* button, std::function<void()> step) {
    if (!button) return;
    ui::UIWidget::EventCallback callback;
    if (on) callback = [step = std::move(step)](int, ui::UIWidget*) { step(); };
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, std::move(callback));
  };
  bind(rightButton_, [this] { Next(); });
  bind(leftButton_, [this] { Prev(); });
  bind(skipButton_, [this] { Skip(); });
}

void StoryPlayer::RefreshButtons() {
  const bool ready = navDelay_.IsDone();
  SetStoryWidgetVisible(skipButton_, ready);
  // The right button stays on the last page, because Next is what finishes the story there: with
  // three pages it shows at index 2 and hides at 3.
  SetStoryWidgetVisible(rightButton_, ready && index_ < GetPageCount());
  SetStoryWidgetVisible(leftButton_, ready && index_ > 0);
}

void StoryPlayer::SetPaused(bool paused) {
  // The voice-over reacts at once; the media and the synced sound follow at the next Tick, which
  // reads paused_.
  voiceOver_.Pause(paused);
  paused_ = paused;
}

void StoryPlayer::RenderDebug(const Vec2& /*origin*/, float /*scale*/) {
  if (startTime_ <= 0.0f) return;
  FontManager::Instance().Print(kStoryDebugTextPosition, "Video storyboard time %5.2f secs",
                                StoryRunningTime() - startTime_);
}

std::string StoryPlayer::GetStoryText() const {
  if (subtitles_ && subtitles_->GetSubtitles()) return subtitles_->GetCurrentText(kStoryTextKey);
  return page_ ? page_->text : std::string();
}

void StoryPlayer::UpdateSubtitles(float time) {
  if (subtitles_ && subtitles_->GetSubtitles()) subtitles_->Update(time);
}

// ---- video story ----

VideoStory::~VideoStory() { ReleaseVideo(); }

// The cast holds because FindPage takes pages from VideoStoryboardData alone; a null page stays
// null.
const VideoPageInfo* VideoStory::GetVideoPage() const { return static_cast<const VideoPageInfo*>(GetCurrentPage()); }

float VideoStory::GetTime() const { return video_ ? video_->GetTime() : 0.0f; }

const StoryPageInfo* VideoStory::FindPage(const std::string& name) const {
  return VideoStoryboardData::Instance().Find(name);
}

void VideoStory::ReleaseVideo() {
  if (video_) VideoFactory::Instance().ReleaseVideo(video_);
  video_ = nullptr;
}

bool VideoStory::LoadMedia(const std::string& name) {
  // The old video goes back first, so after a failed load video_ is null and Tick returns false.
  ReleaseVideo();
  VFXEntry* entry = VideoFactory::Instance().CreateVideo(name);
  video_ = dynamic_cast<Video*>(entry);
  if (!video_) {
    // Another kind under that name goes back at once.
    if (entry) VideoFactory::Instance().ReleaseVideo(entry);
    return false;
  }
  video_->containAudio = true;
  return true;
}

void VideoStory::OnPageStart() {
  const VideoPageInfo* page = GetVideoPage();
  fadeIn_.duration = fadeIn_.remaining = page->fadeIn;
  fadeOut_.duration = fadeOut_.remaining = page->fadeOut;
  if (page->duration > 0.0f) {
    duration_.duration = duration_.remaining = page->duration;
  } else {
    duration_.remaining = -1.0f;
  }
  if (!video_) return;
  if (page->fadeIn > 0.0f) video_->color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  // A page without a duration ends when the video reaches its end, so the video must not loop.
  video_->loop = false;
}

// Asking also advances the duration, so call it once per step. Update asks only after the fade-in:
// a fade-in of 2 and a duration of 5 put the start of the fade-out at about 7 seconds, or later if
// a voice-over is still speaking.
bool VideoStory::IsPageDone(const VideoPageInfo* page, float dt) {
  if (page && page->duration > 0.0f) {
    duration_.Update(dt);
    return duration_.IsDone();
  }
  return video_->IsAtEnd();
}

bool VideoStory::Update(float dt) {
  if (!video_) return false;
  const float step = IsPaused() ? 0.0f : dt;
  fadeIn_.Update(step);
  if (!fadeIn_.IsDone()) {
    // A zero step holds the video still while it brightens, so the fade-in takes nothing from its
    // playing time.
    video_->Tick(0.0f, true);
    return true;
  }
  video_->Tick(step, false);
  const VideoPageInfo* page = GetVideoPage();
  // The order of the tests matters: IsPageDone comes before the voice-over test so that the
  // duration keeps counting while a line is spoken.
  if ((!page || page->autoAdvance) && IsPageDone(page, step) && !IsVoiceOverPlaying()) {
    fadeOut_.Update(step);
    if (fadeOut_.IsDone()) {
      Next();
      // Next may have replaced the video or failed to load one, so the pointer is tested again
      // here and below.
      if (video_) video_->Tick(0.0f, false);
    }
  }
  if (video_) UpdateSubtitles(video_->GetTime());
  return true;
}

void VideoStory::Render(const Vec2& origin, float scale) {
  if (Graphics* graphics = Graphics::Instance()) graphics->SetDefaultRenderStates();
  if (!video_) return;
  float level = 1.0f;
  if (!fadeIn_.IsDone()) {
    level = fadeIn_.GetProgress();
  } else if (video_->IsAtEnd()) {
    level = 1.0f - fadeOut_.GetProgress();
  }
  // The level scales the colour and leaves alpha at 1, so the picture fades to black and not to
  // transparent. A quarter of the way through the fade-in gives 0.25, and a quarter through the
  // fade-out gives 0.75.
  video_->color = Vec4(level, level, level, 1.0f);
  video_->Render(origin, scale);
}

void VideoStory::RenderDebug(const Vec2& origin, float scale) {
  StoryPlayer::RenderDebug(origin, scale);
  if (video_) video_->RenderDebug(origin, scale);
}

void VideoStory::StopVideoSounds() {
  if (video_) video_->StopTrackedSounds();
}

}  // namespace cutscene
