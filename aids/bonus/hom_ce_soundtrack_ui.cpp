/*
 * Plays soundtrack records as the game's music and keeps the list items in step with it. current_
 * is the track that has the music, and pending_ is one that waits for the hold-off or for the
 * player's answer about muted music. Play is the one place where a track becomes current: clicks
 * reach it through RequestPlay, while Resume and OnEnableMusic force their way past the hold-off.
 * Update moves the slider, runs the hold-off down and then starts the waiting track. OnClosing
 * hands the music back and clears the current track.
 */
#include "aids/bonus/hom_ce_soundtrack_ui.h"

#include <utility>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

constexpr const char* kTrackListName = "scroll_list";
constexpr const char* kPlayButtonName = "soundtrack_play";
constexpr const char* kPauseButtonName = "soundtrack_stop";
constexpr const char* kSliderName = "soundtrack_slider";
constexpr const char* kSliderBackgroundName = "soundtrack_slider_bg";
constexpr const char* kTrackTitleName = "soundtrack_title";
constexpr const char* kPausedImage = "btn_stop";
constexpr const char* kPlayingImage = "btn_play";
constexpr const wchar_t* kEnableMusicText = L"Enable_music_txt";
constexpr const wchar_t* kYesText = L"YES_TXT";
constexpr const wchar_t* kNoText = L"NO_TXT";
// Below this the music has no length to seek in.
constexpr float kShortestSeekableMusic = 0.00001f;

// The play button is only deactivated while the track plays, whereas the other three widgets are
// hidden while it does not. Empty references are skipped, since a cell need not have every widget.
void ShowTrackWidgets(HOMCESoundtrackUI::TrackItem& item, bool playing) {
  for (ui::UIWidget* widget : {item.pauseButton.Get(), item.sliderBackground.Get(), item.slider.Get()}) {
    if (widget) widget->SetVisible(playing);
  }
  if (ui::UIWidget* play = item.playButton) play->SetActive(!playing);
}

}  // namespace

// --- The music -------------------------------------------------------------------------------

void HOMCESoundtrackUI::Music::Play(const std::string& name) { HOMAudioManager::Instance().PlayMusic(name, ""); }
void HOMCESoundtrackUI::Music::Start(bool fromDefault) { HOMAudioManager::Instance().StartMusic(fromDefault); }
void HOMCESoundtrackUI::Music::Stop() { HOMAudioManager::Instance().StopMusic(); }
float HOMCESoundtrackUI::Music::GetPosition() { return HOMAudioManager::Instance().GetMusicPosition(); }
float HOMCESoundtrackUI::Music::GetLength() { return HOMAudioManager::Instance().GetMusicLength(); }
void HOMCESoundtrackUI::Music::SetPosition(float seconds) { HOMAudioManager::Instance().SetMusicPosition(seconds); }
bool HOMCESoundtrackUI::Music::IsSilent() { return HOMAudioManager::Instance().IsMusicMuted(); }

// The volume is set before the mute is lifted, so the music comes back at the new level.
void HOMCESoundtrackUI::Music::Unmute(int volume) {
  audio::BassAudio::Instance().SetMusicVolume(volume);
  HOMAudioManager::Instance().SetMusicMuted(false);
}

// --- The player ------------------------------------------------------------------------------

ui::UISlider* HOMCESoundtrackUI::TrackItem::GetSlider() const { return static_cast<ui::UISlider*>(slider.Get()); }

HOMCESoundtrackUI::HOMCESoundtrackUI() : music_(std::make_unique<Music>()) {}

HOMCESoundtrackUI::~HOMCESoundtrackUI() = default;

// A null replacement is ignored, which keeps music_ non-null from the constructor on; the other
// methods use it without a check.
void HOMCESoundtrackUI::UseMusic(std::unique_ptr<Music> music) {
  if (music) music_ = std::move(music);
}

ui::UIScrollList* HOMCESoundtrackUI::GetList() const { return static_cast<ui::UIScrollList*>(list_.Get()); }

void HOMCESoundtrackUI::BindWidgets(ui::UIWidget* panel) {
  auto* list = panel ? static_cast<ui::UIScrollList*>(panel->FindScrollList(kTrackListName)) : nullptr;
  list_ = list;
  if (list) {
    list->SetCallback(ui::UIScrollList::kCallbackFill, &HOMCESoundtrackUI::BindItemCallback, this);
    const SoundtrackData& table = SoundtrackData::Instance();
    for (size_t i = 0; i < table.Count(); ++i) {
      const SoundtrackInfo* record = table.GetItem(static_cast<int>(i));
      // The list and the button handlers keep raw pointers to the track. Each track is allocated
      // on its own, so its address stays valid when tracks_ grows.
      auto track = std::make_unique<TrackItem>();
      track->name = record->Name;
      track->record = record;
      list->AddItem(track.get());
      tracks_.push_back(std::move(track));
    }
  }
  GetBonusSections().soundtrack = true;
}

