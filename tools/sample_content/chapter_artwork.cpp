#include "tools/sample_content/chapter_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kStone = Rgb(0x2E5A48);
const Colour kDarkStone = Rgb(0x12261E);
const Colour kParchment = Rgb(0xC8A868);
const Colour kBronze = Rgb(0xB07A30);
const Colour kGrey = Rgb(0x6A6A70);

// Green stone blocks in rows, lit from a slit window above: clearly another place than the
// violet hall and the blue study.
Canvas TowerBack() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  const float w = static_cast<float>(kScreenWidth);
  canvas.Paint([w](float x, float y) {
    const float row = std::floor(y / 64.0f);
    const float offset = std::fmod(row, 2.0f) * 48.0f;
    const float u = std::fmod(x + offset, 96.0f), v = std::fmod(y, 64.0f);
    const bool mortar = u < 4.0f || v < 4.0f;
    const float light = std::exp(-std::pow((x - w * 0.5f) / (w * 0.5f), 2.0f));
    const float grain = Fractal(x / 50.0f, y / 40.0f, 3, 71);
    const Colour block = Mix(kDarkStone, kStone, 0.45f + 0.35f * light + 0.2f * grain);
    return mortar ? Mix(block, kDarkStone, 0.7f) : block;
  });
  return canvas;
}

// A bronze bell hanging from its beam.
Canvas Bell() {
  Canvas canvas(kBellPlace.width, kBellPlace.height);
  canvas.Paint([](float x, float y) {
    const float beam = RoundedBoxDistance(x, y, 64, 10, 60, 8, 3);
    const std::vector<Point> body = {{34, 40}, {94, 40}, {114, 140}, {14, 140}};
    const float bell = std::min(PolygonDistance(x, y, body), CircleDistance(x, y, 64, 42, 30));
    const float clapper = CircleDistance(x, y, 64, 148, 9);
    if (beam < 0.5f) return Covered(Rgb(0x4A2A14), Coverage(beam));
    const float d = std::min(bell, clapper);
    return Covered(Mix(kGold, kBronze, y / 150.0f), Coverage(d));
  });
  return canvas;
}

// An arched window onto the night, in a stone frame.
Canvas TowerWindow() {
  Canvas canvas(kWindowPlace.width, kWindowPlace.height);
  const float cx = kWindowPlace.width * 0.5f;
  canvas.Paint([cx](float x, float y) {
    const float arch = std::min(RoundedBoxDistance(x, y, cx, 120, 48, 72, 2), CircleDistance(x, y, cx, 56, 48));
    const Colour sky = Mix(Rgb(0x101A3A), Rgb(0x2A3A6A), y / 200.0f);
    const Colour glass = Mix(sky, kGold, Coverage(CircleDistance(x, y, cx + 18, 70, 6)));
    const Colour framed = Mix(glass, kDarkStone, StrokeCoverage(arch + 3.0f, 6.0f));
    return Covered(framed, Coverage(arch));
  });
  return canvas;
}

// Parchment with a coast, a road and soft stains; the area marks stand on it.
Canvas MapBack() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  const auto middle = [](const ItemPlace& place) {
    return Point{place.x + place.width / 2.0f, place.y + place.height / 2.0f};
  };
  const Point manor = middle(kManorAreaPlace), tower = middle(kTowerAreaPlace);
  canvas.Paint([&](float x, float y) {
    const float stain = Fractal(x / 200.0f, y / 150.0f, 4, 91);
    Colour paper = Mix(Mix(kParchment, kInk, 0.15f * stain), kWhite, 0.05f);
    const float coast = y - (640.0f + 30.0f * std::sin(x / 90.0f));
    if (coast > 0.0f) paper = Mix(paper, Rgb(0x5A7AA0), 0.45f);
    // The road from the manor's mark to the tower's.
    const float road = CapsuleDistance(x, y, manor, tower, 0.0f);
    if (road < 3.0f) paper = Mix(paper, kInk, 0.6f);
    return paper;
  });
  return canvas;
}

// An area's mark: a ringed disc in the look's colour.
Canvas AreaMark(const Colour& face) {
  Canvas canvas(kTowerAreaPlace.width, kTowerAreaPlace.height);
  const float c = kTowerAreaPlace.width / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float d = CircleDistance(x, y, c, c, c - 6.0f);
    return Covered(Mix(face, kInk, StrokeCoverage(d + 3.0f, 6.0f)), Coverage(d));
  });
  return canvas;
}

// A folded letter with a red seal, on a ground transparent around it.
Canvas Letter(int width, int height) {
  Canvas canvas(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float paper = RoundedBoxDistance(x, y, cx, cy, cx - 4.0f, cy - 8.0f, 3.0f);
    const float seal = CircleDistance(x, y, cx, cy, std::min(cx, cy) * 0.3f);
    if (seal < 0.5f) return Covered(kSeal, Coverage(seal));
    const float fold = std::fabs((y - 8.0f) - std::fabs(x - cx) * (cy - 8.0f) / cx);
    const Colour face = Mix(kPaper, kInk, fold < 1.5f ? 0.4f : 0.0f);
    return Covered(Mix(face, kInk, StrokeCoverage(paper + 1.0f, 2.0f)), Coverage(paper));
  });
  return canvas;
}

