// The cabinet's hidden-object scene as the generator draws it and the room file places it: the
// things to find lie among bric-a-brac, partly covered by what lies in front of them, at
// different sizes and turns, some in the colours round them, and a click on a thing's middle finds
// that thing. The pixels are the generator's own, composed the way the room's layers lie.
#include "tools/sample_content/cabinet_artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/vfs.h"
#include "script/scripthelper.h"
#include "tests/support/working_folder.h"

namespace {
// Named apart: the unity build joins this file with the other generator tests.
namespace cabinet_scene {

using script::LuaObject;

std::string DataFolder() {
  const char* folder = std::getenv("RVL_SAMPLE_DATA");
  return folder ? folder : "data";
}

struct Layer {
  sample::ItemPlace place{};
  int layer = 0;
};

// The layers of the cabinet's room file, by name.
std::map<std::string, Layer> CabinetLayers() {
  std::map<std::string, Layer> layers;
  ScopedWorkingFolder data(DataFolder());
  script::LuaState* state = script::CreateState(false);
  EXPECT_TRUE(state && script::DoFile(state, "rooms/cabinet.lua"));
  const LuaObject table = script::GetGlobal(state, "Layers");
  for (int i = 1; i <= table.GetCount(); ++i) {
    const LuaObject record = table.RawGetAt(i);
    Layer& layer = layers[script::GetString(record, "Name", "")];
    layer.place = {script::GetInt(record, "X", 0), script::GetInt(record, "Y", 0), script::GetInt(record, "Width", 0),
                   script::GetInt(record, "Height", 0)};
    layer.layer = script::GetInt(record, "LayerID", 0);
  }
  script::DestroyState(state);
  return layers;
}

std::vector<sample::CabinetThing> ThingsToFind() {
  std::vector<sample::CabinetThing> things(std::begin(sample::kCabinetFinds), std::end(sample::kCabinetFinds));
  things.insert(things.end(), std::begin(sample::kCabinetCandles), std::end(sample::kCabinetCandles));
  return things;
}

bool Inside(const sample::ItemPlace& place, float x, float y) {
  return x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
}

float Luma(const sample::Colour& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// 0..255 apart, straight across the three channels.
float ColourDistance(const sample::Colour& a, const sample::Colour& b) {
  return 255.0f * std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// What the generator draws for the scene, and each thing as measured over it.
struct Measure {
  std::string name;
  int area = 0;          // the thing's own solid pixels
  float covered = 0.0f;  // the share of them that the front hides
  bool middleCovered = false;
  float axis = 0.0f;        // the turn of its long axis from the upright, in degrees (0..180)
  float elongation = 1.0f;  // how much longer than wide
  float busy = 0.0f;        // the share of edges in the back round it
  float blend = 0.0f;       // how far its colour lies from the back's behind it
};

class CabinetSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pictures_ = new std::map<std::string, sample::Canvas>;
    for (sample::Picture& picture : sample::DrawCabinetPictures()) pictures_->emplace(picture.path, picture.canvas);
  }
  static void TearDownTestSuite() {
    delete pictures_;
    pictures_ = nullptr;
  }

  static const sample::Canvas* Picture(const std::string& path) {
    const auto found = pictures_->find(path);
    return found == pictures_->end() ? nullptr : &found->second;
  }

  // The front's and the back's pixel at a screen pixel of the scene.
  static const sample::Colour& SceneAt(const sample::Canvas& canvas, int x, int y) {
    return canvas.At(x - sample::kCabinetScenePlace.x, y - sample::kCabinetScenePlace.y);
  }

  static Measure MeasureThing(const sample::CabinetThing& thing) {
    Measure measure;
    measure.name = thing.name;
    const sample::Canvas& picture = *Picture(std::string("rooms/") + thing.name + ".png");
    const sample::Canvas& front = *Picture("rooms/cabinet_front.png");
    const sample::Canvas& back = *Picture("rooms/cabinet_back.png");
    const sample::ItemPlace& place = thing.place;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    sample::Colour own{}, behind{};
    int hidden = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const sample::Colour& pixel = picture.At(x, y);
        if (pixel.a < 0.5f) continue;
        ++measure.area;
        hidden += SceneAt(front, place.x + x, place.y + y).a >= 0.5f;
        own = {own.r + pixel.r, own.g + pixel.g, own.b + pixel.b, 1.0f};
        const sample::Colour& under = SceneAt(back, place.x + x, place.y + y);
        behind = {behind.r + under.r, behind.g + under.g, behind.b + under.b, 1.0f};
        sx += x;
        sy += y;
        sxx += double(x) * x;
        syy += double(y) * y;
        sxy += double(x) * y;
      }
    }
    if (measure.area == 0) return measure;
    const double n = measure.area, mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double spread = std::sqrt((cxx - cyy) * (cxx - cyy) + 4 * cxy * cxy);
    const double longer = (cxx + cyy + spread) / 2, shorter = std::max(1e-6, (cxx + cyy - spread) / 2);
    measure.elongation = static_cast<float>(std::sqrt(longer / shorter));
    // The long axis's angle from the x axis; the upright is 90 degrees from it.
    const double fromX = 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180.0 / 3.14159265;
    measure.axis = static_cast<float>(std::fmod(fromX + 90.0 + 360.0, 180.0));
    measure.covered = static_cast<float>(hidden) / static_cast<float>(measure.area);
    measure.middleCovered = SceneAt(front, place.x + place.width / 2, place.y + place.height / 2).a >= 0.5f;
    own = {own.r / measure.area, own.g / measure.area, own.b / measure.area, 1.0f};
    behind = {behind.r / measure.area, behind.g / measure.area, behind.b / measure.area, 1.0f};
    measure.blend = ColourDistance(own, behind);

