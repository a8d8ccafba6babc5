// The text item kind: the font its params name, the text it shows (a key translated, a name that
// is a key, nothing otherwise), its place, and the map's way of giving it an area's name.
#include "hom/items/kinds/hom_item_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/log.h"
#include "core/strman.h"
#include "hom/data/item_data.h"
#include "hom/data/item_text_format_data.h"
#include "tests/support/data_folder.h"
#include "ui/ui_manager.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMItemText;

// A room of the reference screen's size with an empty item table, and a string table naming an
// area.
class HOMItemTextTest : public ::testing::Test {
 protected:
  // The working folder moves to the temporary one first, because the string table below is written
  // and loaded by a bare relative name. ASSERT stops the set-up if either step fails, so no test
  // runs against missing keys.
  void SetUp() override {
    folder_.emplace(dir_.Path());
    ASSERT_TRUE(lang::WriteStringTable("table.bin", {{"tower_area", L"The tower"}, {"HALL_TXT", L"The hall"}}));
    ASSERT_TRUE(lang::StrMan::Instance().Load("table.bin"));
    // The table is shared by the whole item class through a pointer to this fixture's member, so
    // TearDown has to take it back before items_ is destroyed.
    hom::HOMItem::UseItemTable(&items_);
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(1366, 768);
  }
  // The room goes first, so its items are destroyed while the item table and the strings are still
  // in place. Clearing the string manager, a singleton, keeps the two keys from leaking into later
  // tests.
  void TearDown() override {
    room_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    lang::StrMan::Instance().Clear();
    folder_.reset();
  }

  // The room takes ownership, so the returned pointer is good until the item is removed or the
  // room is reset. The item is initialised before it joins the room.
  HOMItemText* Make(const std::string& name, const std::string& image, const std::string& params) {
    auto item = std::make_unique<HOMItemText>(room_.get());
    HOMItemText* raw = item.get();
    raw->Init(name, image, 683, 384, 273, 77, 5, params);
    room_->AddItem(std::move(item));
    return raw;
  }
  static std::wstring Shown(const HOMItemText& item) { return item.GetTextBox().GetText(); }

  TempDir dir_;
  // Optional, so that SetUp can enter the folder and TearDown can leave it before dir_ is
  // destroyed.
  std::optional<ScopedWorkingFolder> folder_;
  hom::ItemData items_;
  std::unique_ptr<hom::HOMRoom> room_;
};

TEST_F(HOMItemTextTest, ShowsItsImageTranslatedElseItsNameWhenThatIsAKeyElseNothing) {
  struct Case {
    const char* name;
    const char* image;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"label", "HALL_TXT", L"The hall"},     // a key is translated
      {"label", "Just words", L"Just words"},  // any other text stands
      {"HALL_TXT", "", L"The hall"},           // no image: the name, being a key
      {"label", "", L""},                      // neither: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.image);
    // The items share one room and three of them are called "label", so the check goes through the
    // returned pointer and not through a lookup by name.
    EXPECT_EQ(Shown(*Make(c.name, c.image, "BigFont")), c.shown);
  }
}

TEST_F(HOMItemTextTest, TheFontComesFromTheParamsElseTheSmallFontWithAWarning) {
  // The capture has to exist before the items are made, since the warning comes while they are set
  // up. The named font is tried first because the captured log accumulates: after "plain" the
  // EXPECT_FALSE could no longer hold.
  LogCapture log;
  EXPECT_EQ(Make("named", "", "BigFont")->GetTextBox().GetFontName(), "BigFont");
  EXPECT_FALSE(log.Contains(MSG_WARNING, "does not have a font"));
  EXPECT_EQ(Make("plain", "", "")->GetTextBox().GetFontName(), HOMItemText::kDefaultFont);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Text layer plain does not have a font specified; defaulting to smallfont"));
}

