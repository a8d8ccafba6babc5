/*
 * Draws the pictures of the card game: the table, the card back, a face for each suit and rank,
 * the shadow, the selection glow, the deck in the hall and the reward's icon. The card pictures
 * share one rounded outline, CardDistance, so that they fit over each other. PeaksFaceName,
 * PeaksBandColour and PeaksBackGround are used here for the drawing and are open to other code
 * too, which keeps names and colours in step with the pictures. Suits and ranks count from 1
 * throughout.
 */
#include "tools/sample_content/peaks_artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "tools/sample_content/glyph_text.h"
#include "tools/sample_content/palette.h"
#include "tools/sample_content/sample_content.h"

namespace sample {
namespace {

const Colour kPeaksBaize = Rgb(0x1C5E3C);
const Colour kPeaksDarkBaize = Rgb(0x103A24);
const Colour kPeaksRim = Rgb(0x5A321A);
const Colour kPeaksDarkRim = Rgb(0x24120A);
const Colour kPeaksPaper = Rgb(0xFAF6EC);
const Colour kPeaksCardEdge = Rgb(0x8A8070);
const Colour kPeaksRed = Rgb(0xC01828);
const Colour kPeaksInk = Rgb(0x181410);

// Spades, hearts, diamonds, clubs; and the ranks as the corners show them.
constexpr char32_t kSuitSymbols[kPeaksSuits] = {U'\u2660', U'\u2665', U'\u2666', U'\u2663'};
const char32_t* const kRankTexts[kPeaksRanks] = {U"A", U"2", U"3", U"4", U"5", U"6", U"7",
                                                 U"8", U"9", U"10", U"J", U"Q", U"K"};
// The band's saturation and value by suit: four rows of the same thirteen hues.
constexpr float kBandSaturation[kPeaksSuits] = {0.9f, 0.9f, 0.45f, 0.45f};
constexpr float kBandValue[kPeaksSuits] = {0.95f, 0.55f, 0.95f, 0.6f};

// One font serves both the ranks and the suit symbols, so it must hold the four suit glyphs as
// well as letters and digits.
std::string FontFile() { return std::string(kSystemFontFolder) + "/DejaVuSans-Bold.ttf"; }

// Each 60 degrees of hue is one sector, in which one channel is at its peak, one at its lowest and
// one (x) in between; m then lifts all three to the wanted value. Hue 0 with saturation 0.9 and
// value 0.95 gives c = 0.855, x = 0 and m = 0.095, so the red (0.95, 0.095, 0.095). The hue must
// not be negative, as fmod keeps the sign.
Colour FromHsv(float hue, float saturation, float value) {
  const float h = std::fmod(hue, 360.0f) / 60.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return Colour{r + m, g + m, b + m, 1.0f};
}

// The outline lies 1 pixel inside the picture, which leaves room for its softened edge.
float CardDistance(float x, float y, float width, float height) {
  return RoundedBoxDistance(x, y, width / 2.0f, height / 2.0f, width / 2.0f - 1, height / 2.0f - 1, 7);
}

float PeaksCardDistance(float x, float y) { return CardDistance(x, y, kPeaksCardWidth, kPeaksCardHeight); }

Canvas PeaksBack() {
  Canvas canvas(kPeaksCardWidth, kPeaksCardHeight);
  canvas.Paint([](float x, float y) {
    const float d = PeaksCardDistance(x, y);
    return Covered(Mix(PeaksBackGround(), kPeaksDarkRim, StrokeCoverage(d + 1, 2)), Coverage(d));
  });
  canvas.Paint([](float x, float y) { return Covered(kGold, StrokeCoverage(PeaksCardDistance(x, y) + 7, 2.0f)); });
  const float cx = kPeaksCardWidth / 2.0f, cy = kPeaksCardHeight / 2.0f;
  const std::vector<Point> diamond = {{cx, cy - 20}, {cx + 13, cy}, {cx, cy + 20}, {cx - 13, cy}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, diamond);
    return Covered(Mix(kPaleGold, kDarkGold, StrokeCoverage(d + 2, 2.5f)), Coverage(d));
  });
  return canvas;
}

// A face: the paper, the rank over the suit in the top left corner (the part a covering card
// leaves in sight), a large suit in the middle and the plain band across the lower part.
Canvas PeaksFace(int suit, int rank) {
  Canvas canvas(kPeaksCardWidth, kPeaksCardHeight);
  canvas.Paint([](float x, float y) {
    const float d = PeaksCardDistance(x, y);
    return Covered(Mix(kPeaksPaper, kPeaksCardEdge, StrokeCoverage(d + 1, 1.5f)), Coverage(d));
  });
  const Colour band = PeaksBandColour(suit, rank);
  canvas.Paint([&](float x, float y) {
    return Covered(band, Coverage(RoundedBoxDistance(x, y, kPeaksBandX, kPeaksBandY, 32, 13, 4)));
  });
  // Suits 2 and 3 are hearts and diamonds, by the order of kSuitSymbols.
  const Colour ink = suit == 2 || suit == 3 ? kPeaksRed : kPeaksInk;
  // The suit must be 1 to 4 and the rank 1 to 13, since both pick straight from their tables at
  // one less.
  const std::u32string symbol(1, kSuitSymbols[suit - 1]);
  PaintText(canvas, FontFile(), kRankTexts[rank - 1], 20.0f, 16.0f, 16.0f, ink);
  PaintText(canvas, FontFile(), symbol, 16.0f, 16.0f, 36.0f, ink);
  PaintText(canvas, FontFile(), symbol, 36.0f, 48.0f, 44.0f, ink);
  return canvas;
}