    // The back in a band round the thing's place, inside the cabinet's walls.
    const sample::ItemPlace& scene = sample::kCabinetScenePlace;
    constexpr int kBand = 24;
    constexpr float kEdge = 0.04f;
    int pixels = 0, edges = 0;
    for (int y = place.y - kBand; y < place.y + place.height + kBand; ++y) {
      for (int x = place.x - kBand; x < place.x + place.width + kBand; ++x) {
        if (Inside(place, x, y) || x < scene.x + 40 || x >= scene.x + scene.width - 41 || y < scene.y + 4 ||
            y >= scene.y + scene.height - 5) {
          continue;
        }
        const sample::Colour& here = SceneAt(back, x, y);
        const float step = std::fabs(Luma(here) - Luma(SceneAt(back, x + 1, y))) +
                           std::fabs(Luma(here) - Luma(SceneAt(back, x, y + 1)));
        ++pixels;
        edges += step > kEdge;
      }
    }
    measure.busy = static_cast<float>(edges) / static_cast<float>(std::max(1, pixels));
    return measure;
  }

  static std::map<std::string, sample::Canvas>* pictures_;
};

std::map<std::string, sample::Canvas>* CabinetSceneTest::pictures_ = nullptr;

TEST_F(CabinetSceneTest, TheRoomFilePlacesEveryThingWhereThePicturesAreDrawnForAndTheFrontBeforeThem) {
  const std::map<std::string, Layer> layers = CabinetLayers();
  ASSERT_EQ(layers.count("cabinet_back"), 1u);
  ASSERT_EQ(layers.count("cabinet_front"), 1u);
  const Layer& front = layers.at("cabinet_front");
  EXPECT_EQ(front.place.x, sample::kCabinetScenePlace.x);
  EXPECT_EQ(front.place.y, sample::kCabinetScenePlace.y);
  std::vector<sample::CabinetThing> things = ThingsToFind();
  things.push_back(sample::kCabinetVase);
  for (const sample::CabinetThing& thing : things) {
    SCOPED_TRACE(thing.name);
    ASSERT_EQ(layers.count(thing.name), 1u);
    const Layer& layer = layers.at(thing.name);
    EXPECT_EQ(layer.place.x, thing.place.x);
    EXPECT_EQ(layer.place.y, thing.place.y);
    EXPECT_EQ(layer.place.width, thing.place.width);
    EXPECT_EQ(layer.place.height, thing.place.height);
    // A lower layer number lies nearer the player.
    EXPECT_LT(front.layer, layer.layer) << "the front lies before the things";
    EXPECT_LT(layer.layer, layers.at("cabinet_back").layer);
    // Clicks go to the topmost place under the pointer: no other thing may hold this one's middle.
    const float middleX = thing.place.x + thing.place.width / 2.0f, middleY = thing.place.y + thing.place.height / 2.0f;
    for (const sample::CabinetThing& other : things) {
      if (&other != &thing) {
        EXPECT_FALSE(Inside(other.place, middleX, middleY)) << other.name << " holds its middle";
      }
    }
  }
}

TEST_F(CabinetSceneTest, TheThingsToFindLieAmongBricABracPartlyCoveredAtDifferentSizesAndTurns) {
  ASSERT_NE(Picture("rooms/cabinet_front.png"), nullptr);
  ASSERT_NE(Picture("rooms/cabinet_back.png"), nullptr);
  std::vector<Measure> measures;
  for (const sample::CabinetThing& thing : ThingsToFind()) {
    ASSERT_NE(Picture(std::string("rooms/") + thing.name + ".png"), nullptr) << thing.name;
    measures.push_back(MeasureThing(thing));
  }
  int partlyCovered = 0, turned = 0, blending = 0;
  int smallest = measures.front().area, largest = smallest;
  for (const Measure& measure : measures) {
    SCOPED_TRACE(measure.name);
    ASSERT_GT(measure.area, 0);
    smallest = std::min(smallest, measure.area);
    largest = std::max(largest, measure.area);
    // Enough of it shows to be found, its middle too, where a click finds it.
    EXPECT_LT(measure.covered, 0.5f);
    EXPECT_FALSE(measure.middleCovered);
    partlyCovered += measure.covered >= 0.08f;
    // Its surroundings are crowded: round a thing on an empty shelf, the cloth and the boards'
    // edges give about one pixel in a hundred.
    EXPECT_GT(measure.busy, 0.05f) << "the back round it is plain";
    // A long thing neither upright nor lying flat.
    const float offUpright = std::min(measure.axis, 180.0f - measure.axis);
    turned += measure.elongation >= 2.0f && offUpright > 12.0f && std::fabs(offUpright - 90.0f) > 12.0f;
    blending += measure.blend < 50.0f;
  }
  EXPECT_GE(partlyCovered, 4) << "things are partly covered by what lies in front";
  EXPECT_GE(largest, 3 * smallest) << "the things differ in size";
  EXPECT_GE(turned, 3) << "long things lie at slants";
  EXPECT_GE(blending, 2) << "some things wear the colours round them";
}

}  // namespace cabinet_scene
}  // namespace
