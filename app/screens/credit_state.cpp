/*
 * Loops credits text over a fixed set of scrolling widgets. Entry reads lines, styles and audio
 * names from a Lua script, then staggers the slots and gives each its first line. Update moves
 * each live widget by its countdown and, when that runs out, rewinds it and hands the slot the
 * next line. nextLine_ is the shared cursor into lines_, while lastLineSlot_ remembers who carries
 * the final line, so the end is reported once that slot's run is over. SetupWidgets has to fill
 * slots_ before Start can show anything.
 */
#include "app/screens/credit_state.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_version_replacer.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kBrokenPanel = "--- PROGRAMMER ASSERT!!! ---";
// Indexed by LineKind, so the order must match the enum.
const char* const kStyleNames[3] = {"Default", "SmallHeader", "BigHeader"};
// Headers without a font of their own stand out in a pale yellow.
const Vec4 kHeaderColour(1.0f, 1.0f, 0.5f, 1.0f);
const Vec4 kLineColour(1.0f, 1.0f, 1.0f, 1.0f);

}  // namespace

CreditState::CreditState(camera::AbstractCamera* camera) : UIState(camera, kPanelFile, "", "") {}

CreditState::~CreditState() = default;

bool CreditState::OnEnter() {
  nextLine_ = 0;
  lastLineSlot_ = nullptr;
  UIState::OnEnter();
  // Slots are built once and reused on later visits; a second SetupWidgets call would append them
  // to slots_ again.
  if (firstEntry_) {
    SetupWidgets();
    firstEntry_ = false;
  }
  // The result is ignored: after a failed load lines_ is empty, ShowLine does nothing and the
  // screen still opens.
  if (lines_.empty() || ReloadsOnEnter()) LoadCredits();
  audio::AudioManager& audio = audio::AudioManager::Instance();
  if (!sting_.empty()) audio.PlaySting(sting_);
  if (!music_.empty()) audio.PlayMusic(music_, sting_.empty());
  Start();
  return true;
}

bool CreditState::OnExit() {
  UIState::OnExit();
  nextLine_ = 0;
  lastLineSlot_ = nullptr;
  return true;
}

void CreditState::SetupWidgets() {
  ui::UIWidget* root = GetFirstPanel();
  if (!root) {
    LOG_FATAL(kBrokenPanel);
    return;
  }
  returnWidget_ = root->FindWidget(GetReturnWidgetName());
  if (returnWidget_) {
    returnWidget_->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                                    [this](int, ui::UIWidget*) { OnReturnClicked(); });
  }
  timePlayedWidget_ = root->FindWidget(GetTimePlayedWidgetName());
  if (timePlayedWidget_) timePlayedWidget_->SetText("");
  float tallest = 0.0f;
  // Numbering must start at 0 without gaps. With Credits0, Credits1 and Credits3 the search stops
  // at 2 and makes two slots.
  for (int i = 0;; ++i) {
    ui::UIWidget* widget = root->FindWidgetF("Credits%i", i);
    if (!widget) break;
    auto slot = std::make_unique<Slot>();
    slot->widget = widget;
    slot->counter = math::Counter(GetLineDuration());
    tallest = std::max(tallest, widget->GetSize().y);
    slots_.push_back(std::move(slot));
  }
  // A slot leaves the screen completely before it starts again at the bottom.
  scrollEnd_ = -tallest;
}

void CreditState::ReadLines(const luaplus::LuaObject& credits) {
  const int count = credits.GetCount();
  for (int i = 1; i <= count; ++i) {
    const luaplus::LuaObject element = credits.RawGetAt(i);
    Line line;
    if (element.IsString()) {
      const auto [text, tag] = SplitBrackets(element.GetString(), '[', ']');
      // A line whose tag is not registered is dropped whole and leaves no gap. An element that is
      // not a string still reaches push_back below and becomes a blank line.
      if (!tag.empty() && !UIVersionReplacer::Instance().HasTag(tag)) continue;
      line.text = text;
      if (!line.text.empty() && (line.text[0] == '#' || line.text[0] == '*')) {
        // "#Art" becomes the big header "Art". Only one marker is removed, so "##Art" shows as
        // "#Art".
        line.kind = line.text[0] == '#' ? kLineBigHeader : kLineSmallHeader;
        line.text.erase(0, 1);
      }
    }
    lines_.push_back(line);
  }
}

