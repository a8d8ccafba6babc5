#include "tools/sample_content/pane_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kLead = Rgb(0x2A2A30);
const Colour kLeadLight = Rgb(0x5A5A66);
const Colour kCarvedWood = Rgb(0xA8784A);
const Colour kCarvedShade = Rgb(0x5A3A1E);
const Colour kOwlEyeGlass = Rgb(0x6AD8E8);

constexpr float kPaneWidth = static_cast<float>(kPanePieceSize * kPanePieceColumns);
constexpr float kPaneHeight = static_cast<float>(kPanePieceSize * kPanePieceCount / kPanePieceColumns);
// The glass a piece keeps clear of its cell's edge, where the frame's lead shows between pieces.
constexpr float kPieceInset = 3.0f;

// The glass of the whole pane at a point of its 200 x 300 pixels: a rose of red petals on a
// ground of blue and green panes, brighter towards the middle, with thin lead lines between the
// panes; every piece different, so that each shows which way up it belongs.
Colour GlassShade(float x, float y) {
  const float cx = kPaneWidth * 0.5f, cy = kPaneHeight * 0.4f;
  const float angle = std::atan2(y - cy, x - cx);
  const float radius = std::hypot(x - cx, y - cy);
  const float petals = 52.0f + 14.0f * std::cos(angle * 6.0f);
  const int band = static_cast<int>(y / 37.0f) + static_cast<int>(x / 50.0f);
  Colour colour = band % 3 == 0 ? Rgb(0x2A4AA8) : band % 3 == 1 ? Rgb(0x2A8A5A) : Rgb(0x4A3A98);
  colour = Mix(colour, Rgb(0xC82838), Coverage(radius - petals));
  colour = Mix(colour, Rgb(0xF0C830), Coverage(radius - 16.0f));
  const float stem = std::fabs(x - cx) - 5.0f;
  if (y > cy + petals) colour = Mix(colour, Rgb(0x3AA83A), Coverage(stem));
  const float light = std::exp(-std::pow(radius / 160.0f, 2.0f));
  colour = Mix(Mix(colour, kBlack, 0.35f), colour, light);
  const float leadLine = std::min(std::fabs(std::fmod(y, 37.0f)), std::fabs(std::fmod(x, 50.0f))) - 0.8f;
  return Mix(colour, kLead, Coverage(leadLine) * 0.8f);
}

// A piece: its cell of the pane, the glass inset from the cell's edge, the corners clipped so
// that the outline reads as broken glass.
Canvas PanePiece(int index) {
  Canvas canvas(kPanePieceSize, kPanePieceSize);
  const float left = static_cast<float>(index % kPanePieceColumns * kPanePieceSize);
  const float top = static_cast<float>(index / kPanePieceColumns * kPanePieceSize);
  const float s = static_cast<float>(kPanePieceSize), i = kPieceInset;
  const std::vector<Point> outline = {{i + 6, i}, {s - i, i}, {s - i, s - i - 8}, {s - i - 5, s - i}, {i, s - i}, {i, i + 9}};
  canvas.Paint([=](float x, float y) {
    return Covered(GlassShade(left + x, top + y), Coverage(PolygonDistance(x, y, outline)));
  });
  return canvas;
}

// The loose shard: a pale sliver of clear glass from some other window.
Canvas PaneShard() {
  Canvas canvas(kPaneShardPlace.width, kPaneShardPlace.height);
  const std::vector<Point> outline = {{4, 44}, {30, 4}, {56, 20}, {40, 46}};
  canvas.Paint([&outline](float x, float y) {
    const float d = PolygonDistance(x, y, outline);
    return Covered(Mix(Rgb(0xC8E0E8, 0.85f), kWhite, StrokeCoverage(d + 1, 2)), Coverage(d));
  });
  return canvas;
}

