/*
 * Plays a slide show from a script table: Load turns the records into pages, GoToPage picks one
 * and makes its fades, and Update carries the change out over several frames. A change passes
 * through exit_, then pending_, then enter_, one stage per Update call, so the old page stays
 * current until its fade-out is over. Both current_ and pending_ point into pages_ and must be
 * cleared before that list changes. The time since a page was applied drives the camera pan and
 * the zoom, and the end of both can turn the page by itself.
 */
#include "app/screens/storyboard.h"

#include <strings.h>

#include <algorithm>

#include "app/save/game_rms.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/localize.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "ui/fonts/font.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace gameflow {

namespace {

constexpr float kScaleOne = 1.0f;
// The source lines the storyboard's two load errors have always carried; log readers match them.
constexpr int kNoObjectsLine = 131;
constexpr int kEmptyFileLine = 137;
// Texts are measured in a box one screen high; the flag lays them out as drawn.
constexpr float kMeasureHeight = 1.0f;
constexpr int kMeasureFlags = 0x40;

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// A duration of 0 or less lasts one second.
float Progress(float time, float duration) {
  // With a duration of 4, a time of 1 gives 0.25 and a time of 6 stays at 1. The substitute for 0
  // also keeps the division valid.
  return std::clamp(time / (duration > 0.0f ? duration : 1.0f), 0.0f, 1.0f);
}

void DrawQuad(Vec2 position, Vec2 size, Vec2 uvBottomRight, uint32_t colour) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex* vertices = GetScratchVertices();
  graphics->DrawVertices(vertices, MakeQuad(position, size, Vec2(0, 0), uvBottomRight, colour, vertices),
                         kPrimitiveTriangles);
}

// Makes the widget inactive; a widget under the pointer stops showing it.
void Deactivate(ui::UIWidget* widget) {
  if (!widget) return;
  widget->SetActive(false);
  if (widget->GetMouseState() == 1) widget->SetMouseState(0);
}

// Channel 0 stands for nothing playing, so stopping the same variable twice does nothing the
// second time.
void StopChannel(audio::Channel* channel) {
  if (*channel != 0) audio::BassAudio::Instance().StopChannel(*channel);
  *channel = 0;
}

audio::Channel PlayIfNamed(const std::string& name) {
  return name.empty() ? 0 : audio::BassAudio::Instance().PlaySound(name, 1.0f);
}

}  // namespace

// ---- transitions ----

bool StoryboardTransition::Update(float dt) {
  counter_.Update(dt);
  // OnDone runs on each call made after the counter ran out. Storyboard drops a transition at the
  // first true, so there it runs once.
  if (IsDone()) OnDone();
  return IsDone();
}

int StoryboardTransitionFade::GetAlpha() const {
  const float progress = GetCounter().GetProgress();
  // A fade-in starts opaque and clears: at progress 0.25, x is 0.75 and the alpha 191. A fade-out
  // at the same progress has 63.
  const float x = IsReverse() ? 1.0f - progress : progress;
  return std::clamp(static_cast<int>(x * 255.0f), 0, 255);
}

void StoryboardTransitionFade::Render() {
  // Without a texture the quad shows its plain vertex colour. The shift below leaves red, green
  // and blue at 0, so just the alpha varies.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, nullptr);
  DrawQuad(Vec2(0, 0), Vec2(1, 1), Vec2(1, 1), static_cast<uint32_t>(GetAlpha()) << 24);
}

std::unique_ptr<StoryboardTransition> Storyboard::MakeTransition(const std::string& effect) {
  if (SameName(effect, "fadein")) return std::make_unique<StoryboardTransitionFade>(true);
  if (SameName(effect, "fadeout")) return std::make_unique<StoryboardTransitionFade>(false);
  return nullptr;
}

bool Storyboard::Page::LeadsOn() const { return !next.empty() && !SameName(next, "END"); }

// ---- life cycle ----

Storyboard::Storyboard() {
  ui::UIManager& manager = ui::UIManager::Instance();
  // Reuses a panel that is already loaded, since panels outlive the storyboard. Any widget looked
  // up below may be missing, which is why the methods test for null before use.
  panel_ = manager.FindWidget(kPanelName);
  if (!panel_) panel_ = manager.LoadPanel(kPanelFile);
  if (!panel_) return;
  textContainer_ = panel_->FindWidget("story_text_container");
  text_ = panel_->FindWidget("story_text");
  title_ = panel_->FindWidget("story_title");
  controls_ = panel_->FindWidget("story_controls");
  frame_ = panel_->FindWidget("story_frame");
  if (controls_) buttonLeft_ = controls_->FindWidget("btn_left");
  if (controls_) buttonRight_ = controls_->FindWidget("btn_right");
}

