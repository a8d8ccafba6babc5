/*
 * Feeds short Lua texts to the readers of the room presentation tables and checks the records that
 * come out. Each test passes a text to the fixture's data_.Read, looks a record up with Find and
 * compares its fields, so the expected values pin down defaults, limits and the separators of each
 * list text. A lookup that should succeed is asserted non-null before its fields are used, because
 * an EXPECT would let the test go on and dereference null. Bad values are checked twice where a
 * fault line is due: in the record and in the fixture's log_.
 */
#include "hom/data/room_presentation_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "tests/hom/data/data_table_fixture.h"

namespace {

using hom::CursorFXInfo;
using Strings = std::vector<std::string>;

class RoomPresentationDataTest : public DataTableTest {};

// A "Scale" of exactly two usable components wins. Otherwise ScaleX and ScaleY are read one by
// one, each 1 when missing or not positive, and the result is held within 0.1 to 16. So {2, 3, 4}
// with ScaleX = 6 gives 6 and 1: three components void the pair and ScaleY is missing. A negative
// ScaleX of -2 becomes the default 1, while a small positive ScaleY of 0.01 is raised to 0.1.
TEST_F(RoomPresentationDataTest, ZoomScaleFallsBackAsAWholeAndIsClamped) {
  const struct {
    const char* keys;
    float x, y;
  } cases[] = {
      {"Scale = {2, 3}", 2.0f, 3.0f},
      // Only the clamp applies: no component is below the threshold.
      {"Scale = {0.05, 3}", 0.1f, 3.0f},
      {"Scale = {20, 3}", 16.0f, 3.0f},
      // A zero component discards "Scale" as a whole, so its 3 is lost.
      {"Scale = {0, 3}", 1.0f, 1.0f},
      {"Scale = {0, 3}, ScaleX = 2, ScaleY = 5", 2.0f, 5.0f},
      {"Scale = {2, 3, 4}, ScaleX = 6", 6.0f, 1.0f},
      {"ScaleX = 40", 16.0f, 1.0f},
      {"ScaleX = -2, ScaleY = 0.01", 1.0f, 0.1f},
      {"", 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // With empty keys the entry ends in a comma, which Lua accepts. The name is written as 'z' and
    // looked up as "Z", so each case also relies on Find ignoring case.
    const auto table = data_.Read<hom::ZoomData>(std::string("{ {Name = 'z', ") + c.keys + "} }");
    const hom::ZoomInfo* zoom = table->Find("Z");
    ASSERT_NE(zoom, nullptr);
    EXPECT_FLOAT_EQ(zoom->Scale.x, c.x);
    EXPECT_FLOAT_EQ(zoom->Scale.y, c.y);
  }
}

TEST_F(RoomPresentationDataTest, ZoomItemListsSplitAtCommasAndBars) {
  const auto table = data_.Read<hom::ZoomData>(R"({
    {Name = "lens", Image = "lens.png", Mask = "mask.png", Distortion = 0.5,
     HiddenItems = " key | coin,, ring ", HideItems = "a;b"} })");
  const hom::ZoomInfo* zoom = table->Find("lens");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->Image, "lens.png");
  EXPECT_EQ(zoom->Mask, "mask.png");
  EXPECT_FLOAT_EQ(zoom->Distortion, 0.5f);
  // Blanks around a name are cut and the empty part between the two commas is dropped, which
  // leaves three names.
  EXPECT_EQ(zoom->HiddenItems, (Strings{"key", "coin", "ring"}));
  // A semicolon does not separate items here, so "a;b" stays one name, unlike in the Items of an
  // effect.
  EXPECT_EQ(zoom->HideItems, (Strings{"a;b"}));
}

TEST_F(RoomPresentationDataTest, EffectsNeedNameAndTypeAndDefaultTheirDurationToMinusOne) {
  const auto table = data_.Read<hom::EffectData>(R"({
    {Name = "glow", Type = "particles", Items = "a; b/c|d , ,e", OffsetX = 4, OffsetY = -2,
     File = "glow.p2d", DefaultParams = "size[2]"},
    {Name = "timed", Type = "flash", Duration = 2.5},
    {Name = "untyped"},
    {Type = "nameless"} })");
  // Only "glow" and "timed" carry both keys. The entry without Type and the one without Name leave
  // no record.
  EXPECT_EQ(table->Count(), 2);
  EXPECT_EQ(table->Find("untyped"), nullptr);
  const hom::EffectInfo* glow = table->Find("GLOW");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->Type, "particles");
  EXPECT_EQ(glow->File, "glow.p2d");
  // Effect items split at ";", "/", "|" and ",". The blank part in "d , ,e" is dropped, so five
  // names remain.
  EXPECT_EQ(glow->Items, (Strings{"a", "b", "c", "d", "e"}));
  // An entry without Duration gets -1, which keeps "not given" apart from a written 0.
  EXPECT_FLOAT_EQ(glow->Duration, -1.0f);
  EXPECT_FLOAT_EQ(glow->OffsetX, 4.0f);
  EXPECT_FLOAT_EQ(glow->OffsetY, -2.0f);
  EXPECT_EQ(glow->DefaultParams, "size[2]");
  ASSERT_NE(table->Find("timed"), nullptr);
  EXPECT_FLOAT_EQ(table->Find("timed")->Duration, 2.5f);
  // Leaving out the two incomplete entries is quiet: they add no fault line.
  EXPECT_EQ(FaultLines(), 0);
}

