/*
 * Plays one cutscene story at a time: Start splits a request into name and type, the factory makes
 * a matching player, and the manager passes updates, drawing and button steps to it until Stop.
 * The players adapt a storyboard or a cutscene-library story to one interface, so the manager
 * never handles the played object itself. The flags playing_ and finished_ gate the flow: between
 * the player's end and Stop both are true, and the button steps do nothing. The widget references
 * are bound and dropped as a group, and the button handlers must go before the references do.
 */
#include "hom/story/hom_story.h"

#include <strings.h>

#include "app/screens/storyboard.h"
#include "app/screens/ui_popup.h"
#include "audio/audio_manager.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/story/story_player.h"
#include "cutscene/story/storyboard_data.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/reading_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_story_summary.h"
#include "hom/save/hom_game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kStoryBrokenInvariant = "--- PROGRAMMER ASSERT!!! ---";

// Holds the slot rather than the manager, so Existing can look into it without building one and
// ResetInstance can empty it for a later Instance call to fill again.
std::unique_ptr<HOMStory>& TheStory() {
  static std::unique_ptr<HOMStory> story;
  return story;
}

}  // namespace

// ---- players ----

bool HOMStoryPlayer::CheckObject(const void* object) {
  if (!object) LOG_FATAL(kStoryBrokenInvariant);
  return object != nullptr;
}

HOMStoryboardPlayer::HOMStoryboardPlayer(HOMStory& story) : HOMStoryPlayer(story) {}

// Defined here because the header only forward-declares Storyboard, and the unique_ptr needs the
// complete type to delete it.
HOMStoryboardPlayer::~HOMStoryboardPlayer() = default;

void HOMStoryboardPlayer::CreateObject() {
  object_ = std::make_unique<gameflow::Storyboard>();
  // Hosted by the story: its pages are drawn pixel for pixel, and it is started before it loads.
  object_->SetPixelExactImages(true);
  object_->Start();
  object_->Load(kFile);
}

void HOMStoryboardPlayer::Start(const std::string& name) {
  if (!CheckObject(object_.get())) return;
  // The story's name is the page it opens on. Without that page the storyboard would wait on
  // nothing for ever, and a scene waiting for the story to end would never go on.
  if (object_->GoToPage(name)) return;
  LOG_ERROR("Storyboard has no page '" + name + "' to start the story on");
  // Ends the story by the ordinary route: once the storyboard reports itself finished and idle,
  // HOMStory::Update marks the story ended.
  object_->Finish();
}

void HOMStoryboardPlayer::Stop() {
  if (CheckObject(object_.get())) object_->Finish();
}

void HOMStoryboardPlayer::Update(float dt) {
  if (CheckObject(object_.get())) object_->Update(dt);
}

bool HOMStoryboardPlayer::Render(const Vec2& /*position*/, float /*scale*/) {
  return CheckObject(object_.get()) && object_->Render();
}

// Stop finishes the storyboard too but leaves skipped_ alone, so only this path can lead to a
// summary. The flag is never cleared; each story gets a new player.
void HOMStoryboardPlayer::Skip() {
  if (!CheckObject(object_.get())) return;
  object_->Finish();
  skipped_ = true;
}

void HOMStoryboardPlayer::Previous() {
  if (CheckObject(object_.get())) object_->PrevPage();
}

void HOMStoryboardPlayer::Next() {
  if (CheckObject(object_.get())) object_->NextPage();
}

bool HOMStoryboardPlayer::IsDone() const { return object_ && object_->IsFinished(); }

bool HOMStoryboardPlayer::IsBusy() const { return object_ && object_->IsBusy(); }

bool HOMStoryboardPlayer::HasTextFrame() const {
  const gameflow::Storyboard::Page* page = object_ ? object_->GetCurrentPage() : nullptr;
  return page && !page->text.empty();
}

