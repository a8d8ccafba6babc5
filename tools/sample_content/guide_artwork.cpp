/*
 * Builds the guide's pictures out of artwork already drawn for the rooms. Keep is fed the drawn
 * pictures and stores those that the plans and cards name: backs shrunk to guide size, items at
 * full size. DrawPictures then composes the page frame, the plans and the puzzle cards from that
 * store, so every Keep call has to come first. The picture paths in the tables serve as lookup
 * keys and must match the drawn pictures' paths exactly. The guide button is drawn apart from all
 * this and needs nothing kept.
 */
#include "tools/sample_content/guide_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/bead_artwork.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/card_artwork.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "tools/sample_content/hearth_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/peaks_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/sample_content.h"
#include "tools/sample_content/scales_artwork.h"
#include "tools/sample_content/signal_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"
#include "tools/sample_content/tangram_artwork.h"
#include "tools/sample_content/tapestry_artwork.h"
#include "tools/sample_content/tower_effects_artwork.h"

namespace sample {
namespace {

// The reference screen's pixels per guide pixel.
constexpr float kGuideScale = static_cast<float>(kScreenWidth) / kGuidePictureWidth;

// An item of a room where the room file puts it; a puzzle gets a ring on the plan.
struct GuideItem {
  // The item's path, used as the key into the kept items.
  const char* picture;
  // In pixels of the reference screen; DrawPlan divides by kGuideScale.
  ItemPlace place;
  bool puzzle;
};

// One room's plan: path is the output, relative to the folder Below adds, while back and the
// items' pictures are keys of room artwork and are looked up without that folder.
struct GuidePlan {
  const char* path;
  const char* back;
  std::vector<GuideItem> items;
};

// Built once on first use and shared by Keep, IsWanted and DrawPictures. Items are drawn in the
// order listed, so a later one covers an earlier one where they overlap, as the deck would over
// the table.
const std::vector<GuidePlan>& Plans() {
  static const std::vector<GuidePlan> plans = {
      {"guide/map_hall.png",
       "rooms/hall_back.png",
       {{"rooms/study_door.png", kStudyDoorPlace, false},
        {"rooms/hall_portrait.png", kPortraitPlace, false},
        {"rooms/hearth.png", kHearthPlace, false},
        {"rooms/box_closed.png", kBoxPlace, false},
        {"rooms/lever.png", kLeverPlace, false},
        {"rooms/hall_tapestry.png", kHallTapestryPlace, true},
        {"rooms/hall_letter_rack.png", kHallLetterRackPlace, true},
        {"rooms/hall_card_table.png", kHallCardTablePlace, true},
        {"rooms/hall_card_deck.png", kHallCardDeckPlace, true}}},
      {"guide/map_study.png",
       "rooms/study_back.png",
       {{"rooms/hall_door.png", kHallDoorPlace, false},
        {"rooms/study_cabinet.png", kStudyCabinetPlace, true},
        {"rooms/study_bead_board.png", kStudyBeadBoardPlace, true},
        {"rooms/study_strongbox.png", kStudyStrongboxPlace, true},
        {"rooms/study_puzzle_box.png", kStudyPuzzleBoxPlace, true},
        {"rooms/study_scales.png", kStudyScalesPlace, true}}},
      {"guide/map_tower.png",
       "rooms/tower_back.png",
       {{"rooms/tower_window.png", kWindowPlace, false},
        {"rooms/tower_owl.png", kOwlPlace, false},
        {"rooms/tower_bell.png", kBellPlace, true},
        {"rooms/tower_pane.png", kTowerPanePlace, true},
        {"rooms/tower_chimes.png", kTowerChimesPlace, true},
        {"rooms/tower_signal.png", kTowerSignalPlace, true},
        {"rooms/tower_clockwork.png", kTowerClockworkPlace, true}}},
  };
  return plans;
}

// Each puzzle's card and the item it shows: the tapestry finished, as the hall's plan shows it
// scrambled.
struct GuideCard {
  const char* path;
  const char* item;
};
// An item named here is kept even if no plan shows it, as with the finished tapestry.
constexpr GuideCard kCards[] = {
    {"guide/puzzle_cards.png", "rooms/hall_card_table.png"},
    {"guide/puzzle_peaks.png", "rooms/hall_card_deck.png"},
    {"guide/puzzle_letters.png", "rooms/hall_letter_rack.png"},
    {"guide/puzzle_tapestry.png", "rooms/hall_tapestry_done.png"},
    {"guide/puzzle_cabinet.png", "rooms/study_cabinet.png"},
    {"guide/puzzle_beads.png", "rooms/study_bead_board.png"},
    {"guide/puzzle_strongbox.png", "rooms/study_strongbox.png"},
    {"guide/puzzle_tangram.png", "rooms/study_puzzle_box.png"},
    {"guide/puzzle_pane.png", "rooms/tower_pane.png"},
    {"guide/puzzle_chimes.png", "rooms/tower_chimes.png"},
    {"guide/puzzle_signal.png", "rooms/tower_signal.png"},
    {"guide/puzzle_scales.png", "rooms/study_scales.png"},
    {"guide/puzzle_clockwork.png", "rooms/tower_clockwork.png"},
};

const Colour kGuideNight = Rgb(0x1A1030);
const Colour kGuideGold = Rgb(0xF0C860);

// The picture resampled to width x height: each new pixel averages (alpha weighted) the pixels
// it covers, or takes the nearest one where it covers less than one.
Canvas Resample(const Canvas& from, int width, int height) {
  // At least one pixel each way, since a tiny item may round to nothing on the plan.
  Canvas to(std::max(width, 1), std::max(height, 1));
  const float sx = static_cast<float>(from.Width()) / to.Width();
  const float sy = static_cast<float>(from.Height()) / to.Height();
  to.Paint([&](float x, float y) {
    // Paint passes pixel centres, so x - 0.5 is the new pixel's left edge. Shrinking 300 pixels to
    // 100 gives sx = 3, and the pixel at x = 10.5 covers source columns 30 to 32.
    const int left = std::min(static_cast<int>((x - 0.5f) * sx), from.Width() - 1);
    const int top = std::min(static_cast<int>((y - 0.5f) * sy), from.Height() - 1);
    // The lower bound left + 1 guarantees at least one source pixel, so the count below is never
    // zero. Capping left at Width() - 1 above keeps the clamp's bounds in order.
    const int right = std::clamp(static_cast<int>(std::ceil((x + 0.5f) * sx)), left + 1, from.Width());
    const int bottom = std::clamp(static_cast<int>(std::ceil((y + 0.5f) * sy)), top + 1, from.Height());
    Colour sum;
    for (int py = top; py < bottom; ++py) {
      for (int px = left; px < right; ++px) {
        const Colour& c = from.At(px, py);
        // Colours are weighted by alpha so that clear pixels do not tint the edges. An opaque red
        // pixel averaged with a clear one stays pure red at alpha 0.5.
        sum.r += c.r * c.a;
        sum.g += c.g * c.a;
        sum.b += c.b * c.a;
        sum.a += c.a;
      }
    }
    // Avoids dividing by zero where all the covered pixels are clear.
    if (sum.a <= 0.0f) return Colour{};
    const float count = static_cast<float>((right - left) * (bottom - top));
    return Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / count};
  });
  return to;
}

// A thin gold line round the picture's edge.
void GoldEdge(Canvas& canvas) {
  const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  canvas.Paint([&](float x, float y) {
    // The outline lies 2 pixels inside the picture, which leaves room for the whole width of the
    // stroke.
    const float d = RoundedBoxDistance(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 2.0f, h / 2.0f - 2.0f, 6.0f);
    return Covered(kGuideGold, StrokeCoverage(d, 1.5f));
  });
}

// Works in two passes, all items and then all rings, so that no item hides a ring. A back that was
// not kept leaves the plain night ground, and an item that was not kept is left out, though a
// puzzle's ring is still drawn from its place.
Canvas DrawPlan(const GuidePlan& plan, const std::map<std::string, Canvas>& backs,
                const std::map<std::string, Canvas>& items) {
  Canvas canvas(kGuidePictureWidth, kGuidePictureHeight, kGuideNight);
  // Keep has already brought the back to guide size, so it goes in unscaled.
  if (const auto back = backs.find(plan.back); back != backs.end()) canvas.Draw(back->second, 0, 0);
  for (const GuideItem& item : plan.items) {
    const auto found = items.find(item.picture);
    if (found == items.end()) continue;
    const Canvas& picture = found->second;
    const int width = static_cast<int>(std::lround(picture.Width() / kGuideScale));
    const int height = static_cast<int>(std::lround(picture.Height() / kGuideScale));
    // Centred on its place, as the room centres an item's picture on it.
    const float cx = (item.place.x + item.place.width / 2.0f) / kGuideScale;
    const float cy = (item.place.y + item.place.height / 2.0f) / kGuideScale;
    // The size comes from the picture and only the middle from the place, so the two may differ in
    // size. At a scale of 4, a picture 200 wide on a place at x = 100 of width 200 has cx = 50, is
    // drawn 50 wide and starts at 25.
    canvas.Draw(Resample(picture, width, height), static_cast<int>(std::lround(cx - width / 2.0f)),
                static_cast<int>(std::lround(cy - height / 2.0f)));
  }
  for (const GuideItem& item : plan.items) {
    if (!item.puzzle) continue;
    const float cx = (item.place.x + item.place.width / 2.0f) / kGuideScale;
    const float cy = (item.place.y + item.place.height / 2.0f) / kGuideScale;
    // Half the longer side plus 3 guide pixels. At a scale of 4, a 200 x 120 place gets a radius
    // of 25 + 3 = 28.
    const float radius = std::max(item.place.width, item.place.height) / 2.0f / kGuideScale + 3.0f;
    canvas.Paint([&](float x, float y) {
      return Covered(kGuideGold, StrokeCoverage(CircleDistance(x, y, cx, cy, radius), 2.0f));
    });
  }
  // Last, so that the edge line runs over any item or ring that reaches the border.
  GoldEdge(canvas);
  return canvas;
}

// The item fitted into the card's middle (at most half again its own size) on a dark tablet.
Canvas DrawCard(const Canvas* item) {
  Canvas canvas = GoldEdgedTablet(kGuidePictureWidth, kGuidePictureHeight, 12.0f, 1.0f);
  // A null item means it was never kept; the card is then the bare tablet.
  if (!item) return canvas;
  constexpr float kRoomX = kGuidePictureWidth - 60.0f, kRoomY = kGuidePictureHeight - 40.0f;
  // The smallest factor wins, so the item keeps its proportions and fits both ways with 30 pixels
  // free at each side and 20 above and below. The 1.5 cap stops a small item from being blown up:
  // one of 40 x 60 becomes at most 60 x 90.
  const float scale = std::min({kRoomX / item->Width(), kRoomY / item->Height(), 1.5f});
  const int width = static_cast<int>(std::lround(item->Width() * scale));
  const int height = static_cast<int>(std::lround(item->Height() * scale));
  canvas.Draw(Resample(*item, width, height), (kGuidePictureWidth - width) / 2, (kGuidePictureHeight - height) / 2);
  return canvas;
}

// True for any item on a plan or a card. Backs are not covered, so Keep tests for them separately.
bool IsWanted(const std::string& path) {
  for (const GuidePlan& plan : Plans()) {
    for (const GuideItem& item : plan.items) {
      if (path == item.picture) return true;
    }
  }
  return std::any_of(std::begin(kCards), std::end(kCards),
                     [&path](const GuideCard& card) { return path == card.item; });
}

// A round button of 64 pixels with an open book on it, paler under the pointer.
Canvas GuideButton(bool over) {
  constexpr float kSize = 64.0f, kMiddle = kSize / 2.0f;
  Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
  const Colour face = Rgb(0x2E8A78);
  // Only the first of the two face colours depends on the pointer: white when over, otherwise the
  // face colour lightened by 30 percent.
  FillShape(
      canvas, [](float x, float y) { return CircleDistance(x, y, kMiddle, kMiddle, kMiddle - 3.0f); },
      over ? Rgb(0xFFFFFF) : Mix(face, Rgb(0xFFFFFF), 0.3f), face, kGuideGold, 3.0f);
  // Two pages meeting at the spine, each a slanted quad, and the spine between them.
  const std::vector<Point> left = {{14, 22}, {31, 25}, {31, 46}, {14, 43}};
  // The left page mirrored about x = 32, with a gap of 2 pixels that the spine fills.
  const std::vector<Point> right = {{33, 25}, {50, 22}, {50, 43}, {33, 46}};
  canvas.Paint([&](float x, float y) {
    const float d = std::min(PolygonDistance(x, y, left), PolygonDistance(x, y, right));
    return Covered(Rgb(0xFFF4DC), Coverage(d));
  });
  canvas.Paint([&](float x, float y) {
    float d = CapsuleDistance(x, y, {32, 25}, {32, 46}, 1.0f);
    // Three lines of writing on each page, sinking 1.5 pixels towards the spine to follow the
    // pages' slant. They join the spine in one distance and so are painted in one pass.
    for (float line : {30.0f, 35.0f, 40.0f}) {
      d = std::min({d, CapsuleDistance(x, y, {18, line}, {28, line + 1.5f}, 0.6f),
                    CapsuleDistance(x, y, {36, line + 1.5f}, {46, line}, 0.6f)});
    }
    return Covered(kGuideNight, Coverage(d));
  });
  return canvas;
}

std::string Below(const char* path) { return std::string(kCollectorsFolder) + "/" + path; }

}  // namespace

