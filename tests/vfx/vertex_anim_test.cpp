/*
 * Checks vertex animations all the way from ".va1" text or pack bytes to recorded draw calls.
 * Builders turn an ObjectRecord into file text, while PackBytes lays out the matching binary by
 * hand, so import and export are each held against bytes that neither of them produced. The tests
 * feed these into the shared VAnimSet and play the result with a VAnimInstance on a recording
 * graphics device. The fixture resets the shared state around each test and makes a temporary
 * folder the working folder, so relative paths resolve there. An animation has to be in the set
 * before an instance can take it.
 */
#include "vfx/bones/vertex_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/disk_path.h"
#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/vertex.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "vfx/pack_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/sprite_set.h"
#include "vfx/run_state.h"

namespace {

using bones::VAnimData;
using bones::VAnimInstance;
using bones::VAnimObject;
using bones::VAnimSet;

// A screen on which the fixture's pixel positions are exact in the ×4096 fixed-point form:
// x = pixels × 4, y = pixels × 8.
constexpr int kW = 1024;
constexpr int kH = 512;
// One frame at the fixture's rate of 30 per second; the two-frame walk therefore lasts 2/30, about
// 0.0667 seconds.
constexpr float kFrameTime = 1.0f / 30.0f;
constexpr uint32_t kYellow = 0xFFFFFF00u;

// --- ".va1" text ------------------------------------------------------------------------------

// One object of a ".va1" file. By default: a 128 × 64 pixel quad of two triangles over two
// frames; frame 1 lies 128 px further right and shows the top-left quarter of the texture.
struct ObjectRecord {
  std::string name = "body";
  std::string type = "mesh";
  // Mixes both separators on purpose: the comma and the bar each split the list, giving the three
  // properties solid, front and left.
  std::string prop = "solid, front|left";
  int indexC = 6;
  int vertC = 4;
  // Counted from 1 as the file format has it; in memory and in packs the same list is 0, 1, 2, 0,
  // 2, 3.
  std::string indices = "1, 2, 3, 1, 3, 4";
  int frames = 2;
  // Set apart from vertC so that a frame can hold fewer or more vertices than the object declares.
  int verticesPerFrame = -1;  // vertC when negative
  std::string texture = "body.png";
  // Sort key of each frame; frames past the end of this list are written with 0.
  std::vector<int> sorts = {0, 0};
};

// Corners run clockwise on screen from the top left, with y pointing down. The corner number wraps
// at 4, so a longer vertex list repeats the quad instead of reading past the tables. For frame 1,
// corner 2 the result is Pos (128 + 128, 64) = (256, 64) and UV (0.5, 0.5).
std::string Va1Vertex(int frame, int corner) {
  static const int kCornerX[4] = {0, 128, 128, 0};
  static const int kCornerY[4] = {0, 0, 64, 64};
  static const float kCornerUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int c = corner % 4;
  const float uvScale = frame == 1 ? 0.5f : 1.0f;
  return "{ Pos = { " + std::to_string(kCornerX[c] + 128 * frame) + ", " +
         std::to_string(kCornerY[c]) + " }, UV = { " + std::to_string(kCornerUV[c][0] * uvScale) +
         ", " + std::to_string(kCornerUV[c][1] * uvScale) + " } }, ";
}

// Writes the declared counts as they stand, even where they disagree with the lists that follow,
// since several tests need exactly that. Names are pasted in without escaping, so a quote or
// backslash in a record would change the script itself.
std::string Va1Object(const ObjectRecord& record) {
  std::string text = "  { Name = \"" + record.name + "\", Type = \"" + record.type + "\", Prop = \"" +
                     record.prop + "\", IndexC = " + std::to_string(record.indexC) +
                     ", VertC = " + std::to_string(record.vertC) + ",\n    Indices = { " +
                     record.indices + " },\n    Frames = {\n";
  // A vertC of -1 with the default verticesPerFrame leaves this at -1 too, and the loop below then
  // writes an empty vertex list.
  const int vertices = record.verticesPerFrame < 0 ? record.vertC : record.verticesPerFrame;
  for (int f = 0; f < record.frames; ++f) {
    const int sort = f < static_cast<int>(record.sorts.size()) ? record.sorts[f] : 0;
    text += "      { Tex = \"" + record.texture + "\", Sort = " + std::to_string(sort) +
            ", Vertices = { ";
    for (int v = 0; v < vertices; ++v) text += Va1Vertex(f, v);
    text += "} },\n";
  }
  return text + "    } },\n";
}

// Objects keep their order, so a test can find its probe in the animation by position.
std::string Va1Text(const std::vector<ObjectRecord>& objects) {
  std::string text = "VA1Objects = {\n";
  for (const ObjectRecord& record : objects) text += Va1Object(record);
  return text + "}\n";
}

// --- Pack bytes, laid out independently of the code under test -------------------------------

struct PackBytes {
  // Copies the value's memory as it is, so the fields are in the byte order of the machine running
  // the test. Each writer returns the pack itself, which lets the calls chain in file order.
  PackBytes& Int(int32_t value) { return Raw(&value, 4); }
  PackBytes& U16(uint16_t value) { return Raw(&value, 2); }
  PackBytes& Name(const std::string& text) {
    // Names fill a fixed 128-byte field padded with zeros. Replacing as many characters as the
    // text has keeps the length at 128; a text above 128 characters would lengthen the field and
    // shift everything after it.
    std::string field(128, '\0');
    field.replace(0, text.size(), text);
    bytes += field;
    return *this;
  }
  PackBytes& Raw(const void* data, size_t length) {
    bytes.append(static_cast<const char*>(data), length);
    return *this;
  }
  std::string bytes;
};

// Offsets in the default object's pack (header 12, animation 140, object 396 bytes).
constexpr size_t kAnimationCountAt = 8;
// The animation record starts right after the 12-byte header: rate, object count and frame count
// at 12, 16 and 20, then the name at 24. These offsets hold only for WalkPack, and have to move
// with any change to its layout.
constexpr size_t kRateAt = 12;
constexpr size_t kObjectCountAt = 16;
constexpr size_t kAnimationFramesAt = 20;
// 12 + 140 = 152 is where the object record begins, with its three counts ahead of its three
// names.
constexpr size_t kIndexCountAt = 152;
constexpr size_t kVertexCountAt = 156;
constexpr size_t kObjectFramesAt = 160;
// 152 + 12 bytes of counts + 3 × 128 bytes of names = 548. Indices are 16 bits wide, so a 32-bit
// patch here covers two of them.
constexpr size_t kIndicesAt = 548;

// The pack of "walk" holding the default object, as the ".va1" reader must turn it out.
std::string WalkPack() {
  // Sizes add up as 12 + 140 + 396 bytes of records, 12 of indices, and two frames of 136 + 32
  // bytes each: 896 in all. The cut-short test takes its boundaries from this sum.
  PackBytes pack;
  pack.Int(0x76616e69).Int(2).Int(1);
  pack.Int(30).Int(1).Int(2).Name("walk");
  // The properties are stored joined by a comma and a space, whichever separator the text file
  // used.
  pack.Int(6).Int(4).Int(2).Name("body").Name("mesh").Name("solid, front, left");
  for (uint16_t index : {0, 1, 2, 0, 2, 3}) pack.U16(index);
  const int cornerX[4] = {0, 128, 128, 0};
  const int cornerY[4] = {0, 0, 64, 64};
  // A texture coordinate of 1.0 is stored as 4096; frame 1 halves it to 2048 below.
  const int cornerU[4] = {0, 4096, 4096, 0};
  const int cornerV[4] = {0, 0, 4096, 4096};
  for (int frame = 0; frame < 2; ++frame) {
    const uint8_t record[4] = {1, 0, 0, 0};  // visible, three zero bytes
    pack.Name("body.png").Raw(record, 4).Int(0);
    for (int c = 0; c < 4; ++c) {
      // Each vertex takes 8 bytes. In frame 1, corner 2 gives x = (128 + 128) × 4 = 1024 and y =
      // 64 × 8 = 512, which is 256 px of 1024 and 64 px of 512 in units of 1/4096.
      pack.U16(static_cast<uint16_t>((cornerX[c] + 128 * frame) * 4))
          .U16(static_cast<uint16_t>(cornerY[c] * 8))
          .U16(static_cast<uint16_t>(cornerU[c] / (frame + 1)))
          .U16(static_cast<uint16_t>(cornerV[c] / (frame + 1)));
    }
  }
  return pack.bytes;
}

// Overwrites four bytes in place, so the length and all later offsets stay put. The four bytes
// from at must lie inside the string.
void Patch(std::string* bytes, size_t at, int32_t value) {
  std::memcpy(&(*bytes)[at], &value, sizeof(value));
}

// One 32-bit field of the walk pack replaced.
struct PackPatch {
  // Names the case in a failure message.
  const char* what;
  size_t at;
  int32_t value;
};

// Starts from a fresh pack on each call, so patches of different cases never add up.
std::string PatchedWalkPack(const PackPatch& patch) {
  std::string bytes = WalkPack();
  Patch(&bytes, patch.at, patch.value);
  return bytes;
}

class VertexAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // VAnimSet is reached through one shared instance that outlives a test, so animations left by
    // an earlier test would otherwise be found by this one.
    vfx::ResetVfxState();
    graphics_.AddImage("body.png", 128, 64);
    graphics_.AddImage("other.png", 64, 64);
    // Starts the recording empty. The images registered above survive a clear, as RenderDraws
    // relies on the same call.
    graphics_.Clear();
  }
  void TearDown() override { vfx::ResetVfxState(); }

  // Writes the file into the game folder and reads it into the set.
  void ReadVa1(const std::string& title, const std::string& text) {
    // The relative path finds the file because the temporary folder is the working folder; the
    // title also becomes the animation's name.
    dir_.Write("vanim/" + title + ".va1", text);
    VAnimSet::Instance().ReadVa1("vanim/" + title + ".va1");
  }
  // Returns the set's own animation, or null when reading added none, so callers check it before
  // use.
  const VAnimData* Walk() {
    ReadVa1("walk", Va1Text({ObjectRecord()}));
    return VAnimSet::Instance().Find("walk");
  }
  // An instance of walk facing right at the origin.
  void StartWalk(VAnimInstance* instance) {
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with an
    // instance that has no animation.
    ASSERT_NE(Walk(), nullptr);
    ASSERT_TRUE(instance->SetAnimation("walk"));
    // Facing the other way mirrors x about the position, so the pixel positions expected by the
    // tests hold only with this set.
    instance->facing = true;
  }
  std::vector<RecordingGraphics::Draw> RenderDraws(VAnimInstance* instance) {
    // Clearing first limits the result to this one render. The draws are returned by value, so a
    // later clear does not empty a list a test still holds.
    graphics_.Clear();
    instance->Render(Vec2(), 1.0f);
    return graphics_.Draws();
  }

  // Declared before folder_, whose initialiser needs its path; members are destroyed in reverse
  // order, so the folder exists for as long as folder_ does.
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{kW, kH};
  LogCapture log_;
};