bool HOMStoryboardPlayer::IsLastPage() const {
  const gameflow::Storyboard::Page* page = object_ ? object_->GetCurrentPage() : nullptr;
  // The case of the end mark does not matter: "END", "end" and an empty next all make this the
  // last page, while "page2" does not. Without a current page the answer is false.
  return page && (page->next.empty() || strcasecmp(page->next.c_str(), "END") == 0);
}

std::string HOMStoryboardPlayer::GetCaption() const {
  const gameflow::Storyboard::Page* page = object_ ? object_->GetCurrentPage() : nullptr;
  return page ? page->text : std::string();
}

background::BGScene* HOMStoryboardPlayer::GetScene() const { return object_ ? &object_->GetScene() : nullptr; }

HOMCutsceneStoryPlayer::~HOMCutsceneStoryPlayer() {
  // Members are destroyed after this body, so the object can still be told to hide its panel.
  if (object_) object_->ShowPanel(false);
}

void HOMCutsceneStoryPlayer::SetObject(std::unique_ptr<cutscene::StoryPlayer> object) { object_ = std::move(object); }

void HOMCutsceneStoryPlayer::Start(const std::string& name) {
  if (!CheckObject(object_.get())) return;
  object_->Start(name);
  object_->ShowPanel(true);
  // The story's panel came to the front; the shell's popups stay above it.
  gameflow::UIPopupManager::Instance().RaisePopups();
}

// Ends the object through its own Skip, so WasSkipped may answer true afterwards. No summary
// follows, because HOMStory::Stop clears playing_ and Update then returns at once.
void HOMCutsceneStoryPlayer::Stop() {
  if (!CheckObject(object_.get())) return;
  object_->Skip();
  object_->ShowPanel(false);
}

void HOMCutsceneStoryPlayer::Update(float dt) {
  if (CheckObject(object_.get())) object_->Tick(dt);
}

bool HOMCutsceneStoryPlayer::Render(const Vec2& position, float scale) {
  if (!CheckObject(object_.get())) return false;
  object_->Render(position, scale);
  // Drawn after the story so that the debug output lies on top of it.
  if (IsDrawingDebug()) RenderDebug(position, scale);
  return true;
}

void HOMCutsceneStoryPlayer::RenderDebug(const Vec2& position, float scale) {
  if (object_) object_->RenderDebug(position, scale);
}

void HOMCutsceneStoryPlayer::Skip() {
  if (CheckObject(object_.get())) object_->Skip();
}

void HOMCutsceneStoryPlayer::Previous() {
  if (CheckObject(object_.get())) object_->Prev();
}

void HOMCutsceneStoryPlayer::Next() {
  if (CheckObject(object_.get())) object_->Next();
}

bool HOMCutsceneStoryPlayer::IsDone() const { return object_ && object_->IsFinished(); }

bool HOMCutsceneStoryPlayer::WasSkipped() const { return object_ && object_->IsSkipped(); }

bool HOMCutsceneStoryPlayer::HasTextFrame() const {
  const cutscene::StoryPageInfo* page = object_ ? object_->GetCurrentPage() : nullptr;
  return page && !page->text.empty();
}

bool HOMCutsceneStoryPlayer::IsLastPage() const {
  // With 5 pages the last index is 4. With none, the count check answers false before any index is
  // compared with -1.
  return object_ && object_->GetPageCount() > 0 && object_->GetCurrentPageIndex() == object_->GetPageCount() - 1;
}

std::string HOMCutsceneStoryPlayer::GetCaption() const {
  const cutscene::StoryPageInfo* page = object_ ? object_->GetCurrentPage() : nullptr;
  // Caption and text are separate fields here: HasTextFrame looks at the text, this returns the
  // caption. The storyboard player uses its page's text for both.
  return page ? page->caption : std::string();
}

void HOMCutsceneStoryPlayer::SetPaused(bool paused) {
  if (object_) object_->SetPaused(paused);
}

ui::UIWidget* HOMCutsceneStoryPlayer::GetPanel() const { return object_ ? object_->GetPanel() : nullptr; }

void HOMVideoStoryPlayer::CreateObject() { SetObject(cutscene::StoryPlayerMakers::MakeVideoStory()); }

