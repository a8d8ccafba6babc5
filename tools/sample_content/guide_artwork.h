#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"

// The strategy guide's pictures, made from the rooms' own pictures as the generator draws them: a
// plan of each room (its back picture with its items in their places, gold rings round the
// puzzles), a card for each puzzle showing the item the player clicks and the page's frame. They lie below the
// collector's edition's folder ("ce/guide/…"), so that they are packed into its archive.
namespace sample {

// The size of every guide picture: the reference screen at a quarter and a bit, 16:9.
constexpr int kGuidePictureWidth = 320;
constexpr int kGuidePictureHeight = 180;
// The guide page's frame, "guide/page_frame.png": an opaque dark tablet with a gold edge, wide
// enough for a line of the body in the small font.
constexpr int kGuidePageWidth = 1000;
constexpr int kGuidePageHeight = 700;

// The HUD's guide button, "ui_img/hud_guide.png" and its "_over" look: a round teal button with
// an open book. In the main archive: the HUD's panel names it in either edition.
std::vector<Picture> DrawGuideButtonPictures();

class GuideArtwork {
 public:
  // Keeps what the guide's pictures need of a set of drawn pictures: the rooms' back pictures
  // shrunk to the guide's size, the items as drawn.
  void Keep(const std::vector<Picture>& drawn);
  // The plans and cards, from what was kept; a part never drawn leaves its place empty.
  std::vector<Picture> DrawPictures() const;

 private:
  std::map<std::string, Canvas> backs_;
  std::map<std::string, Canvas> items_;
};

}  // namespace sample