// ---------------------------------------------------------------------------------------------
// ".va1" files

TEST_F(VertexAnimTest, Va1FileBecomesAnAnimationNamedByItsTitle) {
  const VAnimData* walk = Walk();
  ASSERT_NE(walk, nullptr);
  // Lookup ignores case and yields the very same object, not an equal one.
  EXPECT_EQ(VAnimSet::Instance().Find("WALK"), walk);
  EXPECT_EQ(walk->name.GetName(), "walk");
  EXPECT_EQ(walk->frameCount, 2);
  EXPECT_EQ(walk->frameTime, 0.033333335f);
  ASSERT_EQ(walk->objects.size(), 1u);
  const VAnimObject& body = walk->objects[0];
  EXPECT_EQ(body.name.GetName(), "body");
  EXPECT_EQ(body.type.GetName(), "mesh");
  // "solid, front|left" splits at both separators, and the blank after the comma is not part of
  // the name.
  ASSERT_EQ(body.properties.size(), 3u);
  EXPECT_EQ(body.properties[2].GetName(), "left");
  EXPECT_EQ(body.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
  ASSERT_EQ(body.frames.size(), 2u);
  EXPECT_EQ(body.frames[0].texture, "body.png");
  EXPECT_TRUE(body.frames[0].visible);
  const bones::VAnimVertex& corner = body.frames[1].vertices[2];  // (256, 64) px, UV (0.5, 0.5)
  EXPECT_EQ(corner.x, 256 * 4);
  EXPECT_EQ(corner.y, 64 * 8);
  EXPECT_EQ(corner.u, 2048);
  EXPECT_EQ(corner.v, 2048);
}

TEST_F(VertexAnimTest, ValuesAreStoredTimes4096TruncatedAndUVsClampedTo4) {
  // Written out by hand because the quad builder only yields whole pixels and coordinates from 0
  // to 1.
  ReadVa1("clamp",
          "VA1Objects = { { Name = 'o', IndexC = 3, VertC = 3, Indices = { 1, 2, 3 },\n"
          "  Frames = { { Vertices = {\n"
          "    { Pos = { 0.4, -0.325 }, UV = { 5, -6 } },\n"
          "    { Pos = { -0.4, 0.325 }, UV = { 0.00005, -0.00005 } },\n"
          "    { Pos = { 0, 0 }, UV = { 4, -4 } } } } } } }\n");
  const VAnimData* animation = VAnimSet::Instance().Find("clamp");
  ASSERT_NE(animation, nullptr);
  const std::vector<bones::VAnimVertex>& v = animation->objects[0].frames[0].vertices;
  // 0.4 px of 1024 is 1.6 units of 1/4096, −0.325 px of 512 is −2.6: toward zero, neither
  // rounded nor down.
  EXPECT_EQ(v[0].x, 1);
  EXPECT_EQ(v[0].y, -2);
  EXPECT_EQ(v[1].x, -1);
  EXPECT_EQ(v[1].y, 2);
  EXPECT_EQ(v[0].u, 4 * 4096);  // UV (5, −6) → (4, −4)
  EXPECT_EQ(v[0].v, -4 * 4096);
  // 0.00005 × 4096 is about 0.2, which truncates to 0 from either side.
  EXPECT_EQ(v[1].u, 0);
  EXPECT_EQ(v[1].v, 0);
  // Exactly 4 and -4 are still in range, so they give the same ±16384 as the clamped values of the
  // first vertex.
  EXPECT_EQ(v[2].u, v[0].u);
  EXPECT_EQ(v[2].v, v[0].v);
}

// An object whose declared counts and lists disagree stays in the animation but loses its
// geometry; the animation as a whole is still accepted.
TEST_F(VertexAnimTest, GeometryIsReadOnlyWhenCountsAndIndicesAgree) {
  struct Case {
    const char* what;
    int indexC, vertC, frames;
    const char* indices;
    bool geometry;
  };
  const Case cases[] = {
      {"everything agrees", 6, 4, 2, "1, 2, 3, 1, 3, 4", true},
      {"no index count", 0, 4, 2, "1, 2, 3, 1, 3, 4", false},
      {"no vertex count", 6, 0, 2, "1, 2, 3, 1, 3, 4", false},
      {"no frames", 6, 4, 0, "1, 2, 3, 1, 3, 4", false},
      {"an index short", 6, 4, 2, "1, 2, 3, 1, 3", false},
      {"an index too many", 6, 4, 2, "1, 2, 3, 1, 3, 4, 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one title, and a title already in the set is not read again, so without this
    // every case would look at the first one's object.
    VAnimSet::Instance().Clear();
    ObjectRecord probe;
    probe.name = "probe";
    probe.indexC = c.indexC;
    probe.vertC = c.vertC;
    probe.frames = c.frames;
    probe.indices = c.indices;
    // Fixed at 4 so that changing vertC changes the declared count alone and not the vertex lists.
    probe.verticesPerFrame = 4;
    // A sound object beside it, so that the animation always has frames.
    ReadVa1("case", Va1Text({ObjectRecord(), probe}));
    const VAnimData* animation = VAnimSet::Instance().Find("case");
    ASSERT_NE(animation, nullptr);
    const VAnimObject& object = animation->objects[1];
    EXPECT_EQ(object.HasGeometry(), c.geometry);
    EXPECT_EQ(object.name.GetName(), "probe");
    // The declared counts are kept even when the geometry is dropped, so indexCount above 0 does
    // not mean that there are indices; HasGeometry is the test to use.
    EXPECT_EQ(object.indexCount, c.indexC);
    EXPECT_EQ(object.vertexCount, c.vertC);
    // Frames and indices are dropped together: one bad count in either leaves both lists empty.
    EXPECT_EQ(object.frames.empty(), !c.geometry);
    EXPECT_EQ(object.indices.empty(), !c.geometry);
  }
}

TEST_F(VertexAnimTest, IndicesThatAreNotNumbersAreVertexZero) {
  ObjectRecord record;
  // A string and a boolean sit where numbers belong. They become index 0 and the object is kept,
  // whereas a written number 0 gets the animation refused, as
  // AnimationsThatCannotBePlayedAreRefused shows.
  record.indices = "1, 'x', 3, true, 3, 4";
  ReadVa1("loose", Va1Text({record}));
  const VAnimData* animation = VAnimSet::Instance().Find("loose");
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->objects[0].indices, (std::vector<uint16_t>{0, 0, 2, 0, 2, 3}));
}

TEST_F(VertexAnimTest, AFrameWithTheWrongNumberOfVerticesIsNeverShown) {
  ObjectRecord record;
  record.frames = 1;
  // Three vertices against a declared four.
  record.verticesPerFrame = 3;
  ObjectRecord sound;
  // The sound object gives the render something to draw, so the single draw below proves that only
  // the short frame was left out.
  sound.name = "sound";
  ReadVa1("short", Va1Text({sound, record}));
  const VAnimData* animation = VAnimSet::Instance().Find("short");
  ASSERT_NE(animation, nullptr);
  const bones::VAnimFrame& frame = animation->objects[1].frames[0];
  EXPECT_FALSE(frame.visible);
  EXPECT_TRUE(frame.vertices.empty());
  {
    VAnimInstance instance;
    instance.SetAnimation("short");
    instance.facing = true;
    EXPECT_EQ(RenderDraws(&instance).size(), 1u);
    // Debug lines are only queued here. Clearing the recording before DDMan renders leaves nothing
    // but those lines to count.
    instance.RenderDebug(Vec2(), 1.0f);
    graphics_.Clear();
    dd::DDMan::Instance().Render();
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    // Two triangles × three edges × two ends = 12 points.
    EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 12u);  // the sound object's edges alone
  }

  // A pack keeps the frame hidden, with zero vertices in place of the unknown ones.
  ASSERT_TRUE(VAnimSet::Instance().ExportPak(dir_.File("short.pak")));
  // Emptying the set first makes sure that what Find returns next came out of the pack.
  VAnimSet::Instance().Clear();
  ASSERT_TRUE(VAnimSet::Instance().ImportPak(dir_.File("short.pak")));
  const bones::VAnimFrame& packed = VAnimSet::Instance().Find("short")->objects[1].frames[0];
  EXPECT_FALSE(packed.visible);
  // The file has no field for a missing vertex list, so a hidden frame still takes up its full 4
  // vertices and the data behind it stays at the expected offset.
  ASSERT_EQ(packed.vertices.size(), 4u);
  EXPECT_EQ(packed.vertices[3].x, 0);
}

