/*
 * Lays down starting inputs for six fuzz targets, one subfolder per target below a common root.
 * WriteDataFileSeeds calls one function per target; each opens a SeedFolder and fills it with
 * sample files copied from the source tree and with short Lua texts written out here. Where a
 * target chooses its reader by the first byte, that byte goes in front of the text, so the number
 * passed with a seed has to agree with the selector list in the same function. A sample that
 * cannot be read gives no seed and no message.
 */
#include "fuzz/support/fuzz_data_seeds.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

namespace fuzz {

namespace {

class SeedFolder {
 public:
  // mkdir makes only the last part of the path, so the root has to exist already. Its result is
  // ignored, which lets a second run reuse the folder.
  SeedFolder(const std::string& root, const std::string& target) : folder_(root + "/" + target) {
    ::mkdir(folder_.c_str(), 0755);
  }
  // The seed named, its first byte the selector (none when selector is negative).
  void Put(const std::string& name, int selector, const std::string& text) const {
    // Opening truncates, so a later run replaces a seed of the same name. Binary mode keeps the
    // selector and the text byte for byte.
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    // The cast writes one raw byte, not a digit: selector 3 becomes the byte 0x03. Zero is a real
    // selector, which is why "none" is a negative number.
    if (selector >= 0) out << static_cast<char>(selector);
    out << text;
  }