void HOMCESoundtrackUI::BindItemCallback(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* userData) {
  if (auto* self = static_cast<HOMCESoundtrackUI*>(userData)) self->BindItem(cell, static_cast<TrackItem*>(data));
}

// Visibility and button state are taken from the item's flags and not from defaults, so a cell
// bound while its track plays or is paused shows that at once.
void HOMCESoundtrackUI::BindItem(ui::UIWidget* cell, TrackItem* item) {
  if (!cell || !item) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // Makes a release handler that remembers the track, so one member function serves every item of
  // the list.
  const auto released = [this, item](void (HOMCESoundtrackUI::*handler)(TrackItem*)) {
    return [this, item, handler](int, ui::UIWidget*) { (this->*handler)(item); };
  };
  if (ui::UIWidget* pause = cell->FindWidget(kPauseButtonName)) {
    // Stored before UpdateButtonImages is called, because that method reaches the button through
    // the item.
    item->pauseButton = pause;
    pause->SetVisible(item->playing);
    UpdateButtonImages(item);
    pause->SetEventCallback(ui::UIWidget::kEventLmbRelease, released(&HOMCESoundtrackUI::OnPauseButton));
  }
  if (ui::UIWidget* slider = cell->FindSlider(kSliderName)) {
    item->slider = slider;
    slider->SetEventCallback(ui::UIWidget::kEventLmbRelease, released(&HOMCESoundtrackUI::OnSeek));
    slider->SetVisible(item->playing);
  }
  if (ui::UIWidget* background = cell->FindWidget(kSliderBackgroundName)) {
    item->sliderBackground = background;
    background->SetVisible(item->playing);
  }
  if (ui::UIWidget* play = cell->FindWidget(kPlayButtonName)) {
    item->playButton = play;
    play->SetActive(!item->playing);
    play->SetEventCallback(ui::UIWidget::kEventLmbRelease, released(&HOMCESoundtrackUI::OnPlayButton));
    if (item->record) {
      play->SetStateImageForState(0, item->record->ImageOff);
      play->SetStateImageForState(1, item->record->ImageOn);
    }
  }
  if (ui::UIWidget* title = cell->FindWidget(kTrackTitleName)) {
    if (item->record) title->SetText(item->record->Title);
  }
}

// The three button states get the same image, so it changes with the paused flag and not with the
// pointer.
void HOMCESoundtrackUI::UpdateButtonImages(TrackItem* item) {
  ui::UIWidget* pause = item ? item->pauseButton.Get() : nullptr;
  if (!pause) return;
  const char* image = item->paused ? kPausedImage : kPlayingImage;
  for (int state = 0; state < 3; ++state) pause->SetStateImageForState(state, image);
}

// Resets the item alone: the music goes on and current_ still points to it, so the caller has to
// replace or clear current_. Null is accepted because OnClosing may have no current track.
void HOMCESoundtrackUI::StopItem(TrackItem* item) {
  if (!item) return;
  ShowTrackWidgets(*item, false);
  if (ui::UISlider* slider = item->GetSlider()) slider->SetValue(0.0f);
  item->playing = item->paused = false;
}

// An unforced call during the hold-off replaces the waiting track and restarts the wait. If A
// starts at 0 s, B is clicked at 0.2 s and C at 0.4 s, B is dropped and C starts at about 0.9 s.
void HOMCESoundtrackUI::Play(TrackItem* item, bool force) {
  if (!item) return;
  if (!force && !holdOff_.IsDone()) {
    pending_ = item;
    holdOff_.remaining = holdOff_.duration;
    return;
  }
  if (current_) {
    // A track that is already playing goes on undisturbed. A paused one passes this check, and
    // Resume needs that to start the music again.
    if (current_ == item && !item->paused) return;
    StopItem(current_);
  }
  ShowTrackWidgets(*item, true);
  item->playing = true;
  item->paused = false;
  UpdateButtonImages(item);
  music_->Play(item->name);
  music_->Start(false);
  // Every start opens a new hold-off, so the clicks that follow it are queued.
  holdOff_.remaining = holdOff_.duration;
  current_ = item;
  pending_ = nullptr;
}

void HOMCESoundtrackUI::RequestPlay(TrackItem* item) {
  if (!music_->IsSilent()) {
    Play(item, false);
    return;
  }
  // Keeps the track while the question is open; OnEnableMusic has no argument and reads it from
  // here.
  pending_ = item;
  HOMPopupManager* manager = GetManager();
  if (!manager) return;
  manager->ShowYesNo(
      kEnableMusicText, [this](int, ui::UIWidget*) { OnEnableMusic(); }, nullptr, gameflow::PopupTiming::kAnimated,
      kYesText, kNoText, gameflow::PopupLayer::kTopmost);
}