// Unlike mismatched counts, which cost one object its geometry, these cases keep the whole
// animation out of the set.
TEST_F(VertexAnimTest, AnimationsThatCannotBePlayedAreRefused) {
  struct Case {
    const char* what;
    ObjectRecord record;
  };
  std::vector<Case> cases(4);
  cases[0].what = "an index of 0 in a 1-based list";
  // Counting from 1, the written 0 falls one below the first vertex.
  cases[0].record.indices = "0, 1, 2, 1, 3, 4";
  cases[1].what = "an index past the vertices";
  // The written 5 is index 4 once counted from 0, one past the last of four vertices.
  cases[1].record.indices = "1, 2, 3, 1, 3, 5";
  cases[2].what = "no frames at all";
  // With no other object to supply frames, the animation itself has none.
  cases[2].record.frames = 0;
  cases[3].what = "a negative vertex count";
  cases[3].record.vertC = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    ReadVa1("bad", Va1Text({c.record}));
    EXPECT_EQ(VAnimSet::Instance().Find("bad"), nullptr);
    // Stops the test when nothing was logged, as back() on an empty list is undefined.
    ASSERT_EQ(log_.Count("Vertex animation bad refused"), 1);
    EXPECT_EQ(log_.Lines().back().level, MSG_BADDATA);
  }
}