bool CreditState::LoadCredits() {
  // Lines go first, so a failed load leaves none. Styles and audio names keep their earlier values
  // unless the script supplies the matching table.
  lines_.clear();
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, kCreditsFile)) {
    script::DestroyState(state);
    LOG_ERROR("Unable to load Credits !");
    return false;
  }
  const luaplus::LuaObject credits = script::GetGlobal(state, "CREDITS");
  if (credits.IsTable()) ReadLines(credits);
  const luaplus::LuaObject fonts = script::GetGlobal(state, "FONTS");
  if (fonts.IsTable()) {
    for (int kind = kLineBigHeader; kind >= kLineDefault; --kind) {
      const luaplus::LuaObject style = script::GetField(fonts, kStyleNames[kind]);
      if (!style.IsTable()) continue;
      styles_[kind].font = script::GetString(style, "Font", "");
      styles_[kind].colour = script::GetVec4(style, "Color", kLineColour);
    }
  }
  const luaplus::LuaObject sounds = script::GetGlobal(state, "AUDIO");
  if (sounds.IsTable()) {
    sting_ = script::GetString(sounds, "Sting", "");
    music_ = script::GetString(sounds, "Music", "");
  }
  script::DestroyState(state);
  return true;
}

void CreditState::Start() {
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = *slots_[i];
    // Spreads the slots evenly over one run: four slots at 7 seconds start with 0, 1.75, 3.5 and
    // 5.25 seconds left.
    slot.counter.remaining = GetLineDuration() * static_cast<float>(i) / static_cast<float>(count);
    ShowLine(i);
    if (ui::UIWidget* widget = slot.widget) widget->GetTextBox().SetPixelSnap(false);
  }
  if (timePlayedWidget_) timePlayedWidget_->SetText(GetTimePlayedText());
}

void CreditState::ShowLine(size_t index) {
  Slot* slot = slots_[index].get();
  // Returning before nextLine_ moves means a dead widget uses up no line.
  if (!slot->widget || lines_.empty()) return;
  const Line& line = lines_[nextLine_];
  slot->widget->SetText(line.text);
  StyleSlot(slot, line.kind);
  // The hook runs before the cursor wraps, so nextLine_ still equals lines_.size() inside
  // OnLastLineShown.
  if (++nextLine_ < lines_.size()) return;
  lastLineSlot_ = slot;
  OnLastLineShown();
  nextLine_ = 0;
}

void CreditState::StyleSlot(Slot* slot, int kind) {
  if (!slot) {
    LOG_FATAL(kBrokenPanel);
    return;
  }
  ui::UIWidget* widget = slot->widget;
  if (!widget) return;
  const Style& style = styles_[kind];
  // A script colour counts only together with a font; a style without one falls back to the
  // built-in colours.
  const Vec4 colour = !style.font.empty() ? style.colour : kind == kLineDefault ? kLineColour : kHeaderColour;
  if (!style.font.empty()) widget->GetTextBox().SetFont(style.font);
  widget->SetTextColor(colour.x, colour.y, colour.z, colour.w);
}

bool CreditState::Update(float dt) {
  UIState::Update(dt);
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = *slots_[i];
    slot.counter.Update(dt);
    if (slot.counter.IsDone()) {
      // Must come before ShowLine, which may give this same slot the last line again; clearing the
      // pointer afterwards would lose that mark.
      if (lastLineSlot_ == &slot) {
        OnCreditsFinished();
        lastLineSlot_ = nullptr;
      }
      slot.counter.remaining = slot.counter.duration;
      ShowLine(i);
    }
    ui::UIWidget* widget = slot.widget;
    if (!widget) continue;
    const float progress = slot.counter.GetProgress();
    // Interpolates between the two ends: with a tallest widget of 0.1, progress 0.5 gives 1 + 0.5
    // * (-0.1 - 1) = 0.45.
    widget->SetPos(Vec2(widget->GetPos().x, scrollStart_ + progress * (scrollEnd_ - scrollStart_)));
  }
  return true;
}
