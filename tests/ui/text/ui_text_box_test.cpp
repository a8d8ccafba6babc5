/*
 * The tests drive a UITextBox through its setters, key and character events and Render, then check
 * its text, its selection and the quads recorded by a fake graphics device. The fixture supplies a
 * bitmap font with known glyph widths, so expected positions can be worked out in pixels. Fonts,
 * the focused element, the audio back end and the SDL modifier state are process-wide, which is
 * why the fixture sets them up and puts them back around each test. A caret or selection is drawn
 * only while the box has the text focus, so tests that look for one set the focus before
 * rendering.
 */
#include "ui/text/ui_text_box.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "core/strman.h"
#include "graphics/screen.h"
#include "platform/win32/win32_keyboard.h"
#include "platform/win32/win32_window.h"
#include "script/scripthelper.h"
#include "tests/support/bitmap_font_fixture.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/dev/console.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_animation.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/run_state.h"
#include "ui/text/lang_rules.h"
#include "ui/ui_manager.h"

namespace {

using ui::UITextBox;

// X is 14 pixels wide, with no offsets.
const char* const kExtraGlyphs = "  { Glyph = 'X', x = 112, y = 0, w = 14, h = 20 },\n";
// Draws are told apart by texture: glyphs carry this name, the caret and selection use the caret
// image, and the underline has an empty name.
constexpr const char* kFontTexture = "fonts/test.png";

// A widget as its text element sees it: it records the events fired on it and the points it
// was asked to hit-test.
class RecordingOwner : public ui::UITextBoxOwner {
 public:
  bool FireEvent(int event) override {
    events.push_back(event);
    return true;
  }
  bool HitTest(const Vec2& point) override {
    hitPoints.push_back(point);
    return hit;
  }
  bool IsAnimating() const override { return animating; }

  std::vector<int> events;
  std::vector<Vec2> hitPoints;
  bool hit = false;
  bool animating = false;
};

// The fixture's bitmap font registered as "Test" on a 1000 × 500 screen, the caret image, the
// audio back end with a bank that records what it plays, a closed console and no modifier keys.
// Everything process-wide is put back afterwards.
class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting from a reset keeps fonts, focus and strings of an earlier test out of this one.
    ui::ResetUIState();
    lang::Rules::Instance().SetLanguage("english");
    AddTestBitmapFontImages(graphics_);
    graphics_.AddImage(UITextBox::kCaretImage, 4, 32);
    // The description has to be on disk before the font is created from it. The extra X glyph is
    // there for the password test.
    dir_.Write("fonts/test.lua", TestBitmapFontDescription(false, kExtraGlyphs));
    font_ = FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua");
    ASSERT_NE(font_, nullptr);
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {{UITextBox::kKeySound, 5}});
    // The sound bank pointer takes ownership here; bank_ only watches the object and is invalid
    // once TearDown resets the owner.
    backend.soundBank.reset(bank_);
    SDL_SetModState(KMOD_NONE);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
    ui::ResetUIState();
  }

  // An editable field in the font "Test" at (0.1, 0.1), 0.6 × 0.2 of the screen (600 × 100
  // pixels), without margins, left-justified, holding the text with the caret at the end.
  void MakeField(UITextBox& box, const std::wstring& text) {
    // The font is registered as "Test"; the lower-case name also exercises the lookup, which
    // ignores case.
    box.SetFont("test");
    box.SetMargins(Vec2(0.0f, 0.0f));
    box.SetRect(Vec2(0.1f, 0.1f), Vec2(0.6f, 0.2f));
    box.SetHJust("left");
    // Made editable before the text is set, because text in an editable field is taken literally
    // and not looked up as a string key.
    box.SetEditable(true);
    box.SetText(text);
  }

  // Reads the text keys of a Lua record into the element.
  static void LoadKeys(UITextBox& box, const std::string& record) {
    script::LuaState* state = script::CreateState(false);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->DoString(("Record = " + record).c_str()));
    {
      // The inner block ends the table object's life before DestroyState, since a Lua reference
      // must not outlive its state.
      const script::LuaObject table = script::GetGlobal(state, "Record");
      box.LoadKeys(table, "SmallFont");
    }
    script::DestroyState(state);
  }

  // The glyph quads and the caret quads of the last draws.
  std::vector<GlyphQuad> Quads(const std::string& texture) const {
    std::vector<RecordingGraphics::Draw> draws;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      if (draw.texture == texture) draws.push_back(draw);
    }
    return QuadsOf(draws);
  }

  size_t SoundsPlayed() const { return bank_->Played().size(); }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  // On this screen 0.001 is one pixel across and 0.002 is one pixel down, which is how the
  // fractions in the tests turn into pixel counts.
  RecordingGraphics graphics_{1000, 500};
  Font* font_ = nullptr;
  FakeAudioSet* bank_ = nullptr;
  console::Console console_;
  // As a fixture member it outlives the boxes declared inside a test body, so a box never holds a
  // dead owner.
  RecordingOwner owner_;
};

// --- Configuration and layout --------------------------------------------------------------------

TEST_F(TextBoxTest, PanelKeysConfigureTheElement) {
  UITextBox box;
  LoadKeys(box,
           "{ Font = 'TEST', FontScale = 1.5, BorderSize = { 0.01, 0.02 }, Localize = false,"
           "  HJust = 'RIGHT', VJust = 'Top', MaxInput = 10, CanEdit = true,"
           "  TextColor = { 1, 0, 0, 0.5 }, Underline = true, IsPassword = true }");
  EXPECT_EQ(box.GetFontName(), "TEST");
  EXPECT_EQ(box.GetFont(), font_);
  EXPECT_FLOAT_EQ(box.GetFontScale(), 1.5f);
  EXPECT_EQ(box.GetMargins(), Vec2(0.01f, 0.02f));
  EXPECT_FALSE(box.GetLocalise());
  EXPECT_EQ(box.GetHJust(), UITextBox::kJustRight);
  EXPECT_EQ(box.GetVJust(), UITextBox::kJustTop);
  EXPECT_EQ(box.GetInputLimit(), 10);
  EXPECT_TRUE(box.IsEditable());
  EXPECT_FALSE(box.IsMultiline());
  EXPECT_TRUE(box.IsFiltered());
  // Colours are packed with alpha on top: an opacity of 0.5 gives 127.5, cut to 127 or 0x7F,
  // followed by full red.
  EXPECT_EQ(box.GetColour(), 0x7FFF0000u);
  EXPECT_TRUE(box.GetUnderline());
  EXPECT_TRUE(box.IsPassword());
}