TEST_F(VertexAnimTest, MissingOrEmptyTableAddsNothingSilently) {
  ReadVa1("none", "Other = {}\n");
  ReadVa1("empty", "VA1Objects = {}\n");
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
  // A larger level is a less severe message, so informational lines are allowed while warnings and
  // worse are not.
  for (const LogCapture::Line& line : log_.Lines()) EXPECT_GT(line.level, MSG_WARNING) << line.text;
}

TEST_F(VertexAnimTest, AFileThatDoesNotRunIsSkippedWithTheMessage) {
  // The unclosed table keeps the script from running at all, unlike a script that runs but defines
  // no objects.
  ReadVa1("broken", "VA1Objects = {");
  // Must match the logged text letter for letter, including its spelling.
  EXPECT_TRUE(log_.Contains("Unable to load vertex animatino data vanim/broken.va1!"));
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
}

TEST_F(VertexAnimTest, ASecondFileOfTheSameTitleAddsNothing) {
  ReadVa1("walk", Va1Text({ObjectRecord()}));
  ObjectRecord other;
  other.name = "other";
  // Another folder but the same title: the name alone decides what counts as a duplicate, and the
  // first one read stays.
  dir_.Write("more/walk.va1", Va1Text({other}));
  VAnimSet::Instance().ReadVa1("more/walk.va1");
  EXPECT_EQ(VAnimSet::Instance().Count(), 1u);
  EXPECT_EQ(VAnimSet::Instance().Find("walk")->objects[0].name.GetName(), "body");
}

// ---------------------------------------------------------------------------------------------
// The pack

TEST_F(VertexAnimTest, ExportWritesThePackLayout) {
  ASSERT_NE(Walk(), nullptr);
  ASSERT_TRUE(VAnimSet::Instance().ExportPak(dir_.File("out.pak")));
  // Comparing whole files also pins down the zero padding of the name fields and the absence of
  // any trailing bytes.
  EXPECT_EQ(ReadFileBytes(dir_.File("out.pak")), WalkPack());
}

TEST_F(VertexAnimTest, PackRoundTripsAndFrameTimeBecomesTheWholeRate) {
  ObjectRecord unnamed;
  // Empty texts must come back as unset names, with hash -1, and as an empty property list.
  unnamed.name = "";
  unnamed.type = "";
  unnamed.prop = "";
  ObjectRecord longName;
  // 140 characters against a field that holds 127 and a closing zero: the first 13 are lost, which
  // leaves 140 - 13 = 127, or 57 of 'a' and 70 of 'b'.
  longName.name = std::string(70, 'a') + std::string(70, 'b');
  ReadVa1("walk", Va1Text({ObjectRecord(), unnamed, longName}));
  ASSERT_TRUE(VAnimSet::Instance().ExportPak(dir_.File("round.pak")));
  const std::string bytes = ReadFileBytes(dir_.File("round.pak"));
  int32_t rate = 0;
  // The file stores whole frames per second, not the frame time: 1 / 0.0333 is written as 30.
  std::memcpy(&rate, bytes.data() + kRateAt, 4);
  EXPECT_EQ(rate, 30);

  VAnimSet::Instance().Clear();
  ASSERT_TRUE(VAnimSet::Instance().ImportPak(dir_.File("round.pak")));
  const VAnimData* walk = VAnimSet::Instance().Find("walk");
  ASSERT_NE(walk, nullptr);
  // An exact comparison works because import computes the frame time afresh from the whole rate.
  EXPECT_EQ(walk->frameTime, 1.0f / 30.0f);
  EXPECT_EQ(walk->frameCount, 2);
  ASSERT_EQ(walk->objects.size(), 3u);
  EXPECT_EQ(walk->objects[0].indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(walk->objects[0].properties.ToString(), "solid, front, left");
  EXPECT_EQ(walk->objects[0].frames[1].vertices[2].x, 256 * 4);
  EXPECT_EQ(walk->objects[1].name.GetHash(), -1);
  EXPECT_EQ(walk->objects[1].type.GetHash(), -1);
  EXPECT_TRUE(walk->objects[1].properties.empty());
  // A name longer than the field keeps its last 127 characters.
  EXPECT_EQ(walk->objects[2].name.GetName(), std::string(57, 'a') + std::string(70, 'b'));
}

TEST_F(VertexAnimTest, ImportReadsAPackBuiltByHand) {
  // Uses no exported bytes, so a mistake shared by export and import could not cancel itself out
  // here.
  const std::string path = dir_.Write("walk.pak", WalkPack());
  ASSERT_TRUE(VAnimSet::Instance().ImportPak(path));
  const VAnimData* walk = VAnimSet::Instance().Find("WALK");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->objects[0].name.GetName(), "body");
  EXPECT_EQ(walk->objects[0].frames[0].vertices[1].u, 4096);
  EXPECT_TRUE(walk->objects[0].HasGeometry());
}

TEST_F(VertexAnimTest, PacksWithTheWrongHeaderAreRefusedWithTheirMessage) {
  std::string magic = WalkPack();
  magic[0] = 'X';
  std::string version = WalkPack();
  // The version sits right behind the 4-byte magic number; 2 is the one accepted, and 3 must be
  // turned down although everything else matches.
  Patch(&version, 4, 3);
  const std::string magicPath = dir_.Write("magic.pak", magic);
  const std::string versionPath = dir_.Write("version.pak", version);
  EXPECT_FALSE(VAnimSet::Instance().ImportPak(magicPath));
  EXPECT_TRUE(log_.Contains("Wrong Magic# in " + magicPath));
  EXPECT_FALSE(VAnimSet::Instance().ImportPak(versionPath));
  EXPECT_TRUE(log_.Contains("Wrong Version# in " + versionPath));
  EXPECT_FALSE(VAnimSet::Instance().ImportPak(dir_.File("missing.pak")));
  EXPECT_TRUE(log_.Contains("Unable to open file " + dir_.File("missing.pak") +
                            " for importing vertex animations"));
  // None of the three attempts may leave anything in the set.
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
}

