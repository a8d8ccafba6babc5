#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

class Font;
class FontAnimation;
namespace luaplus {
class LuaObject;
}

namespace ui {

class UISprite;

// What a text element asks of the widget that embeds it.
class UITextBoxOwner {
 public:
  virtual ~UITextBoxOwner() = default;

  // Fires a widget event on the owner; whether it was handled.
  virtual bool FireEvent(int event) = 0;
  // Whether the point (screen units) lies on the owner.
  virtual bool HitTest(const Vec2& point) = 0;
  // Whether the owner runs timed widget animations (movers).
  virtual bool IsAnimating() const = 0;
};

// One piece of wide text placed in a rectangle with a named font, a colour, a font scale, a
// rotation, justification and optional underline; every widget embeds one, and list cells and
// scene texts use it alone. An editable element is an input field: it takes typed characters
// and editing keys from the UI manager, shows a caret or a selection while it has the text focus
// (UIManager::GetFocusedText), limits the input, can mask a password as "X" and can pass the
// text through the profanity filter. It also runs the per-glyph font animations.
//
// Geometry is in normalised screen units. The source text is the text as set; the shown text is
// the source localised (a non-editable element with localise on looks its source up as a
// string-table key) or filtered. The selection runs over [start, end) of the shown text; start
// = end is a caret before character start.
//
// The owner's duties: SetRect with its rectangle (before drawing), SetRotation with its
// rotation, Render(origin, scale) to draw, Update-time calls of UpdateAnimations(dt) and
// UpdateKeyRepeat(dt). The UI manager's duties for the focused element: OnChar, OnKey,
// OnKeyHeld, PlaceCaret, SelectRange and SelectAll.
//
// Main thread only.
class UITextBox {
 public:
  // Justification ids: horizontal centre, left, right; vertical centre, top, bottom.
  static constexpr int kJustCentre = 0;
  static constexpr int kJustLeft = 1;
  static constexpr int kJustRight = 2;
  static constexpr int kJustTop = 1;
  static constexpr int kJustBottom = 2;

  static constexpr int kDefaultInputLimit = 256;
  // Widget events fired on the owner: Enter, and every other handled editing key.
  static constexpr int kEventTextEnter = 22;
  static constexpr int kEventTextInput = 23;
  // The sound of every key but Shift and Ctrl.
  static constexpr const char* kKeySound = "textbox_new_text";
  static constexpr const char* kCaretImage = "ui_img/cursor.png";

  // Answers whether a typed or pasted character is accepted.
  using CharacterFilter = bool (*)(int code);

  UITextBox();
  // The UI manager's references to it (focus, registered texts) read null from here on.
  ~UITextBox();
  // Copies every setting, both texts and the selection; the copy has no owner, no animations
  // and makes its own caret image. An assignment keeps the target's owner, animations and caret.
  UITextBox(const UITextBox& other);
  UITextBox& operator=(const UITextBox& other);

  // --- Configuration ---------------------------------------------------------------------------

  // Reads the keys of a widget record that configure the text element: "Font" (defaultFont when
  // missing), "FontScale", "BorderSize", "Localize", "HJust", "VJust", "MaxInput" (above 0),
  // "CanEdit", "CanEditMultiline", "TextColor", "Underline" and "IsPassword". "Text" and the
  // animation keys are the owner's.
  void LoadKeys(const luaplus::LuaObject& record, const std::string& defaultFont);

  // "center", "left", "right" (horizontal) or "center", "top", "bottom" (vertical), case
  // ignored; any other name is centre.
  static int ParseHJust(const std::string& name);
  static int ParseVJust(const std::string& name);
  // The names of ids 0–2 for saving; "" for any other id.
  static std::string GetHJustName(int id);
  static std::string GetVJustName(int id);

  // --- Text ------------------------------------------------------------------------------------

  // The source text (filtered when filter is on); then Refresh, and an editable element puts its
  // caret at the end.
  void SetText(const std::wstring& text);
  // Appends the text's translation (with localise on, when the string tables know it as a key)
  // or the text itself to the shown text, and sets the result.
  void AppendText(const std::wstring& text);
  // Resolves the font again, rebuilds the shown text and measures it.
  void Refresh();
  const std::wstring& GetText() const { return shown_; }
  const std::wstring& GetSourceText() const { return source_; }

