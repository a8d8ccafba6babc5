// The editor library's developer tools: the data tests run, the cheat panel not built yet answers
// that it cannot run.
#include "editor/editor_dev_tools.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

TEST(EditorDevToolsTest, TheDataChecksRunAndTheCheatPanelIsNotBuiltYet) {
  DataFolder data;
  const auto rooms = data.Read<hom::RoomData>(R"({ { Name = "foyer" } })");
  hom::HOMRoom::UseRoomTable(rooms.get());
  LogCapture log;
  editor::InstallEditorTools();
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  ASSERT_NE(tools, nullptr);
  // The room without a file is the asset check's one finding.
  EXPECT_EQ(tools->RunAssetCheck(), 1);
  EXPECT_TRUE(log.HasMessage(MSG_WARNING, "hom_asset_check", "foyer :: Missing file"));
  EXPECT_EQ(tools->RunKeywordsCheck(), 0);
  EXPECT_FALSE(log.Contains("is not built yet"));
  // No key opens a cheat panel that does not exist, however the game maps its keys.
  for (int key : {int{'C'}, int{'X'}, 27, 0}) {
    EXPECT_FALSE(tools->IsCheatHOStartKey(key)) << key;
    EXPECT_FALSE(tools->IsCheatHOStopKey(key)) << key;
  }
  hom::HOMDevTools::Reset();
  EXPECT_EQ(hom::HOMDevTools::Instance(), nullptr);
  hom::HOMRoom::UseRoomTable(nullptr);
}

}  // namespace
