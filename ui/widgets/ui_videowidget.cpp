/*
 * Plays one clip at a time, borrowed from the video host, and swaps it as the mouse state or the
 * clip names change. Names come from Load, SetVideo or the random set; LoadVideo is the one place
 * that turns a name into a player, and it hands the old player back first. Update picks the
 * state's clip, advances it, and on reaching the end either hides a play-once widget or lets the
 * random set take its turn. Events fired on the way may run handlers that replace the player, so
 * player_ is tested again after them.
 */
#include "ui/widgets/ui_videowidget.h"

#include <strings.h>

#include "core/log.h"
#include "core/random.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/widgets/video_player_host.h"

namespace ui {

namespace {

// Indexed by mouse state, in the same order as clipNames_; Load and SaveExtra both rely on it.
constexpr const char* kClipKeys[UIVideoWidget::kClipCount] = {"Video", "VideoMouseOver",
                                                              "VideoMouseClick"};
// The line the log names for a bad clip index, as the game's log has always shown it.
constexpr int kBadIndexLine = 212;
// Delays at or below this are not saved.
constexpr float kSmallestDelay = 0.00001f;

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool IsClipIndex(int index) { return index >= 0 && index < UIVideoWidget::kClipCount; }

}  // namespace

UIVideoWidget::UIVideoWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindVideo);
}

UIVideoWidget::~UIVideoWidget() { ReleasePlayer(); }

// --- Loading and saving ----------------------------------------------------------------------

bool UIVideoWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  clipNames_[0] = script::GetString(table, kClipKeys[0], "");
  for (int index = 1; index < kClipCount; ++index) {
    // A missing key takes the first clip's name, so a table with only "Video" is saved with all
    // three keys.
    clipNames_[index] = script::GetString(table, kClipKeys[index], clipNames_[0]);
  }
  looping_ = script::GetBool(table, "Looping", true);
  renderAtPos_ = script::GetBool(table, "RenderAtPos", false);
  const script::LuaObject set = script::GetField(table, "AnimSet");
  if (set.IsTable()) {
    const int count = set.GetCount();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = set.RawGetAt(i);
      if (entry.IsString()) clipSet_.push_back(script::ToString(entry, ""));
    }
  }
  // Random clips take turns: none of them loops.
  if (!clipSet_.empty()) looping_ = false;
  const float delay = script::GetFloat(table, "SetDelay", 0.0f);
  delay_ = math::Counter(delay);
  LoadVideo(kMouseOff);
  SetLooping(looping_);
  return true;
}

bool UIVideoWidget::SaveExtra(WriteLua& writer) const {
  for (int index = 0; index < kClipCount; ++index) {
    if (!clipNames_[index].empty()) writer.WriteString(kClipKeys[index], clipNames_[index]);
  }
  if (!looping_) writer.WriteInt("Looping", 0);
  if (renderAtPos_) writer.WriteInt("RenderAtPos", 1);
  if (!clipSet_.empty()) {
    writer.BeginTable("AnimSet");
    std::string entries;
    // Each entry ends in a comma, which Lua accepts after the last one too. The line is printed
    // through "%s" so that a percent sign in a name is not read as a format.
    for (const std::string& name : clipSet_) entries += "\"" + WriteLua::Escape(name) + "\",";
    writer.PrintLine("%s", entries.c_str());
    writer.EndTable(true);
  }
  if (delay_.duration > kSmallestDelay) writer.WriteFloat("SetDelay", delay_.duration);
  return true;
}

std::unique_ptr<UIWidget> UIVideoWidget::Clone() const {
  auto copy = std::make_unique<UIVideoWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  copy->renderAtPos_ = renderAtPos_;
  copy->pinned_ = pinned_;
  copy->pinnedPos_ = pinnedPos_;
  copy->clipSet_ = clipSet_;
  copy->delay_ = delay_;
  return copy;
}

// --- Clips -----------------------------------------------------------------------------------

void UIVideoWidget::ReleasePlayer() {
  // The player goes back to the host that made it, since another host may have been installed in
  // the meantime.
  if (player_ && playerHost_) playerHost_->ReleaseVideo(player_);
  player_ = nullptr;
  playerHost_ = nullptr;
  playerName_.clear();
}

void UIVideoWidget::LoadVideo(int index) {
  ReleasePlayer();
  // The old clip is already gone here, so a bad index, an empty name or an earlier failure leaves
  // the widget without a player and with an empty playerName_.
  if (!IsClipIndex(index) || clipNames_[index].empty() || failed_[index]) return;
  VideoPlayerHost* host = VideoPlayerHost::Current();
  player_ = host ? host->CreateVideo(clipNames_[index]) : nullptr;
  if (!player_) {
    // Without this mark Update would ask the host again every frame, because the empty playerName_
    // never matches the wanted name. SetVideo with a different name clears it.
    failed_[index] = true;
    return;
  }
  playerHost_ = host;
  playerName_ = clipNames_[index];
  player_->SetLooping(looping_);
  FireEvent(kEventClipStarted);
}

void UIVideoWidget::SetVideo(int index, const std::string& name) {
  if (!IsClipIndex(index)) {
    Log& log = Log::Instance().SetContext(MSG_FATAL, RVL_LOG_SOURCE, kBadIndexLine);
    log << "--- PROGRAMMER ASSERT!!! ---";
    log.EndEntry();
    return;
  }
  if (SameName(name, clipNames_[index])) return;
  clipNames_[index] = name;
  failed_[index] = false;
  // Other states only store the name; Update makes their clip once the mouse state gets there.
  if (index == GetMouseState()) LoadVideo(index);
}