// The empty frame: lead cames round the opening and between the pieces' cells over a dark
// backing, so that the cells show where the pieces go.
Canvas PaneFrame() {
  const float w = static_cast<float>(kPaneFramePlace.width), h = static_cast<float>(kPaneFramePlace.height);
  const float ox = static_cast<float>(kPaneLeft - kPaneFramePlace.x), oy = static_cast<float>(kPaneTop - kPaneFramePlace.y);
  Canvas canvas(kPaneFramePlace.width, kPaneFramePlace.height);
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 6);
    const float opening = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, kPaneWidth * 0.5f, kPaneHeight * 0.5f, 0);
    const float cellX = std::fabs(std::fmod(x - ox + kPanePieceSize * 10.0f, static_cast<float>(kPanePieceSize)) - kPanePieceSize * 0.5f);
    const float cellY = std::fabs(std::fmod(y - oy + kPanePieceSize * 10.0f, static_cast<float>(kPanePieceSize)) - kPanePieceSize * 0.5f);
    const float came = kPanePieceSize * 0.5f - kPieceInset - std::max(cellX, cellY);
    const Colour inside = Mix(Rgb(0x101018), kLeadLight, Coverage(came) * 0.6f);
    const Colour frame = Mix(kLead, kLeadLight, 0.3f * Fractal(x / 12.0f, y / 12.0f, 2, 307));
    return Covered(Mix(frame, inside, Coverage(opening)), Coverage(outer));
  });
  return canvas;
}

// The ground the puzzle is laid out on over the tower: a dark ground, darker at its edges, with
// the floor's band lighter along its foot, opaque within a thin gold line, so that nothing of the
// tower shows among the pieces.
Canvas PaneFloor() {
  const float w = static_cast<float>(kPaneFloorPlace.width), h = static_cast<float>(kPaneFloorPlace.height);
  Canvas canvas(kPaneFloorPlace.width, kPaneFloorPlace.height);
  canvas.Paint([=](float x, float y) {
    const float edge = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 24);
    const float rim = Clamp01((edge + 60.0f) / 60.0f);
    const float floorBand = Clamp01((y - h * 0.68f) / 30.0f);
    const Colour ground = Mix(Mix(Rgb(0x141824), Rgb(0x3A3024), floorBand * 0.6f), kBlack, 0.5f * rim);
    return Covered(ground, Coverage(edge));
  });
  canvas.Paint([=](float x, float y) {
    const float line = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 12, h * 0.5f - 12, 16);
    return Covered(kDarkGold, 0.8f * StrokeCoverage(line, 2.0f));
  });
  return canvas;
}

// Whether the pane leans in the tower broken or pieced together again.
enum class PaneLook { kBroken, kWhole };

// The pane as it leans in the tower: its frame with its glass, broken, a few panes left in it and
// a hole where the rest fell out.
Canvas TowerPane(PaneLook look) {
  const float w = static_cast<float>(kTowerPanePlace.width), h = static_cast<float>(kTowerPanePlace.height);
  Canvas canvas(kTowerPanePlace.width, kTowerPanePlace.height);
  const float sx = kPaneWidth / (w - 20.0f), sy = kPaneHeight / (h - 20.0f);
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 4);
    const float opening = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 10, h * 0.5f - 10, 0);
    const float hole = CircleDistance(x, y, w * 0.62f, h * 0.45f, 38.0f + 10.0f * Noise(x / 9.0f, y / 9.0f, 311));
    const bool missing = look == PaneLook::kBroken && hole < 0;
    const Colour glass = missing ? Rgb(0x101018) : GlassShade((x - 10) * sx, (y - 10) * sy);
    return Covered(Mix(kLead, glass, Coverage(opening)), Coverage(outer));
  });
  return canvas;
}