// List elements that are not tables are skipped without leaving a gap, and an empty table still
// makes an element with default fields. Indexes in the result therefore count the kept tables, not
// the positions in the Lua text.
TEST_F(RoomPresentationDataTest, SubTablesKeepTheirTablesInFileOrder) {
  const auto eyes = data_.Read<hom::EyesData>(R"({
    {Name = "owl", Offsets = { {Offset = {1, 2}}, 7, {Offset = {3, 4}}, {} }},
    {Name = "bare", Offsets = "none"} })");
  const hom::EyesInfo* owl = eyes->Find("owl");
  ASSERT_NE(owl, nullptr);
  // Four elements are written and the 7 is skipped, so {3, 4} moves to index 1 and {} becomes
  // index 2 with a zero offset. The size is asserted because the next lines index into the vector.
  ASSERT_EQ(owl->Offsets.size(), 3u);
  EXPECT_FLOAT_EQ(owl->Offsets[0].x, 1.0f);
  EXPECT_FLOAT_EQ(owl->Offsets[1].y, 4.0f);
  EXPECT_FLOAT_EQ(owl->Offsets[2].x, 0.0f);
  EXPECT_FLOAT_EQ(owl->Duration, 1.0f);
  EXPECT_FLOAT_EQ(owl->MaxRangeH.x, -1.0f);
  EXPECT_FLOAT_EQ(owl->MaxRangeV.y, 1.0f);
  ASSERT_NE(eyes->Find("bare"), nullptr);
  // A string where a list of tables is expected gives an empty list, and the record itself stays.
  EXPECT_TRUE(eyes->Find("bare")->Offsets.empty());

  const auto scroll = data_.Read<hom::ScrollData>(R"({
    {Name = "clouds", Speed = {0.5, 0}, Actions = { {Actions = "A"}, "skip", {Actions = "B"},
     {Time = 2, Actions = "C"} }, EndActions = "END"} })");
  const hom::ScrollInfo* clouds = scroll->Find("clouds");
  ASSERT_NE(clouds, nullptr);
  ASSERT_EQ(clouds->Actions.size(), 3u);
  // Actions without Time get 0. The "skip" string takes no place, so "B" follows "A" directly.
  const std::pair<float, std::string> expected[] = {{0.0f, "A"}, {0.0f, "B"}, {2.0f, "C"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(clouds->Actions[i].Time, expected[i].first);
    EXPECT_EQ(clouds->Actions[i].Actions, expected[i].second);
  }
  EXPECT_FLOAT_EQ(clouds->Speed.x, 0.5f);
  EXPECT_EQ(clouds->EndActions, "END");
}

// Sprite names also split at ":", which the zoom and effect lists are not tested with. The doubled
// comma and the colon at the end make empty parts, and these are dropped, so the text gives
// exactly four names.
TEST_F(RoomPresentationDataTest, SnowSpritesSplitAtColonsCommasAndBars) {
  const auto table = data_.Read<hom::SnowData>(R"({
    {Name = "storm", Sprites = " flake1 :flake2,, flake3 | flake4: ", Intensity = 30,
     WindDirectionX = 0.2, WindDirectionY = -1},
    {Name = "calm"} })");
  const hom::SnowInfo* storm = table->Find("storm");
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->Sprites, (Strings{"flake1", "flake2", "flake3", "flake4"}));
  EXPECT_EQ(storm->Intensity, 30);
  EXPECT_FLOAT_EQ(storm->WindDirection.x, 0.2f);
  EXPECT_FLOAT_EQ(storm->WindDirection.y, -1.0f);
  const hom::SnowInfo* calm = table->Find("calm");
  ASSERT_NE(calm, nullptr);
  EXPECT_TRUE(calm->Sprites.empty());
  EXPECT_FLOAT_EQ(calm->Speed, 0.1f);
}

