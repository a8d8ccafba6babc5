#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "script/state_data_abstract.h"
#include "ui/widget_ref.h"

namespace cutscene {

// One timed line: shown from start until just before end, on the text widget registered under id.
struct SubtitleLine {
  std::string text;
  // Empty keeps the widget's own font.
  std::string font;
  float start = 0.0f;
  float end = 0.0f;
  // 0 or less keeps the widget's own text scale.
  float scale = -1.0f;
  int id = 0;
};

// The lines of one group, in file order.
struct SubtitleInfo {
  std::string name;
  std::vector<SubtitleLine> lines;
};

// The groups of "infos/subtitles.lua" (global "Subtitles": entries with Name, Text, Font, Start,
// End, Scale, ID), by name without letter case; entries of one Name append to one group in file
// order, and an entry without a Name is ignored. The process's table is read on first use and
// lives until the process ends. Main thread only.
class SubtitleData : public script::StateDataAbstract<SubtitleInfo> {
 public:
  static constexpr const char* kFile = "infos/subtitles.lua";
  static constexpr const char* kTable = "Subtitles";

  static SubtitleData& Instance();

  // Reads the file into the emptied table and lets go of the Lua state; false when the file did
  // not load (the table stays empty).
  bool Read(const std::string& file = kFile);
  void LoadData() override { Read(); }
};

// A text widget a subtitle player writes its lines to, with the font and text scale it had when
// it was registered. Without a widget the record only tracks which line is current.
struct SubtitleWidget {
  ui::WidgetRef widget;
  int key = 0;
  // The last line applied; -1 for none.
  int lastIndex = -1;
  std::string font;
  float scale = 1.0f;
};

// Plays one group of subtitle lines against its owner's clock: at each time the lines whose
// interval holds it show on their widgets (by the lines' IDs), in the line's font and scale, and
// widgets whose line ended are cleared. A line that has been shown and cleared on a widget is not
// shown there again until Clear (SetSubtitles clears). The owner registers its widgets once, then
// selects a group per video or page and updates the player each frame. The widgets are not
// owned. Main thread only.
class SubtitlePlayer {
 public:
  // The key of lines without an ID: a video's one subtitle widget, a dialog's line.
  static constexpr int kDefaultKey = 0;

  // Null plays the groups of the process's table; a given table outlives the player.
  explicit SubtitlePlayer(const SubtitleData* data = nullptr);
  virtual ~SubtitlePlayer();
  SubtitlePlayer(const SubtitlePlayer&) = delete;
  SubtitlePlayer& operator=(const SubtitlePlayer&) = delete;

  // A widget (or null) under a key; a key registered before keeps its first widget.
  virtual void RegisterWidget(int key, ui::UIWidget* widget);
  // Clears, then selects the group of that name; none selected when there is no such group.
  virtual void SetSubtitles(const std::string& name);
  // Shows the lines active at time (seconds) and clears the ones that ended.
  virtual void Update(float time);
  // Hides every line and forgets which lines were applied.
  virtual void Clear();
  // Applies line index of the group to the record; a negative index clears it.
  virtual void ShowLine(SubtitleWidget& record, int index);

  // The text of the line the record under key shows; empty when it shows none.
  std::string GetCurrentText(int key) const;
  // The selected group; null when none is.
  const SubtitleInfo* GetSubtitles() const { return current_; }

  // How a dialog follows a voice-over without a widget: Start selects the voice-over's group
  // (tracked without a widget under kDefaultKey), HasLines says whether it has lines, GetCurrentLine is the line at
  // the last Update's time.
  virtual void Start(const std::string& voiceOver);
  virtual bool HasLines() const;
  virtual std::string GetCurrentLine() const;

 private:
  static void Restore(const SubtitleWidget& record);
  bool IsShown(const SubtitleWidget* record) const;
  void RemoveShown(const SubtitleWidget* record);

  const SubtitleData* data_;
  const SubtitleInfo* current_ = nullptr;
  num::NamedSet<SubtitleWidget> widgets_;
  // The records showing a line, in the order they started showing.
  std::vector<SubtitleWidget*> shown_;
};

}  // namespace cutscene