Storyboard::~Storyboard() {
  // A panel with queued movers is on its way out (the story's letterbox bars slide away, then a
  // mover hides it): hiding it now would cut that short and leave the bars' movers stalled.
  if (panel_ && panel_->IsVisible() && panel_->GetMoverCount() == 0) panel_->SetVisible(false);
}

void Storyboard::ReadPage(const script::LuaObject& record) {
  auto page = std::make_unique<Page>();
  page->name = script::GetString(record, "Name", "");
  page->title = script::GetString(record, "Title", "");
  page->sceneName = script::GetString(record, "BGScene", "");
  page->text = script::GetString(record, "Text", "");
  // Pages give their pan in pixels of the screen they were made for.
  const Vec2 pixels(g_screen.inverseWidth, g_screen.inverseHeight);
  // Scaled once, with the screen size at load time: on a screen 1024 pixels wide a FromX of 512
  // becomes 0.5.
  page->from = Vec2(script::GetFloat(record, "FromX", 0.0f) * pixels.x, script::GetFloat(record, "FromY", 0.0f) * pixels.y);
  page->to = Vec2(script::GetFloat(record, "ToX", 0.0f) * pixels.x, script::GetFloat(record, "ToY", 0.0f) * pixels.y);
  page->panDuration = script::GetFloat(record, "PanDuration", 1.0f);
  page->enterEffect = script::GetString(record, "EnterEffect", "none");
  page->exitEffect = script::GetString(record, "ExitEffect", "none");
  page->next = script::GetString(record, "Next", "");
  page->prev = script::GetString(record, "Prev", "");
  page->scaleDuration = script::GetFloat(record, "ScaleDuration", 0.5f);
  page->scaleFrom = script::GetFloat(record, "ScaleFrom", 1.2f);
  page->scaleTo = script::GetFloat(record, "ScaleTo", 1.2f);
  page->autoAdvance = script::GetInt(record, "AutoAdvance", 0);
  page->showUI = script::GetBool(record, "ShowUI", true);
  page->voiceover = script::GetString(record, "Voiceover", "");
  page->sound = script::GetString(record, "Sound", "");
  page->music = script::GetString(record, "Music", "");
  pages_.push_back(std::move(page));
}

// If the script does not load or has no such table, pages from an earlier Load stay, and the
// empty-file error is logged just when there are none. The current page is dropped in either case,
// so nothing shows until GoToPage and a following Update.
void Storyboard::Load(const std::string& file) {
  if (script::StateHolder::Load(file)) {
    const script::LuaObject table = FindObject("Storyboard");
    if (!table.IsTable()) {
      LogLoadError(kNoObjectsLine, "unable to load Storyboard objects from " + file);
    } else {
      // Both pages point into the list about to be replaced.
      current_ = pending_ = nullptr;
      pages_.clear();
      const int count = table.GetCount();
      for (int i = 1; i <= count; ++i) {
        const script::LuaObject record = table.RawGetAt(i);
        if (record.IsTable()) ReadPage(record);
      }
    }
  }
  if (pages_.empty()) LogLoadError(kEmptyFileLine, "Storyboard object file empty (" + file);
  current_ = pending_ = nullptr;
  Reset();
  ShowPage(true);
  enter_.reset();
  exit_.reset();
  Close();
}

void Storyboard::LogLoadError(int line, const std::string& text) {
  Log& log = Log::Instance().SetContext(MSG_ERROR, RVL_LOG_SOURCE, line);
  log << text;
  log.EndEntry();
}

// Blanks the scene, then builds the current page again from its scene name. With no current page
// the blank scene stays. The page time is not set back.
void Storyboard::Start() {
  Reset();
  ShowPage(true);
  SetControlsActive(true);
}

void Storyboard::Reset() {
  scene_.ClearContents();
  scene_.ReloadResources();
  scene_.SetBackgroundImage(GetBlankImage());
  scene_.SetCameraPos(Vec2(0, 0));
  SetPageText("", "");
}

// ---- pages ----

