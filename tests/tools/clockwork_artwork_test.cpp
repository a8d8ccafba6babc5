// The clockwork's plate as the generator draws it: beside each dial a brass notch points at the
// dial from where its hand belongs, the game's one clue to the way to the end; nowhere else round
// a dial is there brass.
#include "tools/sample_content/clockwork_artwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// Named apart: the unity build joins this file with the other generator tests.
namespace clockwork_artwork {

const sample::Canvas* FindPicture(const std::vector<sample::Picture>& pictures, const std::string& path) {
  for (const sample::Picture& picture : pictures) {
    if (picture.path == path) return &picture.canvas;
  }
  return nullptr;
}

// Brass is bright and warm: red and green well above blue; the iron plate is a dark grey.
bool IsBrass(const sample::Colour& colour) { return colour.r > 0.6f && colour.g > 0.45f && colour.b < 0.5f; }

// The plate's pixel halfway along the notch of a dial whose hand points at that angle.
const sample::Colour& AlongTheNotch(const sample::Canvas& plate, int dial, float degrees) {
  const sample::Point centre = sample::ClockworkDialCentreOnPlate(dial);
  const float radius = (sample::kClockworkNotchTip + sample::kClockworkNotchBase) / 2.0f;
  const float radians = degrees * 3.14159265f / 180.0f;
  const int x = static_cast<int>(centre.x + radius * std::sin(radians));
  const int y = static_cast<int>(centre.y - radius * std::cos(radians));
  return plate.At(x, y);
}

TEST(ClockworkArtworkTest, ABrassNotchBesideEachDialPointsFromWhereItsHandBelongs) {
  const std::vector<sample::Picture> pictures = sample::DrawClockworkPictures();
  const sample::Canvas* plate = FindPicture(pictures, "rooms/clockwork_plate.png");
  ASSERT_NE(plate, nullptr);
  for (int dial = 0; dial < sample::kClockworkDialCount; ++dial) {
    SCOPED_TRACE("dial " + std::to_string(dial + 1));
    const float hand = sample::kClockworkDialHands[dial];
    EXPECT_TRUE(IsBrass(AlongTheNotch(*plate, dial, hand))) << "the notch where the hand belongs";
    for (const float other : {90.0f, 180.0f, 270.0f}) {
      EXPECT_FALSE(IsBrass(AlongTheNotch(*plate, dial, std::fmod(hand + other, 360.0f))))
          << "no notch a further " << other << " degrees round";
    }
  }
}

}  // namespace clockwork_artwork
}  // namespace