Canvas PeaksShadow() {
  Canvas canvas(kPeaksCardWidth, kPeaksCardHeight);
  canvas.Paint([](float x, float y) { return Covered(WithAlpha(kBlack, 0.35f), Coverage(PeaksCardDistance(x, y))); });
  return canvas;
}

// A gold glow round a card, 4 pixels beyond it on every side, its middle clear.
Canvas PeaksSelection() {
  const int w = kPeaksCardWidth + 8, h = kPeaksCardHeight + 8;
  Canvas canvas(w, h);
  canvas.Paint([=](float x, float y) {
    const float d = CardDistance(x, y, static_cast<float>(w), static_cast<float>(h));
    // The outline is 1 pixel in and the stroke 3 further, so the glow is centred 4 pixels from the
    // picture's edge, just where the card's own picture begins.
    return Covered(WithAlpha(kPaleGold, 0.9f), StrokeCoverage(d + 3, 5.0f));
  });
  return canvas;
}

// The card table's top: a wooden rim round the baize.
Canvas PeaksBaize() {
  const ItemPlace& p = kPeaksBaizePlace;
  Canvas canvas(p.width, p.height);
  const float hw = p.width / 2.0f - 1, hh = p.height / 2.0f - 1;
  canvas.Paint([=](float x, float y) {
    const float d = RoundedBoxDistance(x, y, p.width / 2.0f, p.height / 2.0f, hw, hh, 24);
    const float felt = Fractal(x / 60.0f, y / 60.0f, 3, 913);
    const Colour baize = Mix(kPeaksDarkBaize, kPeaksBaize, 0.6f + 0.4f * felt);
    // Distances run negative inwards: from 18 pixels inside the edge it is all baize, within 16
    // all wood, and the 2 pixels between blend.
    const float rim = Clamp01((d + 18.0f) / 2.0f);
    const Colour wood = Mix(kPeaksDarkRim, kPeaksRim, Fractal(x / 80.0f, y / 6.0f, 3, 77));
    return Covered(Mix(baize, wood, rim), Coverage(d));
  });
  return canvas;
}

// The whole screen clear but for the baize at its place.
Canvas PeaksTable(const Canvas& baize) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Draw(baize, kPeaksBaizePlace.x, kPeaksBaizePlace.y);
  return canvas;
}

// The deck in the hall: three card backs stacked a little apart.
Canvas HallCardDeck() {
  const ItemPlace& p = kHallCardDeckPlace;
  Canvas canvas(p.width, p.height);
  const float w = p.width - 6.0f, h = p.height - 6.0f;
  // Runs from the back card to the front, as later paint covers earlier: i = 2 lies furthest right
  // and up, i = 0 furthest left and down. The shifts reach 6 pixels, the amount taken off w and h,
  // so no card is cut off.
  for (int i = 2; i >= 0; --i) {
    const float ox = static_cast<float>(i) * 3.0f, oy = static_cast<float>(2 - i) * 3.0f;
    canvas.Paint([=](float x, float y) {
      const float d = RoundedBoxDistance(x, y, ox + w / 2.0f, oy + h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, 4);
      const Colour ground = Mix(PeaksBackGround(), kGold, StrokeCoverage(d + 4, 1.5f));
      return Covered(Mix(ground, kPeaksDarkRim, StrokeCoverage(d + 0.5f, 1.2f)), Coverage(d));
    });
  }
  return canvas;
}

// The reward: the ace of hearts.
Canvas PlayingCardIcon() { return InventoryIcon(PeaksFace(2, 1)); }

}  // namespace

// Both numbers are padded to three digits: suit 2, rank 11 is "cards/face_002_011". The folder is
// part of the name, the ending is not.
std::string PeaksFaceName(int suit, int rank) {
  char name[32];
  std::snprintf(name, sizeof(name), "cards/face_%.3d_%.3d", suit, rank);
  return name;
}

// Numbers out of range are held to the nearest valid suit or rank. Ranks stand 360 / 13, about
// 27.7 degrees, apart; the king's hue is about 332, so the circle never closes on the ace's red.
// With the saturation and value set by suit, no two faces share a band colour.
Colour PeaksBandColour(int suit, int rank) {
  const int s = std::clamp(suit, 1, kPeaksSuits) - 1;
  const float hue = static_cast<float>(std::clamp(rank, 1, kPeaksRanks) - 1) * 360.0f / kPeaksRanks;
  return FromHsv(hue, kBandSaturation[s], kBandValue[s]);
}

Colour PeaksBackGround() { return Rgb(0x7A1C28); }

std::vector<Picture> DrawPeaksPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/hall_card_deck.png", HallCardDeck()});
  Canvas baize = PeaksBaize();
  // The table must be drawn before the next line moves the baize away; using one canvas for both
  // makes their baize identical.
  pictures.push_back({"rooms/peaks_table.png", PeaksTable(baize)});
  pictures.push_back({"rooms/peaks_baize.png", std::move(baize)});
  pictures.push_back({"cards/back.png", PeaksBack()});
  for (int suit = 1; suit <= kPeaksSuits; ++suit) {
    for (int rank = 1; rank <= kPeaksRanks; ++rank) {
      pictures.push_back({PeaksFaceName(suit, rank) + ".png", PeaksFace(suit, rank)});
    }
  }
  pictures.push_back({"cards/shadow.png", PeaksShadow()});
  pictures.push_back({"cards/selection.png", PeaksSelection()});
  pictures.push_back({"ui_img/items/icon_playing_card_lg.png", PlayingCardIcon()});
  return pictures;
}

}  // namespace sample