TEST_F(VertexAnimTest, PacksCutShortAddNothing) {
  const std::string whole = WalkPack();
  // Around the end of every field group: header, records, indices, frame records, vertices.
  const size_t ends[] = {4, 8, 12, 152, 548, 560, 696, 728, 864, whole.size()};
  for (size_t end : ends) {
    // One byte before, at and after each boundary catches a size check that is off by one in
    // either direction.
    for (size_t length : {end - 1, end, end + 1}) {
      // Skips 896, which is the complete pack and would import, and 897, which cannot be cut from
      // it.
      if (length >= whole.size()) continue;
      const std::string path = dir_.Write("cut.pak", whole.substr(0, length));
      EXPECT_FALSE(VAnimSet::Instance().ImportPak(path)) << length;
    }
  }
  // The count is checked once at the end, since anything added by any of the cuts would still be
  // there.
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
}

TEST_F(VertexAnimTest, CountsRunningPastTheFileMakeThePackDamaged) {
  // The large counts are chosen so that narrow arithmetic would go astray: 0x20000000 vertices of
  // 8 bytes make 2³² bytes, which is 0 in 32 bits. The frame count of 3 is the small case, one
  // more frame than the file has bytes for.
  const PackPatch cases[] = {
      {"animation count", kAnimationCountAt, 1000},
      {"negative animation count", kAnimationCountAt, -1},
      {"object count", kObjectCountAt, 0x7FFFFFFF},
      {"index count", kIndexCountAt, 0x40000000},
      {"negative index count", kIndexCountAt, -6},
      {"vertex count", kVertexCountAt, 0x20000000},
      {"negative vertex count", kVertexCountAt, -4},
      {"frame count", kObjectFramesAt, 3},
      {"negative frame count", kObjectFramesAt, -1},
  };
  for (const PackPatch& c : cases) {
    const std::string path = dir_.Write("damaged.pak", PatchedWalkPack(c));
    // The path and therefore the message are the same in each case, so an old line would satisfy
    // the check below.
    log_.Clear();
    EXPECT_FALSE(VAnimSet::Instance().ImportPak(path)) << c.what;
    EXPECT_TRUE(log_.Contains("Vertex animation pack " + path + " is damaged")) << c.what;
  }
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
}

// 2³⁰ frames of 2³¹ − 17 vertices are 2³⁰ × 2³⁴ = 2⁶⁴ bytes: the size check wrapped to 0 and
// passed, and the frame list asked for 77 GB.
TEST_F(VertexAnimTest, FrameCountsWhoseByteSizeWrapsMakeThePackDamaged) {
  std::string bytes = WalkPack();
  // 2³¹ - 17 vertices × 8 bytes = 2³⁴ - 136, and the 136 bytes of the frame's own record bring one
  // frame to exactly 2³⁴. Neither number can change alone without losing the wrap.
  Patch(&bytes, kVertexCountAt, 0x7FFFFFEF);
  Patch(&bytes, kObjectFramesAt, 0x40000000);
  const std::string path = dir_.Write("wrapping.pak", bytes);
  EXPECT_FALSE(VAnimSet::Instance().ImportPak(path));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Vertex animation pack " + path + " is damaged"));
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
}