std::vector<Picture> DrawGuideButtonPictures() {
  return {Picture{"ui_img/hud_guide.png", GuideButton(false)}, Picture{"ui_img/hud_guide_over.png", GuideButton(true)}};
}

// May be called once per batch of pictures; a path that comes again replaces the earlier picture.
// Pictures that no plan or card names are ignored.
void GuideArtwork::Keep(const std::vector<Picture>& drawn) {
  for (const Picture& picture : drawn) {
    const bool back = std::any_of(Plans().begin(), Plans().end(),
                                  [&picture](const GuidePlan& plan) { return picture.path == plan.back; });
    if (back) {
      // Backs are used at one size only, so the shrunk copy is enough.
      backs_.insert_or_assign(picture.path, Resample(picture.canvas, kGuidePictureWidth, kGuidePictureHeight));
    } else if (IsWanted(picture.path)) {
      // Items stay at full size because a plan and a card scale the same item differently.
      items_.insert_or_assign(picture.path, picture.canvas);
    }
  }
}

// Reads the store without changing it. Every listed picture is returned even if its artwork was
// not kept, so a missing item shows as a bare card and not as a missing file.
std::vector<Picture> GuideArtwork::DrawPictures() const {
  std::vector<Picture> pictures;
  pictures.push_back(
      Picture{Below("guide/page_frame.png"), GoldEdgedTablet(kGuidePageWidth, kGuidePageHeight, 24.0f, 1.0f)});
  for (const GuidePlan& plan : Plans()) pictures.push_back(Picture{Below(plan.path), DrawPlan(plan, backs_, items_)});
  for (const GuideCard& card : kCards) {
    const auto found = items_.find(card.item);
    pictures.push_back(Picture{Below(card.path), DrawCard(found == items_.end() ? nullptr : &found->second)});
  }
  return pictures;
}

}  // namespace sample