void UIVideoWidget::SetAllVideos(const std::string& name) {
  for (int index = 0; index < kClipCount; ++index) SetVideo(index, name);
}

const std::string& UIVideoWidget::GetVideoName(int index) const {
  // A static string, because the caller receives a reference that must outlive the call.
  static const std::string kNone;
  return IsClipIndex(index) ? clipNames_[index] : kNone;
}

bool UIVideoWidget::HasStateImage(int index) const {
  return IsClipIndex(index) ? !clipNames_[index].empty() : UIWidget::HasStateImage(index);
}

void UIVideoWidget::SetLooping(bool on) {
  looping_ = on;
  if (player_) player_->SetLooping(on);
}

bool UIVideoWidget::IsAtEnd() const { return !player_ || player_->IsAtEnd(); }

void UIVideoWidget::Restart() {
  if (player_) player_->Restart();
}

void UIVideoWidget::SeekToEnd() {
  // Frame count times seconds per frame is the clip's length: 48 frames of 0.04 s seek to 1.92 s.
  if (player_) player_->SetTime(static_cast<float>(player_->GetFrameCount()) * player_->GetFrameDuration());
}

void UIVideoWidget::ReleaseVideoResources() {
  if (player_) player_->ReleaseResources();
}

void UIVideoWidget::PlayOnce(bool force) {
  // While a play-once is running, an unforced call must not restart it. A forced one starts the
  // clip over and keeps the hide pending.
  if (!player_ || (hideWhenEnded_ && !force)) return;
  SetVisible(true);
  // The clip itself must stop looping too, or it would never reach its end.
  SetLooping(false);
  player_->Restart();
  hideWhenEnded_ = true;
}

void UIVideoWidget::Pin(bool on) {
  pinned_ = on;
  pinnedPos_ = GetAbsolutePos();
}

// --- Update and drawing ----------------------------------------------------------------------

bool UIVideoWidget::Update(float dt) {
  if (IsVisible()) {
    const int state = IsClipIndex(GetMouseState()) ? GetMouseState() : kMouseOff;
    // With no name for over or pressed, the "off" clip plays on under the mouse. If just one of
    // the two is set, entering the state without a name drops the clip.
    const bool stateHasClips =
        state == kMouseOff || !clipNames_[kMouseOver].empty() || !clipNames_[kMousePressed].empty();
    // Compared with the name the clip was made from, not with its file's title, which differs
    // for a name with a folder or other letter case and would restart the clip every frame.
    if (!SameName(clipNames_[state], playerName_) && stateHasClips) LoadVideo(state);
  }
  const bool shown = UIWidget::Update(dt);
  if (!IsEnabledInTree()) return shown;
  if (player_) {
    // Taken before the tick so that clip_ended fires once, on the step that reaches the end, and
    // not on every frame the clip rests there.
    const bool wasAtEnd = player_->IsAtEnd();
    player_->Tick(dt, false);
    if (!wasAtEnd && player_->IsAtEnd()) {
      FireEvent(kEventClipEnded);
      if (hideWhenEnded_) {
        EndPlayOnce();
        // The handler of clip_ended may have changed the clip.
        if (player_) player_->ReleaseResources();
        return shown;
      }
    }
  } else if (hideWhenEnded_) {
    // A play-once whose player has gone, for instance because its replacement could not be made,
    // would never reach an end, so the widget hides now.
    EndPlayOnce();
    return shown;
  }
  // The random set waits for the running clip, so its delay counts down only between clips.
  if (player_ && !player_->IsAtEnd()) return shown;
  PickRandomClip(dt);
  return shown;
}

void UIVideoWidget::EndPlayOnce() {
  hideWhenEnded_ = false;
  SetVisible(false);
}

void UIVideoWidget::PickRandomClip(float dt) {
  if (clipSet_.empty()) return;
  delay_.Update(dt);
  if (!delay_.IsDone()) return;
  // Rearmed at once, ready for the pause after the clip picked below.
  delay_.remaining = delay_.duration;
  const size_t pick = static_cast<size_t>(CRand()) % clipSet_.size();
  // All three states get the same name, so moving the mouse over the widget does not change the
  // random clip.
  SetAllVideos(clipSet_[pick]);
  if (player_) player_->SetLooping(false);
}

bool UIVideoWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  if (!player_) return true;
  Vec2 offset;
  if (pinned_) {
    // Cancels the movement since Pin: pinned at x = 100 and now at 130, the offset is -30. A pin
    // takes precedence over RenderAtPos.
    offset = pinnedPos_ - GetAbsolutePos();
  } else if (renderAtPos_) {
    offset = Vec2() - GetAbsolutePos();
  }
  player_->Render(offset + GetRenderOrigin(), GetRenderScale());
  RenderChildren(force);
  return true;
}

void UIVideoWidget::ReleaseCache(bool drop) {
  ReleaseVideoResources();
  UIWidget::ReleaseCache(drop);
}

void UIVideoWidget::PropagateRefresh() {
  if (player_) {
    // Read before LoadVideo, which gives this player back. The index is rounded up, so a clip at
    // 0.05 s with 0.04 s frames is at frame 2 and resumes at 0.08 s.
    const int frame = player_->GetFrameIndex();
    LoadVideo(IsClipIndex(GetMouseState()) ? GetMouseState() : kMouseOff);
    if (player_) player_->SetTime(static_cast<float>(frame) * player_->GetFrameDuration());
  }
  UIWidget::PropagateRefresh();
}

}  // namespace ui
