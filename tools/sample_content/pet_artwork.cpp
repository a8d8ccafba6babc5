#include "tools/sample_content/pet_artwork.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "core/hash_name.h"
#include "core/vec.h"
#include "tools/sample_content/canvas.h"
#include "tools/sample_content/palette.h"
#include "tools/sample_content/room_artwork.h"
#include "vfx/bones/biped_anim.h"

namespace sample {
namespace {

struct PetFur {
  Colour top, bottom, belly;
};
// In the order of kPetFurSuffixes.
const PetFur kPetFurs[] = {
    {Rgb(0xF0A85A), Rgb(0xA85A22), Rgb(0xFFE2B8)},
    {Rgb(0xE4ECF8), Rgb(0x8A98B8), Rgb(0xFFFFFF)},
};
const Colour kPetWing = Rgb(0xC8B0FF, 0.85f);
const Colour kPetWingEdge = Rgb(0x6A4EA8);
const Colour kPetEye = Rgb(0x2A1A3A);

constexpr float kPetPi = 3.14159265f;

// A part's picture; its joint is the middle of its bottom edge, and it stands up from there.
struct PetPartShape {
  const char* image;  // "pets/pella_<image><suffix>"
  int width, height;
};
constexpr PetPartShape kPetWingsShape{"wings", 44, 20};
constexpr PetPartShape kPetTailShape{"tail", 16, 20};
constexpr PetPartShape kPetBodyShape{"body", 28, 26};
constexpr PetPartShape kPetHeadShape{"head", 26, 24};
constexpr PetPartShape kPetShutHeadShape{"head_shut", 26, 24};
constexpr PetPartShape kPetScarfShape{"scarf", 28, 10};

Canvas PetWings() {
  Canvas canvas(kPetWingsShape.width, kPetWingsShape.height);
  for (const float side : {-1.0f, 1.0f}) {
    const float cx = 22.0f + side * 11.0f;
    FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, 10.0f, 10.0f, 8.0f, 7.0f); },
              kPetWing, kPetWing, kPetWingEdge, 1.5f);
  }
  return canvas;
}

Canvas PetTail(const PetFur& fur) {
  Canvas canvas(kPetTailShape.width, kPetTailShape.height);
  FillShape(canvas, [](float x, float y) { return CapsuleDistance(x, y, {8, 17}, {8, 6}, 5.5f); }, fur.top,
            fur.bottom, kInk, 1.0f);
  canvas.Paint([&fur](float x, float y) { return Covered(fur.belly, Coverage(CircleDistance(x, y, 8, 4, 3.5f))); });
  return canvas;
}

Canvas PetBody(const PetFur& fur) {
  Canvas canvas(kPetBodyShape.width, kPetBodyShape.height);
  FillShape(canvas, [](float x, float y) { return RoundedBoxDistance(x, y, 14, 14, 12, 11, 10); }, fur.top,
            fur.bottom, kInk, 1.0f);
  canvas.Paint([&fur](float x, float y) { return Covered(fur.belly, Coverage(RoundedBoxDistance(x, y, 14, 16, 6, 7, 5))); });
  return canvas;
}

Canvas PetHead(const PetFur& fur, bool eyesOpen) {
  Canvas canvas(kPetHeadShape.width, kPetHeadShape.height);
  // Two pointed ears above a round face.
  for (const float side : {-1.0f, 1.0f}) {
    const float cx = 13.0f + side * 7.0f;
    FillShape(canvas, [=](float x, float y) {
      return PolygonDistance(x, y, {{cx - 4, 10}, {cx + side * 2, 1}, {cx + 4, 10}});
    }, fur.top, fur.bottom, kInk, 1.0f);
  }
  FillShape(canvas, [](float x, float y) { return CircleDistance(x, y, 13, 14, 9.5f); }, fur.top, fur.bottom, kInk, 1.0f);
  canvas.Paint([&fur](float x, float y) { return Covered(fur.belly, Coverage(CircleDistance(x, y, 13, 18, 4.5f))); });
  canvas.Paint([eyesOpen](float x, float y) {
    float eyes = 1e9f;
    for (const float cx : {9.0f, 17.0f}) {
      eyes = std::min(eyes, eyesOpen ? CircleDistance(x, y, cx, 13, 2.0f) : CapsuleDistance(x, y, {cx - 2, 13}, {cx + 2, 13}, 0.7f));
    }
    return Covered(kPetEye, Coverage(eyes));
  });
  return canvas;
}

