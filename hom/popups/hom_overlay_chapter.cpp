/*
 * Runs a chapter card from its start to the chapter's end actions. Start finds or loads the panel,
 * binds and fills its widgets and leaves it hidden. From then on Update asks HiddenByStory whether
 * a cutscene still covers the card; if not, Fade advances the timer and the three alphas, and
 * ColourWidgets writes them to the widgets. A click ends the hold through Skip, which shares the
 * timer with Fade. When the last alpha has run out, Fade requests the close, and Close unbinds the
 * click and hides the panel.
 */
#include "hom/popups/hom_overlay_chapter.h"

#include <algorithm>
#include <cstdint>

#include "core/vec.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/hint_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_story.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

constexpr const char* kBackground = "bg";
constexpr const char* kTitle = "title_text";
constexpr const char* kDescription = "desc_text";
constexpr const char* kImage = "image";
constexpr const char* kMask = "mask";
constexpr const char* kVideo = "video";
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

float Clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

// The colour of a faded part: white at the alpha, or, fading in from black, grey at that level.
uint32_t FadeColour(float alpha, bool fromBlack) {
  // At alpha 0.5 the first form gives an opaque mid grey, the second a half transparent white.
  return fromBlack ? MakeColorARGB(alpha, alpha, alpha, 1.0f) : MakeColorARGB(1.0f, 1.0f, 1.0f, alpha);
}

}  // namespace

std::unique_ptr<HOMOverlay> HOMOverlayChapter::Make(const std::string& chapterName) {
  return std::make_unique<HOMOverlayChapter>(chapterName, HOMChapter::Instance(), ChapterData::Instance());
}

// The base gets no panel because Start looks it up. The timer is set here as well, since Start
// leaves early without a panel and the fade must still end.
HOMOverlayChapter::HOMOverlayChapter(const std::string& chapterName, HOMChapter& manager,
                                     const ChapterData& chapters)
    : HOMOverlay(chapterName, nullptr),
      manager_(manager),
      chapters_(chapters),
      displayTimer_(HOMChapter::kCardTime) {
  SetType(kOverlayChapter);
  HOMStory::Instance().OnStoryStopped().SetListener(this, &OnStoryStopped, nullptr);
}

// The story manager and the background's click callback both hold this card's address, so both
// must let go of it before it is gone.
HOMOverlayChapter::~HOMOverlayChapter() {
  HOMStory::Instance().OnStoryStopped().RemoveListener(this);
  UnbindSkip();
}

// A card waiting for a cutscene that never showed a story overlay is let go when the story ends.
void HOMOverlayChapter::OnStoryStopped(::HOMStoryPlayer* /*player*/, void* listener, void* /*userData*/) {
  static_cast<HOMOverlayChapter*>(listener)->waitingForStory_ = false;
}

bool HOMOverlayChapter::IsSeeThrough() const { return backgroundWithoutImage_ || outAlpha_ < 1.0f; }

bool HOMOverlayChapter::Start(const std::string& /*openAnimation*/, const std::string& /*effect*/) {
  // Empty names mean no animation and no effect, so the card's own fades are what shows it coming
  // and going.
  const bool answer = HOMOverlay::Start(std::string(), std::string());
  chapter_ = chapters_.Find(GetName());
  FindPanel();
  ui::UIWidget* panel = GetPanel();
  // Without a panel the card shows nothing, and its timer and fade run from construction.
  if (!panel) return answer;
  PlacePanel(*panel);
  BindWidgets(*panel);
  FillWidgets();
  if (chapter_ && !chapter_->sound.empty()) HOMAudioManager::Instance().PlaySound(chapter_->sound, 1.0f);
  // Replaces the time set at construction by the manager's current one. The hold starts to run
  // down once HiddenByStory lets Fade run.
  displayTimer_ = math::Counter(manager_.cardTime);
  outAlpha_ = 1.0f;
  inAlpha_ = contentAlpha_ = 0.0f;
  // A chapter with a cutscene waits until a story overlay has appeared or the story has stopped.
  waitingForStory_ = chapter_ && !chapter_->cutscene.empty();
  firstShow_ = true;
  fast_ = false;
  // Never null here: BindWidgets falls back to the panel itself.
  ui::UIWidget* background = background_;
  background->SetColor(kOpaqueWhite);
  background->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { Skip(); });
  // HiddenByStory shows the panel in the first update that no story blocks.
  panel->SetVisible(false);
  manager_.OnCardShown.Notify(this, chapter_);
  return answer;
}

