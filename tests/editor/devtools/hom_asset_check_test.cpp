// The asset check over a temporary game folder: the room's layer images against the files on
// disk that follow its naming convention.
#include "editor/devtools/hom_asset_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/room_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMAssetCheck;

// A layer file of the layers given as "Name=Image" (an empty image for none).
std::string LayerFile(const Lines& layers) {
  std::string text = "Info = { Width = 800, Height = 600 }\nLayers = {\n";
  // "back=foyer_bg.png" gives the name "back" and the image "foyer_bg.png", and
  // "foyer_door[open]=" gives an empty image. Each text needs an equals sign: without one, npos +
  // 1 wraps to 0 and the whole text becomes both name and image.
  for (const std::string& layer : layers) {
    const size_t equals = layer.find('=');
    text += "  { Name = \"" + layer.substr(0, equals) + "\", Image = \"" + layer.substr(equals + 1) + "\" },\n";
  }
  return text + "}\n";
}

// The table starts with the single room "foyer", and tests that need other rooms replace it. Files
// written to the folder stay there between two calls of Check in one test, so a second call sees
// the same images with other layers.
class AssetCheckTest : public ::testing::Test {
 protected:
  AssetCheckTest() { rooms_ = data_.Read<hom::RoomData>(R"({ { Name = "foyer", File = "rooms/foyer.lua" } })"); }

  // The check's findings for the foyer with those layers.
  Lines Check(const Lines& layers) {
    data_.Write("rooms/foyer.lua", LayerFile(layers));
    // The check does its whole work while being constructed, so the layer file has to be written
    // first.
    HOMAssetCheck check(*rooms_);
    Lines lines;
    for (const HOMAssetCheck::Error& error : check.GetErrors()) {
      // An error may have no room. It is then shown with "-" so that the line can still be
      // compared.
      lines.push_back((error.room ? error.room->Name : std::string("-")) + " :: " + error.message);
    }
    return lines;
  }

  DataFolder data_;
  LogCapture log_;
  std::unique_ptr<hom::RoomData> rooms_;
};

TEST_F(AssetCheckTest, EachLayerImageIsFoundOnceUnderTheRoomsNameAndNothingLiesUnused) {
  // Letter case on disk does not matter.
  data_.Write("rooms/Foyer_BG.PNG", "png");
  // An image found under the "english" folder counts as the layer's asset in the same way as one
  // under "rooms".
  data_.Write("English/Foyer_Door.JPG", "jpg");
  EXPECT_EQ(Check({"back=foyer_bg.png", "door=english/foyer_door.jpg"}), Lines{});
}

TEST_F(AssetCheckTest, ConflictsUnconventionalNamesMissingImagesAndOrphansAreReported) {
  data_.Write("rooms/foyer_bg.png", "png");
  data_.Write("english/foyer_bg.png", "png");
  // This file exists, yet its name does not carry the room's name. That makes it unconventional
  // when a layer uses it, but neither missing nor orphaned.
  data_.Write("rooms/bg.png", "png");
  data_.Write("rooms/foyer_old.png", "png");
  data_.Write("rooms/foyer_sign.png", "png");
  data_.Write("english/foyer_sign.png", "png");
  // The order counts, as the vectors are compared whole: findings come layer by layer, and the
  // orphans follow at the end. The two sign files are listed as conflicts of a missing image and
  // so are not reported again as orphans.
  const Lines expected = {
      "foyer :: Conflicting assets = rooms/foyer_bg.png, english/foyer_bg.png",
      "foyer :: Unconventional name for Image = bg.png",
      "foyer :: Missing asset for Image = foyer_lamp.png",
      "foyer :: Missing asset for Image = other/foyer_sign.png, Conflicts found = rooms/foyer_sign.png, english/foyer_sign.png",
      "foyer :: Orphaned assets = rooms/foyer_old.png",
  };
  EXPECT_EQ(Check({"back=foyer_bg.png", "wall=bg.png", "lamp=foyer_lamp.png", "sign=other/foyer_sign.png"}), expected);
}

TEST_F(AssetCheckTest, ABracketedLayerNameMarksTheAssetBeforeItsBracketUsed) {
  // The door lies in one folder only and is silently marked as used, while the curtain lies in two
  // and is reported as a conflict.
  data_.Write("rooms/foyer_door.png", "png");
  data_.Write("rooms/foyer_curtain.png", "png");
  data_.Write("english/foyer_curtain.png", "png");
  EXPECT_EQ(Check({"foyer_door[open]=", "foyer_curtain[drawn]="}),
            Lines{"foyer :: Conflicting assets = rooms/foyer_curtain.png, english/foyer_curtain.png"});
  // Without a bracket a name marks nothing.
  EXPECT_EQ(Check({"foyer_door="}), (Lines{"foyer :: Orphaned assets = rooms/foyer_curtain.png, english/foyer_curtain.png",
                                          "foyer :: Orphaned assets = rooms/foyer_door.png"}));
}