TEST_F(HOMItemTextTest, LiesOverItsRectangleOfTheReferenceScreenAndAnswersToText) {
  HOMItemText* item = Make("label", "", "BigFont");
  // Make places the item at 683, 384 in a room of 1366 by 768, so both coordinates come out as
  // fractions of the room: 683 / 1366 = 0.5 and 384 / 768 = 0.5.
  EXPECT_NEAR(item->GetTextBox().GetBoxPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(item->GetTextBox().GetBoxPosition().y, 0.5f, 1e-4f);
  EXPECT_EQ(item->GetTypeName(), "text");
  EXPECT_EQ(item->GetEffectObject(), &item->GetTextBox());
}

// The map names an area's text item with the area's name, after resetting the room's items.
TEST_F(HOMItemTextTest, AnAreaNameGivenAsImageShowsItsTextAndAResetRestoresTheLaidOutText) {
  HOMItemText* item = Make("label", "HALL_TXT", "BigFont");
  item->SetImage("tower_area");
  EXPECT_EQ(Shown(*item), L"The tower");
  // The reset goes back to the image given to Init, HALL_TXT, and not to the last one set.
  item->ResetToDefaults();
  EXPECT_EQ(Shown(*item), L"The hall");
  item->SetTextW(L"tower_area");
  // The source text is the string as it was set, before any translation, so a key reads back as
  // the key.
  EXPECT_EQ(item->GetTextBox().GetSourceText(), L"tower_area");
}

TEST_F(HOMItemTextTest, TheFormatTableKeepsTheFirstEntryOfANameWithValuesBroughtIntoRange) {
  const std::unique_ptr<hom::ItemTextFormatData> formats = WriteAndReadTable<hom::ItemTextFormatData>(dir_, R"({
    { Name = "sign", HJust = "LEFT", VJust = "bottom", Scale = 2, Rotation = -90, TextColorR = 0.5,
      TextColorA = 2, TextColorB = -1 },
    { Name = "sign", HJust = "right", Rotation = 10 },
    { HJust = "right" },
  })");
  // Three records leave one entry: the second "sign" is a duplicate and the last has no name to be
  // found by.
  EXPECT_EQ(formats->Count(), 1);
  // The look-up ignores case: "SIGN" finds "sign".
  const hom::ItemTextFormatInfo* sign = formats->Find("SIGN");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->HJust, "LEFT");
  // Rotation is brought into a full turn: -90 + 360 = 270.
  EXPECT_FLOAT_EQ(sign->Rotation, 270.0f);
  EXPECT_FLOAT_EQ(sign->TextColor.x, 0.5f);
  // The record gives no green, which therefore defaults to 1. Blue -1 is raised to 0 and alpha 2
  // lowered to 1.
  EXPECT_FLOAT_EQ(sign->TextColor.y, 1.0f);
  EXPECT_FLOAT_EQ(sign->TextColor.z, 0.0f);
  EXPECT_FLOAT_EQ(sign->TextColor.w, 1.0f);

  // The format has to be in place before the item is made. It is taken away again before the
  // checks, which shows that the item no longer needs the table, and no pointer to the local one
  // outlives this test.
  HOMItemText::UseFormatTable(formats.get());
  HOMItemText* item = Make("sign", "Just words", "BigFont");
  HOMItemText::UseFormatTable(nullptr);
  EXPECT_EQ(item->GetTextBox().GetHJust(), ui::UITextBox::kJustLeft);
  EXPECT_EQ(item->GetTextBox().GetVJust(), ui::UITextBox::kJustBottom);
  EXPECT_FLOAT_EQ(item->GetTextBox().GetFontScale(), 2.0f);
  EXPECT_FLOAT_EQ(item->GetTextBox().GetRotation(), 270.0f);
  EXPECT_FLOAT_EQ(item->GetTextColour().x, 0.5f);
}

TEST_F(HOMItemTextTest, TheItemsAlphaFadesTheTextAndItsColoursAlphaDoesNot) {
  HOMItemText* item = Make("label", "Just words", "BigFont");
  // A colour alpha of 0 would make the text vanish if it counted. The item's alpha gives 0.5 * 255
  // = 127.5, cut to 127, and green 0.5 gives the same.
  item->SetColor(Vec4(1.0f, 0.5f, 1.0f, 0.0f));
  item->SetAlpha(0.5f);
  const Vec2 place = item->GetPosition(hom::Placement::kAbsolute);
  item->Draw(place, Vec2(0.1f, 0.0f), 2.0f);
  const uint32_t argb = item->GetTextBox().GetColour();
  EXPECT_EQ(argb >> 24, 127u);
  EXPECT_EQ((argb >> 16) & 0xff, 255u);
  EXPECT_EQ((argb >> 8) & 0xff, 127u);
  // The zoom scales the font only while drawing.
  EXPECT_FLOAT_EQ(item->GetTextBox().GetFontScale(), 1.0f);
  // The view's origin is subtracted before the zoom is applied: with place.x at 0.5 that is (0.5 -
  // 0.1) * 2 = 0.8.
  EXPECT_NEAR(item->GetTextBox().GetBoxPosition().x, (place.x - 0.1f) * 2.0f, 1e-4f);
}

TEST_F(HOMItemTextTest, ItsTextIsOnTheManagersSceneTextsWhileItLives) {
  HOMItemText* item = Make("label", "Just words", "BigFont");
  const ui::UITextBox* text = &item->GetTextBox();
  // The list is fetched anew at each call. After the removal the pointer is merely compared, so it
  // must not be dereferenced there.
  auto listed = [text] {
    const std::vector<ui::UITextBox*> texts = ui::UIManager::Instance().GetRegisteredTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(listed());
  ASSERT_TRUE(room_->RemoveItem(item));
  EXPECT_FALSE(listed());
}

TEST_F(HOMItemTextTest, TheFactoryMakesItUnderTheNameFont) {
  hom::HOMItemFactory factory;
  hom::RegisterTextItemKind(factory);
  hom::ItemDescriptor descriptor;
  // The descriptor reads name[kind:params]. The kind is registered as "font", although the item
  // answers "text" as its type name.
  std::unique_ptr<hom::HOMItem> item = factory.CreateItem("label[font:BigFont]", room_.get(), &descriptor);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<HOMItemText*>(item.get()), nullptr);
  EXPECT_EQ(descriptor.params, "BigFont");
}

}  // namespace