  // Stores the name and resolves it in the font manager; an unknown name gives the default font.
  void SetFont(const std::string& name);
  Font* GetFont() const { return font_; }
  const std::string& GetFontName() const { return fontName_; }
  // Ignored unless above 0.
  void SetFontScale(float scale);
  float GetFontScale() const { return fontScale_; }

  // --- Layout ----------------------------------------------------------------------------------

  // The rectangle the text is placed in; the text lies inside the margins.
  void SetRect(Vec2 position, Vec2 size);
  // Keeps the rectangle.
  void SetMargins(Vec2 margins);
  Vec2 GetMargins() const { return margins_; }
  Vec2 GetBoxPosition() const { return boxPosition_; }
  Vec2 GetInnerSize() const { return innerSize_; }
  void SetHJust(const std::string& name);
  void SetVJust(const std::string& name);
  int GetHJust() const { return hJust_; }
  int GetVJust() const { return vJust_; }
  // The font's flag word for drawing: 0x440 with the justification bits.
  int GetDrawFlags() const;
  // The laid-out text: its top-left and its size as last measured.
  Vec2 GetTextPosition() const { return textPosition_; }
  Vec2 GetTextSize() const { return textSize_; }
  // The lines of the shown text as last measured (Refresh); 0 for an empty text or no font.
  int GetLineCount() const { return lineCount_; }

  // --- Look ------------------------------------------------------------------------------------

  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  bool GetUnderline() const { return underline_; }
  void SetUnderline(bool on) { underline_ = on; }
  bool GetPixelSnap() const { return pixelSnap_; }
  void SetPixelSnap(bool on) { pixelSnap_ = on; }
  bool IsPassword() const { return password_; }
  void SetPassword(bool on) { password_ = on; }
  bool GetLocalise() const { return localise_; }
  void SetLocalise(bool on) { localise_ = on; }

  // --- Editing ---------------------------------------------------------------------------------

  bool IsEditable() const { return editable_; }
  void SetEditable(bool on) { editable_ = on; }
  bool IsMultiline() const { return multiline_; }
  void SetMultiline(bool on) { multiline_ = on; }
  // Whether set and typed text passes through the profanity filter.
  bool IsFiltered() const { return filter_; }
  void SetFiltered(bool on) { filter_ = on; }
  int GetInputLimit() const { return inputLimit_; }
  void SetInputLimit(int characters) { inputLimit_ = characters; }
  CharacterFilter GetCharacterFilter() const { return characterFilter_; }
  void SetCharacterFilter(CharacterFilter filter) { characterFilter_ = filter; }
  UITextBoxOwner* GetOwner() const { return unshared_.owner; }
  void SetOwner(UITextBoxOwner* owner) { unshared_.owner = owner; }
  // Whether the UI manager's focused text is this element.
  bool HasFocus() const;

  int GetSelectionStart() const { return start_; }
  int GetSelectionEnd() const { return end_; }
  void SetSelection(int start, int end);
  // The caret (or selection) rectangle relative to the box position, as last laid out.
  Vec2 GetCaretPosition() const { return caretPosition_; }
  Vec2 GetCaretSize() const { return caretSize_; }

  // A caret before the character under the point.
  void PlaceCaret(Vec2 point);
  // The characters from the one under from to the one under to, both included.
  void SelectRange(Vec2 from, Vec2 to);
  void SelectAll();

  // A typed character: replaces the selection, is refused beyond the input limit and is dropped
  // again when the text no longer fits.
  void OnChar(int code);
  // An editing key (Windows virtual-key code): Backspace, Delete, Home, End, Left, Right,
  // Shift+Insert (paste), Ctrl+Insert (copy), Enter (event 22); other handled keys fire 23.
  // Every key but Shift and Ctrl plays kKeySound. Ignored while the debug console is open.
  void OnKey(int key);
  // Every frame while a key is held: once the repeat delay has run out the key is handled again
  // and repeats follow five times faster (1.0 s, then every 0.2 s).
  void OnKeyHeld(int key);
  // Runs the repeat delay while the element is editable and focused.
  void UpdateKeyRepeat(float dt);
  bool IsRepeating() const { return repeating_; }
  // Drops characters from the end until the text fits the box; whether any were dropped.
  bool TrimToFit();
  // A character filter: letters always, digits only while Shift is up, nothing else.
  static bool AlphaNumericFilter(int code);

