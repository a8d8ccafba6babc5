// The cutscene entries' editor host: it opens the editor it adopts, maps the entry's calls to the
// editor's (drawing at the entry's origin and scale, moves from the previous point) and closes
// the editor as it goes.
#include "editor/cutscene/entry_editor_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/editor/editor_test_fixture.h"
#include "cutscene/particles/snow_vfx.h"
#include "ui/input/keyboard_manager.h"

namespace {

using EntryEditorHostTest = EditorTest;

input::KeyState HostKeyOf(int code) {
  input::KeyState key;
  key.code = code;
  key.down = true;
  return key;
}

TEST_F(EntryEditorHostTest, ItOpensMapsTheEntrysCallsAndClosesTheEditor) {
  cutscene::SnowVFX entry;
  auto owned = std::make_unique<ProbeEditor>(&object_, &journal_, "host");
  ProbeEditor* editor = owned.get();
  {
    const int snapshot = editor::EditorMain::GetAutosaveIndex();
    editor::EntryEditorHost host(entry, std::move(owned));
    EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"save " + Snapshot("host", snapshot)})) << "opened";
    EXPECT_EQ(&host.GetEditor(), editor);

    entry.Render(Vec2(0.2f, 0.1f), 2.0f);
    host.Render();
    EXPECT_FLOAT_EQ(editor->GetRenderOrigin().x, 0.2f);
    EXPECT_FLOAT_EQ(editor->GetRenderScale(), 2.0f);

    host.OnMouseMove(Vec2(0.3f, 0.4f), 0);
    EXPECT_FLOAT_EQ(editor->GetMousePosition().x, 0.3f);
    host.OnMouseUp(Vec2(0.5f, 0.6f), 1);
    host.OnMouseUp(Vec2(0.5f, 0.6f), 0);
    host.OnKeyDown(HostKeyOf('H'));
    EXPECT_FALSE(editor->ShowsTexts());
    host.Update(0.25f);
    EXPECT_FLOAT_EQ(editor->GetFrameTime(), 0.25f);
  }
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"content", "right click", "left click", "handle 72", "editor closed"}));
}

}  // namespace