bool Storyboard::GoToPage(const std::string& name) {
  // A call during a fade is dropped, not queued, yet returns true. Without this test a new page
  // would replace the fades halfway.
  if (enter_ || exit_) return true;
  const auto found = std::find_if(pages_.begin(), pages_.end(), [&name](const std::unique_ptr<Page>& page) {
    return SameName(page->name, name.c_str());
  });
  if (found == pages_.end()) return false;
  const Page* page = found->get();
  // Just notes the target. Until ApplyPendingPage makes it current, NextPage and PrevPage still
  // count from the page on screen.
  pending_ = page;
  enter_.reset();
  exit_.reset();
  // The first page has nothing to fade out, and neither has a page turned to itself. A null from
  // MakeTransition makes Update skip that stage.
  if (current_ && current_ != page) exit_ = MakeTransition(current_->exitEffect);
  enter_ = MakeTransition(page->enterEffect);
  if (page->autoAdvance == 1) {
    Deactivate(controls_);
  } else {
    SetControlsActive(true);
  }
  if (buttonLeft_) buttonLeft_->SetVisible(!page->prev.empty());
  // The last page has nothing to turn on to: its arrow would end the story unasked, and it sits
  // where the owner's own buttons may lie under the panel.
  if (buttonRight_) buttonRight_->SetVisible(page->LeadsOn());
  return true;
}

// An empty next is not an end: it is looked up like any page name, and false comes back unless a
// page has an empty name. False therefore means either finished or not found; IsFinished tells
// them apart.
bool Storyboard::NextPage() {
  if (current_ && !SameName(current_->next, "END")) return GoToPage(current_->next);
  Finish();
  return false;
}

bool Storyboard::PrevPage() { return current_ && !current_->prev.empty() ? GoToPage(current_->prev) : false; }

// Raises a flag for the owner to poll; Update and Render keep working afterwards. Music started by
// a page plays on, as the channels stopped here are the voice-over and the sound.
void Storyboard::Finish() {
  Deactivate(controls_);
  StopChannels();
  finished_ = true;
}

// With loadScene false the scene and its camera position are kept, and the text and title alone
// change.
void Storyboard::ShowPage(bool loadScene) {
  if (!current_) return;
  SetPageText(current_->text, current_->title);
  if (loadScene) {
    scene_.ReloadResources();
    scene_.ClearContents();
    script::LuaState* state = script::CreateState(false);
    // The scene name is tried as a script first. If that does not run, the same name is taken as a
    // background image.
    if (state && script::DoFile(state, "storyboard/" + current_->sceneName + ".lua")) {
      scene_.ReadFromState(state, true);
    } else {
      scene_.SetBackgroundImage(current_->sceneName);
    }
    script::DestroyState(state);
    scene_.SetCameraPos(current_->from);
  }
  // ApplyPendingPage runs after the frame's own scene update, so this zero step gives new contents
  // one update before they are drawn.
  scene_.Update(0.0f);
}

// The text is a key, translated with the player's profile name as parameter, while the title is
// shown as given. Without a text widget the title is left alone too. Fitting comes last because it
// measures the text just set.
void Storyboard::SetPageText(const std::string& textKey, const std::string& title) {
  if (!text_) return;
  GameRMS* store = GameRMS::Instance();
  const std::string player = store ? store->GetCurrentProfileName() : "";
  text_->SetTextW(LocalizeParams(textKey, {player}));
  if (title_) {
    if (title.empty()) {
      title_->SetVisible(false);
    } else {
      title_->SetText(title);
      title_->SetVisible(true);
    }
  }
  if (textContainer_) FitTextContainer();
}

void Storyboard::FitTextContainer() {
  std::wstring wide = text_->GetTextBox().GetText();
  if (wide.empty()) wide = Utf8ToWide(text_->GetText());
  const Vec2 oldSize = text_->GetSize();
  if (wide.empty()) {
    textContainer_->SetVisible(false);
    return;
  }
  textContainer_->SetVisible(true);
  Font* font = text_->GetTextBox().GetFont();
  if (!font) return;
  const Vec2 border = text_->GetTextBox().GetMargins();
  Vec2 position(0, 0);
  Vec2 measured;
  int lines = 0;
  font->MeasureTextW(wide, Vec2(oldSize.x - 2.0f * border.x, kMeasureHeight), &position, &measured, kMeasureFlags,
                     &lines);
  const float height = measured.y + 2.0f * border.y;
  const Vec2 container = textContainer_->GetSize();
  // Keeps the container's spare height around the text constant, so repeated fits do not drift. A
  // container of 0.30 around a text of 0.20 becomes 0.24 when the new text needs 0.14.
  textContainer_->SetSize(Vec2(container.x, container.y - oldSize.y + height));
  text_->SetSize(Vec2(oldSize.x, height));
  text_->SetTextW(wide);
}

// ---- frame ----

void Storyboard::SetControlsActive(bool on) {
  if (!on) {
    Deactivate(controls_);
  } else if (controls_) {
    controls_->SetActive(true);
  }
}

void Storyboard::StopChannels() {
  StopChannel(&voiceChannel_);
  StopChannel(&soundChannel_);
}