void HOMStreamStoryPlayer::CreateObject() { SetObject(cutscene::StoryPlayerMakers::MakeStreamStory()); }

// ---- factory ----

HOMStoryPlayerFactory& HOMStoryPlayerFactory::Instance() {
  static HOMStoryPlayerFactory factory;
  return factory;
}

HOMStoryPlayerFactory::HOMStoryPlayerFactory() {
  creators_.Insert("storyboard", std::make_unique<Creator>([](HOMStory& story) -> std::unique_ptr<HOMStoryPlayer> {
    return std::make_unique<HOMStoryboardPlayer>(story);
  }));
  creators_.Insert("video", std::make_unique<Creator>([](HOMStory& story) -> std::unique_ptr<HOMStoryPlayer> {
    return std::make_unique<HOMVideoStoryPlayer>(story);
  }));
  creators_.Insert("stream", std::make_unique<Creator>([](HOMStory& story) -> std::unique_ptr<HOMStoryPlayer> {
    return std::make_unique<HOMStreamStoryPlayer>(story);
  }));
}

std::unique_ptr<HOMStoryPlayer> HOMStoryPlayerFactory::Create(const std::string& type, HOMStory& story) const {
  const Creator* creator = type.empty() ? nullptr : creators_.Find(type);
  // "video" finds its creator; an empty type or an unknown one such as "movie" gets the storyboard
  // player.
  std::unique_ptr<HOMStoryPlayer> player =
      creator ? (*creator)(story) : std::make_unique<HOMStoryboardPlayer>(story);
  // A separate step after construction, since a virtual call from the base constructor would not
  // reach the derived player's CreateObject.
  player->CreateObject();
  return player;
}

// ---- manager ----

HOMStory& HOMStory::Instance() {
  std::unique_ptr<HOMStory>& story = TheStory();
  if (!story) story = std::make_unique<HOMStory>();
  return *story;
}

void HOMStory::ResetInstance() { TheStory().reset(); }

HOMStory* HOMStory::Existing() { return TheStory().get(); }

HOMStory::HOMStory() = default;

HOMStory::~HOMStory() {
  // The player goes first, while the manager it refers to is still whole; the handlers, which
  // capture this, are then cleared from the buttons.
  player_.reset();
  ReleaseUI();
}

void HOMStory::Start(const std::string& request, StoryUI ui) {
  // A story that has ended by itself still counts as playing, so Stop must come before the next
  // Start.
  if (playing_) return;
  player_.reset();
  ReleaseUI();
  // Set before CreatePlayer, which reads it to decide whether to bind the panel.
  noUI_ = ui == StoryUI::kWithout;
  // "intro[video]" gives the name "intro" and the type "video"; plain "intro" leaves the type
  // empty, which the factory turns into a storyboard.
  std::tie(storyName_, storyType_) = SplitBrackets(request, '[', ']');
  CreatePlayer(storyType_);
  if (player_) player_->Start(storyName_);
  SetCaptionText();
  // Playing a story in the collector's edition unlocks it for replay.
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (options && options->IsCollectorsEdition()) {
    const std::string suffix = options->GetUnlockedSuffix();
    HOMGameRMS* store = HOMGameRMS::Instance();
    // The keyword is the story name followed by the suffix, so "intro" with a suffix "_seen" sets
    // "intro_seen". An empty suffix would set the bare story name, hence the check. This happens
    // at the start, so a story skipped later is unlocked as well.
    if (!suffix.empty() && store) {
      store->SetKeywords(storyName_ + suffix, HOMGameRMS::KeywordStorage::Permanent, 0,
                         HOMGameRMS::KeywordNotify::Notify);
    }
  }
  if (!noUI_) {
    // CreatePlayer bound the panel before the player was started. If the player offers a different
    // panel now, bind again, and do so before the handlers are set, because binding releases the
    // old ones.
    if (player_ && player_->GetPanel() && player_->GetPanel() != panel_) BindUI();
    SetButtonHandlers(Handlers::kOn);
  }
  // The state is set before the callback and the event, so their listeners already see a playing
  // story.
  playing_ = true;
  finished_ = false;
  // Starts with the full wait: a release on the right button 0.3 seconds into the story is
  // ignored, one after 0.6 seconds turns the page. A duration changed through GetNextDelay is put
  // back here.
  nextDelay_.duration = nextDelay_.remaining = kNextDelay;
  if (onStarted_.callback) onStarted_.callback(onStarted_.userData);
  started_.Notify(player_.get());
  audio::AudioManager::Instance().MuteLoops(true);
  RefreshUI();
}

