#pragma once

#include <memory>
#include <string>

#include "ui/fonts/font.h"
#include "ui/ui_widget.h"

namespace ui {

// A text broken into lines once, when it is set, and drawn from that layout every frame (kind
// "multiline"). A text that is a string-table key shows its translation. The layout follows
// only SetTextW and RefreshText: moving, resizing or a new font do not break the text again.
// The multi-line text lives apart from the embedded text element, which stays as the widget
// base left it. Main thread only.
class UIMultiLine : public UIWidget {
 public:
  explicit UIMultiLine(UIWidget* parent = nullptr);

  // Stores the text and breaks its translation (or the text) into lines inside the widget
  // less the text element's margins, in the text element's font; no lines without a font.
  void SetTextW(const std::wstring& text) override;
  // Lays the stored text out again (a new language shows its translation), then the children.
  void RefreshText() override;
  // The widget base's drawing, then the lines from the widget's top-left in the widget's
  // colour; false without a font.
  bool Render(bool force) override;
  // The widget base's copy with the multi-line text laid out again.
  std::unique_ptr<UIWidget> Clone() const override;
  // The widget base's "Tip", then "Text" with the multi-line text: the widget base wrote the
  // text element's (empty) text before, and the later key is the one read back.
  bool SaveExtra(WriteLua& writer) const override;

  const std::wstring& GetSourceTextW() const { return source_; }
  const std::wstring& GetShownText() const { return shown_; }
  int GetLineCount() const { return lineCount_; }
  int GetCharCount() const { return charCount_; }
  const Font::LineTable& GetLines() const { return lines_; }

 private:
  Vec2 TextBoxSize() const;

  // One entry per character of the shown text: sized to the text, however long.
  Font::GlyphTable glyphs_;
  Font::LineTable lines_;
  int lineCount_ = 0;
  int charCount_ = 0;
  std::wstring source_;
  std::wstring shown_;
};

}  // namespace ui