// A finite value above the range is replaced by the upper limit, while minus infinity is refused
// and leaves the start time at 0. Both outcomes must be logged, with the file, the record and the
// key in the line, so that a data author can find the entry.
TEST_F(RoomPresentationDataTest, AHostileSnowIntensityOrStartTimeIsClampedWithOneLineEach) {
  const struct {
    const char* keys;
    int intensity;
    float startTime;
    const char* line;
  } cases[] = {
      // Each layer's flakes are allocated whole; the start time is warmed up step by step.
      {"Intensity = 2147483647", num::kMaxParticles, 0.0f, "\"Intensity\" 2147483647 is outside 0 to 65536"},
      {"StartTime = 1e30", 0, num::kMaxWarmUpSeconds, "\"StartTime\" 1e+30 is outside 0 to 300; using 300"},
      {"StartTime = -1/0", 0, 0.0f, "\"StartTime\" -inf is outside 0 to 300; refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The log belongs to the fixture and lives through the whole loop. Without clearing it, the
    // count of one line below would also take in the lines of earlier cases.
    log_.Clear();
    const auto table = data_.Read<hom::SnowData>(std::string("{ { Name = 'storm', ") + c.keys + " } }");
    const hom::SnowInfo* storm = table->Find("storm");
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->Intensity, c.intensity);
    EXPECT_EQ(storm->StartTime, c.startTime);
    // The count comes first and shows that one bad key makes one line. The next check then tells
    // that it is the right line.
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 1);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, std::string("infos/snow.lua: snow storm: ") + c.line));
  }
}