// These packs are laid out correctly and only their animation is unusable, so the import succeeds
// and just skips that animation.
TEST_F(VertexAnimTest, AnimationsOfAPackThatCannotBePlayedAreRefusedAlone) {
  const PackPatch cases[] = {
      {"frame rate 0", kRateAt, 0},
      {"negative frame rate", kRateAt, -30},
      {"frame count 0", kAnimationFramesAt, 0},
      {"index equal to the vertex count", kIndicesAt, 4},  // patches indices 0 and 1
  };
  for (const PackPatch& c : cases) {
    // Otherwise "run" from the previous case would still be found and would prove nothing.
    VAnimSet::Instance().Clear();
    std::string other = WalkPack();
    // Offset 24 is the animation's name. The explicit length of 4 carries the zero along, so all
    // of "walk" is overwritten and the name ends after "run".
    other.replace(24, 4, "run\0", 4);
    const std::string badPath = dir_.Write("bad.pak", PatchedWalkPack(c));
    const std::string otherPath = dir_.Write("other.pak", other);
    log_.Clear();
    EXPECT_TRUE(VAnimSet::Instance().ImportPak(badPath)) << c.what;
    EXPECT_TRUE(VAnimSet::Instance().ImportPak(otherPath)) << c.what;
    EXPECT_EQ(VAnimSet::Instance().Find("walk"), nullptr) << c.what;
    EXPECT_NE(VAnimSet::Instance().Find("run"), nullptr) << c.what;
    EXPECT_EQ(log_.Count("Vertex animation walk refused"), 1) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Loading the set

TEST_F(VertexAnimTest, WithoutAPackTheVa1FilesAreReadAndThePackWrittenToTheUserFolder) {
  TempDir user;
  vfx::SetPackFolder(user.Path());
  dir_.Write("vanim/walk.va1", Va1Text({ObjectRecord()}));
  // The same relative path serves twice: looked up in the working folder, and appended to the pack
  // folder for the user's copy.
  VAnimSet::Instance().Load("vanim/mega.pak");
  EXPECT_NE(VAnimSet::Instance().Find("walk"), nullptr);
  EXPECT_EQ(ReadFileBytes(user.File("vanim/mega.pak")), WalkPack());
  EXPECT_FALSE(DiskPathExists(dir_.File("vanim/mega.pak")));

  // The next start reads the pack, not the ".va1" files.
  VAnimSet::Instance().Clear();
  // With its source gone, walk can only come from the pack written by the first Load.
  std::remove(dir_.File("vanim/walk.va1").c_str());
  VAnimSet::Instance().Load("vanim/mega.pak");
  EXPECT_NE(VAnimSet::Instance().Find("walk"), nullptr);
  EXPECT_TRUE(log_.Contains("Loading Vertex Anim MegaPak " + user.File("vanim/mega.pak")));
}

TEST_F(VertexAnimTest, WithNeitherPackNorVa1FilesAnEmptyPackIsWritten) {
  TempDir user;
  // The trailing slash checks that joining the folder and the relative path works with and without
  // one.
  vfx::SetPackFolder(user.Path() + "/");
  VAnimSet::Instance().Load("vanim/mega.pak");
  // Just the 12-byte header with an animation count of 0.
  const std::string empty = PackBytes().Int(0x76616e69).Int(2).Int(0).bytes;
  EXPECT_EQ(ReadFileBytes(user.File("vanim/mega.pak")), empty);

  // An empty pack is still a valid pack: the second Load takes it and logs that, instead of
  // searching for ".va1" files once more.
  VAnimSet::Instance().Load("vanim/mega.pak");
  EXPECT_TRUE(log_.Contains("Loading Vertex Anim MegaPak " + user.File("vanim/mega.pak")));
  EXPECT_EQ(VAnimSet::Instance().Count(), 0u);
}

TEST_F(VertexAnimTest, APackInTheGameFolderIsReadFirstAndNothingIsWritten) {
  TempDir user;
  vfx::SetPackFolder(user.Path());
  dir_.Write("vanim/mega.pak", WalkPack());
  VAnimSet::Instance().Load("vanim/mega.pak");
  EXPECT_NE(VAnimSet::Instance().Find("walk"), nullptr);
  EXPECT_TRUE(log_.Contains("Loading Vertex Anim MegaPak vanim/mega.pak"));
  // Not even the subfolder may be created when the game folder already supplies the pack.
  EXPECT_FALSE(DiskPathExists(user.File("vanim")));
}

TEST_F(VertexAnimTest, ADamagedUserPackIsReplacedFromTheVa1Files) {
  TempDir user;
  vfx::SetPackFolder(user.Path());
  // 100 bytes end inside the animation's name field, which runs from 24 to 152, so the header is
  // good but the import fails.
  user.Write("vanim/mega.pak", WalkPack().substr(0, 100));
  dir_.Write("vanim/walk.va1", Va1Text({ObjectRecord()}));
  VAnimSet::Instance().Load("vanim/mega.pak");
  EXPECT_NE(VAnimSet::Instance().Find("walk"), nullptr);
  // The rebuilt pack takes the place of the cut one under the same path, so the next start can
  // read it.
  EXPECT_EQ(ReadFileBytes(user.File("vanim/mega.pak")), WalkPack());
}

TEST_F(VertexAnimTest, WithoutAPackFolderNothingIsWritten) {
  dir_.Write("vanim/walk.va1", Va1Text({ObjectRecord()}));
  // No pack folder was set in this test. Load still reads the text files and only leaves out the
  // writing.
  VAnimSet::Instance().Load("vanim/mega.pak");
  EXPECT_NE(VAnimSet::Instance().Find("walk"), nullptr);
  EXPECT_FALSE(DiskPathExists(dir_.File("vanim/mega.pak")));
  EXPECT_TRUE(log_.Contains("No folder to write vanim/mega.pak to"));
}

TEST_F(VertexAnimTest, AnUnwritablePackIsReported) {
  ASSERT_NE(Walk(), nullptr);
  // Export does not create missing folders; it reports failure through both its result and the
  // log.
  EXPECT_FALSE(VAnimSet::Instance().ExportPak(dir_.File("no/such/folder/mega.pak")));
  EXPECT_TRUE(log_.Contains("Unable to open file " + dir_.File("no/such/folder/mega.pak") +
                            " for exporting vertex animations"));
}

// ---------------------------------------------------------------------------------------------
// Playing

TEST_F(VertexAnimTest, SetAnimationMakesOneObjectInstancePerObject) {
  VAnimInstance instance;
  // The set is empty at this point, so the name is unknown and the instance stays without objects;
  // updating it is allowed and leaves the clock at 0.
  EXPECT_FALSE(instance.SetAnimation("walk"));
  EXPECT_TRUE(instance.GetObjects().empty());
  EXPECT_FALSE(instance.Update(0.01f));
  EXPECT_EQ(instance.GetTime(), 0.0f);
  StartWalk(&instance);
  ASSERT_EQ(instance.GetObjects().size(), 1u);
  // The same address: the object instance refers to the animation data held by the set rather than
  // to a copy.
  EXPECT_EQ(instance.GetObjects()[0]->GetObject(), &VAnimSet::Instance().Find("walk")->objects[0]);
}

TEST_F(VertexAnimTest, UpdateWrapsOnceWhenLoopingAndHoldsAtTheEndOtherwise) {
  VAnimInstance instance;
  StartWalk(&instance);
  const float duration = 2.0f * kFrameTime;
  EXPECT_FLOAT_EQ(instance.GetDuration(), duration);
  EXPECT_TRUE(instance.Update(0.05f));
  EXPECT_FLOAT_EQ(instance.GetTime(), 0.05f);
  // The clock reaches 0.1 against a length of 0.0667 and goes on at 0.0333. The result is false
  // for the step that hits the end, even though a looping animation keeps playing.
  EXPECT_FALSE(instance.Update(0.05f));
  EXPECT_NEAR(instance.GetTime(), 0.1f - duration, 1e-6f);
  // A step of several durations wraps once and then stops at the end.
  instance.SetAnimation("walk");
  // 0.5 less one length is 0.4333, still past the end, so the clock is held at 0.0667.
  EXPECT_FALSE(instance.Update(0.5f));
  EXPECT_FLOAT_EQ(instance.GetTime(), duration);

  instance.SetAnimation("walk");
  instance.loop = false;
  EXPECT_FALSE(instance.Update(0.1f));
  EXPECT_FLOAT_EQ(instance.GetTime(), duration);
  // Running backwards, the start is the end: the clock is held at 0 and the step reports false.
  instance.speed = -1.0f;
  EXPECT_FALSE(instance.Update(0.5f));
  EXPECT_EQ(instance.GetTime(), 0.0f);
  // Speed scales the step: 0.01 × 2 = 0.02.
  instance.speed = 2.0f;
  EXPECT_TRUE(instance.Update(0.01f));
  EXPECT_FLOAT_EQ(instance.GetTime(), 0.02f);
}

TEST_F(VertexAnimTest, SetTimeWrapsWhenLoopingAndHoldsWithinTheLengthOtherwise) {
  VAnimInstance instance;
  instance.SetTime(0.5f);
  EXPECT_EQ(instance.GetTime(), 0.0f) << "no animation, no clock";
  StartWalk(&instance);
  const float duration = 2.0f * kFrameTime;
  struct Case {
    bool loop;
    float seconds;
    float time;
  };
  // Unlike Update, which takes off one length at most, SetTime wraps any number of lengths and
  // negative times too: 3.5 lengths and -0.5 lengths both land on half a length.
  const Case cases[] = {{true, 0.05f, 0.05f},
                        {true, 3.5f * duration, 0.5f * duration},
                        {true, -0.5f * duration, 0.5f * duration},
                        {false, 3.5f * duration, duration},
                        {false, -1.0f, 0.0f}};
  for (const Case& c : cases) {
    instance.loop = c.loop;
    instance.SetTime(c.seconds);
    EXPECT_NEAR(instance.GetTime(), c.time, 1e-5f) << c.loop << " " << c.seconds;
  }
}

TEST_F(VertexAnimTest, SetColourTintsEveryObjectAndReleasedSpritesLoadAgainWhenDrawn) {
  // Differs from the first object by name alone, so both share a texture and yet must give a draw
  // each.
  ReadVa1("pair", Va1Text({ObjectRecord(), [] {
                             ObjectRecord second;
                             second.name = "second";
                             return second;
                           }()}));
  VAnimInstance instance;
  ASSERT_TRUE(instance.SetAnimation("pair"));
  instance.facing = true;
  instance.SetColour(0x80FF0000u);
  const std::vector<RecordingGraphics::Draw> draws = RenderDraws(&instance);
  ASSERT_EQ(draws.size(), 2u);
  for (const auto& draw : draws) EXPECT_EQ(draw.vertices[0].colour, 0x80FF0000u);

  // Nothing is loaded again by hand after this; the next render has to do it.
  instance.ReleaseSprites();
  const std::vector<RecordingGraphics::Draw> again = RenderDraws(&instance);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].texture, "body.png");
}