// The carved owl: a wooden owl on a little plinth, its feathers cut as grooves, two round
// sockets for the eyes.
Canvas CarvedOwl() {
  const float w = static_cast<float>(kPaneOwlPlace.width);
  const float faceY = static_cast<float>(kPaneOwlEyesPlace.y - kPaneOwlPlace.y) + kPaneOwlEyesPlace.height * 0.5f;
  const float eyeX = static_cast<float>(kPaneOwlEyesPlace.x - kPaneOwlPlace.x) + kPaneOwlEyesPlace.width * 0.5f;
  Canvas canvas(kPaneOwlPlace.width, kPaneOwlPlace.height);
  canvas.Paint([=](float x, float y) {
    const float body = CircleDistance(x, y * 1.2f, w * 0.5f, 46.0f * 1.2f, 22.0f);
    const float head = CircleDistance(x, y, w * 0.5f, faceY, 19.0f);
    const float plinth = RoundedBoxDistance(x, y, w * 0.5f, 63.0f, 26.0f, 4.0f, 1.0f);
    const float owl = std::min({body, head, plinth});
    const float groove = std::fabs(std::fmod(y + std::fabs(x - w * 0.5f) * 0.5f, 6.0f) - 3.0f) - 0.7f;
    const float sockets = std::min(CircleDistance(x, y, eyeX - 9.0f, faceY, 9.0f), CircleDistance(x, y, eyeX + 9.0f, faceY, 9.0f));
    Colour colour = Mix(kCarvedWood, kCarvedShade, y > faceY + 10.0f ? Coverage(groove) * 0.5f : 0.0f);
    colour = Mix(colour, kCarvedShade, Coverage(sockets));
    return Covered(colour, Coverage(owl));
  });
  return canvas;
}

Canvas Disc(int size, const Colour& colour) {
  const float c = size * 0.5f;
  Canvas canvas(size, size);
  canvas.Paint([c, &colour](float x, float y) { return Covered(colour, Coverage(CircleDistance(x, y, c, c, c - 1.0f))); });
  return canvas;
}

// The carved lids: a wooden rim round each eye.
Canvas CarvedLids() {
  constexpr int size = 16;
  const float c = size * 0.5f;
  Canvas canvas(size, size);
  canvas.Paint([c](float x, float y) {
    return Covered(kCarvedShade, Coverage(std::fabs(CircleDistance(x, y, c, c, c - 1.5f)) - 1.0f));
  });
  return canvas;
}

// The roundel: a disc of amber glass in a lead ring.
Canvas GlassRoundelIcon() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize * 0.5f;
  FillShape(canvas, [c](float x, float y) { return CircleDistance(x, y, c, c, 40); }, Rgb(0xF8D070), Rgb(0xC87820),
            kLead, 5.0f);
  canvas.Paint([c](float x, float y) { return Covered(kWhite, 0.5f * Coverage(CircleDistance(x, y, c - 14, c - 14, 8))); });
  return canvas;
}

}  // namespace

ItemPlace PanePieceHome(int index) {
  return ItemPlace{kPaneLeft + index % kPanePieceColumns * kPanePieceSize,
                   kPaneTop + index / kPanePieceColumns * kPanePieceSize, kPanePieceSize, kPanePieceSize};
}

std::string PanePieceName(int index) { return "pane_piece" + std::to_string(index + 1); }

std::vector<Picture> DrawPanePictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/tower_pane.png", TowerPane(PaneLook::kBroken)});
  pictures.push_back({"rooms/tower_pane_done.png", TowerPane(PaneLook::kWhole)});
  pictures.push_back({"rooms/pane_floor.png", PaneFloor()});
  pictures.push_back({"rooms/pane_frame.png", PaneFrame()});
  for (int i = 0; i < kPanePieceCount; ++i) pictures.push_back({"rooms/" + PanePieceName(i) + ".png", PanePiece(i)});
  pictures.push_back({"rooms/pane_shard.png", PaneShard()});
  pictures.push_back({"rooms/pane_owl.png", CarvedOwl()});
  pictures.push_back({"effects/pane_owl_eye_back.png", Disc(16, kOwlEyeGlass)});
  pictures.push_back({"effects/pane_owl_pupil.png", Disc(8, kBlack)});
  pictures.push_back({"effects/pane_owl_lids.png", CarvedLids()});
  pictures.push_back({"ui_img/items/icon_glass_roundel_lg.png", GlassRoundelIcon()});
  return pictures;
}

}  // namespace sample
