#include "tests/support/widget_fixture.h"

#include "script/scripthelper.h"
#include "tests/support/bitmap_font_fixture.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/console.h"
#include "ui/font_manager.h"
#include "ui/mouse_manager.h"
#include "ui/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/ui_widget.h"

namespace {

void ResetWidgetState() {
  // Skins hold sprites, which hold sprite-set entries: they go before the sprite set.
  ui::UISkinData::Clear();
  ResetSpriteState();
  ui::UIWidget::ResetCounters();
  ui::UILocalization::Instance().Clear();
  ui::UIManager::Instance().Reset();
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
  replaced_.emplace_back(kind, manager.GetWidgetCreator(kind));
  return manager.RegisterWidgetKind(kind, creator);
}

WidgetTest::WidgetTest() {
  ResetWidgetState();
  console::Console::Instance().AddCommandHandler(this, &RecordLine, &consoleLines_);
}

WidgetTest::~WidgetTest() {
  console::Console::Instance().RemoveCommandHandler(this);
  FontManager::Instance().Shutdown();
  ResetWidgetState();
}

bool WidgetTest::RecordLine(const std::string& line, void* userData) {
  static_cast<std::vector<std::string>*>(userData)->push_back(line);
  return true;
}

std::unique_ptr<ui::UIWidget> WidgetTest::Build(const std::string& table, ui::UIWidget* parent) {
  script::LuaState* state = script::CreateState(false);
  EXPECT_NE(state, nullptr);
  if (!state) return nullptr;
  std::unique_ptr<ui::UIWidget> widget;
  if (state->DoString(("Panel = " + table).c_str())) {
    const script::LuaObject record = script::GetGlobal(state, "Panel");
    widget = ui::UIManager::Instance().CreateWidgetFromTable(record, parent);
  }
  script::DestroyState(state);
  EXPECT_NE(widget, nullptr) << table;
  return widget;
}

Font* WidgetTest::AddTestFont() {
  AddTestBitmapFontImages(graphics_);
  dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
  Font* font = FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua");
  FontManager::Instance().SetDefaultFont(font);
  return font;
}

void WidgetTest::MovePointer(Vec2 position) { input::MouseManager::Instance().MouseMove(0, position); }

std::vector<std::string> WidgetTest::DrawnTextures() const {
  std::vector<std::string> textures;
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) textures.push_back(draw.texture);
  return textures;
}
