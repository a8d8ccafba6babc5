/*
 * Reads timed subtitle lines into named groups and plays one group on registered text widgets.
 * SetSubtitles picks the group, and each Update applies the lines whose interval holds the time
 * and clears the widgets left without one. Each record's lastIndex and the shown_ list carry the
 * state between calls; lastIndex indexes the current group, so a change of group has to go through
 * Clear first.
 */
#include "cutscene/story/subtitle.h"

#include <algorithm>
#include <memory>

#include "app/shell/game_app.h"
#include "core/log.h"
#include "ui/ui_widget.h"

namespace cutscene {

namespace {

uint32_t KeyHash(int key) { return static_cast<uint32_t>(key); }

SubtitleLine ReadLine(const script::LuaObject& entry) {
  SubtitleLine line;
  line.text = script::GetString(entry, "Text", "");
  line.font = script::GetString(entry, "Font", "");
  line.start = script::GetFloat(entry, "Start", 0.0f);
  line.end = script::GetFloat(entry, "End", 0.0f);
  line.scale = script::GetFloat(entry, "Scale", -1.0f);
  line.id = script::GetInt(entry, "ID", 0);
  return line;
}

}  // namespace

// ---- SubtitleData ----

SubtitleData& SubtitleData::Instance() {
  static SubtitleData table;
  // A second static makes the read happen once, after the table is constructed; a failed read is
  // not retried here.
  static const bool read = (table.Read(), true);
  (void)read;
  return table;
}

bool SubtitleData::Read(const std::string& file) {
  // Frees the groups, so a player must not keep one selected across a second read.
  records_.Clear();
  const bool loaded = script::ForEachEntry(*this, file, kTable, [this](const script::LuaObject& entry) {
    const std::string name = script::GetString(entry, "Name", "");
    if (name.empty()) return;
    SubtitleInfo* group = Find(name);
    if (!group) {
      auto added = std::make_unique<SubtitleInfo>();
      added->name = name;
      group = added.get();
      records_.Insert(name, std::move(added));
    }
    group->lines.push_back(ReadLine(entry));
  });
  Close();
  return loaded;
}

// ---- SubtitlePlayer ----

SubtitlePlayer::SubtitlePlayer(const SubtitleData* data) : data_(data) {}

SubtitlePlayer::~SubtitlePlayer() = default;

void SubtitlePlayer::RegisterWidget(int key, ui::UIWidget* widget) {
  auto record = std::make_unique<SubtitleWidget>();
  record->widget = widget;
  record->key = key;
  if (widget) {
    // Restore later puts these values back, so the widget must carry its own font and scale at
    // this point.
    record->font = widget->GetFontName();
    record->scale = widget->GetFontScale();
  }
  if (!widgets_.InsertHash(KeyHash(key), std::move(record))) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  }
}

void SubtitlePlayer::SetSubtitles(const std::string& name) {
  Clear();
  const SubtitleData& data = data_ ? *data_ : SubtitleData::Instance();
  current_ = data.Find(name);
}

void SubtitlePlayer::Update(float time) {
  if (!current_ || widgets_.Count() == 0) return;
  std::vector<SubtitleWidget*> lit;
  const std::vector<SubtitleLine>& lines = current_->lines;
  // Stops early once as many widgets are lit as are registered.
  for (size_t index = 0; index < lines.size() && lit.size() < widgets_.Count(); ++index) {
    const SubtitleLine& line = lines[index];
    // The end is exclusive: with lines at 0 to 2 s and 2 to 4 s on one widget, time 2 skips the
    // first and shows the second, so the widget is not cleared in between.
    if (time < line.start || time >= line.end) continue;
    SubtitleWidget* record = widgets_.FindHash(KeyHash(line.id));
    if (!record) continue;
    ShowLine(*record, static_cast<int>(index));
    if (std::find(lit.begin(), lit.end(), record) == lit.end()) lit.push_back(record);
  }
  // Backwards: clearing a record takes it out of the shown list.
  for (size_t i = shown_.size(); i-- > 0;) {
    SubtitleWidget* record = shown_[i];
    if (std::find(lit.begin(), lit.end(), record) == lit.end()) ShowLine(*record, -1);
  }
}

void SubtitlePlayer::Clear() {
  shown_.clear();
  // A quitting application may be taking its panels down; the records still forget their lines.
  const bool quitting = GameApp::Current && GameApp::Current->IsQuitting();
  for (const auto& [hash, record] : widgets_) {
    (void)hash;
    if (!quitting) Restore(*record);
    record->lastIndex = -1;
  }
}

void SubtitlePlayer::ShowLine(SubtitleWidget& record, int index) {
  if (index < 0) {
    RemoveShown(&record);
    // lastIndex stays as it is, so the ended line is not applied again; only Clear sets it back to
    // -1.
    Restore(record);
    return;
  }
  if (!current_ || index >= static_cast<int>(current_->lines.size())) return;
  // Update calls this every frame for an active line; the test writes the widget once per line and
  // keeps an earlier line from replacing a later one.
  if (index > record.lastIndex) {
    if (ui::UIWidget* widget = record.widget) {
      const SubtitleLine& line = current_->lines[index];
      // Falls back to the registered font, since the widget may still carry the previous line's.
      widget->SetFont(line.font.empty() ? record.font : line.font);
      widget->SetFontScale(line.scale > 0.0f ? line.scale : record.scale);
      widget->SetText(line.text);
    }
    record.lastIndex = index;
  }
  if (!IsShown(&record)) shown_.push_back(&record);
}

std::string SubtitlePlayer::GetCurrentText(int key) const {
  if (!current_) return std::string();
  const SubtitleWidget* record = widgets_.FindHash(KeyHash(key));
  if (!record || !IsShown(record) || record->lastIndex < 0) return std::string();
  return current_->lines[record->lastIndex].text;
}

void SubtitlePlayer::Start(const std::string& voiceOver) {
  // Update does nothing without a record, so a null widget is registered to track the current
  // line.
  if (!widgets_.FindHash(KeyHash(kDefaultKey))) RegisterWidget(kDefaultKey, nullptr);
  SetSubtitles(voiceOver);
}

bool SubtitlePlayer::HasLines() const { return current_ && !current_->lines.empty(); }

std::string SubtitlePlayer::GetCurrentLine() const { return GetCurrentText(kDefaultKey); }

void SubtitlePlayer::Restore(const SubtitleWidget& record) {
  ui::UIWidget* widget = record.widget;
  if (!widget) return;
  widget->SetFont(record.font);
  widget->SetFontScale(record.scale);
  widget->SetText(std::string());
}

bool SubtitlePlayer::IsShown(const SubtitleWidget* record) const {
  return std::find(shown_.begin(), shown_.end(), record) != shown_.end();
}

void SubtitlePlayer::RemoveShown(const SubtitleWidget* record) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), record), shown_.end());
}

}  // namespace cutscene
