// The text item kind: the font its params name, the text it shows (a key translated, a name that
// is a key, nothing otherwise), its place, and the map's way of giving it an area's name.
#include "hom/items/hom_item_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/log.h"
#include "core/strman.h"
#include "hom/data/item_data.h"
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
  void SetUp() override {
    folder_.emplace(dir_.Path());
    ASSERT_TRUE(lang::WriteStringTable("table.bin", {{"tower_area", L"The tower"}, {"HALL_TXT", L"The hall"}}));
    ASSERT_TRUE(lang::StrMan::Instance().Load("table.bin"));
    hom::HOMItem::UseItemTable(&items_);
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(1366, 768);
  }
  void TearDown() override {
    room_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    lang::StrMan::Instance().Clear();
    folder_.reset();
  }

  HOMItemText* Make(const std::string& name, const std::string& image, const std::string& params) {
    auto item = std::make_unique<HOMItemText>(room_.get());
    HOMItemText* raw = item.get();
    raw->Init(name, image, 683, 384, 273, 77, 5, params);
    room_->AddItem(std::move(item));
    return raw;
  }
  static std::wstring Shown(const HOMItemText& item) { return item.GetTextBox().GetText(); }

  TempDir dir_;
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
    EXPECT_EQ(Shown(*Make(c.name, c.image, "BigFont")), c.shown);
  }
}

TEST_F(HOMItemTextTest, TheFontComesFromTheParamsElseTheSmallFontWithAWarning) {
  LogCapture log;
  EXPECT_EQ(Make("named", "", "BigFont")->GetTextBox().GetFontName(), "BigFont");
  EXPECT_FALSE(log.Contains(MSG_WARNING, "does not have a font"));
  EXPECT_EQ(Make("plain", "", "")->GetTextBox().GetFontName(), HOMItemText::kDefaultFont);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Text layer plain does not have a font specified; defaulting to smallfont"));
}

TEST_F(HOMItemTextTest, LiesOverItsRectangleOfTheReferenceScreenAndAnswersToText) {
  HOMItemText* item = Make("label", "", "BigFont");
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
  item->ResetToDefaults();
  EXPECT_EQ(Shown(*item), L"The hall");
  item->SetTextW(L"tower_area");
  EXPECT_EQ(item->GetTextBox().GetSourceText(), L"tower_area");
}

TEST_F(HOMItemTextTest, TheFactoryMakesItUnderTheNameFont) {
  hom::HOMItemFactory factory;
  hom::RegisterTextItemKind(factory);
  hom::ItemDescriptor descriptor;
  std::unique_ptr<hom::HOMItem> item = factory.CreateItem("label[font:BigFont]", room_.get(), &descriptor);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<HOMItemText*>(item.get()), nullptr);
  EXPECT_EQ(descriptor.params, "BigFont");
}

}  // namespace