TEST_F(TextBoxTest, MissingKeysGiveTheDefaults) {
  FontManager::Instance().SetDefaultFont(font_);
  UITextBox box;
  // A zero counts as missing: the limit falls back to 256 and the scale to 1. The negative limit
  // further down is treated the same way.
  LoadKeys(box, "{ MaxInput = 0, FontScale = 0 }");
  EXPECT_EQ(box.GetFontName(), "SmallFont");
  EXPECT_EQ(box.GetFont(), font_);  // no font of that name: the default font
  EXPECT_FLOAT_EQ(box.GetFontScale(), 1.0f);
  EXPECT_EQ(box.GetMargins(), Vec2(0.005f, 0.005f));
  EXPECT_TRUE(box.GetLocalise());
  EXPECT_EQ(box.GetHJust(), UITextBox::kJustCentre);
  EXPECT_EQ(box.GetVJust(), UITextBox::kJustCentre);
  EXPECT_EQ(box.GetInputLimit(), 256);
  EXPECT_FALSE(box.IsEditable());
  EXPECT_FALSE(box.IsFiltered());
  EXPECT_EQ(box.GetColour(), 0xFFFFFFFFu);
  EXPECT_FALSE(box.GetUnderline());
  EXPECT_FALSE(box.IsPassword());

  UITextBox multiline;
  LoadKeys(multiline, "{ CanEditMultiline = true, MaxInput = -3 }");
  EXPECT_TRUE(multiline.IsMultiline());
  EXPECT_TRUE(multiline.IsEditable());
  EXPECT_TRUE(multiline.IsFiltered());
  EXPECT_EQ(multiline.GetInputLimit(), 256);
}

TEST_F(TextBoxTest, JustificationNamesIgnoreCaseAndUnknownNamesCentre) {
  struct Case {
    const char* name;
    int horizontal;
    int vertical;
  };
  // Each parser knows only its own axis, so "top" is centre for the horizontal one and "LEFT" is
  // centre for the vertical one.
  for (const Case& c : {Case{"center", 0, 0}, Case{"LEFT", 1, 0}, Case{"Right", 2, 0},
                        Case{"top", 0, 1}, Case{"BOTTOM", 0, 2}, Case{"middle", 0, 0},
                        Case{"", 0, 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UITextBox::ParseHJust(c.name), c.horizontal);
    EXPECT_EQ(UITextBox::ParseVJust(c.name), c.vertical);
  }
  EXPECT_EQ(UITextBox::GetHJustName(0), "center");
  EXPECT_EQ(UITextBox::GetHJustName(1), "left");
  EXPECT_EQ(UITextBox::GetHJustName(2), "right");
  EXPECT_EQ(UITextBox::GetVJustName(1), "top");
  EXPECT_EQ(UITextBox::GetVJustName(2), "bottom");
  // A number outside the three known values gives an empty name, above the range as well as below
  // it.
  EXPECT_EQ(UITextBox::GetHJustName(3), "");
  EXPECT_EQ(UITextBox::GetVJustName(-1), "");

  UITextBox box;
  box.SetHJust("RIGHT");
  EXPECT_EQ(box.GetHJust(), UITextBox::kJustRight);
  // An unknown name resets the box to centre; it does not keep the earlier right justification.
  box.SetHJust("middle");
  EXPECT_EQ(box.GetHJust(), UITextBox::kJustCentre);
}

TEST_F(TextBoxTest, DrawFlagWordPlacesTheText) {
  // The inner box is 400 × 100 pixels at (100, 50); "ab" is 24 pixels wide on a 46-pixel line.
  struct Case {
    const char* horizontal;
    const char* vertical;
    int flags;
    float left;
    float top;
  };
  // Centred text starts at 100 + (400 − 24) / 2 = 288 and 50 + (100 − 46) / 2 = 77. Right and
  // bottom give 100 + 400 − 24 = 476 and 50 + 100 − 46 = 104.
  for (const Case& c : {Case{"left", "top", 0x443, 100.0f, 50.0f},
                        Case{"center", "center", 0x454, 288.0f, 77.0f},
                        Case{"right", "bottom", 0x468, 476.0f, 104.0f}}) {
    SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical);
    UITextBox box;
    box.SetFont("Test");
    box.SetMargins(Vec2(0.0f, 0.0f));
    box.SetRect(Vec2(0.1f, 0.1f), Vec2(0.4f, 0.2f));
    box.SetHJust(c.horizontal);
    box.SetVJust(c.vertical);
    box.SetText(L"ab");
    EXPECT_EQ(box.GetDrawFlags(), c.flags);
    // Draws pile up until cleared, so without this the second case would find the quads of the
    // first as well.
    graphics_.Clear();
    ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
    const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[0].left, c.left);
    EXPECT_FLOAT_EQ(glyphs[0].top, c.top);
  }
}

