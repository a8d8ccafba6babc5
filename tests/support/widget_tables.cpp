/*
 * Lua text goes into a widget through a script state made for that one call, and comes out through
 * a file that is written and read back.
 */
#include "tests/support/widget_tables.h"

#include <gtest/gtest.h>

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "tests/support/temp_dir.h"
#include "ui/ui_widget.h"

bool LoadWidgetTable(ui::UIWidget& widget, const std::string& table) {
  script::LuaState* state = script::CreateState(false);
  if (!state) return false;
  bool loaded = false;
  if (state->DoString(("Panel = " + table).c_str())) {
    loaded = widget.Load(script::GetGlobal(state, "Panel"));
  }
  // Destroyed only after Load has returned, because the record lives in this state.
  script::DestroyState(state);
  return loaded;
}

std::string SaveWidgetText(const ui::UIWidget& widget, const std::string& path) {
  WriteLua writer;
  EXPECT_TRUE(writer.Open(path));
  writer.BeginTable("Panel");
  widget.Save(writer);
  writer.EndTable(false);
  // Closed before the read, so that the file is complete.
  EXPECT_TRUE(writer.Close());
  return ReadFileBytes(path);
}
