// The editor library's developer tools: the tools not built yet answer that they cannot run.
#include "editor/editor_dev_tools.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "hom/hom_dev_tools.h"
#include "tests/support/log_capture.h"

namespace {

TEST(EditorDevToolsTest, TheToolsNotBuiltYetLogAnErrorAndFindNothing) {
  LogCapture log;
  editor::InstallEditorTools();
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->RunAssetCheck(), -1);
  EXPECT_EQ(tools->RunKeywordsCheck(), -1);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Asset check is not built yet"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Keywords check is not built yet"));
  // No key opens a cheat panel that does not exist, however the game maps its keys.
  for (int key : {int{'C'}, int{'X'}, 27, 0}) {
    EXPECT_FALSE(tools->IsCheatHOStartKey(key)) << key;
    EXPECT_FALSE(tools->IsCheatHOStopKey(key)) << key;
  }
  hom::HOMDevTools::Reset();
  EXPECT_EQ(hom::HOMDevTools::Instance(), nullptr);
}

}  // namespace