// The font object is shared by every box that uses it. Render lends it the box's underline, scale,
// rotation, pixel snapping and animation, and has to put all five back or the next box would be
// drawn with them.
TEST_F(TextBoxTest, RenderSetsTheFontForItsOwnDrawOnly) {
  UITextBox box;
  MakeField(box, L"ab");
  box.SetEditable(false);
  box.SetColour(0xFF00FF00u);
  box.SetUnderline(true);
  box.SetRotation(30.0f);
  box.SetFontScale(2.0f);
  box.SetPixelSnap(false);
  ASSERT_TRUE(box.AddAnimation("bounce", ""));
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].colour, 0xFF00FF00u);
  EXPECT_EQ(Quads("").size(), 1u);  // the underline
  EXPECT_FALSE(font_->GetUnderline());
  EXPECT_FLOAT_EQ(font_->GetScale(), 1.0f);
  EXPECT_FLOAT_EQ(font_->GetRotation(), 0.0f);
  EXPECT_TRUE(font_->GetPixelSnap());
  EXPECT_EQ(font_->GetAnimation(), nullptr);

  UITextBox empty;
  empty.SetFont("Test");
  // Render reports false when there is nothing it can draw: no text in a box that is not editable,
  // or no font.
  EXPECT_FALSE(empty.Render(Vec2(0.0f, 0.0f), 1.0f));
  UITextBox fontless;
  fontless.SetFont("none");
  fontless.SetText(L"ab");
  EXPECT_EQ(fontless.GetFont(), nullptr);
  EXPECT_FALSE(fontless.Render(Vec2(0.0f, 0.0f), 1.0f));
}

TEST_F(TextBoxTest, ShownTextIsLocalisedUnlessEditableOrTurnedOff) {
  lang::StrMan& strings = lang::StrMan::Instance();
  strings.Insert("HELLO_TXT", std::make_unique<lang::StrEntry>(lang::StrEntry{L"ab b", "HELLO_TXT"}));
  strings.Insert("MORE_TXT", std::make_unique<lang::StrEntry>(lang::StrEntry{L"ba", "MORE_TXT"}));
  UITextBox box;
  box.SetFont("Test");
  box.SetText(L"hello_txt");
  // The key is found although its case differs, and the source text keeps what was passed in.
  EXPECT_EQ(box.GetText(), L"ab b");
  EXPECT_EQ(box.GetSourceText(), L"hello_txt");
  // The appended part is looked up by itself and its translation joined on: "ab b" plus "ba".
  box.AppendText(L"MORE_TXT");
  EXPECT_EQ(box.GetText(), L"ab bba");
  box.SetText(L"PLAIN");
  // A text that matches no key is shown as it stands.
  EXPECT_EQ(box.GetText(), L"PLAIN");

  box.SetLocalise(false);
  box.SetText(L"HELLO_TXT");
  EXPECT_EQ(box.GetText(), L"HELLO_TXT");
  box.AppendText(L"MORE_TXT");
  EXPECT_EQ(box.GetText(), L"HELLO_TXTMORE_TXT");

  UITextBox field;
  MakeField(field, L"HELLO_TXT");
  EXPECT_EQ(field.GetText(), L"HELLO_TXT");
}

TEST_F(TextBoxTest, PasswordDrawsAndLaysOutAsManyX) {
  UITextBox box;
  MakeField(box, L"ab0");
  box.SetPassword(true);
  // Only the focused field draws a caret, whose position is checked below.
  ui::UIManager::Instance().SetFocusedText(&box);
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  EXPECT_EQ(box.GetText(), L"ab0");
  const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
  ASSERT_EQ(glyphs.size(), 3u);
  for (const GlyphQuad& glyph : glyphs) {
    // 112 is the X glyph's column in the font description and 256 the width the coordinates are
    // divided by, so this shows that each character is drawn as an X.
    EXPECT_FLOAT_EQ(glyph.u0, 112.0f / 256.0f);
    EXPECT_FLOAT_EQ(glyph.right - glyph.left, 14.0f);
  }
  // The caret at the end stands after the third X, not after "ab0" (30 pixels).
  const std::vector<GlyphQuad> caret = Quads(UITextBox::kCaretImage);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_NEAR(caret[0].left, glyphs[2].right, 0.01f);
}

TEST_F(TextBoxTest, InputStopsAtTheLimit) {
  UITextBox box;
  box.SetFont("none");  // without a font nothing is measured, so only the limit counts
  box.SetEditable(true);
  // One character more than the default limit of 256 is typed; the last must be dropped.
  for (int i = 0; i < 257; ++i) box.OnChar('a');
  EXPECT_EQ(box.GetText(), std::wstring(256, L'a'));

  UITextBox limited;
  limited.SetEditable(true);
  limited.SetInputLimit(10);
  // The eleventh character would be a second 0, so a missed limit shows in the text.
  for (int i = 0; i < 11; ++i) limited.OnChar('0' + i % 10);
  EXPECT_EQ(limited.GetText(), L"0123456789");
  // Typing over a selection still works at the limit.
  limited.SetSelection(0, 2);
  limited.OnChar('x');
  EXPECT_EQ(limited.GetText(), L"x23456789");
  EXPECT_EQ(limited.GetSelectionStart(), 1);
  EXPECT_EQ(limited.GetSelectionEnd(), 1);
}

// --- Editing keys --------------------------------------------------------------------------------

