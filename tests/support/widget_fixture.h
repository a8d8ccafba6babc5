#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/vec.h"
#include "tests/support/console_recorder.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/input/mouse_manager.h"

class Font;
namespace ui {
class UIWidget;
}

// Registers widget kinds with the UI manager for a test and puts the creators it replaced back
// when it goes.
class ScopedWidgetKinds {
 public:
  using Creator = std::unique_ptr<ui::UIWidget> (*)(ui::UIWidget* parent);

  ScopedWidgetKinds() = default;
  ~ScopedWidgetKinds();
  ScopedWidgetKinds(const ScopedWidgetKinds&) = delete;
  ScopedWidgetKinds& operator=(const ScopedWidgetKinds&) = delete;

  // What the manager's RegisterWidgetKind answers.
  bool Register(int kind, Creator creator);

 private:
  std::vector<std::pair<int, Creator>> replaced_;
};

// Widgets on a 1000 × 500 recording renderer in a fresh working folder: the libraries up to the
// UI start as a new process has them (ui::ResetUIState: the sprite set, the UI manager's panels,
// references and settings, the name counters, the skins, the localisation table, the fonts …),
// pointer 0 rests off the screen, and every line the console executes is recorded instead of
// run. Put back afterwards.
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest();
  ~WidgetTest() override;

  // A widget built by the widget factory from a Lua table constructor ("{ Name = 'x', ... }").
  std::unique_ptr<ui::UIWidget> Build(const std::string& table, ui::UIWidget* parent = nullptr);
  // Loads a widget the test made itself (for instance on the stack) from a table constructor;
  // its Load's answer.
  bool LoadInto(ui::UIWidget& widget, const std::string& table);
  // The widget saved as the table "Panel" of a file, as the file reads.
  std::string SaveText(const ui::UIWidget& widget);
  // The table constructor of a saved panel (its text after "Panel = ").
  static std::string SavedTable(const std::string& saved);
  // The saved text built again by the widget factory.
  std::unique_ptr<ui::UIWidget> Reload(const std::string& saved);
  // A widget of that kind built directly and loaded from a Lua table constructor.
  template <typename Kind>
  std::unique_ptr<Kind> BuildKind(const std::string& table, ui::UIWidget* parent = nullptr) {
    auto widget = std::make_unique<Kind>(parent);
    EXPECT_TRUE(LoadInto(*widget, table)) << table;
    return widget;
  }
  // A new widget of that kind loaded from what SaveText wrote.
  template <typename Kind>
  std::unique_ptr<Kind> ReloadKind(const std::string& saved) {
    auto widget = std::make_unique<Kind>();
    const size_t table = saved.find('{');
    EXPECT_TRUE(table != std::string::npos && LoadInto(*widget, saved.substr(table))) << saved;
    return widget;
  }
  // Fails unless every part is found in the text, each after the one before.
  static void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts);
  // Registers the test bitmap font as "Test" and makes it the default font.
  Font* AddTestFont();
  // The texture of every recorded draw, in order.
  std::vector<std::string> DrawnTextures() const;
  // Pointer 0's position, as the window would report a move.
  static void MovePointer(Vec2 position);
  // A pointer at the position, as the mouse manager hands it to its listeners.
  static input::PointerState PointerAt(Vec2 position);

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{1000, 500};
  // The lines given to the console, in order.
  std::vector<std::string> consoleLines_;
  ConsoleRecorder consoleRecorder_{&consoleLines_};
};

// The top-level keys of a panel saved as the table "Panel", in order.
std::vector<std::string> SavedTopLevelKeys(const std::string& saved);