void HOMStory::CreatePlayer(const std::string& type) {
  player_.reset();
  ReleaseUI();
  player_ = HOMStoryPlayerFactory::Instance().Create(type, *this);
  if (!player_) {
    LOG_FATAL(kStoryBrokenInvariant);
    return;
  }
  if (!noUI_) BindUI();
}

void HOMStory::BindUI() {
  ReleaseUI();
  panel_ = player_ ? player_->GetPanel() : nullptr;
  if (!panel_) {
    ui::UIManager& manager = ui::UIManager::Instance();
    // Looks for a loaded panel first, so the file is loaded only when the manager has none by that
    // name.
    panel_ = manager.FindWidget(kPanelName);
    if (!panel_) panel_ = manager.LoadPanel(kPanelFile);
  }
  if (!panel_) return;
  mainFrame_ = panel_->FindWidget("story_main_frame");
  caption_ = panel_->FindWidget("story_text2");
  textContainer_ = panel_->FindWidget("story_text_container");
  skipButton_ = panel_->FindWidget("btn_skip");
  leftButton_ = panel_->FindWidget("btn_left");
  rightButton_ = panel_->FindWidget("btn_right");
}

void HOMStory::ReleaseUI() {
  if (!panel_) return;
  // Must precede the clearing below, since the buttons are reached through these references;
  // otherwise they would keep handlers that call into this manager.
  SetButtonHandlers(Handlers::kOff);
  panel_ = mainFrame_ = skipButton_ = leftButton_ = rightButton_ = textContainer_ = caption_ = nullptr;
}

void HOMStory::SetButtonHandlers(Handlers handlers) {
  const bool on = handlers == Handlers::kOn;
  // A release over the button runs the step; off clears it. Missing buttons are skipped.
  auto bind = [on](ui::UIWidget* button, std::function<void()> step) {
    if (!button) return;
    ui::UIWidget::EventCallback callback;
    if (on) callback = [step = std::move(step)](int, ui::UIWidget*) { step(); };
    // With handlers off the callback is still empty, and setting it replaces the earlier one.
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, std::move(callback));
  };
  bind(skipButton_, [this] { Step(&HOMStoryPlayer::Skip, skipped_); });
  bind(leftButton_, [this] { Step(&HOMStoryPlayer::Previous, previous_); });
  bind(rightButton_, [this] {
    // A release during the wait is dropped, not queued. The delay guards this button alone: skip,
    // left and direct calls of Next are not held back.
    if (!nextDelay_.IsDone()) return;
    Next();
    nextDelay_.remaining = nextDelay_.duration;
  });
}

void HOMStory::Step(void (HOMStoryPlayer::*step)(), num::NotifyEvent<HOMStoryPlayer>& event) {
  if (!IsRunning()) return;
  // Sounds stop before the step, so that any the new page starts are not cut off. The event
  // follows the step, so listeners see the player after it.
  HOMAudioManager::Instance().StopAllSounds();
  (player_.get()->*step)();
  event.Notify(player_.get());
}

void HOMStory::Next() {
  if (!IsRunning()) return;
  HOMAudioManager::Instance().StopAllSounds();
  player_->Next();
  SetCaptionText();
  next_.Notify(player_.get());
}

void HOMStory::SetCaptionText() {
  if (caption_ && player_) caption_->SetText(player_->GetCaption());
}