TEST_F(TextBoxTest, EditingKeys) {
  struct Case {
    const char* name;
    int start;
    int end;
    int key;
    const wchar_t* text;
    int newStart;
    int newEnd;
    bool handled;
  };
  // A selection runs from start up to but not including end, so backspace over 1 to 5 leaves "af".
  // Left and right over a selection only collapse it to its near edge: 1 to 4 becomes 1 or 4, with
  // no further step. A handled key fires its event even when nothing changes, as with left at the
  // start.
  const Case cases[] = {
      {"backspace over a selection", 1, 5, VK_BACK, L"af", 1, 1, true},
      {"backspace at a caret", 3, 3, VK_BACK, L"abdef", 2, 2, true},
      {"backspace at the start", 0, 0, VK_BACK, L"abcdef", 0, 0, true},
      {"delete at the end", 6, 6, VK_DELETE, L"abcdef", 6, 6, true},
      {"delete before the last", 5, 5, VK_DELETE, L"abcde", 5, 5, true},
      {"delete at a caret", 2, 2, VK_DELETE, L"abdef", 2, 2, true},
      {"delete a selection", 1, 3, VK_DELETE, L"adef", 1, 1, true},
      {"home", 3, 3, VK_HOME, L"abcdef", 0, 0, true},
      {"end", 1, 3, VK_END, L"abcdef", 6, 6, true},
      {"left", 3, 3, VK_LEFT, L"abcdef", 2, 2, true},
      {"left over a selection", 1, 4, VK_LEFT, L"abcdef", 1, 1, true},
      {"left at the start", 0, 0, VK_LEFT, L"abcdef", 0, 0, true},
      {"right", 3, 3, VK_RIGHT, L"abcdef", 4, 4, true},
      {"right over a selection", 1, 4, VK_RIGHT, L"abcdef", 4, 4, true},
      {"right at the end", 6, 6, VK_RIGHT, L"abcdef", 6, 6, true},
      {"insert without modifiers", 2, 2, VK_INSERT, L"abcdef", 2, 2, true},
      {"an unhandled key", 2, 4, 'A', L"abcdef", 2, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UITextBox box;
    MakeField(box, L"abcdef");
    box.SetOwner(&owner_);
    box.SetSelection(c.start, c.end);
    // The owner and the sound bank are shared by all rows, so events are cleared and sounds are
    // counted as a difference.
    owner_.events.clear();
    const size_t sounds = SoundsPlayed();
    box.OnKey(c.key);
    EXPECT_EQ(box.GetText(), c.text);
    EXPECT_EQ(box.GetSelectionStart(), c.newStart);
    EXPECT_EQ(box.GetSelectionEnd(), c.newEnd);
    // Exactly one event 23 per handled key; a plain A counts as a character and not as an editing
    // key, so it fires none.
    EXPECT_EQ(owner_.events, c.handled ? std::vector<int>{23} : std::vector<int>{});
    EXPECT_EQ(SoundsPlayed(), sounds + 1);
  }
}

TEST_F(TextBoxTest, CtrlASelectsTheWholeTextAndAAloneIsNoEditingKey) {
  UITextBox box;
  MakeField(box, L"abcdef");
  box.SetOwner(&owner_);
  box.SetSelection(2, 2);
  SDL_SetModState(KMOD_LCTRL);
  box.OnKey('A');
  // Ctrl is released before typing, as the simulated modifier state lasts until it is changed.
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(box.GetSelectionStart(), 0);
  EXPECT_EQ(box.GetSelectionEnd(), 6);
  EXPECT_EQ(owner_.events, std::vector<int>{23});
  box.OnChar('x');  // typing replaces what Ctrl+A took
  EXPECT_EQ(box.GetText(), L"x");
}

TEST_F(TextBoxTest, EnterFiresTextEnterUnlessTheOwnerIsAnimating) {
  UITextBox box;
  MakeField(box, L"ab");
  box.OnKey(VK_RETURN);  // without an owner nothing fires
  box.SetOwner(&owner_);
  box.OnKey(VK_RETURN);
  EXPECT_EQ(owner_.events, std::vector<int>{22});
  EXPECT_EQ(box.GetText(), L"ab");
  owner_.animating = true;
  box.OnKey(VK_RETURN);
  EXPECT_EQ(owner_.events, std::vector<int>{22});
  // All three presses made a sound, including the one without an owner and the one during the
  // animation; only the event depends on the owner.
  EXPECT_EQ(SoundsPlayed(), 3u);
}

TEST_F(TextBoxTest, EveryKeyButShiftAndCtrlPlaysTheKeySound) {
  UITextBox box;
  MakeField(box, L"ab");
  // The unary plus turns the character constant into an int, so that the braced list has a single
  // element type.
  for (int key : {+VK_SHIFT, +VK_CONTROL, +'A', +VK_LEFT, +VK_RETURN, +VK_F1}) box.OnKey(key);
  // Six keys are pressed, and the four besides Shift and Ctrl are heard.
  EXPECT_EQ(bank_->Played(), std::vector<std::string>(4, UITextBox::kKeySound));
  box.OnChar('a');
  EXPECT_EQ(SoundsPlayed(), 4u);  // typed characters are silent
}

TEST_F(TextBoxTest, KeysAndCharactersAreIgnoredWhileTheConsoleIsOpen) {
  UITextBox box;
  MakeField(box, L"abc");
  box.SetOwner(&owner_);
  // An open console takes the keyboard for itself, so the box must change no text, move no caret,
  // fire no event and play no sound.
  console_.SetOpen(true);
  box.OnKey(VK_BACK);
  box.OnKey(VK_HOME);
  box.OnChar('b');
  EXPECT_EQ(box.GetText(), L"abc");
  EXPECT_EQ(box.GetSelectionStart(), 3);
  EXPECT_TRUE(owner_.events.empty());
  EXPECT_EQ(SoundsPlayed(), 0u);
  console_.SetOpen(false);
  // The same keys work again once it is closed: "abc" loses its c and gains a b.
  box.OnKey(VK_BACK);
  box.OnChar('b');
  EXPECT_EQ(box.GetText(), L"abb");
}

TEST_F(TextBoxTest, AHeldKeyRepeatsAfterOneSecondThenEveryFifthOfASecond) {
  constexpr float kFrame = 0.01f;
  UITextBox box;
  box.SetEditable(true);
  // A hundred characters leave the caret far from the start, so it never stops moving just because
  // it has reached 0.
  box.SetText(std::wstring(100, L'a'));
  // The UI manager's part: the press, then every frame the held key.
  const auto hold = [&](int frames) {
    // The press itself moves the caret at once and counts as the move at time 0.
    std::vector<float> moves{0.0f};
    box.OnKey(VK_LEFT);
    int caret = box.GetSelectionStart();
    for (int frame = 1; frame <= frames; ++frame) {
      box.UpdateKeyRepeat(kFrame);
      box.OnKeyHeld(VK_LEFT);
      if (box.GetSelectionStart() != caret) moves.push_back(frame * kFrame);
      caret = box.GetSelectionStart();
    }
    return moves;
  };
  // Two hundred frames are two seconds, yet only the press moves the caret.
  EXPECT_EQ(hold(200).size(), 1u);  // without the text focus the delay never runs
  EXPECT_FALSE(box.IsRepeating());

  ui::UIManager::Instance().SetFocusedText(&box);
  const std::vector<float> moves = hold(200);
  // Within two seconds come the press and repeats at about 1.0, 1.2, 1.4, 1.6 and 1.8 seconds, six
  // moves in all. Time passes in whole frames, so the limits below allow up to two frames of
  // delay.
  ASSERT_EQ(moves.size(), 6u);
  EXPECT_GE(moves[1], 1.0f);
  EXPECT_LE(moves[1], 1.0f + 2 * kFrame);
  for (size_t i = 2; i < moves.size(); ++i) {
    EXPECT_GE(moves[i] - moves[i - 1], 0.2f - kFrame / 2);
    EXPECT_LE(moves[i] - moves[i - 1], 0.2f + 2 * kFrame);
  }
  EXPECT_TRUE(box.IsRepeating());
  box.OnKey(VK_RIGHT);  // a new press starts the full delay again
  EXPECT_FALSE(box.IsRepeating());
}

TEST_F(TextBoxTest, TrimToFitDropsTheJustTypedCharacterAtTheLimit) {
  // "aaaa" measures 49 pixels and "aaa" 37; a single line fits while it is narrower than
  // 0.97 × the inner width less both margins. A multi-line field fits while its lines (one is
  // 21 pixels high, two are 67) fit its height, and a single line always fits.
  struct Case {
    int width;   // the rectangle's, in pixels
    int margin;  // pixels on each side
    int height;  // pixels
    bool multiline;
    size_t kept;
  };
  // At 51 pixels the bound is 49.47, above the 49 of "aaaa"; at 50 it is 48.5, so three letters
  // stay. With 61 pixels and margins of 3 the inner width is 55 and 0.97 × 55 − 6 = 47.35, again
  // three. In the multi-line rows a fifth letter would wrap to a second line, and 67 pixels fit
  // neither height; the first line is kept even in a box only 10 pixels high.
  for (const Case& c : {Case{51, 0, 100, false, 4}, Case{50, 0, 100, false, 3},
                        Case{61, 3, 100, false, 3}, Case{61, 0, 100, false, 4},
                        Case{51, 0, 30, true, 4}, Case{51, 0, 10, true, 4}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " px, margin " << c.margin
                                    << (c.multiline ? ", multi-line" : ""));
    UITextBox box;
    box.SetFont("Test");
    box.SetMargins(Vec2(c.margin / 1000.0f, 0.0f));
    box.SetRect(Vec2(0.1f, 0.1f), Vec2(c.width / 1000.0f, c.height / 500.0f));
    box.SetHJust("left");
    box.SetEditable(true);
    box.SetMultiline(c.multiline);
    // The letters past the limit are each typed and dropped again, and the caret has to stay at
    // the end of what was kept.
    for (int i = 0; i < 10; ++i) box.OnChar('a');
    EXPECT_EQ(box.GetText(), std::wstring(c.kept, L'a'));
    EXPECT_EQ(box.GetSelectionStart(), static_cast<int>(c.kept));
  }

  UITextBox box;
  MakeField(box, L"");
  box.SetRect(Vec2(0.1f, 0.1f), Vec2(0.051f, 0.2f));
  // SetText accepts a text that is too wide; the cut happens only in TrimToFit, which returns true
  // when it removed something and false once the text fits.
  box.SetText(L"aaaaaa");
  EXPECT_TRUE(box.TrimToFit());
  EXPECT_EQ(box.GetText(), L"aaaa");
  EXPECT_FALSE(box.TrimToFit());
}

TEST_F(TextBoxTest, AlphaNumericFilterTakesDigitsOnlyWithoutShift) {
  struct Case {
    int code;
    bool plain;
    bool shifted;
  };
  // The filter reads the global modifier state as well as the code: letters pass either way, a
  // digit only without Shift, and a code of -1 never.
  for (const Case& c : {Case{'a', true, true}, Case{'Z', true, true}, Case{0xE9, true, true},
                        Case{'7', true, false}, Case{'-', false, false}, Case{' ', false, false},
                        Case{-1, false, false}}) {
    SCOPED_TRACE(c.code);
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(UITextBox::AlphaNumericFilter(c.code), c.plain);
    SDL_SetModState(KMOD_RSHIFT);
    EXPECT_EQ(UITextBox::AlphaNumericFilter(c.code), c.shifted);
  }
  SDL_SetModState(KMOD_NONE);

  UITextBox box;
  MakeField(box, L"");
  box.SetCharacterFilter(&UITextBox::AlphaNumericFilter);
  for (int code : {'a', '7', '-', ' ', 'b'}) box.OnChar(code);
  EXPECT_EQ(box.GetText(), L"a7b");
  // With Shift held the 2 is refused and the B still gets in.
  SDL_SetModState(KMOD_LSHIFT);
  box.OnChar('2');
  box.OnChar('B');
  EXPECT_EQ(box.GetText(), L"a7bB");
}

TEST_F(TextBoxTest, PastedCharactersGoThroughTheFilterAndTheLimit) {
  // The SDL clipboard needs the video system, so the test is skipped and not failed where there is
  // no display.
  if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  ASSERT_TRUE(input::SetClipboardText(L"ab-7 ab"));
  UITextBox box;
  MakeField(box, L"b");
  box.SetOwner(&owner_);
  box.SetSelection(0, 0);  // the paste goes to the end wherever the caret is
  box.SetInputLimit(4);
  box.SetCharacterFilter(&UITextBox::AlphaNumericFilter);
  SDL_SetModState(KMOD_LSHIFT);
  // After "b" the paste adds a and b, skips the hyphen, the 7 and the space, adds another a and
  // stops at the limit of four.
  box.OnKey(VK_INSERT);
  // Shift is down for Shift+Insert, so the filter refuses the digit as well.
  EXPECT_EQ(box.GetText(), L"baba");
  EXPECT_EQ(box.GetSelectionStart(), 4);
  // The whole paste fires one event, not one for each character.
  EXPECT_EQ(owner_.events, std::vector<int>{23});

  UITextBox unfiltered;
  MakeField(unfiltered, L"");
  unfiltered.SetInputLimit(3);
  // Shift is still held from above, so this Insert pastes too. Without a filter the hyphen gets
  // in, and the limit of three cuts the rest.
  unfiltered.OnKey(VK_INSERT);
  EXPECT_EQ(unfiltered.GetText(), L"ab-");

  UITextBox narrow;  // what does not fit the box is cut from the end
  MakeField(narrow, L"");
  narrow.SetRect(Vec2(0.1f, 0.1f), Vec2(0.051f, 0.2f));
  ASSERT_TRUE(input::SetClipboardText(L"aaaaaa"));
  narrow.OnKey(VK_INSERT);
  EXPECT_EQ(narrow.GetText(), L"aaaa");

  ASSERT_TRUE(input::SetClipboardText(L""));
  // An empty clipboard adds nothing and removes nothing.
  narrow.OnKey(VK_INSERT);
  EXPECT_EQ(narrow.GetText(), L"aaaa");
}

TEST_F(TextBoxTest, CtrlInsertCopiesTheSelectionOrTheWholeText) {
  if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  UITextBox box;
  MakeField(box, L"abab");
  // Characters 1 and 2 of "abab" are copied, giving "ba".
  box.SetSelection(1, 3);
  SDL_SetModState(KMOD_RCTRL);
  box.OnKey(VK_INSERT);
  std::string clipboard;
  ASSERT_TRUE(input::GetClipboardText(clipboard));
  EXPECT_EQ(clipboard, "ba");
  // With only a caret there is no selection to copy, so the whole text is taken; the text itself
  // stays as it was.
  box.SetSelection(2, 2);
  box.OnKey(VK_INSERT);
  ASSERT_TRUE(input::GetClipboardText(clipboard));
  EXPECT_EQ(clipboard, "abab");
  EXPECT_EQ(box.GetText(), L"abab");
}

// --- Caret -------------------------------------------------------------------------------------

TEST_F(TextBoxTest, CaretIsTwoPixelsWideOnTheNextGlyphsFirstColumn) {
  // The measured width of "a" is 13 pixels (its 12-pixel advance and the last column), so the
  // −1 pixel shift puts the caret's left edge on b's first column, whatever the justification.
  for (const char* justification : {"left", "center", "right"}) {
    SCOPED_TRACE(justification);
    UITextBox box;
    MakeField(box, L"ab");
    // Margins of 10 and 5 pixels make sure the caret is offset by them just as the glyphs are.
    box.SetMargins(Vec2(0.01f, 0.01f));
    box.SetHJust(justification);
    box.SetSelection(1, 1);
    ui::UIManager::Instance().SetFocusedText(&box);
    graphics_.Clear();
    ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
    const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
    const std::vector<GlyphQuad> caret = Quads(UITextBox::kCaretImage);
    ASSERT_EQ(glyphs.size(), 2u);
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_NEAR(caret[0].left, glyphs[1].left, 0.01f);
    EXPECT_NEAR(caret[0].right - caret[0].left, 2.0f, 0.01f);
    EXPECT_NEAR(caret[0].top, glyphs[0].top, 0.01f);
    EXPECT_NEAR(caret[0].bottom - caret[0].top, 25.0f, 0.01f);  // b's 24 rows and the last
    EXPECT_EQ(caret[0].colour, 0xFFFFFFFFu);
  }
}

TEST_F(TextBoxTest, CaretFollowsTheRenderOriginAndScale) {
  UITextBox box;
  MakeField(box, L"ab");
  box.SetSelection(1, 1);
  ui::UIManager::Instance().SetFocusedText(&box);
  // The origin is subtracted from the box position before scaling, and the two-pixel caret is
  // doubled along with everything else.
  ASSERT_TRUE(box.Render(Vec2(0.05f, 0.02f), 2.0f));
  const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
  const std::vector<GlyphQuad> caret = Quads(UITextBox::kCaretImage);
  ASSERT_EQ(glyphs.size(), 2u);
  ASSERT_EQ(caret.size(), 1u);
  // The font scales its half-pixel shift with the glyphs, so both sit within half a pixel.
  EXPECT_NEAR(glyphs[0].left, 100.0f, 0.5f);  // (0.1 − 0.05) × 2
  EXPECT_NEAR(caret[0].left, glyphs[1].left, 0.501f);
  EXPECT_NEAR(caret[0].right - caret[0].left, 4.0f, 0.01f);
}

TEST_F(TextBoxTest, CaretGrowsWithTheFontScale) {
  UITextBox box;
  MakeField(box, L"ab");
  // Only the text grows with this scale: the 12-pixel advance becomes 24 and the caret 4 pixels
  // wide, while the box keeps its place. The tolerance leaves room for half a pixel of shift.
  box.SetFontScale(2.0f);
  box.SetSelection(1, 1);
  ui::UIManager::Instance().SetFocusedText(&box);
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
  const std::vector<GlyphQuad> caret = Quads(UITextBox::kCaretImage);
  ASSERT_EQ(glyphs.size(), 2u);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_NEAR(glyphs[1].left - glyphs[0].left, 24.0f, 0.01f);
  EXPECT_NEAR(caret[0].left, glyphs[1].left, 0.501f);
  EXPECT_NEAR(caret[0].right - caret[0].left, 4.0f, 0.01f);
  EXPECT_NEAR(caret[0].top, glyphs[0].top, 0.501f);
}

TEST_F(TextBoxTest, SelectionCoversItsCharacters) {
  UITextBox box;
  MakeField(box, L"ab");
  ui::UIManager::Instance().SetFocusedText(&box);
  box.SelectAll();
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
  const std::vector<GlyphQuad> selection = Quads(UITextBox::kCaretImage);
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_NEAR(selection[0].left, glyphs[0].left, 0.01f);
  // The measured width includes one last column, so the block ends one pixel past the b.
  EXPECT_NEAR(selection[0].right, glyphs[1].right + 1.0f, 0.01f);
}

TEST_F(TextBoxTest, ASelectionLiesBehindItsGlyphsInATintOfTheTextColour) {
  // A field's default name is selected when it takes the focus: the name must stay readable.
  const uint32_t colours[] = {0xFFFFF2D9u, 0xFF101020u, 0x80FFFFFFu};
  for (const uint32_t colour : colours) {
    SCOPED_TRACE(colour);
    UITextBox box;
    MakeField(box, L"ab");
    box.SetColour(colour);
    ui::UIManager::Instance().SetFocusedText(&box);
    box.SelectAll();
    graphics_.Clear();
    ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
    const std::vector<RecordingGraphics::Draw>& draws = graphics_.Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().texture, UITextBox::kCaretImage) << "the block is drawn first, under the glyphs";
    const std::vector<GlyphQuad> selection = Quads(UITextBox::kCaretImage);
    const std::vector<GlyphQuad> glyphs = Quads(kFontTexture);
    ASSERT_EQ(selection.size(), 1u);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].colour, colour);
    // The text's own colour, at two fifths of its opacity: never an opaque block.
    EXPECT_EQ(selection[0].colour & 0x00FFFFFFu, colour & 0x00FFFFFFu);
    // The arithmetic is in whole numbers: 255 × 40 / 100 gives 102, and 128 × 40 / 100 gives 51.
    EXPECT_EQ(selection[0].colour >> 24, (colour >> 24) * 40 / 100);
  }
  // A caret without selection still stands over the glyphs, opaque.
  UITextBox box;
  MakeField(box, L"ab");
  box.SetSelection(1, 1);
  ui::UIManager::Instance().SetFocusedText(&box);
  graphics_.Clear();
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  ASSERT_FALSE(graphics_.Draws().empty());
  EXPECT_EQ(graphics_.Draws().back().texture, UITextBox::kCaretImage);
  EXPECT_EQ(Quads(UITextBox::kCaretImage)[0].colour, 0xFFFFFFFFu);
}