TEST_F(VertexAnimTest, ObjectsAreSortedByTheCurrentFramesKey) {
  ObjectRecord a;
  a.name = "a";
  a.texture = "body.png";
  // In frame 0 the keys are a = 2 and b = 1, so b comes first; in frame 1 they are a = 0 and b =
  // 1, and a comes first. The file order a, b alone would not pass the first check.
  a.sorts = {2, 0};
  ObjectRecord b;
  b.name = "b";
  b.texture = "other.png";
  b.sorts = {1, 1};
  ReadVa1("pair", Va1Text({a, b}));
  VAnimInstance instance;
  ASSERT_TRUE(instance.SetAnimation("pair"));
  // The clock stands at 0.25 and later 1.25 frames, well inside a frame both times, so rounding
  // cannot pick its neighbour.
  instance.Update(0.25f * kFrameTime);
  ASSERT_EQ(instance.GetObjects().size(), 2u);
  // Update reorders the list itself, so a position in GetObjects is not a lasting way to name an
  // object.
  EXPECT_EQ(instance.GetObjects()[0]->GetObject()->name.GetName(), "b");
  std::vector<RecordingGraphics::Draw> draws = RenderDraws(&instance);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, "other.png");
  EXPECT_EQ(draws[1].texture, "body.png");

  instance.Update(kFrameTime);
  EXPECT_EQ(instance.GetObjects()[0]->GetObject()->name.GetName(), "a");
  EXPECT_EQ(instance.GetObjects()[0]->GetSort(), 0);
  draws = RenderDraws(&instance);
  EXPECT_EQ(draws[0].texture, "body.png");
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(VertexAnimTest, RenderDrawsTheFramesTrianglesInPixels) {
  VAnimInstance instance;
  StartWalk(&instance);
  // Positions are fractions of the screen: 0.25 × 1024 and 0.5 × 512 both give 256 px, to which
  // the corner's (128, 64) is added.
  instance.position = Vec2(0.25f, 0.5f);
  instance.Update(0.0f);
  const std::vector<RecordingGraphics::Draw> draws = RenderDraws(&instance);
  ASSERT_EQ(draws.size(), 1u);
  const RecordingGraphics::Draw& draw = draws[0];
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(draw.texture, "body.png");
  EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
  ASSERT_EQ(draw.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(draw.vertices[2].x, 256.0f + 128.0f);
  EXPECT_FLOAT_EQ(draw.vertices[2].y, 256.0f + 64.0f);
  EXPECT_FLOAT_EQ(draw.vertices[2].u, 1.0f);
  EXPECT_EQ(draw.vertices[2].colour, 0xFFFFFFFFu);
  EXPECT_EQ(draw.vertices[2].rhw, 1.0f);
  EXPECT_FALSE(draw.additive);

  // Offset and zoom act after the placement.
  graphics_.Clear();
  instance.GetObjects()[0]->colour = 0x80FF0000u;
  // The offset cancels the position, leaving the corner's own (128, 64) px, which the zoom doubles
  // to (256, 128).
  instance.Render(Vec2(0.25f, 0.5f), 2.0f);
  EXPECT_FLOAT_EQ(graphics_.Draws()[0].vertices[2].x, 256.0f);
  EXPECT_FLOAT_EQ(graphics_.Draws()[0].vertices[2].y, 128.0f);
  EXPECT_EQ(graphics_.Draws()[0].vertices[2].colour, 0x80FF0000u);
}

TEST_F(VertexAnimTest, PositionsGlideAcrossTheWrapButTextureCoordinatesDoNot) {
  VAnimInstance instance;
  StartWalk(&instance);
  // Half way through frame 0: both blend towards frame 1.
  instance.Update(0.5f * kFrameTime);
  ScreenVertex corner = RenderDraws(&instance)[0].vertices[1];
  // Corner 1 goes from x 128 to 256 and u 1 to 0.5 between the frames, so half way is 192 and
  // 0.75.
  EXPECT_NEAR(corner.x, 128.0f + 64.0f, 0.01f);
  EXPECT_NEAR(corner.u, 0.75f, 1e-4f);

  // Half way through frame 1, the last: positions blend back towards frame 0, UVs stay.
  instance.Update(kFrameTime);
  corner = RenderDraws(&instance)[0].vertices[1];
  // From 256 back towards frame 0's 128, half way is again 192; only u, at 0.5 instead of 0.75,
  // tells the two moments apart.
  EXPECT_NEAR(corner.x, 256.0f - 64.0f, 0.01f);
  EXPECT_FLOAT_EQ(corner.u, 0.5f);

  // The clock has not moved: the same moment now shows frame 1's own 256.
  instance.interpolate = false;
  corner = RenderDraws(&instance)[0].vertices[1];
  EXPECT_FLOAT_EQ(corner.x, 256.0f);
}

TEST_F(VertexAnimTest, AFinishedAnimationShowsItsLastFrame) {
  VAnimInstance instance;
  StartWalk(&instance);
  instance.loop = false;
  // The clock is held at two whole frames, one past the last frame's number 1. Corner 0 at x = 128
  // is frame 1 unblended.
  instance.Update(1.0f);
  const ScreenVertex corner = RenderDraws(&instance)[0].vertices[0];
  EXPECT_FLOAT_EQ(corner.x, 128.0f);
  EXPECT_FLOAT_EQ(corner.u, 0.0f);
}

TEST_F(VertexAnimTest, ObjectsWithoutGeometryOrHiddenAreNotDrawn) {
  ObjectRecord broken;
  broken.name = "broken";
  broken.texture = "other.png";
  // Five indices against a declared six, so this object has no geometry.
  broken.indices = "1, 2, 3, 1, 3";
  ObjectRecord hidden;
  hidden.name = "hidden";
  hidden.texture = "other.png";
  ReadVa1("mixed", Va1Text({ObjectRecord(), broken, hidden}));
  VAnimInstance instance;
  ASSERT_TRUE(instance.SetAnimation("mixed"));
  // Hides the object in this instance only; position 2 follows the file order, as no update has
  // sorted the list yet and all keys are equal.
  instance.GetObjects()[2]->visible = false;
  // The values are steps, not times: the clock visits 0, 0.5 and 1.5 frames, covering both frames
  // and the blend between them.
  for (float t : {0.0f, 0.5f * kFrameTime, kFrameTime}) {
    instance.Update(t);
    const std::vector<RecordingGraphics::Draw> draws = RenderDraws(&instance);
    ASSERT_EQ(draws.size(), 1u) << t;
    EXPECT_EQ(draws[0].texture, "body.png");
  }
}

TEST_F(VertexAnimTest, AdditiveBlendingIsOnForTheDrawAndOffAfterIt) {
  VAnimInstance instance;
  StartWalk(&instance);
  instance.additive = true;
  const std::vector<RecordingGraphics::Draw> draws = RenderDraws(&instance);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_TRUE(draws[0].additive);
  // The blend state belongs to the device, so one left additive would carry over into whatever is
  // drawn next.
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);
}