// A HUD button: a rounded tablet with a book, a folded map, the menu's bars, the goals' ring or the
// instructions' letter i on it; a lit one (something new waits behind it) glows gold.
// What a button of the bar shows on its parchment.
enum class HudSign { kMap, kBook, kMenu, kGoals, kInstructions };
enum class HudLook { kPlain, kOver, kLit };

Canvas HudButton(HudLook look, HudSign what) {
  Canvas canvas(64, 80);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, 32, 40, 28, 36, 10);
    const Colour face = look == HudLook::kOver  ? Mix(kParchment, kWhite, 0.4f)
                        : look == HudLook::kLit ? Mix(kParchment, kGold, 0.6f)
                                                : kParchment;
    float sign;
    Colour ink = Rgb(0x3A6A4A);
    if (what == HudSign::kBook) {
      sign = std::min(RoundedBoxDistance(x, y, 23, 40, 9, 18, 2), RoundedBoxDistance(x, y, 41, 40, 9, 18, 2));
      ink = kSeal;
    } else if (what == HudSign::kMenu) {
      // Three bars, as menus are marked.
      sign = std::min({RoundedBoxDistance(x, y, 32, 28, 16, 3.5f, 2), RoundedBoxDistance(x, y, 32, 40, 16, 3.5f, 2),
                       RoundedBoxDistance(x, y, 32, 52, 16, 3.5f, 2)});
      ink = Rgb(0x2A1E52);
    } else if (what == HudSign::kGoals) {
      // A ring round a dot: the aim in hand.
      const float r = std::hypot(x - 32.0f, y - 40.0f);
      sign = std::min(std::abs(r - 14.0f) - 2.5f, r - 4.0f);
      ink = kSeal;
    } else if (what == HudSign::kInstructions) {
      // A letter i, as information is marked: its dot over its stem.
      sign = std::min(std::hypot(x - 32.0f, y - 24.0f) - 4.5f, RoundedBoxDistance(x, y, 32, 47, 4, 13, 2));
      ink = Rgb(0x2A1E52);
    } else {
      const std::vector<Point> folds = {{14, 24}, {26, 20}, {38, 26}, {50, 22}, {50, 56}, {38, 60}, {26, 54}, {14, 58}};
      sign = PolygonDistance(x, y, folds);
    }
    const Colour inner = Mix(face, ink, Coverage(sign));
    return Covered(Mix(inner, kGold, StrokeCoverage(d + 1.5f, 3.0f)), Coverage(d));
  });
  return canvas;
}

// A soft six-armed flake, white on a transparent ground: the tower's snow draws it at many sizes.
Canvas Snowflake() {
  constexpr float kFlakeSize = 32.0f;
  constexpr float kHalf = kFlakeSize * 0.5f;
  Canvas canvas(static_cast<int>(kFlakeSize), static_cast<int>(kFlakeSize));
  canvas.Paint([](float x, float y) {
    float d = CircleDistance(x, y, kHalf, kHalf, 3.0f);
    for (int arm = 0; arm < 6; ++arm) {
      const float angle = arm * kPi / 3.0f;
      const Point tip{kHalf + std::cos(angle) * (kHalf - 3.0f), kHalf + std::sin(angle) * (kHalf - 3.0f)};
      d = std::min(d, CapsuleDistance(x, y, Point{kHalf, kHalf}, tip, 1.3f));
    }
    const float glow = std::exp(-((x - kHalf) * (x - kHalf) + (y - kHalf) * (y - kHalf)) / 40.0f);
    const Colour white = Rgb(0xF4F8FF);
    const Colour arms = Covered(white, Coverage(d));
    return arms.a >= glow * 0.5f ? arms : WithAlpha(white, glow * 0.5f);
  });
  return canvas;
}

}  // namespace

Canvas DrawTowerClipFrame(int frame, int frameCount, int width, int height) {
  const float t = frameCount > 1 ? static_cast<float>(frame) / (frameCount - 1) : 1.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // One and a half swings, dying down towards the end.
  const float angle = 0.5f * (1.0f - 0.6f * t) * std::sin(t * 3.0f * 3.14159265f);
  const float pivotX = w * 0.5f, pivotY = h * 0.08f, scale = h / 200.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  Canvas canvas(width, height);
  canvas.Paint([&](float x, float y) {
    // The pixel in the bell's own frame: turned back about the pivot and scaled to its drawing.
    const float dx = x - pivotX, dy = y - pivotY;
    const float bx = (c * dx + s * dy) / scale, by = (-s * dx + c * dy) / scale;
    const std::vector<Point> body = {{-30, 40}, {30, 40}, {50, 140}, {-50, 140}};
    const float bell = std::min(PolygonDistance(bx, by, body), CircleDistance(bx, by, 0, 42, 30));
    const float d = std::min(bell, CircleDistance(bx, by, 0, 148, 9));
    const Colour sky = Mix(Rgb(0x0A1030), Rgb(0x2A3A6A), y / h);
    return Mix(sky, Mix(kGold, kBronze, by / 150.0f), Coverage(d * scale));
  });
  return canvas;
}