TEST_F(TextBoxTest, CaretShowsOnEveryFrameWhileFocusedAndOnlyThen) {
  UITextBox box;
  MakeField(box, L"");
  EXPECT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));  // editable and empty: nothing, but true
  EXPECT_TRUE(graphics_.Draws().empty());

  ui::UIManager::Instance().SetFocusedText(&box);
  for (int frame = 0; frame < 5; ++frame) {
    graphics_.Clear();
    // Five frames of 0.3 seconds cover 1.5 seconds, long enough to notice a blinking caret.
    box.UpdateKeyRepeat(0.3f);
    ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
    const std::vector<GlyphQuad> caret = Quads(UITextBox::kCaretImage);
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_NEAR(caret[0].bottom - caret[0].top, 21.0f, 0.01f);  // a space's 20 rows and one
  }
  // The focus is kept, so this shows that the caret also needs an editable box.
  box.SetEditable(false);
  box.SetText(L"ab");
  graphics_.Clear();
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  EXPECT_TRUE(Quads(UITextBox::kCaretImage).empty());
}

TEST_F(TextBoxTest, PointsPickTheCharacterUnderThem) {
  // Glyphs of "abab" start at 100, 112, 124 and 136 pixels; the text ends at 149.
  UITextBox box;
  MakeField(box, L"abab");
  struct Case {
    float x;
    int caret;
  };
  // A point left of the text gives 0. Pixel 118 lies in the second glyph and gives 1, but 140, on
  // the last glyph, already gives 4, the end of the text.
  for (const Case& c : {Case{0.09f, 0}, Case{0.105f, 0}, Case{0.118f, 1}, Case{0.126f, 2},
                        Case{0.14f, 4}, Case{0.2f, 4}}) {
    SCOPED_TRACE(c.x);
    box.PlaceCaret(Vec2(c.x, 0.15f));
    EXPECT_EQ(box.GetSelectionStart(), c.caret);
    EXPECT_EQ(box.GetSelectionEnd(), c.caret);
  }
  // The character under the far point is included: pixel 130 lies in the third glyph, so the end
  // is 3. Swapping the two points gives the same range.
  box.SelectRange(Vec2(0.105f, 0.15f), Vec2(0.13f, 0.15f));
  EXPECT_EQ(box.GetSelectionStart(), 0);
  EXPECT_EQ(box.GetSelectionEnd(), 3);
  box.SelectRange(Vec2(0.13f, 0.15f), Vec2(0.105f, 0.15f));
  EXPECT_EQ(box.GetSelectionStart(), 0);
  EXPECT_EQ(box.GetSelectionEnd(), 3);
  box.SelectRange(Vec2(0.118f, 0.15f), Vec2(0.3f, 0.15f));
  EXPECT_EQ(box.GetSelectionStart(), 1);
  EXPECT_EQ(box.GetSelectionEnd(), 4);
  box.SelectAll();
  EXPECT_EQ(box.GetSelectionStart(), 0);
  EXPECT_EQ(box.GetSelectionEnd(), 4);
}