// A panel that is already loaded is used again; the file is loaded otherwise. The result can be
// null, which Start checks.
void HOMOverlayChapter::FindPanel() {
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* panel = ui.FindPanel(kPanelName);
  SetPanel(panel ? panel : ui.LoadPanel(kPanelFile));
}

// Above the room's panels, but under a cutscene's story panel and under the popups.
void HOMOverlayChapter::PlacePanel(ui::UIWidget& panel) {
  ui::UIManager& ui = ui::UIManager::Instance();
  if (ui::UIWidget* story = ui.FindPanel(kStoryPanelName)) {
    ui.MovePanelBefore(&panel, story);
  } else {
    ui.BringToFront(&panel);
  }
  // Must come after the move, because bringing the card to the front would leave it above the
  // popups.
  HOMPopupManager::Instance().GetShell().RaisePopups();
}

void HOMOverlayChapter::BindWidgets(ui::UIWidget& panel) {
  ui::UIWidget* background = panel.FindWidget(kBackground);
  if (background) {
    // The background child shows the picture; the panel itself stays clear.
    for (int state : {ui::UIWidget::kImageOff, ui::UIWidget::kImageOver, ui::UIWidget::kImageClick}) {
      panel.LoadStateImage(state, std::string());
    }
  } else {
    background = &panel;
  }
  background_ = ui::WidgetRef(background);
  // Decides who does the fading: a background with a picture is coloured by ColourWidgets, one
  // without is left alone and Render draws the black over the room.
  backgroundWithoutImage_ = !background->GetImage(ui::UIWidget::kImageOff).HasImage();
  title_ = ui::WidgetRef(panel.FindWidget(kTitle));
  description_ = ui::WidgetRef(panel.FindWidget(kDescription));
  image_ = ui::WidgetRef(panel.FindWidget(kImage));
  video_ = ui::WidgetRef(panel.FindVideo(kVideo));
  mask_ = ui::WidgetRef(panel.FindWidget(kMask));
}

void HOMOverlayChapter::FillWidgets() {
  // Stands in for a chapter the table does not know, so that texts, picture and clip of an earlier
  // card are overwritten with empty values.
  const ChapterInfo empty;
  const ChapterInfo& chapter = chapter_ ? *chapter_ : empty;
  if (title_) title_->SetText(chapter.name);
  if (description_) description_->SetText(chapter.description);
  if (image_) image_->LoadStateImage(ui::UIWidget::kImageOff, chapter.image);
  // FindVideo answers widgets of the video kind only.
  if (auto* video = static_cast<ui::UIVideoWidget*>(video_.Get())) {
    video->SetAllVideos(chapter.video);
    video->Restart();
  }
  // Hidden until ColourWidgets has an alpha for them, so they do not flash up in an old colour.
  for (ui::UIWidget* widget : {title_.Get(), description_.Get(), image_.Get(), video_.Get(), mask_.Get()}) {
    if (widget) widget->SetVisible(false);
  }
}

void HOMOverlayChapter::Update(float dt) {
  // HiddenByStory uses the panel unchecked, so the null test has to come first. While it answers
  // true the timer and the fades stand still, and the card loses none of its time to the cutscene.
  if (!GetPanel() || !HiddenByStory()) {
    Fade(dt);
    ColourWidgets();
  }
  HOMOverlay::Update(dt);
}

bool HOMOverlayChapter::HiddenByStory() {
  ui::UIWidget* panel = GetPanel();
  const HOMOverlay* story = HOMPopupManager::Instance().FindPopup(std::string(), kOverlayStory, this);
  // Waiting ends here when the story overlay appears, or in OnStoryStopped if none ever does.
  if (waitingForStory_) {
    if (!story) {
      panel->SetVisible(false);
      return true;
    }
    waitingForStory_ = false;
  }
  // A story that is already closing no longer hides the card, so the card shows beneath it as it
  // leaves.
  if (story && !story->IsCloseRequested()) {
    panel->SetVisible(false);
    return true;
  }
  panel->SetVisible(true);
  if (firstShow_) {
    firstShow_ = false;
    manager_.OnCardVisible.Notify(this, nullptr);
  }
  return false;
}

