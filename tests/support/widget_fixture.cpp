/*
 * Widgets make a round trip between Lua text and objects: a table is run in a script state made
 * for one call, a widget is built or loaded from the record, and its saved text can be cut up,
 * compared or built again. The UI's managers are shared by the whole process, so the fixture
 * resets them before and after each test.
 */
#include "tests/support/widget_fixture.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "tests/support/bitmap_font_fixture.h"
#include "tests/support/widget_tables.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/run_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The libraries up to the UI as a new process has them, pointer 0 off the screen.
void ResetWidgetState() {
  ui::ResetUIState();
  // The point lies left of and above the screen's origin, outside the 1000 × 500 renderer.
  input::MouseManager::Instance().MouseMove(0, Vec2(-1.0f, -1.0f));
}

}  // namespace

ScopedWidgetKinds::~ScopedWidgetKinds() {
  // Last registered first, so a kind registered twice gets its first creator back.
  for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
    ui::UIManager::Instance().RegisterWidgetKind(it->first, it->second);
  }
}

bool ScopedWidgetKinds::Register(int kind, Creator creator) {
  ui::UIManager& manager = ui::UIManager::Instance();
  // The old creator must be read before the new one overwrites it. With A in place, registering B
  // and then C stores A and B; the destructor puts back B, then A.
  replaced_.emplace_back(kind, manager.GetWidgetCreator(kind));
  return manager.RegisterWidgetKind(kind, creator);
}

WidgetTest::WidgetTest() { ResetWidgetState(); }

// This body runs before the members are destroyed, so the reset happens while the renderer, the
// working folder and the console recorder still exist.
WidgetTest::~WidgetTest() { ResetWidgetState(); }

namespace {

// Runs "Panel = " + table and hands the record to use; false when the text does not run.
template <typename Use>
bool WithRecord(const std::string& table, Use use) {
  script::LuaState* state = script::CreateState(false);
  EXPECT_NE(state, nullptr);
  if (!state) return false;
  const bool ran = state->DoString(("Panel = " + table).c_str());
  if (ran) use(script::GetGlobal(state, "Panel"));
  // The record belongs to this state, so use must be finished with it by now and keep no reference
  // to it.
  script::DestroyState(state);
  return ran;
}

}  // namespace

std::unique_ptr<ui::UIWidget> WidgetTest::Build(const std::string& table, ui::UIWidget* parent) {
  std::unique_ptr<ui::UIWidget> widget;
  WithRecord(table, [&](const script::LuaObject& record) {
    widget = ui::UIManager::Instance().CreateWidgetFromTable(record, parent);
  });
  // The widget is null when the text did not run as well as when the factory built nothing; the
  // test fails and the caller still receives null.
  EXPECT_NE(widget, nullptr) << table;
  return widget;
}

bool WidgetTest::LoadInto(ui::UIWidget& widget, const std::string& table) {
  const bool loaded = LoadWidgetTable(widget, table);
  EXPECT_TRUE(loaded) << table;
  return loaded;
}

std::string WidgetTest::SaveText(const ui::UIWidget& widget) {
  return SaveWidgetText(widget, dir_.File("saved.lua"));
}

std::string WidgetTest::SavedTable(const std::string& saved) {
  const std::string prefix = "Panel = \n";
  EXPECT_EQ(saved.compare(0, prefix.size(), prefix), 0);
  // substr throws when its start lies past the end, so the start is capped: a text of 4
  // characters, shorter than the prefix of 9, gives an empty table.
  return saved.substr(std::min(prefix.size(), saved.size()));
}

std::unique_ptr<ui::UIWidget> WidgetTest::Reload(const std::string& saved) {
  return Build(SavedTable(saved));
}

void WidgetTest::ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "\"" << part << "\" missing or out of order in:\n" << text;
      // Stops at the first missing part, as the later ones have no position to be searched from.
      return;
    }
    at = found;
  }
}

Font* WidgetTest::AddTestFont() {
  // The images and the description must exist before the font is created. Its path is relative and
  // resolves because the fixture made dir_ the working folder.
  AddTestBitmapFontImages(graphics_);
  dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
  Font* font = FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua");
  FontManager::Instance().SetDefaultFont(font);
  return font;
}

void WidgetTest::MovePointer(Vec2 position) { input::MouseManager::Instance().MouseMove(0, position); }

input::PointerState WidgetTest::PointerAt(Vec2 position) {
  input::PointerState pointer;
  pointer.position = position;
  return pointer;
}

std::vector<std::string> WidgetTest::DrawnTextures() const {
  std::vector<std::string> textures;
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) textures.push_back(draw.texture);
  return textures;
}

std::vector<std::string> SavedTopLevelKeys(const std::string& saved) {
  std::vector<std::string> keys;
  size_t start = 0;
  while (start < saved.size()) {
    size_t end = saved.find('\n', start);
    // A last line without a line break still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = saved.size();
    const std::string line = saved.substr(start, end - start);
    start = end + 1;
    // Top-level keys stand exactly three spaces in; a fourth space marks a nested line. In "
    // Name = 1," the " = " is found at 7, so the key is the 4 characters from position 3.
    if (line.size() < 4 || line.compare(0, 3, "   ") != 0 || line[3] == ' ') continue;
    const size_t equals = line.find(" = ");
    if (equals != std::string::npos) keys.push_back(line.substr(3, equals - 3));
  }
  return keys;
}