void HOMStory::Update(float dt) {
  if (!playing_ || finished_) return;
  nextDelay_.Update(dt);
  if (!player_) return;
  player_->Update(dt);
  // The frame callback runs only while the player is not done; a done but busy player gets updates
  // without it.
  if (!player_->IsDone()) {
    if (onFrame_.callback) onFrame_.callback(dt, onFrame_.userData);
    return;
  }
  // A done player still moving between pages is asked again next update; the summary opens
  // once, on the update that ends the story.
  if (player_->IsBusy()) return;
  // Set before the summary opens, so later updates return at the top. playing_ stays true until
  // Stop is called.
  finished_ = true;
  OpenSummaryWhenSkipped();
}

void HOMStory::OpenSummaryWhenSkipped() {
  // Needs a player, which Update has checked. A story watched to its end, or one without a record
  // under its name, opens nothing.
  if (!player_->WasSkipped()) return;
  const hom::StorySummaryData& table = summaries_ ? *summaries_ : hom::StorySummaryData::Instance();
  hom::StorySummaryInfo* record = table.Find(storyName_);
  if (!record) return;
  // The framework's own summary popup is registered when first wanted, so a game without
  // summaries never loads its panel; a popup the game registered under the name comes first.
  hom::HOMPopupContainer& popups = hom::HOMPopupContainer::Instance();
  if (!popups.Find(kSummaryPopup)) popups.Register(&hom::HOMStorySummaryPopup::Instance());
  popups.OpenPopup(kSummaryPopup, std::string(), record);
}

void HOMStory::RefreshUI() {
  SetCaptionText();
  // The text frame and the plain caption take turns: a page shows one and hides the other. The
  // right button is touched only on pages without a text frame, where it disappears on the last
  // page.
  if (mainFrame_ && player_) {
    const bool textFrame = player_->HasTextFrame();
    mainFrame_->SetVisible(textFrame);
    if (caption_) caption_->SetVisible(!textFrame);
    if (textContainer_) textContainer_->SetVisible(textFrame);
    if (!textFrame && rightButton_) rightButton_->SetVisible(!player_->IsLastPage());
  }
  if (player_) player_->RefreshUI();
}

bool HOMStory::Render(StoryRender render) {
  // Stop keeps the player, so a forced render can still draw a story that is no longer playing.
  if (!playing_ && render == StoryRender::kWhilePlaying) return false;
  if (!player_) return true;
  RefreshUI();
  return player_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

void HOMStory::Stop() {
  if (!playing_) return;
  // Callback and event run before anything is torn down, so listeners still find the player, the
  // panel and a playing story.
  if (onStopped_.callback) onStopped_.callback(onStopped_.userData);
  if (player_) {
    stopped_.Notify(player_.get());
    // A player that reached its end by itself is not stopped a second time.
    if (!player_->IsDone()) player_->Stop();
  }
  if (panel_) {
    // A listener of the stopped event may just have queued an exit that ends by hiding it. Only
    // the bars leave so: the story's frames end with it, and none lies over the room or over the
    // summary of a skipped story while the bars slide away.
    panel_->SetVisible(panel_->GetMoverCount() > 0);
    for (ui::UIWidget* frame : {mainFrame_, caption_, textContainer_}) {
      if (frame) frame->SetVisible(false);
    }
  }
  SetButtonHandlers(Handlers::kOff);
  playing_ = false;
  finished_ = true;
  // Undoes the muting done in Start; the early return above keeps the two paired when Stop is
  // called twice.
  audio::AudioManager::Instance().MuteLoops(false);
}

void HOMStory::Release() {
  player_.reset();
  ReleaseUI();
}

void HOMStory::OnKey(int key) {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  const bool developer = options && options->IsDeveloperMode();
  if (developer && key == kKeyRebuildPlayer) {
    CreatePlayer(storyType_);
    return;
  }
  if (developer && key == kKeyToggleDebug) {
    if (player_) player_->ToggleDebug();
    return;
  }
  // Outside developer mode F7 and F8 end the story like any other key. Once the story has ended by
  // itself, keys do nothing here and Stop is left to the caller.
  if (IsRunning()) Stop();
}