void HOMCESoundtrackUI::OnEnableMusic() {
  float volume = 0.0f;
  if (GameRMS* store = GameRMS::Instance()) {
    // The stored setting is changed first and then read back, so the volume handed to the back end
    // is the one the store holds.
    store->SetMusicVolume(store->GetDefaultMusicVolume());
    volume = store->GetHeader().musicVolume;
  }
  music_->Unmute(static_cast<int>(volume));
  // Forced, so that a yes starts the track at once even if a hold-off is still running.
  Play(pending_, true);
}

void HOMCESoundtrackUI::OnPlayButton(TrackItem* item) {
  // A paused track's play button goes on with it, as its pause button does.
  if (item && item == current_ && item->paused && !pending_) {
    Resume(item);
    return;
  }
  // The waiting track counts as next, ahead of the current one. With A playing and B waiting, a
  // click on B does nothing, while a click on A puts A in B's place, and A then simply plays on.
  TrackItem* next = pending_ ? pending_ : current_;
  if (item && item != next) RequestPlay(item);
}

// playing stays set during a pause, so the slider and the pause button remain visible and a second
// click leads to Resume.
void HOMCESoundtrackUI::OnPauseButton(TrackItem* item) {
  if (!item || !item->playing) return;
  if (item->paused) {
    Resume(item);
    return;
  }
  music_->Stop();
  item->paused = true;
  // Active again, so the play button can resume the track too.
  if (ui::UIWidget* play = item->playButton) play->SetActive(true);
  UpdateButtonImages(item);
}

void HOMCESoundtrackUI::Resume(TrackItem* item) {
  ui::UISlider* slider = item->GetSlider();
  // Has to be read before Play, which stops the current item first and thereby sets its slider to
  // 0.
  const float resumeAt = slider ? slider->GetValue() : 0.0f;
  // Forced past the hold-off: a queued resume would find the track current and not paused, and
  // the music would stay stopped.
  Play(item, true);
  // The slider holds a fraction of the length: 0.25 of a 200 second track resumes at 50 seconds.
  // The position is set after Play, once this track is the music again.
  music_->SetPosition(resumeAt * music_->GetLength());
  item->paused = false;
  UpdateButtonImages(item);
}

void HOMCESoundtrackUI::OnSeek(TrackItem* item) {
  // While another track waits or the hold-off runs, a drag does not move the music.
  if (!item || !item->playing || item != current_ || pending_ || !holdOff_.IsDone()) return;
  ui::UISlider* slider = item->GetSlider();
  if (!slider) return;
  const float length = music_->GetLength();
  if (length < kShortestSeekableMusic) return;
  // A paused track keeps the value for its resume.
  if (!item->paused) music_->SetPosition(slider->GetValue() * length);
}

void HOMCESoundtrackUI::Update(float dt) {
  if (current_ && current_->playing) {
    if (ui::UISlider* slider = current_->GetSlider()) {
      const float position = music_->GetPosition();
      const float length = music_->GetLength();
      // Keeps a zero length from being divided by and a negative position off the slider. At 30 of
      // 120 seconds the slider stands at 0.25.
      if (length > 0.0f && position >= 0.0f) slider->SetValue(position / length);
    }
  }
  if (holdOff_.IsDone()) return;
  holdOff_.Update(dt);
  // The waiting track is released in the one update in which the hold-off runs out.
  if (holdOff_.IsDone() && pending_) {
    TrackItem* waiting = pending_;
    // Cleared first, so that the track is no longer waiting when Play makes it current.
    pending_ = nullptr;
    Play(waiting, false);
  }
}

// A negative remainder leaves the hold-off idle, so the first click after opening plays at once. A
// track still waiting from an earlier showing is dropped.
bool HOMCESoundtrackUI::CanOpen(const std::string& /*text*/, void* /*argument*/) {
  holdOff_.duration = kHoldOffSeconds;
  holdOff_.remaining = -1.0f;
  pending_ = nullptr;
  return true;
}

void HOMCESoundtrackUI::OnClosing() {
  HOMUIPopup::OnClosing();
  RestoreMusic();
  StopItem(current_);
  // Without a current track Update leaves the sliders alone, and any track can be started afresh
  // at the next opening.
  current_ = nullptr;
}

void HOMCESoundtrackUI::RestoreMusic() {
  HOMGameState* state = HOMGameState::GetCurrent();
  // Both checks count: a game state may exist while the flow is in another state, and then the
  // default music starts instead of the room's.
  if (state && gameflow::GameFlowManager::Instance().GetCurrentState() == state) {
    music_->Play(state->GetMusicName());
    music_->Start(false);
    return;
  }
  music_->Start(true);
}

}  // namespace hom
