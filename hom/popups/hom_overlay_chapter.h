#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "hom/popups/hom_overlay.h"
#include "ui/widget_ref.h"

class HOMStoryPlayer;

namespace hom {

struct ChapterInfo;
class ChapterData;
class HOMChapter;

// The chapter card (type kOverlayChapter), named after its chapter: the panel "chapter" (loaded
// from "ui/chapter.ui" when no panel of that name is loaded) with the chapter's title
// ("title_text", its "Name"), text ("desc_text", its "Desc"), picture ("image"), clip ("video")
// and sound. The chapter manager makes one per chapter start and queues it in front without
// animations or effect.
//
// Phases: waiting (while a story overlay is about to show or shows, the panel hidden), fade-in
// and hold (the display timer runs; a click on the background ends the hold), fade-out, finished
// (close requested, after the chapter's end actions). The timing and presentation switches are
// the manager's, read as the card goes; the card fires the manager's four card events. Without
// a panel nothing shows, but the timer and the fade still run, so the card ends and the end
// actions run all the same. It refuses saving while it is listed.
//
// The panel's widgets belong to the UI manager and are held weakly. Main thread only.
class HOMOverlayChapter : public HOMOverlay {
 public:
  static constexpr const char* kPanelName = "chapter";
  static constexpr const char* kPanelFile = "ui/chapter.ui";
  // The panel that plays a chapter's cutscene: the card is kept just below it.
  static constexpr const char* kStoryPanelName = "story";

  // The chapter manager's card maker: a card over the process's manager and chapter table.
  static std::unique_ptr<HOMOverlay> Make(const std::string& chapterName);

  // The manager and the table must outlive the card. Listens for the story manager's end of
  // story, which releases a card waiting for its chapter's cutscene.
  HOMOverlayChapter(const std::string& chapterName, HOMChapter& manager, const ChapterData& chapters);
  ~HOMOverlayChapter() override;

  bool IsFullScreen() const override { return true; }
  // While the background has no picture, or once it fades out.
  bool IsSeeThrough() const override;
  bool ShowsHUD() const override { return false; }
  bool AllowsRoomAudio() const override { return false; }
  bool HoldsTutorialTriggers() const override { return true; }
  SaveVerdict GetSaveVerdict(int /*context*/) const override { return SaveVerdict::kRefused; }

  // The host's names are not used: the card has its own fades.
  bool Start(const std::string& openAnimation, const std::string& effect) override;
  void Close(const std::string& closeAnimation) override;
  void Update(float dt) override;
  // The fade from black over the room while the hold runs, for a background without a picture.
  void Render(const Vec2& origin, float scale) override;

  // Null when the table has no chapter of the card's name (or before Start).
  const ChapterInfo* GetChapter() const { return chapter_; }
  const math::Counter& GetDisplayTimer() const { return displayTimer_; }
  // The background's and the closing fade's alpha.
  float GetOutAlpha() const { return outAlpha_; }
  // The fade-in's alpha: the texts'.
  float GetInAlpha() const { return inAlpha_; }
  // The picture's, mask's and clip's alpha.
  float GetContentAlpha() const { return contentAlpha_; }
  bool IsWaitingForStory() const { return waitingForStory_; }
  bool HasBackgroundWithoutImage() const { return backgroundWithoutImage_; }
  // A click sped the fade-out up.
  bool IsFast() const { return fast_; }

 private:
  static void OnStoryStopped(::HOMStoryPlayer* player, void* listener, void* userData);
  void FindPanel();
  void PlacePanel(ui::UIWidget& panel);
  void BindWidgets(ui::UIWidget& panel);
  void FillWidgets();
  // Whether a story overlay keeps the panel hidden this frame.
  bool HiddenByStory();
  void Fade(float dt);
  void ColourWidgets();
  // A click on the background: the hold ends now.
  void Skip();
  void UnbindSkip();

  HOMChapter& manager_;
  const ChapterData& chapters_;
  const ChapterInfo* chapter_ = nullptr;
  ui::WidgetRef background_;
  ui::WidgetRef title_;
  ui::WidgetRef image_;
  ui::WidgetRef mask_;
  ui::WidgetRef description_;
  ui::WidgetRef video_;
  math::Counter displayTimer_;
  float outAlpha_ = 1.0f;
  float inAlpha_ = 0.0f;
  float contentAlpha_ = 0.0f;
  bool waitingForStory_ = false;
  bool firstShow_ = false;
  bool backgroundWithoutImage_ = false;
  bool fast_ = false;
};

}  // namespace hom