void Storyboard::ApplyPendingPage() {
  pageTime_ = 0.0f;
  // Must be worked out before current_ changes. Neighbouring pages with the same scene name keep
  // the scene instead of loading it again.
  const bool loadScene = !current_ || pending_->sceneName != current_->sceneName;
  current_ = pending_;
  ShowPage(loadScene);
  StopChannels();
  voiceChannel_ = PlayIfNamed(current_->voiceover);
  soundChannel_ = PlayIfNamed(current_->sound);
  // A page without music leaves the earlier music playing, unlike voice-over and sound, which end
  // with their page.
  if (!current_->music.empty()) audio::AudioManager::Instance().PlayMusic(current_->music, false);
  pending_ = nullptr;
}

// Runs at the end of each Update, so hiding the panel from outside lasts only until the next one.
// While the scene has an editor the panel is hidden and inactive.
void Storyboard::UpdatePanelForEditor() {
  if (!panel_) return;
  if (scene_.GetEditor()) {
    panel_->SetVisible(false);
    Deactivate(panel_);
    return;
  }
  panel_->SetVisible(true);
  panel_->SetActive(true);
  if (current_ && !current_->showUI && frame_) frame_->SetVisible(false);
}

bool Storyboard::Update(float dt) {
  pageTime_ += dt;
  if (current_) {
    const float pan = Progress(pageTime_, current_->panDuration);
    scene_.SetCameraPos(current_->from + (current_->to - current_->from) * pan);
    const float zoom = Progress(pageTime_, current_->scaleDuration);
    // From 1.2 to 1.0 over 0.5 seconds, the zoom is 1.1 after 0.25 seconds. Pan and zoom have
    // separate durations but share the page time, which also runs during the fade-in.
    backZoom_ = frontZoom_ = current_->scaleFrom + (current_->scaleTo - current_->scaleFrom) * zoom;
    // Waits for the longer of pan and zoom. If a fade-in is still running, GoToPage ignores the
    // turn, and the condition holds again next frame.
    if (current_->autoAdvance != 0 && pan >= 1.0f && zoom >= 1.0f) NextPage();
  }
  scene_.Update(dt);
  // The order of these branches is the order of a page change. After the fade-out ends, the swap
  // waits for the next call; Render meanwhile draws the waiting fade-in at its start, which hides
  // the swap.
  if (exit_) {
    Deactivate(controls_);
    if (textContainer_) textContainer_->SetVisible(false);
    if (exit_->Update(dt)) {
      // The hook runs before the reset, so its pointer is valid, but a GoToPage made inside it is
      // ignored because the transition still counts as running.
      OnTransitionDone(exit_.get());
      exit_.reset();
    }
  } else if (pending_) {
    ApplyPendingPage();
  } else if (enter_) {
    if (enter_->Update(dt)) {
      SetControlsActive(true);
      OnTransitionDone(enter_.get());
      enter_.reset();
    }
  } else {
    SetControlsActive(true);
  }
  UpdatePanelForEditor();
  return true;
}

bool Storyboard::Render() {
  const bool editing = scene_.GetEditor() != nullptr;
  // An editor sees the scene at its natural scale and without fades.
  scene_.RenderBack(editing ? kScaleOne : backZoom_);
  scene_.RenderFront(editing ? kScaleOne : frontZoom_);
  if (editing) return true;
  if (exit_) {
    exit_->Render();
  } else if (enter_) {
    enter_->Render();
  }
  return true;
}

void Storyboard::DrawFrameImage(Image* image, Vec2 position, bool additive) {
  Graphics* graphics = Graphics::Instance();
  // A zero width or height would also be a divisor in the pixel-exact branch.
  if (!image || !graphics || image->GetWidth() == 0 || image->GetHeight() == 0) return;
  Vec2 rectPosition = position;
  Vec2 rectSize(1, 1);
  if (frame_) {
    rectPosition = frame_->GetAbsolutePos();
    rectSize = frame_->GetSize();
  }
  image->Bind(0);
  if (pixelExact_) {
    // One texel per screen pixel, cropped to the rectangle.
    const Vec2 range(rectSize.x / (static_cast<float>(image->GetWidth()) * g_screen.inverseWidth),
                     rectSize.y / (static_cast<float>(image->GetHeight()) * g_screen.inverseHeight));
    DrawQuad(rectPosition, rectSize, range, 0xFFFFFFFFu);
    return;
  }
  if (additive) graphics->SetAdditive(true);
  // This branch takes the frame's position but not its size. On a 1024 by 768 screen the v range
  // ends at 0.75, so a square image keeps its proportions and loses its lower quarter.
  DrawQuad(rectPosition, Vec2(1, 1), Vec2(1, g_screen.heightOverWidth), 0xFFFFFFFFu);
  if (additive) graphics->SetAdditive(false);
}

}  // namespace gameflow
