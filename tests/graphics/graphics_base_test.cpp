/*
 * Checks the drawing operations that need no device, then the renderer's global lifetime, its
 * scaling and the adapter survey helpers. The first group runs on a subclass that records calls in
 * place of drawing, so a test sets the offsets in the global g_screen, calls one operation and
 * reads back strings and vertices. The instance test goes through CreateRenderer and
 * ShutdownRenderer, which own the one global renderer, so a test that creates it must also shut it
 * down. The scale tests put a fake host in place before calling UpdateScale, because the logical
 * size and the draw offsets come from that host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/dx9/dx9_graphics.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_types.h"
#include "tests/support/graphics_fakes.h"

namespace {

// The renderer without a device, recording what the base operations ask of it.
class RecordingGraphics : public Dx9Graphics {
 public:
  // The vertices are copied out of the caller's buffer, so a test can still read them after the
  // drawing operation has returned.
  void DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) override {
    draws.push_back(std::vector<ScreenVertex>(vertices, vertices + count));
    kinds.push_back(primitiveKind);
    calls.push_back("DrawVertices");
  }
  // The image is noted just as present or null, which keeps the expected strings free of pointer
  // values.
  void SetTexture(int stage, Image* image) override {
    calls.push_back("SetTexture " + std::to_string(stage) + (image ? " image" : " null"));
  }
  void SetRenderState(int kind, int value) override {
    calls.push_back("SetRenderState " + std::to_string(kind) + " " + std::to_string(value));
  }
  // draws and kinds grow together, one entry for each DrawVertices call, so the same index in both
  // describes the same draw.
  std::vector<std::vector<ScreenVertex>> draws;
  std::vector<int> kinds;
  // One list for all three operations, so that a test can compare the order across them and not
  // just the counts.
  std::vector<std::string> calls;
};

struct Rect {
  float left, top, right, bottom;
};

// A bar takes six vertices, so bar 1 starts at vertex 6. Vertex 0 is its top-left corner and
// vertex 2 its bottom-right, which is enough to rebuild the rectangle. There is no bounds check
// here: callers assert the size of the draw first.
Rect BarOf(const std::vector<ScreenVertex>& v, int bar) {
  const ScreenVertex* q = &v[bar * 6];
  return Rect{q[0].x, q[0].y, q[2].x, q[2].y};
}

class GraphicsBaseTest : public ::testing::Test {
 protected:
  // The offsets live in a global that outlasts the fixture, so they are zeroed both before and
  // after a test. Otherwise one test's bars would show up in the next.
  void SetUp() override {
    graphics.SetScreenSize(800, 600);
    g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  }
  void TearDown() override { g_screen.drawOffsetX = g_screen.drawOffsetY = 0; }
  RecordingGraphics graphics;
};

// With both offsets zero there is no border, and FillBorders must return before it even touches
// the texture.
TEST_F(GraphicsBaseTest, FillBordersDrawsNothingWithoutOffsets) {
  graphics.FillBorders();
  EXPECT_TRUE(graphics.calls.empty());
}

// With a width of 800 and an offset of 100, the left bar covers x 0 to 100 and the right bar
// starts behind the picture, at 100 + 800 = 900, and ends at 1000. The vertical offset is zero, so
// no top or bottom bar is made: 2 bars of 6 vertices give 12.
TEST_F(GraphicsBaseTest, FillBordersPillarboxBars) {
  g_screen.drawOffsetX = 100;
  graphics.FillBorders();
  // The texture has to be cleared before the draw, or the bars would be drawn with whatever image
  // stage 0 still held.
  ASSERT_EQ(graphics.calls, (std::vector<std::string>{"SetTexture 0 null", "DrawVertices"}));
  ASSERT_EQ(graphics.draws[0].size(), 12u);
  EXPECT_EQ(graphics.kinds[0], kPrimitiveTriangles);
  const Rect left = BarOf(graphics.draws[0], 0), right = BarOf(graphics.draws[0], 1);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.top, 0);
  EXPECT_EQ(left.right, 100);
  EXPECT_EQ(left.bottom, 600);
  EXPECT_EQ(right.left, 900);
  EXPECT_EQ(right.right, 1000);
  for (const ScreenVertex& v : graphics.draws[0]) {
    EXPECT_EQ(v.colour, 0xFF000000u);
    EXPECT_EQ(v.u, 0.0f);
  }
  // Vertex order of a bar: top-left, top-right, bottom-right, top-left, bottom-right, bottom-left.
  const ScreenVertex* q = graphics.draws[0].data();
  EXPECT_EQ(q[1].x, 100);
  EXPECT_EQ(q[1].y, 0);
  EXPECT_EQ(q[5].x, 0);
  EXPECT_EQ(q[5].y, 600);
}

// Offsets of 10 and 20 around 800 x 600 make a total of 820 x 640. The top and bottom bars take
// the full 820, corners included, while the side bars run just from y 20 to 620, so no area is
// covered twice.
TEST_F(GraphicsBaseTest, FillBordersBarsInOrderLeftRightTopBottom) {
  g_screen.drawOffsetX = 10;
  g_screen.drawOffsetY = 20;
  graphics.FillBorders();
  ASSERT_EQ(graphics.draws[0].size(), 24u);
  const Rect left = BarOf(graphics.draws[0], 0), right = BarOf(graphics.draws[0], 1);
  const Rect top = BarOf(graphics.draws[0], 2), bottom = BarOf(graphics.draws[0], 3);
  EXPECT_EQ(left.top, 20);
  EXPECT_EQ(left.bottom, 620);
  EXPECT_EQ(right.left, 810);
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.right, 820);
  EXPECT_EQ(top.bottom, 20);
  EXPECT_EQ(bottom.top, 620);
  EXPECT_EQ(bottom.bottom, 640);
}

// Bars that are not needed leave no gap in the list: without side bars, the top bar is bar 0 and
// not bar 2.
TEST_F(GraphicsBaseTest, LetterboxBarsSpanTheScreenWidth) {
  g_screen.drawOffsetY = 30;
  graphics.FillBorders();
  ASSERT_EQ(graphics.draws[0].size(), 12u);
  const Rect top = BarOf(graphics.draws[0], 0);
  EXPECT_EQ(top.left, 0);
  EXPECT_EQ(top.right, 800);
}

// There is one pending request, and a new one overwrites it whole. The name is lowercased, keeps
// its folder and loses just its last extension, so "Second.Shot.JPG" becomes "second.shot". The
// path and the pixels are still empty at this stage; making a request does not fill them.
TEST_F(GraphicsBaseTest, SecondScreenshotRequestReplacesTheFirst) {
  graphics.RequestScreenshot("First.PNG", 2, nullptr, 1);
  graphics.RequestScreenshot("shots/Second.Shot.JPG", 8 | 4, nullptr, 42);
  ScreenshotRequest* request = graphics.GetScreenshotRequest();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->baseName, "shots/second.shot");
  EXPECT_EQ(request->flags, 12);
  EXPECT_EQ(request->userData, 42);
  EXPECT_TRUE(request->path.empty());
  EXPECT_EQ(request->pixels, nullptr);
  // A name without a dot has nothing to cut and is kept whole. The request is fetched anew, not
  // read through the earlier pointer.
  graphics.RequestScreenshot("NoDot", 0, nullptr, 0);
  EXPECT_EQ(graphics.GetScreenshotRequest()->baseName, "nodot");
}

// Both directions write all three states, even state 6, which gets 7 either way. The result
// therefore does not depend on what was set before.
TEST_F(GraphicsBaseTest, BlendHelpersSetStatesInOrder) {
  graphics.SetAdditive(true);
  graphics.SetAdditive(false);
  EXPECT_EQ(graphics.calls, (std::vector<std::string>{
                                "SetRenderState 1 0", "SetRenderState 6 7", "SetRenderState 7 3",
                                "SetRenderState 1 1", "SetRenderState 6 7", "SetRenderState 7 8"}));
}

TEST_F(GraphicsBaseTest, BaseGammaClampsAndScaleModeFollowsScale) {
  // The qualified name bypasses virtual dispatch, so this runs the base class version on its own.
  // Out-of-range channels go to the nearer end of 0 to 1, and 0.25 passes unchanged.
  graphics.Graphics::SetGamma(-1.0f, 0.25f, 7.0f);
  float r, g, b;
  graphics.GetGamma(&r, &g, &b);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(g, 0.25f);
  EXPECT_EQ(b, 1.0f);
  graphics.UpdateScaleMode();
  EXPECT_EQ(graphics.GetScaleMode(), 0);
}

TEST(GraphicsInstanceTest, VideoStreamsAndShutdownOrder) {
  Dx9Graphics::CreateRenderer();
  Graphics* graphics = Graphics::Instance();
  ASSERT_NE(graphics, nullptr);
  // A second CreateRenderer keeps the existing instance, so pointers that callers already hold
  // stay valid.
  Dx9Graphics::CreateRenderer();
  EXPECT_EQ(Graphics::Instance(), graphics);

  // Registering the same stream twice or a null one adds nothing, which leaves two entries from
  // four calls. Just the stream with a clip counts as playing. Both fakes are declared in the
  // test's own scope, so idle, which is still registered at shutdown, outlives the renderer.
  FakeTheoraStream playing, idle;
  playing.hasClip = true;
  RegisterVideoStream(&playing);
  RegisterVideoStream(&playing);
  RegisterVideoStream(nullptr);
  RegisterVideoStream(&idle);
  EXPECT_EQ(graphics->GetVideoStreams().size(), 2u);
  EXPECT_EQ(CountPlayingVideoStreams(), 1);
  UnregisterVideoStream(&playing);
  EXPECT_EQ(CountPlayingVideoStreams(), 0);

  // The pool writes to this list up to its own destructor, so the list must outlive the renderer
  // that owns the pool.
  std::vector<std::string> calls;
  graphics->SetImageCachePool(std::make_unique<FakeImageCachePool>(&calls));
  EXPECT_EQ(AcquireImageCache(64, 64, 32, "file", "function", 1), nullptr);
  ReleaseFreeImageCacheTargets();
  graphics->FlushImageCaches();
  graphics->ReleaseBeforeReset();
  ShutdownRenderer();
  EXPECT_EQ(Graphics::Instance(), nullptr);
  // The first four entries answer the four calls above in turn. The last two come from
  // ShutdownRenderer, which empties the pool before destroying it.
  EXPECT_EQ(calls, (std::vector<std::string>{"Acquire", "ReleaseFreeTargets", "FlushFree",
                                             "ReleaseDeviceObjects", "DeleteAll", "destroyed"}));
  // Shutting down twice is allowed, and without a renderer the acquire function returns null
  // instead of reaching for a pool.
  ShutdownRenderer();
  EXPECT_EQ(AcquireImageCache(64, 64, 32, "file", "function", 1), nullptr);
}

TEST(DxErrorTextTest, NamesResultCodes) {
  EXPECT_EQ(GetDxErrorText(D3D_OK), "D3D_OK");
  EXPECT_EQ(GetDxErrorText(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_EQ(GetDxErrorText(D3DERR_DEVICENOTRESET), "D3DERR_DEVICENOTRESET");
  EXPECT_EQ(GetDxErrorText(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
  EXPECT_EQ(GetDxErrorText(D3DERR_NOTAVAILABLE), "D3DERR_NOTAVAILABLE");
  EXPECT_EQ(GetDxErrorText(E_OUTOFMEMORY), "E_OUTOFMEMORY");
  // A code without a name of its own gives "no error", even though this one has the failure bit
  // set. The text alone cannot tell success from failure.
  EXPECT_EQ(GetDxErrorText(MakeResult(0x80001234u)), "no error");
}

}  // namespace

namespace {

struct ScaleCase {
  int width, height;
  float scale;
  int mode;
};

TEST(UpdateScaleTest, ScaleIsBackBufferHeightOverLogicalHeightClamped) {
  FakeRenderHost host(1366, 768, 1920, 1080);
  Dx9Graphics graphics;
  const ScaleCase cases[] = {{1366, 768, 1.0f, 0},      {683, 384, 0.5f, 1},  {1920, 1080, 1.40625f, 2},
                             {3000, 2000, 2.0f, 2},     {100, 50, 0.1f, 1},   {768, 1366, 1.0f, 0},
                             {400, 500, 500.0f / 768.0f, 1}};
  int updates = 0;
  for (const ScaleCase& c : cases) {
    graphics.UpdateScale(c.width, c.height);
    EXPECT_FLOAT_EQ(graphics.GetScale(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(graphics.GetScaleMode(), c.mode) << c.width << "x" << c.height;
    // The logical width stays at the host's 1366 whatever the back buffer is, and each UpdateScale
    // asks the host for new draw offsets exactly once.
    EXPECT_EQ(graphics.GetScreenWidth(), 1366);
    EXPECT_EQ(host.drawOffsetUpdates, ++updates);
  }
}

// The host's offsets are passed through as they are, negative ones included, and its full-screen
// flag is handed over once per update.
TEST(UpdateScaleTest, DrawOffsetsComeFromTheHostWithItsFullScreenFlag) {
  FakeRenderHost host(1366, 768, 1920, 1080);
  host.fullScreen = true;
  host.offsetX = -171;
  host.offsetY = 12;
  Dx9Graphics::CreateRenderer();
  Dx9Graphics& graphics = *static_cast<Dx9Graphics*>(Graphics::Instance());
  graphics.UpdateScale(1024, 768);
  EXPECT_EQ(host.fullScreenFlagsSeen, std::vector<bool>{true});
  int x, y;
  graphics.GetDrawOffset(&x, &y);
  EXPECT_EQ(x, -171);
  EXPECT_EQ(y, 12);
  ShutdownRenderer();
}

// Without a host the update changes nothing: 384 / 768 would give 0.5, yet the scale stays 1. The
// offsets start at -1 here to prove that GetDrawOffset really writes the zeros.
TEST(UpdateScaleTest, WithoutAnApplicationScaleAndOffsetsKeepTheirDefaults) {
  ASSERT_EQ(RenderHost::Current(), nullptr);
  Dx9Graphics graphics;
  graphics.UpdateScale(683, 384);
  EXPECT_EQ(graphics.GetScale(), 1.0f);
  EXPECT_EQ(graphics.GetScreenWidth(), 0);
  int x = -1, y = -1;
  graphics.GetDrawOffset(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

struct OsCase {
  int major, minor, suite;
  const char* name;
};

// The suite value decides between the names of version 5.1: 2 and 0x200 each have their own, and
// both bits together give plain Windows XP. Versions without an entry, such as 5.2 or 10.0, end up
// as "Unknown OS".
TEST(AdapterSurveyTest, OsNames) {
  const OsCase cases[] = {{3, 51, 0, "Windows NT 3.51"}, {4, 0, 0, "Windows 95"},
                          {4, 10, 0, "Windows 98"},      {4, 90, 0, "Windows Me"},
                          {4, 3, 0, "Unknown OS"},       {5, 0, 0, "Windows 2000"},
                          {5, 1, 2, "Windows .NET Enterprise Server"},
                          {5, 1, 0x200, "Windows XP Home Edition"},
                          {5, 1, 0x202, "Windows XP"},   {5, 2, 0, "Unknown OS"},
                          {6, 0, 0, "Windows Vista"},    {6, 1, 0, "Windows 7"},
                          {6, 2, 0, "Unknown OS"},       {10, 0, 0, "Unknown OS"},
                          {0, 0, 0, "Unknown OS"}};
  for (const OsCase& c : cases) EXPECT_EQ(GetOsName(c.major, c.minor, c.suite), c.name);
  EXPECT_STREQ(YesNo(true), "Yes");
  EXPECT_STREQ(YesNo(false), "No");
}

// The result is a count of matching fragments, not a yes or no, so a name that holds two of them
// gives 2. Since fragments match anywhere in the name, the model ending in 5400 is caught together
// with 540.
TEST(AdapterSurveyTest, ExclusionListMatchesSubstringsInAnyCase) {
  const std::pair<const char*, int> cases[] = {
      {"Intel(R) 82845G/GL/GE/PE/GV Graphics Controller", 1},
      {"intel 82845g", 1},
      {"NVIDIA GeForce4 MX 4400", 1},
      {"NVIDIA Quadro FX 540", 1},
      {"NVIDIA Quadro FX 5400", 1},
      {"Mobile Intel 82852/82855 GM/GME", 2},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {"NVIDIA GeForce MX 420", 0}};
  for (const auto& c : cases) EXPECT_EQ(CountExcludedFragments(c.first), c.second) << c.first;
}

}  // namespace
