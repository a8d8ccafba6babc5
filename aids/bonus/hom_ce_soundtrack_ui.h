#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

struct SoundtrackInfo;

namespace ui {
class UIScrollList;
class UISlider;
}  // namespace ui

namespace hom {

// The bonus menu's soundtrack player "soundtrack_ce": one list item per track of the soundtrack
// table, each with a play button, a pause/resume button, a position slider over its background
// and a title. Playing a track makes it the game's music; the slider follows the music and seeks
// when dragged. Clicks within half a second of a start wait for that half second, and only the
// last of them plays. With the music switched off the player is asked to switch it on. Closing
// gives the music back to the screen behind. Closed by "exit_btn". Main thread only.
class HOMCESoundtrackUI : public HOMUIPopup {
 public:
  static constexpr const char* kName = "soundtrack_ce";
  // Clicks this soon after a start wait.
  static constexpr float kHoldOffSeconds = 0.5f;

  // One track of the table and the widgets of the list item that shows it. Idle (neither
  // flag), playing, or paused (both flags).
  struct TrackItem {
    std::string name;
    bool playing = false;
    bool paused = false;
    ui::WidgetRef playButton;
    ui::WidgetRef pauseButton;
    ui::WidgetRef slider;
    ui::WidgetRef sliderBackground;
    const SoundtrackInfo* record = nullptr;

    ui::UISlider* GetSlider() const;
  };

  // The game's music as the player drives it: the room audio manager and, for the volume, the
  // audio back end.
  class Music {
   public:
    virtual ~Music() = default;
    virtual void Play(const std::string& name);
    // The current music again, or the main theme with fromDefault.
    virtual void Start(bool fromDefault);
    virtual void Stop();
    virtual float GetPosition();
    virtual float GetLength();
    virtual void SetPosition(float seconds);
    // The music volume is 0 or the music is faded out.
    virtual bool IsSilent();
    // The back end's music volume (0 to 100), then the music faded back in.
    virtual void Unmute(int volume);
  };

  HOMCESoundtrackUI();
  ~HOMCESoundtrackUI() override;

  std::string GetName() const override { return kName; }
  std::string GetCloseButtonName() const override { return "exit_btn"; }
  // Keeps the list and makes one track item per record; the section counts as loaded with or
  // without a list.
  void BindWidgets(ui::UIWidget* panel) override;
  // The hold-off idle and nothing pending.
  bool CanOpen(const std::string& text, void* argument) override;
  // Gives the music back, then stops the current track.
  void OnClosing() override;
  // The slider follows the music; the end of the hold-off plays the track waiting for it.
  void Update(float dt) override;

  virtual void RestoreMusic();
  // The pause button shows "btn_stop" while paused, else "btn_play".
  virtual void UpdateButtonImages(TrackItem* item);

  // The list's fill callback: binds the item's widgets to its track.
  static void BindItemCallback(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
  void BindItem(ui::UIWidget* cell, TrackItem* item);
  void StopItem(TrackItem* item);
  // Plays the track at once when forced or the hold-off is idle, else queues it.
  void Play(TrackItem* item, bool force);
  // With the music off the player is asked first.
  void RequestPlay(TrackItem* item);
  void OnEnableMusic();
  void OnPlayButton(TrackItem* item);
  void OnPauseButton(TrackItem* item);
  // The paused track goes on from where its slider stands.
  void Resume(TrackItem* item);
  void OnSeek(TrackItem* item);

  // Replaces the music the player drives.
  void UseMusic(std::unique_ptr<Music> music);
  ui::UIScrollList* GetList() const;
  const std::vector<std::unique_ptr<TrackItem>>& GetTracks() const { return tracks_; }
  TrackItem* GetCurrent() const { return current_; }
  TrackItem* GetPending() const { return pending_; }

 private:
  ui::WidgetRef list_;
  TrackItem* current_ = nullptr;
  TrackItem* pending_ = nullptr;
  math::Counter holdOff_{kHoldOffSeconds, -1.0f};
  std::vector<std::unique_ptr<TrackItem>> tracks_;
  std::unique_ptr<Music> music_;
};

}  // namespace hom