TEST_F(TextBoxTest, HitTestUsesTheOwnerOrElseTheTextRectangle) {
  UITextBox box;
  box.SetFont("Test");
  box.SetMargins(Vec2(0.01f, 0.01f));
  box.SetRect(Vec2(0.1f, 0.1f), Vec2(0.4f, 0.2f));
  box.SetHJust("left");
  box.SetVJust("top");
  box.SetText(L"ab");  // 25 × 25 pixels from (110, 55)
  // Margins of 10 and 5 pixels move the text to (110, 55), so it reaches to 135 across and 80
  // down. Pixel 136 across and 80.5 down are the first misses tested.
  EXPECT_TRUE(box.HitTest(Vec2(0.11f, 0.11f)));
  EXPECT_TRUE(box.HitTest(Vec2(0.12f, 0.15f)));
  EXPECT_FALSE(box.HitTest(Vec2(0.136f, 0.12f)));
  EXPECT_FALSE(box.HitTest(Vec2(0.12f, 0.161f)));

  box.SetOwner(&owner_);
  owner_.hit = true;
  // With an owner the text rectangle no longer counts: a point far outside it hits because the
  // owner says so, and it reaches the owner unchanged.
  EXPECT_TRUE(box.HitTest(Vec2(0.9f, 0.9f)));
  ASSERT_EQ(owner_.hitPoints.size(), 1u);
  EXPECT_EQ(owner_.hitPoints[0], Vec2(0.9f, 0.9f));
}