 private:
  // Kept without a trailing slash; Put adds it.
  std::string folder_;
};

// A file that cannot be opened gives an empty string, because the stream's iterator equals the end
// iterator at once.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample file under the source's data folder behind the selector, when it exists.
void PutSample(const SeedFolder& folder, const std::string& source, const std::string& file, int selector) {
  const std::string text = ReadText(source + "/data/" + file);
  // A missing file and an empty one look the same here, and both are passed over.
  if (text.empty()) return;
  std::string name = file;
  // Keeps the seed a single file in the target's folder: "layouts/aquarium.lua" becomes
  // "layouts_aquarium.lua". With the slash left in, the name would point into a subfolder that
  // nobody makes.
  for (char& c : name) c = c == '/' ? '_' : c;
  folder.Put(name, selector, text);
}

void LayoutSeeds(const std::string& root, const std::string& source) {
  const SeedFolder folder(root, "layout_fuzz");
  PutSample(folder, source, "layouts/aquarium.lua", -1);
  PutSample(folder, source, "layouts/cardtable.lua", -1);
  folder.Put("largest_uid", -1, "Waypoints = { { UID = 2147483647, Pos = { 0.2, 0.2 } }, { Pos = { 0.4, 0.4 } } }");
  // The two linked waypoints lie 1000000 apart on x, while the other positions in this function
  // stay between 0 and 1.
  folder.Put("far_path", -1,
             "Waypoints = { { UID = 1, Pos = { 0, 0 } }, { UID = 2, Pos = { 1000000, 0 } } }\n"
             "Paths = { { PathPoints = { 1, 2 } } }\n"
             "Links = { { LinkFrom = 1, LinkTo = 2 } }\nVolumes = { { From = { 0, 0 }, To = { 0.5, 0.5 }, Type = 1 } }");
}

void CutsceneSeeds(const std::string& root, const std::string& source) {
  const SeedFolder folder(root, "cutscene_entry_fuzz");
  // Selectors: 0 video, 1 particle cutscene, 2 snow, 3 2D particles, 4 actor cutscene.
  PutSample(folder, source, "cutscenes/bell_night.lua", 0);
  PutSample(folder, source, "cutscenes/bell_scene.lua", 0);
  PutSample(folder, source, "cutscenes/bell_embers.lua", 1);
  PutSample(folder, source, "cutscenes/belfry_snow.lua", 2);
  PutSample(folder, source, "cutscenes/tower_bats.lua", 4);
  folder.Put("p2d", 3, "P2DVFX = { ParticleSystem = 'spark.p2d', GenTimeLim = 0.5 }");
  // The timeline goes from frame 0 straight to the largest int, so the distance between the two
  // frames is extreme as well as the ID.
  folder.Put("largest_frame", 0,
             "VideoObjects = { { Type = 'sprite', Name = 'a', ID = 2147483647, Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 },"
             " Timeline = { { Frame = 0 }, { Frame = 2147483647 } } } }");
  folder.Put("largest_pool", 1,
             "ParticleCutscene = { Particles = { { Name = 'sparks', MaxC = 2147483647,"
             " Timeline = { { Name = 'Rate', Type = 0, Values = { { Frame = 2147483647, Value = 1 } } } } } } }");
  folder.Put("largest_layer", 2, "SnowVFX = { Layers = { { Texture = 'spark.png', Max = 2147483647 } } }");
}

void DialogSeeds(const std::string& root, const std::string& source) {
  const SeedFolder folder(root, "dialog_fuzz");
  // Selectors: 0 settings, 1 scenes, 2 animation kinds, 3 subtitles, 4 video, 5 stream storyboard.
  PutSample(folder, source, "dialog/dialog_data.lua", 0);
  PutSample(folder, source, "dialog/dialog_scene.lua", 1);
  PutSample(folder, source, "dialog/dialog_anim.lua", 2);
  PutSample(folder, source, "infos/subtitles.lua", 3);
  PutSample(folder, source, "infos/video_storyboard.lua", 4);
  folder.Put("stream", 5, "StreamStoryboard = { { Name = 'a', Stream = 'a.ogv', Voice = 'v', FadeTime = 1 } }");
  // The number sits inside a text, so it is reached only by parsing the brackets. The smallest int
  // has no positive counterpart in 32 bits.
  folder.Put("smallest_slot", 1,
             "DialogScene = { { Name = 'a', Voiceover = 'line[-2147483648]', Slot1 = 'hero', OptionText1 = 'x' } }");
  folder.Put("largest_counts", 0, "DialogData = { SlotC = 2147483647, OptionC = 2147483647 }");
}

void EffectFileSeeds(const std::string& root, const std::string& source) {
  const SeedFolder folder(root, "effect_files_fuzz");
  // Selectors: 0 smoke, 1 soft body, 2 soft-body cache, 3 particle grids, 4 lightning.
  PutSample(folder, source, "effects/hearth_smoke.lua", 0);
  PutSample(folder, source, "effects/bell_rope.sbd", 1);
  PutSample(folder, source, "effects/tower_lightning.lua", 4);
  // Shared by both smoke seeds, so that they differ in StartTime alone.
  const char* const state = "States = { { Name = 's', TextureSet = 'puff', SetC = 2, GenTime = 100 } }";
  folder.Put("smoke_start_1e7", 0, std::string("Smoke = { DefaultState = 's', StartTime = 1e7, ") + state + " }");
  // 1e10 is past the range of a 32-bit int, while the 1e7 of the seed before still fits.
  folder.Put("smoke_start_1e10", 0, std::string("Smoke = { DefaultState = 's', StartTime = 1e10, ") + state + " }");
  // Each side is harmless alone, but 65536 * 65536 is 2 to the power 32, which wraps to 0 in
  // 32-bit unsigned arithmetic.
  folder.Put("softbody_wrapping", 1, "Softbody = { Image = 'tile.png', Width = 65536, Height = 65536 }");
  // 1e30 is still a finite float, yet far beyond any 64-bit integer.
  folder.Put("softbody_start", 1, "Softbody = { Image = 'tile.png', Width = 3, Height = 3, StartTime = { 1e30, 1e30 } }");
  folder.Put("cache", 2,
             "SoftbodyCache = { Width = 1366, Height = 768, Entries = { { Name = 'effects/cached.sbd',"
             " FixedData = { { x = 1, y = 1, Pos = { 0.5, 0.5 } } }, UnfixedForces = { 'Force[0.5]' } } } }");
  folder.Put("grids", 3,
             "SFXGridData = { Looping = true, SpawnContinuousC = 4 }\nSFXGrid = { { ParticleSystem = 'spark.p2d',"
             " Delay = 0.1, Progress = 1, Lines = { { From = { 0.1, 0.1 }, To = { 0.5, 0.5 } } } } }");
  folder.Put("grids_largest_spawn", 3,
             "SFXGridData = { SpawnContinuousC = 2147483647 }\nSFXGrid = { { Progress = 1,"
             " Lines = { { From = { 0, 0 }, To = { 1, 1 } } } } }");
}

void RoomEffectSeeds(const std::string& root, const std::string& source) {
  const SeedFolder folder(root, "room_effects_fuzz");
  // Selectors: 0 the snow table, 1 the water table, 2 an effect request's parameters.
  PutSample(folder, source, "infos/snow.lua", 0);
  PutSample(folder, source, "infos/water.lua", 1);
  folder.Put("snow_largest", 0,
             "Snow = { { Name = 'a', Sprites = 'spark.png', Intensity = 2147483647 },"
             " { Name = 'b', Sprites = 'spark.png', StartTime = 1e30 } }");
  folder.Put("request_plain", 2, "");
  folder.Put("request_light", 2, "glow.png[key]");
  folder.Put("request_grid", 2, "cells[2147483647],radius[0.2]");
  folder.Put("request_shake", 2, "time[1e30],amp[10]");
}

void ItemKindTableSeeds(const std::string& root, const std::string& source) {
  const SeedFolder folder(root, "item_kind_tables_fuzz");
  // Selectors: even the book tables (one text for all three), odd the zoom table.
  const std::string books = ReadText(source + "/data/infos/book.lua") + "\n" +
                            ReadText(source + "/data/infos/bookitems.lua") + "\n" +
                            ReadText(source + "/data/infos/bookpageitems.lua");
  // Uses Put, not PutSample: the joined text holds at least the two line breaks, so this seed is
  // written even when none of the three files exists.
  folder.Put("sample_books", 0, books);
  PutSample(folder, source, "infos/zoom.lua", 1);
  folder.Put("smallest_pages", 0, "Book = { { Name = 'a', PageCount = -2147483648, StartPage = 2 } }");
  // The item's page equals the book's page count, both the largest int, so adding one to either
  // leaves the int range.
  folder.Put("hidden_pages", 0,
             "Book = { { Name = 'a', PageCount = 2147483647, KeywordShow = 'shown', ItemList = 'left, right' } }\n"
             "BookItems = { { Name = 'i', Book = 'a', Page = 2147483647, Action = 'x', Keyword = 'k' } }");
}

}  // namespace

// The calls write to separate folders and can run in any order.
void WriteDataFileSeeds(const std::string& root, const std::string& source) {
  LayoutSeeds(root, source);
  CutsceneSeeds(root, source);
  DialogSeeds(root, source);
  EffectFileSeeds(root, source);
  RoomEffectSeeds(root, source);
  ItemKindTableSeeds(root, source);
}

}  // namespace fuzz
