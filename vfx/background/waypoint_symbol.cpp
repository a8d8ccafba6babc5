/*
 * Draws waypoint marks from a half size that is computed once and shared by all later calls.
 * ForgetWaypointSymbolSize drops that size, which is needed before a changed screen size shows in
 * the marks.
 */
#include "vfx/background/waypoint_symbol.h"

#include <cstdint>

#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/fonts/font_manager.h"

namespace background {

namespace {

constexpr float kSymbolHalfPixels = 3.0f;
constexpr uint32_t kSymbolColour = 0xFFFF0000u;

// The symbol's half size in screen units; (0, 0) until measured.
Vec2 g_symbolHalfSize;
bool g_symbolMeasured = false;

Vec2 SymbolHalfSize() {
  if (!g_symbolMeasured) {
    // Pixels become screen fractions on each axis: with an inverse width of 1/600, 3 pixels give
    // 0.005.
    g_symbolHalfSize = Vec2(kSymbolHalfPixels * g_screen.inverseWidth, kSymbolHalfPixels * g_screen.inverseHeight);
    g_symbolMeasured = true;
  }
  return g_symbolHalfSize;
}

}  // namespace

void DrawWaypointSymbol(Vec2 position, int number) {
  const Vec2 half = SymbolHalfSize();
  dd::DDMan::Instance().AddBox2D(position - half, position + half, kSymbolColour, false);
  if (number >= 0) FontManager::Instance().Print(position, "WP_%i", number);
}

void ForgetWaypointSymbolSize() {
  g_symbolMeasured = false;
  g_symbolHalfSize = Vec2();
}

}  // namespace background