// --- Copies, focus and animations ------------------------------------------------------------

TEST_F(TextBoxTest, CopiesTakeTheSettingsButNotTheOwnerOrAnimations) {
  UITextBox box;
  MakeField(box, L"abab");
  box.SetFontScale(1.5f);
  box.SetColour(0xFF123456u);
  box.SetVJust("bottom");
  box.SetPassword(true);
  box.SetInputLimit(12);
  box.SetSelection(1, 3);
  box.SetOwner(&owner_);
  ASSERT_TRUE(box.AddAnimation("bounce", ""));

  // A copy starts with no owner and no animations, but with the text, settings and selection of
  // the original.
  const UITextBox copy(box);
  EXPECT_EQ(copy.GetText(), L"abab");
  EXPECT_EQ(copy.GetSourceText(), L"abab");
  EXPECT_EQ(copy.GetFont(), font_);
  EXPECT_FLOAT_EQ(copy.GetFontScale(), 1.5f);
  EXPECT_EQ(copy.GetColour(), 0xFF123456u);
  EXPECT_EQ(copy.GetHJust(), UITextBox::kJustLeft);
  EXPECT_EQ(copy.GetVJust(), UITextBox::kJustBottom);
  EXPECT_TRUE(copy.IsPassword());
  EXPECT_TRUE(copy.IsEditable());
  EXPECT_EQ(copy.GetInputLimit(), 12);
  EXPECT_EQ(copy.GetSelectionStart(), 1);
  EXPECT_EQ(copy.GetSelectionEnd(), 3);
  EXPECT_EQ(copy.GetOwner(), nullptr);
  EXPECT_EQ(copy.GetAnimationCount(), 0u);

  RecordingOwner other;
  UITextBox assigned;
  assigned.SetOwner(&other);
  // Assignment leaves the target's own owner in place and does not take over the source's.
  assigned = box;
  EXPECT_EQ(assigned.GetText(), L"abab");
  EXPECT_EQ(assigned.GetOwner(), &other);
}

