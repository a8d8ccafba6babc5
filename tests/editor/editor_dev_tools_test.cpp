// The editor library's developer tools: the data tests run, the cheat panel not built yet answers
// that it cannot run.
#include "editor/editor_dev_tools.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "cutscene/particles/p2d_vfx.h"
#include "cutscene/particles/snow_vfx.h"
#include "cutscene/vfx_entry_editor.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/rooms/hom_particle_editor.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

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
  hom::HOMParticleEditorSlot::Install(nullptr);
  cutscene::VFXEntryEditorMakers::Reset();
}

TEST(EditorDevToolsTest, TheRoomsParticleEditorAndTheParticleAndSnowEntryEditorsAreInstalled) {
  LogCapture log;
  // The editors opened take their first snapshot in the working folder.
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  editor::InstallEditorTools();
  EXPECT_NE(hom::HOMParticleEditorSlot::Instance(), nullptr);
  cutscene::P2DVFX particles;
  cutscene::SnowVFX snow;
  EXPECT_NE(cutscene::VFXEntryEditorMakers::Make(particles), nullptr);
  EXPECT_NE(cutscene::VFXEntryEditorMakers::Make(snow), nullptr);
  hom::HOMDevTools::Reset();
  hom::HOMParticleEditorSlot::Install(nullptr);
  cutscene::VFXEntryEditorMakers::Reset();
}

}  // namespace