TEST_F(AssetCheckTest, TheLayerFilesTitleNamesAssetsToo) {
  // The room's name and its file's title now differ. Images beginning with "entrance" or with
  // "foyer" both follow the convention, and "Entrance" is compared without regard to case.
  rooms_ = data_.Read<hom::RoomData>(R"({ { Name = "Entrance", File = "rooms/foyer.lua" } })");
  data_.Write("rooms/entrance_sky.png", "png");
  data_.Write("rooms/foyer_bg.png", "png");
  EXPECT_EQ(Check({"sky=entrance_sky.png", "back=foyer_bg.png"}), Lines{});
}

TEST_F(AssetCheckTest, RoomsWithoutAReadableOrSafeFileAreReportedAndTheCheckGoesOn) {
  data_.Dir().Write("rooms/broken.lua", "Layers = { this is not lua");
  data_.Write("rooms/broken_bg.png", "png");
  // Both unsafe names lead back into the game folder, where their rooms' images lie.
  const std::string path = data_.Dir().Path();
  // Keeps only the last part of the path. For a folder "/x/abc" the name
  // "../abc/rooms/outside.lua" climbs out and comes straight back in.
  const std::string folderName = path.substr(path.find_last_of('/') + 1);
  data_.Write("rooms/outside_bg.png", "png");
  data_.Write("rooms/absolute_bg.png", "png");
  rooms_ = data_.Read<hom::RoomData>(R"({
    { Name = "nofile" },
    { Name = "broken", File = "rooms/broken.lua" },
    { Name = "gone", File = "rooms/gone.lua" },
    { Name = "outside", File = "../)" + folderName + R"(/rooms/outside.lua" },
    { Name = "absolute", File = ")" + path + R"(/rooms/absolute.lua" },
  })");
  HOMAssetCheck check(*rooms_);
  Lines lines;
  for (const HOMAssetCheck::Error& error : check.GetErrors()) lines.push_back(error.room->Name + " :: " + error.message);
  // Sorting keeps the test independent of the order in which the rooms are checked.
  std::sort(lines.begin(), lines.end());
  // An unreadable file's room still has its folders scanned; the unsafe ones have none.
  EXPECT_EQ(lines, (Lines{"absolute :: Failed to load file", "broken :: Failed to load file",
                          "broken :: Orphaned assets = rooms/broken_bg.png", "gone :: Failed to load file",
                          "nofile :: Missing file", "outside :: Failed to load file"}));
}

TEST_F(AssetCheckTest, TheReportNamesEachErrorsRoomAndConsumesTheErrors) {
  data_.Write("rooms/foyer_old.png", "png");
  // A layer file without layers uses no image, so the one picture on disk is an orphan and gives
  // exactly one error.
  data_.Write("rooms/foyer.lua", LayerFile({}));
  for (const bool badData : {false, true}) {
    log_.Clear();
    // Each level needs a fresh check, because reporting empties the list of errors.
    HOMAssetCheck check(*rooms_);
    EXPECT_EQ(check.Report(badData), 1);
    const int level = badData ? MSG_BADDATA : MSG_WARNING;
    // One error makes two lines, the heading and the finding itself, whereas the return value
    // counts errors only.
    EXPECT_EQ(log_.LinesAt(level).size(), 2u);
    EXPECT_TRUE(log_.HasMessage(level, "hom_asset_check", "Room asset errors were detected !!"));
    EXPECT_TRUE(log_.HasMessage(level, "hom_asset_check", "foyer :: Orphaned assets = rooms/foyer_old.png"));
    EXPECT_EQ(check.Report(badData), 0);
  }
}

TEST(AssetEntryTest, APathContainsTheLowerCasedText) {
  HOMAssetCheck::AssetEntry entry;
  EXPECT_FALSE(entry.ContainsPath("foyer_bg.png")) << "no paths";
  entry.paths = {"./rooms/foyer_bg.png", "english/foyer_bg.jpg"};
  // The text is lower-cased and may match just a part of a path, which is how "Rooms/Foyer_BG.png"
  // is found behind the leading "./". The extension counts too, and an empty text is contained in
  // nothing, although a plain substring search would find it everywhere.
  const struct {
    const char* text;
    bool contained;
  } cases[] = {{"foyer_bg.png", true}, {"Rooms/Foyer_BG.png", true}, {"english/foyer_bg.jpg", true},
               {"english/foyer_bg.png", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(entry.ContainsPath(c.text), c.contained) << c.text;
}

}  // namespace