TEST_F(VertexAnimTest, TextureOverrideAndSpriteSetUVs) {
  graphics_.AddImage("strip.png", 256, 64);
  // Two frames on a 256 px strip make each frame 128 px wide, half of the texture.
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("bodystrip", "strip.png", 2));
  VAnimInstance instance;
  StartWalk(&instance);
  // The override names a sprite of the set, not an image file; the set leads on to strip.png.
  instance.GetObjects()[0]->textureOverride = "bodystrip";
  const std::vector<RecordingGraphics::Draw> draws = RenderDraws(&instance);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, "strip.png");
  // The far corner of the mesh's texture is the far corner of the strip's first half.
  EXPECT_NEAR(draws[0].vertices[2].u, 0.5f, 0.01f);
  EXPECT_NEAR(draws[0].vertices[2].v, 1.0f, 0.01f);
  EXPECT_NEAR(draws[0].vertices[0].u, 0.0f, 0.01f);
}

TEST_F(VertexAnimTest, EachTextureIsLoadedOnceAndReloadedOnRequest) {
  VAnimInstance instance;
  StartWalk(&instance);
  RenderDraws(&instance);
  RenderDraws(&instance);
  // Two frames and two renders share one request. RenderDraws clears the recording before each
  // render, yet the load requests stay counted across those clears.
  EXPECT_EQ(graphics_.LoadRequests().size(), 1u);
  instance.ReloadSprites();
  // The request is made by the reload itself, before anything is drawn again.
  EXPECT_EQ(graphics_.LoadRequests().size(), 2u);
  EXPECT_EQ(RenderDraws(&instance)[0].texture, "body.png");
}

TEST_F(VertexAnimTest, TransformPointTurnsInPixelsThenScalesMirrorsAndPlaces) {
  struct Case {
    float rotation;
    Vec2 scale;
    bool facing;
    Vec2 position;
    Vec2 point;
    Vec2 expected;
  };
  // On 1024 × 512, 0.1 across is 102.4 px and 0.2 down is 102.4 px too: a quarter turn
  // (clockwise on screen, y down) takes one onto the other.
  const Case cases[] = {
      {0.0f, {1, 1}, true, {0.5f, 0.5f}, {0.1f, 0.2f}, {0.6f, 0.7f}},
      {0.0f, {1, 1}, false, {0.5f, 0.5f}, {0.1f, 0.2f}, {0.4f, 0.7f}},
      {90.0f, {1, 1}, true, {0, 0}, {0.1f, 0.0f}, {0.0f, 0.2f}},
      {90.0f, {1, 1}, true, {0, 0}, {0.0f, 0.2f}, {-0.1f, 0.0f}},
      {180.0f, {1, 1}, true, {0, 0}, {0.1f, 0.2f}, {-0.1f, -0.2f}},
      {0.0f, {2, 3}, true, {0, 0}, {0.1f, 0.1f}, {0.2f, 0.3f}},
      {90.0f, {2, 1}, false, {0.5f, 0.5f}, {0.0f, 0.2f}, {0.7f, 0.5f}},
  };
  // In the last case (0, 0.2) is 102.4 px down; the quarter turn makes it 102.4 px left, or -0.1;
  // scaling gives -0.2, mirroring +0.2, and the position brings it to 0.7. Turning in screen
  // fractions instead of pixels would give -0.2 after the first step.
  for (const Case& c : cases) {
    // No animation is set: the transform depends on the instance's placement alone.
    VAnimInstance instance;
    instance.SetRotation(c.rotation);
    instance.scale = c.scale;
    instance.facing = c.facing;
    instance.position = c.position;
    const Vec2 p = instance.TransformPoint(c.point);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.rotation << " " << c.facing;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.rotation << " " << c.facing;
  }
}

TEST_F(VertexAnimTest, PickObjectFindsNothingUntilARenderTrackedBounds) {
  VAnimInstance instance;
  StartWalk(&instance);
  // The middle of the 128 × 64 px quad, as a fraction of the screen.
  const Vec2 inside(64.0f / kW, 32.0f / kH);
  EXPECT_EQ(instance.PickObject(inside), nullptr);
  // Turned off by hand so that the next render is sure to record no bounds.
  instance.trackBounds = false;
  RenderDraws(&instance);
  EXPECT_EQ(instance.PickObject(inside), nullptr);
  // A pick switches tracking on for later renders, so the first pick comes back empty and one made
  // after the next render can succeed.
  EXPECT_TRUE(instance.trackBounds);
  RenderDraws(&instance);
  EXPECT_EQ(instance.PickObject(inside), instance.GetObjects()[0].get());
  EXPECT_NEAR(instance.GetBoundsMax().x, 128.0f / kW, 1e-6f);
  EXPECT_NEAR(instance.GetBoundsMax().y, 64.0f / kH, 1e-6f);
  // This is (204.8, 102.4) px, beyond the quad's right and lower edges.
  EXPECT_EQ(instance.PickObject(Vec2(0.2f, 0.2f)), nullptr);
}

TEST_F(VertexAnimTest, RenderDebugQueuesYellowTriangleEdges) {
  VAnimInstance instance;
  StartWalk(&instance);
  instance.position = Vec2(0.25f, 0.25f);
  instance.RenderDebug(Vec2(), 1.0f);
  // RenderDebug only queues its lines; clearing here and then rendering DDMan leaves those lines
  // as the one recorded draw.
  graphics_.Clear();
  dd::DDMan::Instance().Render();
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& lines = graphics_.Draws()[0].vertices;
  ASSERT_EQ(lines.size(), 12u);  // two triangles, three edges each
  for (const ScreenVertex& v : lines) EXPECT_EQ(v.colour, kYellow);
  // The first triangle's corners a (0, 0), b (128, 0), c (128, 64) px from (256, 128): a–b, a–c,
  // c–b.
  const float expected[6][2] = {{256, 128}, {384, 128}, {256, 128},
                                {384, 192}, {384, 192}, {384, 128}};
  // Only the first triangle's six points are compared, in the order its edges are queued: each
  // pair of points is one line.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(lines[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(lines[i].y, expected[i][1]) << i;
  }
}

}  // namespace