// The timer takes the plain dt, while the alphas take the scaled step: with dt 0.1 and a time
// scale of 2 the fade-in gains 0.2 an update, but the hold loses 0.1. The skip speed affects the
// fade-out alone, as Skip sets the fast flag when it ends the hold.
void HOMOverlayChapter::Fade(float dt) {
  const float step = dt * (fast_ ? manager_.cardSkipSpeed : 1.0f) * manager_.cardTimeScale;
  if (!displayTimer_.IsDone()) {
    displayTimer_.Update(dt);
    outAlpha_ = 1.0f;
    inAlpha_ += step;
    if (displayTimer_.IsDone()) manager_.OnCardTimeUp.Notify(this, nullptr);
  }
  // Asked again after the timer's update, so the fade-out begins in the same update in which the
  // hold ends.
  const bool closing = displayTimer_.IsDone();
  if (closing) {
    // The background goes first, then what it shows.
    outAlpha_ -= step;
    // The test is strict and the alphas are clamped at 0 below, so an update with a step of 0
    // never finishes the card. With a step of 0.25 the background reaches 0 in the fourth update,
    // the texts start to go in the fifth and the card ends in the ninth; with fadeTextWithCard it
    // ends in the fifth.
    if (outAlpha_ < 0.0f) {
      inAlpha_ -= step;
      if (inAlpha_ < 0.0f) {
        RequestClose();
        manager_.OnCardGone.Notify(this, nullptr);
        manager_.ShowChapterMessage();
        manager_.RunEndActions();
      }
    }
  }
  // Clamped after the tests above, which need to see the values drop below 0.
  outAlpha_ = Clamp01(outAlpha_);
  inAlpha_ = Clamp01(inAlpha_);
  // The game's switches let the picture and the texts go with the background.
  contentAlpha_ = closing && manager_.syncFades ? outAlpha_ : inAlpha_;
  // Comes after the content's alpha is taken, so without syncFades the picture follows the texts
  // one update later.
  if (closing && manager_.fadeTextWithCard) inAlpha_ = outAlpha_;
}

void HOMOverlayChapter::ColourWidgets() {
  // Black is used for coming in only; once the hold is over the parts fade by transparency.
  const bool fromBlack = manager_.fadeInFromBlack && !displayTimer_.IsDone();
  if (ui::UIWidget* background = background_; background && !backgroundWithoutImage_) {
    background->SetColor(fromBlack ? FadeColour(inAlpha_, true) : FadeColour(outAlpha_, false));
  }
  // The alpha goes into the top byte and the text keeps its own colour below it: 0.5 becomes 127,
  // or 0x7F000000. It relies on Fade's clamping to stay within the byte.
  const uint32_t textAlpha = static_cast<uint32_t>(inAlpha_ * 255.0f) << 24;
  for (ui::UIWidget* text : {title_.Get(), description_.Get()}) {
    if (!text) continue;
    text->SetVisible(true);
    text->SetTextColorPacked((text->GetTextBox().GetColour() & 0x00FFFFFFu) | textAlpha);
  }
  const uint32_t contentColour = fromBlack ? FadeColour(inAlpha_, true) : FadeColour(contentAlpha_, false);
  for (ui::UIWidget* content : {image_.Get(), mask_.Get(), video_.Get()}) {
    if (!content) continue;
    content->SetVisible(true);
    content->SetColor(contentColour);
  }
}

void HOMOverlayChapter::Skip() {
  // A second click during the fade-out must not report the end of the hold again.
  if (displayTimer_.IsDone()) return;
  // A negative rest makes the timer count as done. Fade then skips its hold branch, so the event
  // is sent from here.
  displayTimer_.remaining = -1.0f;
  manager_.OnCardTimeUp.Notify(this, nullptr);
  fast_ = manager_.clickSpeedsFade;
}

void HOMOverlayChapter::Render(const Vec2& /*origin*/, float /*scale*/) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !backgroundWithoutImage_ || !manager_.fadeInFromBlack || displayTimer_.IsDone()) return;
  const Vec2 noUV(0.0f, 0.0f);
  // The black thins out as the hold advances: at a progress of 0.25 its alpha is 0.75.
  const uint32_t black = MakeColorARGB(0.0f, 0.0f, 0.0f, 1.0f - displayTimer_.GetProgress());
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), noUV, noUV, black, vertices);
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

// The panel stays loaded for the next card, so it has to be hidden and its click released here.
void HOMOverlayChapter::Close(const std::string& /*closeAnimation*/) {
  HOMOverlay::Close(std::string());
  UnbindSkip();
  if (ui::UIWidget* panel = GetPanel()) panel->SetVisible(false);
}

// The reference is empty if Start bound nothing or the widget has gone. Close and the destructor
// both come here, and clearing twice changes nothing.
void HOMOverlayChapter::UnbindSkip() {
  if (ui::UIWidget* background = background_) background->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

}  // namespace hom
