/*
 * Holds one piece of text, places it in its box and draws it, with caret, selection and key
 * handling when it is editable. SetText stores the source, Refresh turns it into the shown text
 * and measures it, and UpdateTextRect places the result. The editing methods build a new string
 * and go back through SetText, which moves an editable element's caret to the end, so they set the
 * caret afterwards. LayOutCaret clamps the selection and computes the caret rectangle again only
 * when the selection differs from the one last laid out or that record was reset to -1.
 */
#include "ui/text/ui_text_box.h"

#include <algorithm>
#include <utility>

#include "audio/bass_audio.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "platform/win32/win32_keyboard.h"
#include "script/scripthelper.h"
#include "ui/text/char_class.h"
#include "ui/dev/console.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_animation.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/text/swear.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"

namespace ui {

namespace {

// The font's flag bits: 0x40 and 0x400 are always passed and change no layout.
constexpr int kMeasureFlags = 0x40;
constexpr int kUnalignedFlags = 0x440;
constexpr int kFlagTop = 0x01;
constexpr int kFlagLeft = 0x02;
constexpr int kFlagCentreX = 0x04;
constexpr int kFlagRight = 0x08;
constexpr int kFlagCentreY = 0x10;
constexpr int kFlagBottom = 0x20;

constexpr float kCaretWidthPixels = 2.0f;
// A single line fits while it is narrower than this share of the inner width (less margins).
constexpr float kSingleLineFill = 0.97f;
// While repeating, the repeat delay runs this many times faster.
constexpr float kRepeatSpeedUp = 5.0f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// A selection is tinted with the text's own colour at this share of its opacity: any text stays
// readable on a tint of itself, whatever the field behind it.
constexpr uint32_t kSelectionAlphaPercent = 40;

float PixelsToX(float pixels) {
  // A screen width of 0 gives 0 instead of a division by zero.
  return g_screen.width ? pixels / static_cast<float>(g_screen.width) : 0.0f;
}

// Where text of the span starts along one axis of the box: after the margin (left, top), before
// it (right, bottom) or centred in the inner size.
float PlaceSpan(float boxStart, float inner, float span, float margin, int justification) {
  // Serves both axes: kJustTop equals kJustLeft and kJustBottom equals kJustRight, so the vertical
  // ids reach the right cases.
  switch (justification) {
    case UITextBox::kJustLeft:
      return boxStart + margin;
    case UITextBox::kJustRight:
      return boxStart + inner - span - margin;
    default:
      return boxStart + (inner - span) * 0.5f;
  }
}

// The name is lowered but the two choices are not, so callers must pass them in lower case. The
// results 1 and 2 are the left and right ids as well as the top and bottom ones.
int ParseJust(const std::string& name, const char* first, const char* second) {
  const std::string lower = ToLower(name);
  if (lower == first) return 1;
  if (lower == second) return 2;
  return UITextBox::kJustCentre;
}

}  // namespace

// Defined here and not in the header because the members hold unique_ptrs to UISprite and
// FontAnimation, which the header only declares; destroying them needs the full types.
UITextBox::Unshared::Unshared() = default;
UITextBox::Unshared::~Unshared() = default;
// Copies nothing on purpose: the members take their default initialisers, so a copied element
// starts without owner, caret sprite or animations. This is what lets UITextBox use defaulted
// copying although it holds unique_ptrs.
UITextBox::Unshared::Unshared(const Unshared&) {}
UITextBox::Unshared& UITextBox::Unshared::operator=(const Unshared&) { return *this; }

UITextBox::UITextBox() = default;

UITextBox::~UITextBox() = default;

UITextBox::UITextBox(const UITextBox& other) = default;
UITextBox& UITextBox::operator=(const UITextBox& other) = default;

// --- Configuration ---------------------------------------------------------------------------

void UITextBox::LoadKeys(const luaplus::LuaObject& record, const std::string& defaultFont) {
  SetFont(script::GetString(record, "Font", defaultFont));
  SetFontScale(script::GetFloat(record, "FontScale", 1.0f));
  SetMargins(script::GetVec2(record, "BorderSize", Vec2(0.005f, 0.005f)));
  localise_ = script::GetBool(record, "Localize", true);
  const std::string hJust = script::GetString(record, "HJust", std::string());
  // A missing key keeps the present justification; passing the empty name on would set it to
  // centre.
  if (!hJust.empty()) SetHJust(hJust);
  const std::string vJust = script::GetString(record, "VJust", std::string());
  if (!vJust.empty()) SetVJust(vJust);
  const int maxInput = script::GetInt(record, "MaxInput", 0);
  if (maxInput > 0) inputLimit_ = maxInput;
  multiline_ = script::GetBool(record, "CanEditMultiline", false);
  // Multiline editing implies editing, so "CanEditMultiline" alone makes an input field. The
  // profanity filter follows the result here, but a later SetEditable leaves filter_ as it is.
  editable_ = multiline_ || script::GetBool(record, "CanEdit", false);
  filter_ = editable_;
  const Vec4 colour = script::GetVec4(record, "TextColor", Vec4(1.0f, 1.0f, 1.0f, 1.0f));
  colour_ = MakeColorARGB(colour.x, colour.y, colour.z, colour.w);
  underline_ = script::GetBool(record, "Underline", false);
  password_ = script::GetBool(record, "IsPassword", false);
}

int UITextBox::ParseHJust(const std::string& name) { return ParseJust(name, "left", "right"); }

int UITextBox::ParseVJust(const std::string& name) { return ParseJust(name, "top", "bottom"); }

std::string UITextBox::GetHJustName(int id) {
  // The order must match the kJust ids, since the id is the index.
  static const char* const kNames[] = {"center", "left", "right"};
  return id >= 0 && id <= 2 ? kNames[id] : "";
}

std::string UITextBox::GetVJustName(int id) {
  static const char* const kNames[] = {"center", "top", "bottom"};
  return id >= 0 && id <= 2 ? kNames[id] : "";
}

// --- Text ------------------------------------------------------------------------------------

void UITextBox::SetText(const std::wstring& text) {
  source_ = filter_ ? ProfanityFilter::Instance().Apply(text) : text;
  Refresh();
  // The caret goes by the shown text, not the argument, because the filter may have changed the
  // text. Callers that want the caret elsewhere must set it after this call.
  if (editable_) start_ = end_ = static_cast<int>(shown_.size());
}

void UITextBox::AppendText(const std::wstring& text) {
  std::wstring appended = text;
  if (localise_) appended = lang::StrMan::Instance().GetTextW(text, text);
  // The joined text becomes the new source, so it passes through the filter, and through the
  // lookup in Refresh, as a whole.
  SetText(shown_ + appended);
}

void UITextBox::Refresh() {
  SetFont(fontName_);
  shown_ = source_;
  // Editable text is not looked up, so what a user types stays as typed even when it equals a key.
  if (!source_.empty() && !editable_ && localise_) {
    lang::StrMan& strings = lang::StrMan::Instance();
    // Words and names are shown as they are; a key the table lacks is shown as the key, and
    // logged so that the missing text is found.
    std::wstring translated =
        lang::LooksLikeTextKey(source_) ? strings.GetShownTextW(source_) : strings.GetTextW(source_, std::wstring());
    if (!translated.empty()) shown_ = std::move(translated);
  }
  // The position is not kept: only size and line count are needed, and UpdateTextRect, which reads
  // textSize_, has to come after the measuring.
  Vec2 position;
  Measure(shown_, innerSize_, kMeasureFlags, &position, &textSize_, &lineCount_);
  UpdateTextRect();
  // The caret's place depends on the whole text (its alignment), not only on the selection.
  laidOutStart_ = laidOutEnd_ = -1;
}

void UITextBox::SetFont(const std::string& name) {
  // Keeps the name asked for even when the default font stands in, so the next Refresh tries that
  // name again. The text is not measured here; textSize_ holds the old font's size until Refresh.
  fontName_ = name;
  FontManager& fonts = FontManager::Instance();
  font_ = fonts.GetFont(name);
  if (!font_) font_ = fonts.GetDefaultFont();
}

void UITextBox::SetFontScale(float scale) {
  if (scale <= 0.0f) return;
  fontScale_ = scale;
  laidOutStart_ = laidOutEnd_ = -1;
}

// --- Layout ----------------------------------------------------------------------------------

void UITextBox::SetRect(Vec2 position, Vec2 size) {
  boxPosition_ = position;
  // The inner size is the rectangle less a margin on both sides: a width of 0.10 with margins of
  // 0.005 leaves 0.09. Text size and line count stay as last measured.
  innerSize_ = size - margins_ * 2.0f;
  laidOutStart_ = laidOutEnd_ = -1;
  UpdateTextRect();
}

void UITextBox::SetMargins(Vec2 margins) {
  // Gives back the old margins and takes off the new ones, so the outer rectangle stays the same.
  // With an inner width of 0.09, going from margins of 0.005 to 0.01 gives 0.09 - 0.01 = 0.08.
  // This must run before margins_ is overwritten.
  innerSize_ += (margins_ - margins) * 2.0f;
  margins_ = margins;
  laidOutStart_ = laidOutEnd_ = -1;
  UpdateTextRect();
}

void UITextBox::SetHJust(const std::string& name) {
  hJust_ = ParseHJust(name);
  UpdateTextRect();
}

void UITextBox::SetVJust(const std::string& name) {
  vJust_ = ParseVJust(name);
  UpdateTextRect();
}

int UITextBox::GetDrawFlags() const {
  // Exactly one horizontal and one vertical bit are added: centred both ways gives 0x440 + 0x04 +
  // 0x10 = 0x454, top left gives 0x443.
  int flags = kUnalignedFlags;
  flags |= hJust_ == kJustLeft ? kFlagLeft : hJust_ == kJustRight ? kFlagRight : kFlagCentreX;
  flags |= vJust_ == kJustTop ? kFlagTop : vJust_ == kJustBottom ? kFlagBottom : kFlagCentreY;
  return flags;
}

void UITextBox::UpdateTextRect() {
  textPosition_.x = PlaceSpan(boxPosition_.x, innerSize_.x, textSize_.x, margins_.x, hJust_);
  textPosition_.y = PlaceSpan(boxPosition_.y, innerSize_.y, textSize_.y, margins_.y, vJust_);
}

std::wstring UITextBox::DrawnText() const {
  // The mask has one "X" for each character, so selection indices mean the same in the drawn and
  // the shown text.
  return password_ ? std::wstring(shown_.size(), L'X') : shown_;
}

void UITextBox::Measure(const std::wstring& text, Vec2 box, int flags, Vec2* position,
                        Vec2* size, int* lines) const {
  *position = Vec2(0.0f, 0.0f);
  *size = Vec2(0.0f, 0.0f);
  // The results are zeroed before the early return, so callers may use them without checking for a
  // font or an empty text. Only lines may be null.
  if (lines) *lines = 0;
  if (!font_ || text.empty()) return;
  font_->SetScale(fontScale_);
  font_->MeasureTextW(text, box, position, size, flags, lines);
  // The font object comes from the font manager and is not this element's own, so the scale is put
  // back to 1 for whoever uses it next.
  font_->SetScale(1.0f);
}

// --- Selection -------------------------------------------------------------------------------

bool UITextBox::HasFocus() const { return UIManager::Instance().GetFocusedText() == this; }

void UITextBox::SetSelection(int start, int end) {
  start_ = start;
  end_ = end;
  LayOutCaret();
}

void UITextBox::ClampSelection() {
  const int length = static_cast<int>(shown_.size());
  start_ = std::clamp(start_, 0, length);
  // Clamping the end from the start up keeps start_ <= end_: in a text of 5 characters (3, 1)
  // becomes (3, 3) and (7, 9) becomes (5, 5). The substr calls in the editing methods rely on
  // this.
  end_ = std::clamp(end_, start_, length);
}

// The caret is measured the way the text is drawn: in the inner box, at the font scale, so that
// it lands between the glyphs whatever the justification.
void UITextBox::LayOutCaret() {
  ClampSelection();
  if (!font_ || (laidOutStart_ == start_ && laidOutEnd_ == end_)) return;
  const std::wstring text = DrawnText();
  const int length = static_cast<int>(text.size());
  std::wstring prefix;
  std::wstring span;
  if (text.empty()) {
    // An empty text has no height to measure, so a space stands in and gives the caret the height
    // of a line.
    span = L" ";
  } else if (start_ >= length) {
    prefix = text;
    span = text + L" ";
  } else {
    // The span runs from the start of the text, not from the selection, so that its width less the
    // prefix's is the selection's width. For "hello" with [1, 3) the prefix is "h" and the span
    // "hel", which leaves the width of "el". A caret takes in the character after it, for the
    // height.
    prefix = text.substr(0, start_);
    span = text.substr(0, start_ == end_ ? start_ + 1 : end_);
  }
  // Shifts the edge by half the difference between the next glyph's offset and the previous
  // glyph's pre-offset: 4 and 2 pixels move it one pixel right at font scale 1. At either end of
  // the text there is no pair of glyphs, so it stays 0.
  float correction = 0.0f;
  if (start_ > 0 && start_ < length) {
    int nextOffset = 0;
    int previousPreOffset = 0;
    font_->GetGlyphOffsets(static_cast<uint32_t>(text[start_]), &nextOffset, nullptr);
    font_->GetGlyphOffsets(static_cast<uint32_t>(text[start_ - 1]), nullptr, &previousPreOffset);
    correction = PixelsToX(0.5f * static_cast<float>(nextOffset - previousPreOffset)) * fontScale_;
  }
  Vec2 spanPosition;
  Vec2 spanSize;
  Vec2 unused;
  Vec2 prefixSize;
  Vec2 aligned;
  Vec2 wholeSize;
  // Span and prefix are measured without justification bits and used for their widths. Only the
  // whole text is measured with the drawing flags, which tells where the justified line starts;
  // the prefix width is then added to that.
  Measure(span, innerSize_, kUnalignedFlags, &spanPosition, &spanSize, nullptr);
  Measure(prefix, innerSize_, kUnalignedFlags, &unused, &prefixSize, nullptr);
  Measure(text, innerSize_, GetDrawFlags(), &aligned, &wholeSize, nullptr);
  const float height = spanSize.y - spanPosition.y;
  const float x = aligned.x + prefixSize.x + correction;
  if (start_ == end_) {
    // A measured width takes in the last column of its glyphs; the caret stands left of it.
    caretSize_ = Vec2(PixelsToX(kCaretWidthPixels) * fontScale_, height);
    caretPosition_ = Vec2(x - PixelsToX(1.0f) * fontScale_, aligned.y);
  } else {
    caretSize_ = Vec2(spanSize.x - prefixSize.x, height);
    caretPosition_ = Vec2(x, aligned.y);
  }
  // Records the selection just laid out, which is what the early return above compares with.
  laidOutStart_ = start_;
  laidOutEnd_ = end_;
}

int UITextBox::CharacterAt(Vec2 point) const {
  if (rotation_ != 0.0f) {
    // The text is measured unrotated, so the point is turned about the box centre before
    // comparing. DrawCaret turns the caret about the same centre.
    const Vec2 centre = boxPosition_ + innerSize_ * 0.5f;
    Vec2 offset = point - centre;
    RotateScreenVector(&offset, rotation_ * math::kDegToRad);
    point = centre + offset;
  }
  const std::wstring text = DrawnText();
  const int length = static_cast<int>(text.size());
  Vec2 aligned;
  Vec2 size;
  Measure(text, innerSize_, GetDrawFlags(), &aligned, &size, nullptr);
  const float startX = boxPosition_.x + margins_.x + aligned.x;
  if (point.x < startX) return 1;
  if (point.x <= startX + size.x) {
    for (int i = 0; i < length; ++i) {
      Vec2 position;
      Vec2 prefixSize;
      Measure(text.substr(0, i), innerSize_, kUnalignedFlags, &position, &prefixSize, nullptr);
      // The first prefix of i characters that reaches past the point ends with the character under
      // it. With the text starting at 0.30 and prefixes 0.01 and 0.02 wide, a point at 0.315 gives
      // 2, which stands for character 1. Prefix 0 is empty and cannot reach past a point that is
      // not left of the text.
      if (startX + prefixSize.x > point.x) return i;
    }
  }
  return length + 1;
}

void UITextBox::PlaceCaret(Vec2 point) {
  // CharacterAt counts from 1, so one less is the caret before the character: 0 left of the text,
  // and the text's length right of it.
  start_ = end_ = CharacterAt(point) - 1;
  LayOutCaret();
}

void UITextBox::SelectRange(Vec2 from, Vec2 to) {
  const int atFrom = CharacterAt(from);
  const int atTo = CharacterAt(to);
  start_ = atFrom - 1;
  end_ = atTo;
  // The drag went backwards. From result 5 to result 2 the first try gives [4, 2), and the swap
  // gives [1, 5), the same range as dragging from 2 to 5, so the characters at both ends stay
  // included.
  if (end_ < start_) {
    start_ = atTo - 1;
    end_ = atFrom;
  }
  // Right of the text CharacterAt gives the length plus 1, one more than an end may be.
  end_ = std::min(end_, static_cast<int>(shown_.size()));
  LayOutCaret();
}

void UITextBox::SelectAll() {
  start_ = 0;
  end_ = static_cast<int>(shown_.size());
  LayOutCaret();
}

// --- Input -----------------------------------------------------------------------------------

void UITextBox::OnChar(int code) {
  // The console's own input line takes the characters while it is open.
  if (console::Console::IsConsoleOpen()) return;
  // A refused character must leave before the selection is removed, or it would delete the
  // selected text.
  if (characterFilter_ && !characterFilter_(code)) return;
  ClampSelection();
  // The selection goes before the limit is checked, so a full field still takes a character in its
  // place: 256 characters with 3 selected become 253, then 254.
  if (start_ != end_) {
    const int start = start_;
    SetText(shown_.substr(0, start_) + shown_.substr(end_));
    start_ = end_ = start;
  }
  if (static_cast<int>(shown_.size()) >= inputLimit_) return;
  // The length is taken afresh because SetText may have filtered the text after the selection was
  // removed.
  const int at = std::min(start_, static_cast<int>(shown_.size()));
  std::wstring text = shown_;
  text.insert(text.begin() + at, static_cast<wchar_t>(code));
  SetText(text);
  // Trimming takes characters from the end, wherever the new one went in. The caret then goes to
  // the end of what is left; otherwise it stands after the typed character.
  if (TrimToFit()) {
    start_ = end_ = static_cast<int>(shown_.size());
  } else {
    start_ = end_ = at + 1;
  }
  LayOutCaret();
}

void UITextBox::OnKey(int key) {
  // Every key press restarts the full repeat delay, even one that the console takes.
  keyRepeat_.remaining = keyRepeat_.duration;
  repeating_ = false;
  if (console::Console::IsConsoleOpen()) return;
  // The text may have changed since the selection was set, and the cases below index with it.
  ClampSelection();
  if (key != VK_SHIFT && key != VK_CONTROL) {
    audio::BassAudio::Instance().PlaySound(kKeySound, 1.0f);
  }
  const int length = static_cast<int>(shown_.size());
  switch (key) {
    case VK_RETURN:
      // Enter changes neither text nor caret, so it returns without the common ending. It is
      // dropped while the owner is animating.
      if (unshared_.owner && !unshared_.owner->IsAnimating()) {
        unshared_.owner->FireEvent(kEventTextEnter);
      }
      return;
    case VK_BACK:
      DeleteBackward();
      break;
    case VK_DELETE:
      DeleteForward();
      break;
    case VK_HOME:
      start_ = end_ = 0;
      break;
    case VK_END:
      start_ = end_ = length;
      break;
    case VK_LEFT:
      // With a selection the arrow only collapses it to its near edge and moves no further: from
      // [2, 5) Left gives caret 2 and Right gives caret 5.
      if (start_ != end_) {
        end_ = start_;
      } else if (start_ >= 1) {
        start_ = end_ = start_ - 1;
      }
      break;
    case VK_RIGHT:
      if (start_ != end_) {
        start_ = end_;
      } else if (start_ < length) {
        start_ = end_ = start_ + 1;
      }
      break;
    case 'A':
      // Ctrl+A takes the whole text, as in any desktop entry field; A alone is typed.
      if (!input::IsCtrlDown()) return;
      start_ = 0;
      end_ = length;
      break;
    case VK_INSERT:
      // Shift is tested first, so with both keys down this pastes. Insert alone does nothing but
      // still reaches the event below.
      if (input::IsShiftDown()) {
        Paste();
      } else if (input::IsCtrlDown()) {
        Copy();
      }
      break;
    default:
      return;
  }
  LayOutCaret();
  // Fired after any key that reaches this point, including arrows and a copy, so it does not prove
  // that the text changed. OnChar fires no event itself.
  if (unshared_.owner) unshared_.owner->FireEvent(kEventTextInput);
}

void UITextBox::DeleteBackward() {
  if (shown_.empty()) return;
  // Saved because SetText moves an editable element's caret to the end. In "abcd" a caret at 2
  // gives "acd" and has to end up at 1.
  const int start = start_;
  if (start_ == end_ && start_ >= 1) {
    SetText(shown_.substr(0, start_ - 1) + shown_.substr(start_));
    start_ = end_ = start - 1;
  } else {
    // Also reached by a caret at 0, where both parts together are the whole text and nothing is
    // lost.
    SetText(shown_.substr(0, start_) + shown_.substr(end_));
    start_ = end_ = start;
  }
}

void UITextBox::DeleteForward() {
  if (shown_.empty()) return;
  const int start = start_;
  const int last = static_cast<int>(shown_.size()) - 1;
  // A caret drops the character after it; at the very end it drops nothing.
  const int from = std::min(end_, last) == start_ ? start_ + 1 : end_;
  SetText(shown_.substr(0, start_) + shown_.substr(from));
  start_ = end_ = start;
}

// Each pasted character goes through the character filter and the input limit, as typed ones do.
void UITextBox::Paste() {
  std::string clipboard;
  if (!input::GetClipboardText(clipboard)) return;
  std::wstring text = shown_;
  for (wchar_t c : Utf8ToWide(clipboard)) {
    // The limit ends the paste, while a refused character is only skipped: with AlphaNumericFilter
    // "a-b" adds "ab".
    if (static_cast<int>(text.size()) >= inputLimit_) break;
    if (characterFilter_ && !characterFilter_(static_cast<int>(c))) continue;
    text += c;
  }
  SetText(text);
  TrimToFit();
}

void UITextBox::Copy() const {
  // Without a selection the whole shown text is copied.
  const bool selection = start_ != end_;
  input::SetClipboardText(selection ? shown_.substr(start_, end_ - start_) : shown_);
}

void UITextBox::OnKeyHeld(int key) {
  if (!keyRepeat_.IsDone()) return;
  OnKey(key);
  // Must follow OnKey, which clears the flag; set before it, every repeat would wait the full
  // delay instead of the shortened one.
  repeating_ = true;
}

void UITextBox::UpdateKeyRepeat(float dt) {
  // Once the delay has run out the counter rests until OnKeyHeld handles the key and OnKey starts
  // it again.
  if (!editable_ || !HasFocus() || keyRepeat_.IsDone()) return;
  keyRepeat_.Update(repeating_ ? dt * kRepeatSpeedUp : dt);
}

bool UITextBox::Fits() const {
  Vec2 position;
  Vec2 size;
  int lines = 0;
  // Without a font Measure reports 0 lines, which would fail both tests below and make TrimToFit
  // delete the whole text.
  if (!font_) return true;
  // Measures the drawn text, so a password has to fit as its row of "X".
  Measure(DrawnText(), innerSize_, kMeasureFlags, &position, &size, &lines);
  if (multiline_) return lines == 1 || innerSize_.y - margins_.y >= size.y;
  // An inner width of 0.2 with margins of 0.005 takes text narrower than 0.194 - 0.01 = 0.184.
  return lines == 1 && innerSize_.x * kSingleLineFill - 2.0f * margins_.x > size.x;
}

bool UITextBox::TrimToFit() {
  bool dropped = false;
  while (!shown_.empty() && !Fits()) {
    // Each pass drops one character and measures again through SetText. SetText does not trim by
    // itself, so a long text set from outside stays whole until this is called.
    SetText(shown_.substr(0, shown_.size() - 1));
    LayOutCaret();
    dropped = true;
  }
  return dropped;
}

bool UITextBox::AlphaNumericFilter(int code) {
  // Tested before the cast, which would turn a negative code into some other character.
  if (code < 0) return false;
  const wchar_t c = static_cast<wchar_t>(code);
  if (lang::IsLetter(c)) return true;
  return lang::IsDigit(c) && !input::IsShiftDown();
}

// --- Drawing ---------------------------------------------------------------------------------

bool UITextBox::Render(Vec2 origin, float scale) {
  // An empty input field still goes on, since its caret has to be drawn.
  if ((shown_.empty() && !editable_) || !font_) return false;
  const bool caret = editable_ && HasFocus();
  // A selection lies behind its glyphs, which an opaque block drawn over them would hide; the
  // caret stands between glyphs and is drawn over them.
  const bool selection = caret && start_ != end_;
  if (selection) DrawCaret(origin, scale, SelectionColour());
  if (!shown_.empty()) DrawText(origin, scale);
  if (caret && !selection) DrawCaret(origin, scale, kOpaqueWhite);
  return true;
}

void UITextBox::DrawText(Vec2 origin, float scale) {
  font_->SetUnderline(underline_);
  font_->SetScale(scale * fontScale_);
  font_->SetRotation(rotation_);
  font_->SetPixelSnap(pixelSnap_);
  // Only the first animation is handed to the font, and it gets the text on each draw, so it
  // follows edits.
  if (FontAnimation* animation = GetAnimation()) {
    animation->SetText(shown_);
    font_->SetAnimation(animation);
  }
  font_->DrawTextW(DrawnText(), (boxPosition_ + margins_ - origin) * scale, innerSize_ * scale,
                   GetDrawFlags(), colour_);
  // Puts the font's settings back, since other elements may draw with the same font and would take
  // over this one's underline, rotation or animation.
  font_->SetUnderline(false);
  font_->SetScale(1.0f);
  font_->SetRotation(0.0f);
  font_->SetAnimation(nullptr);
  font_->SetPixelSnap(true);
}

uint32_t UITextBox::SelectionColour() const {
  // Integer arithmetic on the alpha byte: 255 * 40 / 100 = 102, so 0xFFFFCC00 becomes 0x66FFCC00.
  // The largest product, 10200, cannot overflow.
  const uint32_t alpha = (colour_ >> 24) * kSelectionAlphaPercent / 100;
  return alpha << 24 | (colour_ & 0x00FFFFFFu);
}

void UITextBox::DrawCaret(Vec2 origin, float scale, uint32_t colour) {
  // Brings the rectangle up to date first, as the selection or the box may have changed since it
  // was last laid out.
  LayOutCaret();
  std::unique_ptr<UISprite>& caret = unshared_.caret;
  // Made at the first draw, so elements that never show a caret or selection load no image.
  if (!caret) {
    caret = std::make_unique<UISprite>();
    caret->Load(kCaretImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }
  caret->SetTransform((boxPosition_ + margins_ + caretPosition_ - origin) * scale,
                      caretSize_ * scale, rotation_, colour);
  if (rotation_ != 0.0f) {
    caret->RenderAbout((boxPosition_ + innerSize_ * 0.5f - origin) * scale, true, false, 0.0f);
  } else {
    caret->Render();
  }
}

bool UITextBox::HitTest(Vec2 point) const {
  if (unshared_.owner) return unshared_.owner->HitTest(point);
  // Without an owner the area is the laid-out text, edges included, and not the whole box.
  const Vec2 end = textPosition_ + textSize_;
  return point.x >= textPosition_.x && point.y >= textPosition_.y && point.x <= end.x &&
         point.y <= end.y;
}

// --- Animations ------------------------------------------------------------------------------

bool UITextBox::AddAnimationSpec(const std::string& text) {
  // The first "[" and the last "]" enclose the parameters, so these may hold brackets themselves:
  // "name[a[1]]" gives "name" and "a[1]". Text after the last "]" is ignored, and a text that
  // starts with "[" is taken whole as a name.
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  if (open != std::string::npos && open > 0 && close != std::string::npos && close > open) {
    return AddAnimation(text.substr(0, open), text.substr(open + 1, close - open - 1));
  }
  return AddAnimation(text, std::string());
}

bool UITextBox::AddAnimation(const std::string& name, const std::string& parameters) {
  std::unique_ptr<FontAnimation> animation(
      FontAnimationFactory::Instance().Create(name, parameters));
  if (!animation) return false;
  animation->SetName(name);
  // Only the front animation runs, so only it is set up now; later ones are set up by
  // StopAnimations when they reach the front. The test must come before the push, after which the
  // list is no longer empty.
  if (unshared_.animations.empty()) animation->Setup();
  unshared_.animations.push_back(std::move(animation));
  return true;
}

FontAnimation* UITextBox::FindAnimation(const std::string& name) const {
  const std::string wanted = ToLower(name);
  for (const std::unique_ptr<FontAnimation>& animation : unshared_.animations) {
    // The element keeps ownership, so the pointer is valid only until that animation finishes or
    // is stopped.
    if (ToLower(animation->GetName()) == wanted) return animation.get();
  }
  return nullptr;
}

FontAnimation* UITextBox::GetAnimation() const {
  return unshared_.animations.empty() ? nullptr : unshared_.animations.front().get();
}

void UITextBox::UpdateAnimations(float dt) {
  FontAnimation* animation = GetAnimation();
  if (!animation) return;
  animation->Update(dt);
  // This deletes the animation, so the pointer must not be used afterwards. The next one gets its
  // first update on the following call.
  if (animation->IsFinished()) StopAnimations(false);
}

void UITextBox::StopAnimations(bool all) {
  std::vector<std::unique_ptr<FontAnimation>>& animations = unshared_.animations;
  if (all) {
    animations.clear();
    return;
  }
  if (animations.empty()) return;
  animations.erase(animations.begin());
  // The new front has waited without being set up, and must be before it is updated or drawn.
  if (!animations.empty()) animations.front()->Setup();
}

bool UITextBox::HasFiniteAnimation() const {
  // Looks at the waiting animations too, not only the running one; an empty list gives false.
  return std::any_of(unshared_.animations.begin(), unshared_.animations.end(),
                     [](const std::unique_ptr<FontAnimation>& a) { return !a->Repeats(); });
}

}  // namespace ui