// The scarf the clothing table offers, in a colour that goes with the fur.
Canvas PetScarf(const PetFur& fur) {
  Canvas canvas(kPetScarfShape.width, kPetScarfShape.height);
  FillShape(canvas, [](float x, float y) { return CapsuleDistance(x, y, {4, 5}, {24, 5}, 3.5f); }, kSeal, fur.bottom,
            kInk, 1.0f);
  return canvas;
}

std::string PetImagePath(const PetPartShape& shape, const char* suffix) {
  return std::string("pets/pella_") + shape.image + suffix;
}

// ---- The animations ----

// One bone's pose in a frame: its joint in pixels from the feet (y up is negative) and its lean
// in degrees (0 stands up).
struct PetPose {
  float x, y, rotation;
};
// A bone's pose at a frame of the animation's count.
using PetPoseAt = std::function<PetPose(int frame, int frameCount)>;

struct PetBoneTrack {
  const char* name;
  const PetPartShape* shape;
  PetPoseAt pose;
};

float PetWave(int frame, int frameCount, float cycles) {
  return std::sin(2.0f * kPetPi * cycles * static_cast<float>(frame) / static_cast<float>(frameCount));
}

std::unique_ptr<bones::BipedAnimation> PetAnimation(const std::string& title, int frameCount,
                                                    const std::vector<PetBoneTrack>& tracks) {
  auto animation = std::make_unique<bones::BipedAnimation>();
  bones::CopyName64(animation->name, title);
  bones::CopyName64(animation->path, std::string("anim/") + title + ".bpp");
  int sort = 0;
  for (const PetBoneTrack& track : tracks) {
    bones::BipedBone bone;
    bones::CopyName64(bone.name, track.name);
    bone.hash = HashName(track.name, true);
    bones::CopyName64(bone.defaultImage, std::string("pets/pella_") + track.shape->image);
    bone.height = static_cast<float>(track.shape->height);
    // Drawn in the tracks' order: the wings and the tail behind the body, the head in front.
    bone.sortLeft = bone.sortRight = static_cast<int16_t>(sort++);
    for (int frame = 0; frame < frameCount; ++frame) {
      const PetPose pose = track.pose(frame, frameCount);
      bones::BipedFrame record;
      record.x = pose.x;
      record.y = pose.y;
      record.rotation = pose.rotation;
      record.flags = bones::BipedFrame::kVisible;
      bone.frames.push_back(record);
      animation->boundsMin = Vec2(std::min(animation->boundsMin.x, pose.x - 22.0f), std::min(animation->boundsMin.y, pose.y - 24.0f));
      animation->boundsMax = Vec2(std::max(animation->boundsMax.x, pose.x + 22.0f), std::max(animation->boundsMax.y, pose.y));
    }
    animation->bones.push_back(bone);
  }
  animation->frameCount = frameCount;
  animation->duration = static_cast<float>(frameCount) * bones::kFrameSeconds;
  return animation;
}

// The sitting companion with the head's picture given and the moves of a mood added.
std::vector<PetBoneTrack> PetTracks(const PetPartShape& head, float wingLift, float wingCycles, float headLift,
                                    float headShake, float tailSwing) {
  return {
      {"wings", &kPetWingsShape,
       [=](int f, int n) { return PetPose{0.0f, -20.0f - wingLift * (0.5f + 0.5f * PetWave(f, n, wingCycles)), 0.0f}; }},
      {"tail", &kPetTailShape, [=](int f, int n) { return PetPose{11.0f, -3.0f, 35.0f + tailSwing * PetWave(f, n, 1.0f)}; }},
      {"body", &kPetBodyShape, [](int, int) { return PetPose{0.0f, 0.0f, 0.0f}; }},
      {"head", &head,
       [=](int f, int n) {
         return PetPose{headShake * PetWave(f, n, 3.0f), -21.0f - headLift - 0.6f * PetWave(f, n, 1.0f), 0.0f};
       }},
  };
}

// The part's picture in the fur.
Canvas DrawPetPart(const PetPartShape& shape, const PetFur& fur) {
  if (&shape == &kPetWingsShape) return PetWings();
  if (&shape == &kPetTailShape) return PetTail(fur);
  if (&shape == &kPetBodyShape) return PetBody(fur);
  if (&shape == &kPetShutHeadShape) return PetHead(fur, false);
  if (&shape == &kPetScarfShape) return PetScarf(fur);
  return PetHead(fur, true);
}

