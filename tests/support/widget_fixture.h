#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/vec.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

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

// Widgets on a 1000 × 500 recording renderer in a fresh working folder: the sprite set, the UI
// manager (its panels, references and settings), the name counters, the skins and the
// localisation table start empty, pointer 0 rests off the screen, and every line the console
// executes is recorded instead of run. Put back afterwards.
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest();
  ~WidgetTest() override;

  // A widget built by the widget factory from a Lua table constructor ("{ Name = 'x', ... }").
  std::unique_ptr<ui::UIWidget> Build(const std::string& table, ui::UIWidget* parent = nullptr);
  // Registers the test bitmap font as "Test" and makes it the default font.
  Font* AddTestFont();
  // The texture of every recorded draw, in order.
  std::vector<std::string> DrawnTextures() const;
  // Pointer 0's position, as the window would report a move.
  static void MovePointer(Vec2 position);

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{1000, 500};
  // The lines given to the console, in order.
  std::vector<std::string> consoleLines_;

 private:
  static bool RecordLine(const std::string& line, void* userData);
};