// Each text key holds its own name and the numbers run from 1 to 6, so two keys read into each
// other's fields show up as a mismatch. Equal sample values would hide such a swap.
TEST_F(RoomPresentationDataTest, RoomFrameReadsEachKeyIntoItsOwnField) {
  const auto table = data_.Read<hom::RoomFrameData>(R"({
    {Name = "plain"},
    {Name = "full", TopLeft = "TopLeft", TopRight = "TopRight", BottomLeft = "BottomLeft",
     BottomRight = "BottomRight", Left = "Left", Right = "Right", Top = "Top", Bottom = "Bottom",
     MidLeft = "MidLeft", MidRight = "MidRight", MidTop = "MidTop", MidBottom = "MidBottom",
     ExitName = "ExitName", ExitImage = "ExitImage", ExitOverImage = "ExitOverImage",
     ExitAlignment = "ExitAlignment", CornerOffsetX = 1, CornerOffsetY = 2, ExitOffsetX = 3,
     ExitOffsetY = 4, BorderX = 5, BorderY = 6} })");
  // Lists the text fields in the order of the expected list for "full". A field added to one must
  // be added to the other at the same place, and the count of 16 for "plain" must grow with it.
  const auto texts = [](const hom::RoomFrameInfo& f) {
    return Strings{f.TopLeft,  f.TopRight, f.BottomLeft, f.BottomRight,   f.Left,
                   f.Right,    f.Top,      f.Bottom,     f.MidLeft,       f.MidRight,
                   f.MidTop,   f.MidBottom, f.ExitName,  f.ExitImage,     f.ExitOverImage,
                   f.ExitAlignment};
  };
  const auto numbers = [](const hom::RoomFrameInfo& f) {
    return std::vector<int>{f.CornerOffsetX, f.CornerOffsetY, f.ExitOffsetX,
                            f.ExitOffsetY,   f.BorderX,       f.BorderY};
  };
  const hom::RoomFrameInfo* plain = table->Find("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(texts(*plain), Strings(16));
  // The parentheses matter: they make six zeros, while braces would make a single element of value
  // 6.
  EXPECT_EQ(numbers(*plain), std::vector<int>(6));
  const hom::RoomFrameInfo* full = table->Find("full");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(texts(*full),
            (Strings{"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Left", "Right", "Top",
                     "Bottom", "MidLeft", "MidRight", "MidTop", "MidBottom", "ExitName",
                     "ExitImage", "ExitOverImage", "ExitAlignment"}));
  EXPECT_EQ(numbers(*full), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// Parts split at commas and bars, empty parts are dropped, and each remaining part is read as far
// as it is a number. The numbers are then sorted upwards and duplicates stay: "30, 10|20,10" gives
// 10, 10, 20, 30. A word such as "end" counts as 0 and so moves to the front of 3 and 5, and
// "12abc" gives 12.
TEST_F(RoomPresentationDataTest, VideoAnimFramesAreSortedNumbersWithZeroForWords) {
  const struct {
    const char* frames;
    std::vector<int> expected;
  } cases[] = {
      {"30, 10|20,10", {10, 10, 20, 30}},
      {"5, end, 3", {0, 3, 5}},
      {"12abc|, |-4", {-4, 12}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    // The frame text goes into a single-quoted Lua string, so a case must not contain a single
    // quote.
    const auto table = data_.Read<hom::VideoAnimData>(
        std::string("{ {Name = 'v', Video = 'v.ogv', Frames = '") + c.frames + "'} }");
    const hom::VideoAnimInfo* anim = table->Find("v");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->Frames, c.expected);
    EXPECT_EQ(anim->Video, "v.ogv");
  }
}

// A part such as "x[5]" becomes the name "x" and the count 5. Empty brackets give no count, so
// "x[]" stays whole with 0. In "trail[2]b]" the text between the brackets is "2]b", which reads as
// 2, and the name is "trail".
TEST_F(RoomPresentationDataTest, CursorFXSplitsTheBurstCountOffTheFiredPartsOnly) {
  const auto table = data_.Read<hom::CursorFXData>(R"({
    {Name = "fx", MouseDownPart = "x[5]", MouseUpPart = "x[]", BeginPart = "[3]sparks",
     EndPart = "trail[2]b]", IdlePart = "idle[4]", MovePart = "move[1]", DragPart = "drag[9]"},
    {Name = "plain", MouseDownPart = "burst"} })");
  const CursorFXInfo* fx = table->Find("fx");
  ASSERT_NE(fx, nullptr);
  // Pairs what was read with what is expected, so that one loop checks the four parts that carry a
  // count and the trace names the failing field.
  const struct {
    const char* field;
    std::string part;
    int count;
    std::string expectedPart;
    int expectedCount;
  } cases[] = {
      {"MouseDownPart", fx->MouseDownPart, fx->MouseDownCount, "x", 5},
      {"MouseUpPart", fx->MouseUpPart, fx->MouseUpCount, "x[]", 0},
      // A "[" at the start does not open a count.
      {"BeginPart", fx->BeginPart, fx->BeginCount, "[3]sparks", 0},
      // The count runs to the last "]"; its text is read as far as it is a number.
      {"EndPart", fx->EndPart, fx->EndCount, "trail", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(c.part, c.expectedPart);
    EXPECT_EQ(c.count, c.expectedCount);
  }
  // These three parts have their brackets left in the name, since no count is split off them.
  EXPECT_EQ((Strings{fx->IdlePart, fx->MovePart, fx->DragPart}),
            (Strings{"idle[4]", "move[1]", "drag[9]"}));
  ASSERT_NE(table->Find("plain"), nullptr);
  EXPECT_EQ(table->Find("plain")->MouseDownPart, "burst");
  // A part without brackets keeps its whole text and leaves the count at 0.
  EXPECT_EQ(table->Find("plain")->MouseDownCount, 0);
}

TEST_F(RoomPresentationDataTest, ShakeAndOverlayDefaults) {
  const auto shakes = data_.Read<hom::ActionEffectData>(R"({
    {Name = "quake"},
    {Name = "tremor", Magnitude = 0.2, CycleCount = 3, TriggerWrong = 1, IsLinear = true} })");
  const hom::ActionEffectInfo* quake = shakes->Find("quake");
  ASSERT_NE(quake, nullptr);
  EXPECT_FLOAT_EQ(quake->Duration, 1.0f);
  EXPECT_FLOAT_EQ(quake->Magnitude, 0.01f);
  EXPECT_EQ(quake->CycleCount, 1);
  EXPECT_FALSE(quake->TriggerCorrect);
  EXPECT_FALSE(quake->TriggerWrong);
  const hom::ActionEffectInfo* tremor = shakes->Find("tremor");
  ASSERT_NE(tremor, nullptr);
  EXPECT_FLOAT_EQ(tremor->Magnitude, 0.2f);
  EXPECT_EQ(tremor->CycleCount, 3);
  // The number 1 counts as true for this key, just as IsLinear takes a Lua boolean.
  EXPECT_TRUE(tremor->TriggerWrong);
  EXPECT_TRUE(tremor->IsLinear);

  const auto overlays = data_.Read<hom::VideoOverlayData>(R"({
    {Name = "intro", Type = "stream"},
    {Name = "embedded", EmbedItem = "lamp", EmbedLayer = 0, DisableSkip = true} })");
  ASSERT_NE(overlays->Find("intro"), nullptr);
  // A missing EmbedLayer is -1, because 0 is a layer that an entry can name, as "embedded" does.
  EXPECT_EQ(overlays->Find("intro")->EmbedLayer, -1);
  EXPECT_EQ(overlays->Find("intro")->Type, "stream");
  ASSERT_NE(overlays->Find("embedded"), nullptr);
  EXPECT_EQ(overlays->Find("embedded")->EmbedLayer, 0);
  EXPECT_TRUE(overlays->Find("embedded")->DisableSkip);
}

}  // namespace