Canvas DrawLanternClipFrame(int frame, int frameCount) {
  const float t = frameCount > 0 ? static_cast<float>(frame % frameCount) / frameCount : 0.0f;
  const float glow = 0.5f - 0.5f * std::cos(t * 2.0f * 3.14159265f);
  const float flicker = 1.0f + 0.15f * std::sin(t * 6.0f * 3.14159265f);
  const Colour glass = Mix(Rgb(0x6A2C0C), Rgb(0xF0B040), glow);
  const Colour iron = Rgb(0x34343C);
  const float cx = kLanternPlace.width * 0.5f;
  Canvas canvas(kLanternPlace.width, kLanternPlace.height);
  canvas.Paint([&](float x, float y) {
    const float ring = StrokeCoverage(CircleDistance(x, y, cx, 26, 8), 4.0f);
    const float cap = Coverage(RoundedBoxDistance(x, y, cx, 42, 26, 6, 3));
    const float body = RoundedBoxDistance(x, y, cx, 92, 34, 46, 4);
    const float pane = RoundedBoxDistance(x, y, cx, 92, 26, 38, 2);
    // The flame: an upright ellipse, taller as it flickers.
    const float fx = (x - cx) / 9.0f, fy = (y - 102.0f) / (16.0f * flicker);
    const float flame = (std::sqrt(fx * fx + fy * fy) - 1.0f) * 9.0f;
    Colour colour = Rgb(0x1A120C);
    colour = Mix(colour, iron, std::max({ring, cap, Coverage(body)}));
    colour = Mix(colour, glass, Coverage(pane));
    return Mix(colour, kPaleGold, Coverage(flame));
  });
  return canvas;
}

Colour TowerWallColour() { return kStone; }

Colour MapParchmentColour() { return kParchment; }

std::vector<Picture> DrawChapterPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("rooms/tower_back.png", TowerBack());
  add("rooms/tower_bell.png", Bell());
  add("rooms/tower_window.png", TowerWindow());
  add("rooms/map_back.png", MapBack());
  add("rooms/map_area_open.png", AreaMark(kGold));
  add("rooms/map_area_locked.png", AreaMark(kGrey));
  add("rooms/map_area_here.png", AreaMark(kSeal));
  // The tower's icon in the popup that tells of its area opening.
  add("ui_img/map_unlock_tower.png", AreaMark(kGold));
  add("rooms/letter.png", Letter(kLetterPlace.width, kLetterPlace.height));
  add("ui_img/items/icon_letter_lg.png", Letter(kIconSize, kIconSize));
  add("ui_img/hud_journal.png", HudButton(HudLook::kPlain, HudSign::kBook));
  add("ui_img/hud_journal_over.png", HudButton(HudLook::kOver, HudSign::kBook));
  add("ui_img/hud_journal_lit.png", HudButton(HudLook::kLit, HudSign::kBook));
  add("ui_img/hud_map.png", HudButton(HudLook::kPlain, HudSign::kMap));
  add("ui_img/hud_map_over.png", HudButton(HudLook::kOver, HudSign::kMap));
  add("ui_img/hud_map_lit.png", HudButton(HudLook::kLit, HudSign::kMap));
  add("ui_img/hud_menu.png", HudButton(HudLook::kPlain, HudSign::kMenu));
  add("ui_img/hud_menu_over.png", HudButton(HudLook::kOver, HudSign::kMenu));
  add("ui_img/hud_goals.png", HudButton(HudLook::kPlain, HudSign::kGoals));
  add("ui_img/hud_goals_over.png", HudButton(HudLook::kOver, HudSign::kGoals));
  add("ui_img/hud_instructions.png", HudButton(HudLook::kPlain, HudSign::kInstructions));
  add("ui_img/hud_instructions_over.png", HudButton(HudLook::kOver, HudSign::kInstructions));
  // The ground of the HUD's side panels (goals, global hint, NPC hint), and the taller one of the
  // mini-games' instructions, which hold a game's rules.
  add("ui_img/hud_side_panel.png", GoldEdgedTablet(360, 96, 14.0f, 0.9f));
  add("ui_img/hud_instructions_panel.png", GoldEdgedTablet(360, 200, 14.0f, 0.9f));
  add("effects/snowflake.png", Snowflake());
  return pictures;
}

}  // namespace sample