// The manager holds only a pointer to the focused element, so the destructor has to clear it or it
// would dangle. It must do so only for its own address: destroying an unfocused box leaves the
// other's focus alone.
TEST_F(TextBoxTest, DestroyingTheFocusedElementGivesUpTheFocus) {
  ui::UIManager& manager = ui::UIManager::Instance();
  {
    UITextBox box;
    manager.SetFocusedText(&box);
    EXPECT_TRUE(box.HasFocus());
  }
  EXPECT_EQ(manager.GetFocusedText(), nullptr);
  UITextBox other;
  manager.SetFocusedText(&other);
  { UITextBox unfocused; }
  EXPECT_EQ(manager.GetFocusedText(), &other);
}

TEST_F(TextBoxTest, AnimationTextsAndTheirList) {
  UITextBox box;
  MakeField(box, L"ab");
  // The outermost brackets enclose the parameters, so the nested "height[4]" stays whole. The name
  // is stored as written but found regardless of case.
  EXPECT_TRUE(box.AddAnimationSpec("BOUNCE[height[4], norepeat]"));
  // A text with an unknown name, no name before the bracket or nothing at all is refused and adds
  // nothing to the list.
  EXPECT_FALSE(box.AddAnimationSpec("spin"));
  EXPECT_FALSE(box.AddAnimationSpec("[drop]"));
  EXPECT_FALSE(box.AddAnimationSpec(""));
  ASSERT_EQ(box.GetAnimationCount(), 1u);
  FontAnimation* bounce = box.FindAnimation("bounce");
  ASSERT_NE(bounce, nullptr);
  EXPECT_EQ(bounce->GetName(), "BOUNCE");
  EXPECT_EQ(bounce->GetParameters(), "height[4], norepeat");
  EXPECT_FALSE(bounce->Repeats());
  EXPECT_TRUE(box.HasFiniteAnimation());
  EXPECT_EQ(box.FindAnimation("BOUNCE[height[4], norepeat]"), nullptr);

  // The new animation waits behind the first, which stays the current one.
  EXPECT_TRUE(box.AddAnimationSpec("scale"));
  EXPECT_EQ(box.GetAnimation(), bounce);
  // The finite bounce runs while drawn, finishes, and the scale takes over.
  for (int frame = 0; frame < 100 && box.GetAnimation() == bounce; ++frame) {
    box.Render(Vec2(0.0f, 0.0f), 1.0f);
    box.UpdateAnimations(0.02f);
  }
  ASSERT_EQ(box.GetAnimationCount(), 1u);
  EXPECT_EQ(box.GetAnimation()->GetName(), "scale");
  EXPECT_FALSE(box.HasFiniteAnimation());

  EXPECT_TRUE(box.AddAnimationSpec("drop"));
  // With false the running scale, which repeats, is removed and drop stays; with true the list is
  // emptied.
  box.StopAnimations(false);
  ASSERT_EQ(box.GetAnimationCount(), 1u);
  EXPECT_EQ(box.GetAnimation()->GetName(), "drop");
  box.StopAnimations(true);
  EXPECT_EQ(box.GetAnimationCount(), 0u);
  box.UpdateAnimations(0.02f);  // nothing to run
}

TEST_F(TextBoxTest, TheRunningAnimationMovesTheDrawnGlyphs) {
  UITextBox box;
  MakeField(box, L"ab");
  box.SetEditable(false);
  box.SetVJust("top");
  ASSERT_TRUE(box.AddAnimationSpec("bounce"));
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  EXPECT_FLOAT_EQ(Quads(kFontTexture)[0].top, 50.0f);
  // Ten steps make 0.2 seconds, enough to lift the first glyph more than 4 pixels above its
  // resting top of 50.
  for (int i = 0; i < 10; ++i) box.UpdateAnimations(0.02f);
  graphics_.Clear();
  ASSERT_TRUE(box.Render(Vec2(0.0f, 0.0f), 1.0f));
  EXPECT_LT(Quads(kFontTexture)[0].top, 50.0f - 4.0f);
  EXPECT_EQ(box.GetAnimation()->GetText(), L"ab");
}

}  // namespace
