// Room layer files read into layer records, and room images queued ahead of time.

#include "hom/rooms/hom_room_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/archive_writer.h"
#include "core/log.h"
#include "core/vfs.h"
#include "core/string_utils.h"
#include "tests/support/fake_room_preloader.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/room_link_tables.h"

namespace {

using hom::HOMRoomLoader;
using hom::PreloadMode;
using hom::RoomLayerInfo;
using hom::RoomLayers;
using Calls = std::vector<std::string>;

// Reads Lua layer files from a test folder into RoomLayers, and has the loader queue room images
// with a fake preloader that notes each call as text. Reading is static and needs no loader;
// queuing goes from a room's name through its table entry to its layer file and on to image paths.
// The calls are compared in order, so a drop or keep must come before the queuing.
constexpr const char* kHallLayers =
    "Info = { Width = 1600, Height = 900 }\n"
    "Layers = {\n"
    "  { Name = 'sky', Image = 'sky.png', BlendMode = 'BlendMode.MULTIPLY', X = 1, Y = 2, Width = 800,\n"
    "    Height = 600, ImageWidth = 600, ImageHeight = 600, LayerID = 9, Localized = true },\n"
    "  'not a layer',\n"
    "  { Name = 'floor', X = -5 },\n"
    "}\n";

class HOMRoomLoaderTest : public ::testing::Test {
 protected:
  // The width of 1366 is neither of the two given to the host, so a result of 1366 can only come
  // from the back buffer.
  HOMRoomLoaderTest() {
    host_.window.backBufferWidth = 1366;
    host_.window.backBufferHeight = 768;
  }