  // --- Drawing ---------------------------------------------------------------------------------

  // Draws the text at (box position + margins − origin) × scale, and the caret or selection
  // when editable and focused. False when there is nothing to draw (an empty text that is not
  // editable) or no font.
  bool Render(Vec2 origin, float scale);
  // With an owner its hit test, else whether the point lies in the text rectangle.
  bool HitTest(Vec2 point) const;

  // --- Animations (only the first runs) --------------------------------------------------------

  // "name" or "name[parameters]"; false when the name builds no animation.
  bool AddAnimationSpec(const std::string& text);
  bool AddAnimation(const std::string& name, const std::string& parameters);
  // The first animation of that name (case ignored), or null.
  FontAnimation* FindAnimation(const std::string& name) const;
  // The running animation, or null.
  FontAnimation* GetAnimation() const;
  size_t GetAnimationCount() const { return unshared_.animations.size(); }
  // Updates the first; a finished one is deleted and the next is set up.
  void UpdateAnimations(float dt);
  // Deletes every animation, or only the first (the next is set up).
  void StopAnimations(bool all);
  // Whether any animation does not repeat.
  bool HasFiniteAnimation() const;

 private:
  // What belongs to one element alone and is not copied.
  struct Unshared {
    Unshared();
    ~Unshared();
    Unshared(const Unshared& other);
    Unshared& operator=(const Unshared& other);

    UITextBoxOwner* owner = nullptr;
    std::unique_ptr<UISprite> caret;
    std::vector<std::unique_ptr<FontAnimation>> animations;
  };

  // The drawn and measured text: the shown text, or as many "X" with password on.
  std::wstring DrawnText() const;
  // Lays text out in a box of that size at the box's top-left corner, with the font at the
  // font scale: the glyphs' top-left (relative to the box), their size and the line count. All
  // zero for an empty text or without a font.
  void Measure(const std::wstring& text, Vec2 box, int flags, Vec2* position, Vec2* size,
               int* lines) const;
  void UpdateTextRect();
  // Clamps the selection to the shown text.
  void ClampSelection();
  // Computes the caret or selection rectangle for the current selection when it changed.
  void LayOutCaret();
  // 1 + the index of the character under the point: 1 left of the text, length + 1 right of it.
  int CharacterAt(Vec2 point) const;
  bool Fits() const;
  void DeleteBackward();
  void DeleteForward();
  void Paste();
  void Copy() const;
  void DrawText(Vec2 origin, float scale);
  // The caret, or the selection's block, in the colour given.
  void DrawCaret(Vec2 origin, float scale, uint32_t colour);
  // The text's colour at a share of its opacity.
  uint32_t SelectionColour() const;

  Vec2 textPosition_;
  Vec2 textSize_;
  int lineCount_ = 0;
  Vec2 margins_{0.005f, 0.005f};
  int vJust_ = kJustCentre;
  int hJust_ = kJustCentre;
  Vec2 boxPosition_;
  Vec2 innerSize_;
  std::wstring shown_;
  std::wstring source_;
  std::string fontName_;
  Font* font_ = nullptr;
  uint32_t colour_ = 0xFFFFFFFFu;
  float fontScale_ = 1.0f;
  float rotation_ = 0.0f;
  int start_ = 0;
  int end_ = 0;
  // The selection the caret rectangle was computed for; −1 forces a new layout.
  int laidOutStart_ = -1;
  int laidOutEnd_ = -1;
  int inputLimit_ = kDefaultInputLimit;
  Vec2 caretSize_;
  Vec2 caretPosition_;
  math::Counter keyRepeat_{1.0f, -1.0f};
  bool repeating_ = false;
  bool localise_ = true;
  bool editable_ = false;
  bool multiline_ = false;
  bool filter_ = false;
  bool underline_ = false;
  bool password_ = false;
  CharacterFilter characterFilter_ = nullptr;
  bool pixelSnap_ = true;
  Unshared unshared_;
  WeakAnchor anchor_;

  friend class UIWidget;
  friend num::WeakLife* LifeOf(UITextBox* text);
};

}  // namespace ui