// The part standing on its joint at (x, y), leaning clockwise by the degrees, as the
// animations turn it.
void DrawPetPartAt(Canvas& canvas, const Canvas& part, float x, float y, float degrees) {
  const float turn = degrees * kPetPi / 180.0f, c = std::cos(turn), s = std::sin(turn);
  const float w = static_cast<float>(part.Width()), h = static_cast<float>(part.Height());
  canvas.Paint([&](float px, float py) {
    // Back into the part's own pixels, whose joint is the middle of its bottom edge.
    const float u = c * (px - x) + s * (py - y) + w / 2.0f;
    const float v = -s * (px - x) + c * (py - y) + h;
    if (u < 0.0f || v < 0.0f || u >= w || v >= h) return Colour{};
    return part.At(static_cast<int>(u), static_cast<int>(v));
  });
}

// The sitting pose of each part.
std::vector<PetBoneTrack> PetSitTracks() { return PetTracks(kPetHeadShape, 1.0f, 1.0f, 0.0f, 0.0f, 4.0f); }
constexpr int kPetSitFrames = 48;

// The hint button with the companion sitting on it in its first fur, its feet where the bar's
// button puts them: the middle of the foot of its companion box (14, 6, 52 x 60).
Canvas HintHelpPicture() {
  Canvas canvas = HintButtonFace(false);
  constexpr float kFeetX = 40.0f, kFeetY = 66.0f;
  for (const PetBoneTrack& track : PetSitTracks()) {
    const PetPose pose = track.pose(0, kPetSitFrames);
    DrawPetPartAt(canvas, DrawPetPart(*track.shape, kPetFurs[0]), kFeetX + pose.x, kFeetY + pose.y, pose.rotation);
  }
  return canvas;
}

}  // namespace

std::vector<Picture> DrawPetPictures() {
  std::vector<Picture> pictures;
  for (size_t i = 0; i < std::size(kPetFurSuffixes); ++i) {
    const char* suffix = kPetFurSuffixes[i];
    const PetFur& fur = kPetFurs[i];
    pictures.push_back({PetImagePath(kPetWingsShape, suffix), PetWings()});
    pictures.push_back({PetImagePath(kPetTailShape, suffix), PetTail(fur)});
    pictures.push_back({PetImagePath(kPetBodyShape, suffix), PetBody(fur)});
    pictures.push_back({PetImagePath(kPetHeadShape, suffix), PetHead(fur, true)});
    pictures.push_back({PetImagePath(kPetShutHeadShape, suffix), PetHead(fur, false)});
    pictures.push_back({PetImagePath(kPetScarfShape, suffix), PetScarf(fur)});
  }
  pictures.push_back({kHintHelpPicture, HintHelpPicture()});
  return pictures;
}

bool WritePetAnimations(const std::string& path, std::string* error) {
  bones::BipedAnimationSet set;
  struct PetClip {
    const char* title;
    int frames;
    std::vector<PetBoneTrack> tracks;
  };
  const PetClip clips[] = {
      {"pella_sit", kPetSitFrames, PetSitTracks()},
      {"pella_blink", 8, PetTracks(kPetShutHeadShape, 1.0f, 1.0f, 0.0f, 0.0f, 4.0f)},
      {"pella_idle", 36, PetTracks(kPetHeadShape, 3.0f, 2.0f, 0.0f, 0.0f, 10.0f)},
      {"pella_doze", 48, PetTracks(kPetShutHeadShape, 0.0f, 1.0f, -3.0f, 0.0f, 2.0f)},
      {"pella_cast", 24, PetTracks(kPetHeadShape, 8.0f, 3.0f, 4.0f, 0.0f, 14.0f)},
      {"pella_glow", 12, PetTracks(kPetHeadShape, 4.0f, 1.0f, 2.0f, 0.0f, 6.0f)},
      {"pella_shake", 24, PetTracks(kPetHeadShape, 0.0f, 1.0f, 0.0f, 3.0f, 2.0f)},
  };
  for (const PetClip& clip : clips) set.Add(clip.title, PetAnimation(clip.title, clip.frames, clip.tracks));
  if (!set.SavePak(path)) {
    *error = "cannot write the companion's animations to " + path;
    return false;
  }
  return true;
}

}  // namespace sample