  RoomLinkTables tables_;
  FakeRenderHost host_{1024, 768, 1920, 1080};
  FakeRoomPreloader preloader_;
  HOMRoomLoader loader_{*tables_.rooms, preloader_};
};

TEST_F(HOMRoomLoaderTest, LayersKeepFileOrderAndEveryKeyAndStretchedOnesAreReported) {
  tables_.folder.Write("house/hall", kHallLayers);
  LogCapture log;
  RoomLayers read;
  ASSERT_TRUE(HOMRoomLoader::LoadRoomLayerFile("house/hall", read));
  EXPECT_EQ(read.width, 1600);
  EXPECT_EQ(read.height, 900);
  // The string between the two tables is skipped without ending the list.
  ASSERT_EQ(read.layers.size(), 2u);
  const RoomLayerInfo& sky = read.layers[0];
  EXPECT_EQ(sky.name, "sky");
  EXPECT_EQ(sky.image, "sky.png");
  EXPECT_EQ(sky.blendMode, "BlendMode.MULTIPLY");
  EXPECT_EQ((std::vector<int>{sky.x, sky.y, sky.width, sky.height, sky.imageWidth, sky.imageHeight, sky.layerId}),
            (std::vector<int>{1, 2, 800, 600, 600, 600, 9}));
  EXPECT_TRUE(sky.localized);
  const RoomLayerInfo& floor = read.layers[1];
  EXPECT_EQ(floor.name, "floor");
  EXPECT_EQ(floor.x, -5);
  EXPECT_TRUE(floor.image.empty() && floor.blendMode.empty() && !floor.localized);
  EXPECT_EQ(floor.width + floor.height + floor.imageWidth + floor.imageHeight + floor.layerId, 0);

  EXPECT_TRUE(log.Contains(MSG_BADDATA, "sky: Width = 800 is greater than ImageWidth = 600. Is this correct?"));
  // Only the sky's width is reported, 800 against 600. Its height equals the image height, and the
  // floor has zero for both sizes.
  EXPECT_EQ(log.Count("is greater than"), 1);
}

TEST_F(HOMRoomLoaderTest, AMissingOrUnsetSizeIsTheBackBuffers) {
  struct Case {
    const char* info;
    int width;
    int height;
  };
  // Width and height fall back separately, and zero counts as not set: Width = 0 with Height = 500
  // gives 1366 × 500. An Info that is not a table is treated like a missing one.
  const Case cases[] = {
      {"", 1366, 768},
      {"Info = { Width = 0, Height = 500 }", 1366, 500},
      {"Info = { Width = 640 }", 640, 768},
      {"Info = 'wide'", 1366, 768},
  };
  for (const Case& c : cases) {
    tables_.folder.Write("house/hall", c.info);
    RoomLayers read;
    ASSERT_TRUE(HOMRoomLoader::LoadRoomLayerFile("house/hall", read)) << c.info;
    EXPECT_EQ(read.width, c.width) << c.info;
    EXPECT_EQ(read.height, c.height) << c.info;
    EXPECT_TRUE(read.layers.empty());
  }
}

TEST_F(HOMRoomLoaderTest, AFileThatDoesNotLoadGivesFalse) {
  RoomLayers read;
  EXPECT_FALSE(HOMRoomLoader::LoadRoomLayerFile("house/missing", read));
  // The brace is never closed, so this file exists but does not parse, unlike the missing one
  // above.
  tables_.folder.Write("house/broken", "Layers = {");
  EXPECT_FALSE(HOMRoomLoader::LoadRoomLayerFile("house/broken", read));
  EXPECT_FALSE(HOMRoomLoader::ReadRoomLayers(nullptr, read));
}

TEST_F(HOMRoomLoaderTest, ARoomsLayerImagesAreQueuedFromItsFolderOrTheLanguagesFolder) {
  // Index 3 is the floor's place, as the string takes up index 2, so the door replaces the floor.
  // The sky is localized and comes from the language's folder, the door from the room's own.
  tables_.folder.Write("house/hall", kHallLayers +
                                         std::string("Layers[3] = { Name = 'door', Image = 'door.png' }\n"));
  loader_.PreloadRoomImages("Hall", PreloadMode::kDropOthers);
  EXPECT_EQ(preloader_.calls, (Calls{"drop all", "queue Hall: english/sky.png house/door.png"}));
}

TEST_F(HOMRoomLoaderTest, ARoomFileWithoutAFolderPreloadsFromTheEmptyFolder) {
  tables_.folder.Write("tower", "Layers = { { Name = 'wall', Image = 'wall.png' } }");
  loader_.PreloadRoomImages("Tower", PreloadMode::kAdd);
  // No "drop all" comes first with kAdd, and the path has no leading slash although the folder is
  // empty.
  EXPECT_EQ(preloader_.calls, Calls{"queue Tower: wall.png"});
}

TEST_F(HOMRoomLoaderTest, PrecachingKeepsTheListedRoomsAndNothingIsQueuedWhileTheLoaderRests) {
  tables_.folder.Write("tower", "Layers = { { Name = 'wall', Image = 'wall.png' } }");
  // The keep call carries the names as given, even the unknown 'Nowhere'. With kDropOthers it
  // stands in place of "drop all", so images of the listed rooms may stay queued.
  loader_.Precache({"Tower", "Nowhere", "Cellar"}, PreloadMode::kDropOthers);
  // The cellar's layer file is missing: nothing to queue for it.
  EXPECT_EQ(preloader_.calls, (Calls{"keep Tower,Nowhere,Cellar", "queue Tower: wall.png"}));

  preloader_.calls.clear();
  preloader_.running = false;
  loader_.Precache({"Tower"}, PreloadMode::kDropOthers);
  loader_.PreloadRoomImages("Tower", PreloadMode::kDropOthers);
  EXPECT_EQ(preloader_.calls, Calls{});
}

// The room's own images in the mounted archives are queued after its layers: those named by its
// folder and name, with an image extension.
TEST_F(HOMRoomLoaderTest, ArchivedImagesNamedAfterTheRoomAreQueuedToo) {
  vfs::ArchiveWriter writer;
  // The first three qualify, "hall_dark" because the file name only has to begin with the room's.
  // The others fail on the .jpg extension, on the name and on the folder.
  for (const char* name : {"house/hall.dds", "house/hall_dark.png", "house/hall.tga", "house/hall.jpg",
                           "house/cellar.png", "tower/hall.png"}) {
    ASSERT_TRUE(writer.AddFile(name, "x", 1, false));
  }
  const std::string archive = "rooms.arc";  // in the working folder, the game folder
  ASSERT_TRUE(writer.Write(archive));
  // Archives mounted earlier could add images of their own. The second call comes before the
  // checks, so a failed assertion does not leave this archive mounted for later tests.
  vfs::VFS::Instance().UnmountAll();
  ASSERT_NE(vfs::VFS::Instance().Mount(archive, 0).archive, nullptr);
  tables_.folder.Write("house/hall", "Layers = { { Name = 'sky', Image = 'sky.png' } }");
  loader_.PreloadRoomImages("Hall", PreloadMode::kAdd);
  vfs::VFS::Instance().UnmountAll();

  ASSERT_EQ(preloader_.calls.size(), 2u);
  EXPECT_EQ(preloader_.calls[0], "queue Hall: house/sky.png");
  // The order in which the archive's images are queued is left open: the call is split at its
  // spaces and sorted, which puts "Hall:" first and "queue" last.
  std::vector<std::string> archived = Tokenize(preloader_.calls[1], " ", true);
  std::sort(archived.begin(), archived.end());
  EXPECT_EQ(archived, (std::vector<std::string>{"Hall:", "house/hall.dds", "house/hall.tga", "house/hall_dark.png",
                                                "queue"}));
}

}  // namespace
