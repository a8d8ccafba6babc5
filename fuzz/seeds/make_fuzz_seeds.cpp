// Writes a seed folder for each fuzz target below the given folder: files made by our own
// writers (archives, string tables, saves, chunks, cursors, Theora clips, particle systems,
// background scenes, skeletal and vertex animations), the sample game's panels and by the tests'
// fixture makers (sounds, modules, images, animated cursors).
//   make_fuzz_seeds <folder>   then   <target> -max_total_time=300 <folder>/<target>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>

#include "core/archive.h"
#include "core/archive_writer.h"
#include "core/chunk.h"
#include "core/file_io.h"
#include "core/strman.h"
#include "core/vfs.h"
#include "fuzz/support/fuzz_data_seeds.h"
#include "fuzz/support/fuzz_hom_save.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_save_store.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "game/pet/pet.h"
#include "platform/theora/theora_encoder.h"
#include "platform/win32/cursor_file.h"
#include "vfx/background/bg_scene.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/bones/vertex_anim.h"
#include "vfx/particles/particle_system.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/image_fixtures.h"

namespace {

// The folder named on the command line. main makes it absolute before any seed is written, because
// the later writers run in a scratch working folder, where a relative path would lead somewhere
// else.
std::string g_root;

// Gives the path of a target's seed folder and makes the folder on the way. The result of mkdir is
// ignored on purpose: from a target's second seed on, the folder is already there and the call
// fails harmlessly. mkdir makes one level, so g_root itself must exist first, which main sees to.
std::string Folder(const std::string& target) {
  const std::string folder = g_root + "/" + target;
  ::mkdir(folder.c_str(), 0755);
  return folder;
}

// Binary mode keeps the bytes as given, which the seeds with selector bytes and binary records
// depend on. The name is unique within a target: a second seed put under the same name replaces
// the first.
void Put(const std::string& target, const std::string& name, const std::string& bytes) {
  std::ofstream(Folder(target) + "/" + name, std::ios::binary) << bytes;
}

// The form for writers that return byte vectors. The string is built from the iterator pair, so
// zero bytes inside the data are kept.
void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  Put(target, name, std::string(bytes.begin(), bytes.end()));
}

// A file that cannot be opened gives an empty string, the same as an empty file. Callers that test
// for empty text use this to leave out the seed of a sample file that is not there.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive with its directory stored raw, the form whose records archive_fuzz compresses.
std::string WithRawDirectory(const std::string& archive) {
  // Reads four bytes in the machine's own byte order, which is little-endian on the usual targets.
  // memcpy is used because the address need not be aligned for a uint32_t. There is no bounds
  // check, so the archive must hold at least 24 bytes for the three header reads below.
  auto le32 = [&](size_t at) {
    uint32_t value;
    std::memcpy(&value, archive.data() + at, 4);
    return value;
  };
  // The header fields used here: the directory's offset at byte 12, its stored size at 16 and its
  // unpacked size at 20.
  const uint32_t offset = le32(12);
  const uint32_t storedSize = le32(16);
  // uncompress reads this as the capacity of the output buffer and writes the real unpacked length
  // back into it, so it has to be a zlib uLongf and not a uint32_t.
  uLongf rawSize = le32(20);
  std::string raw(rawSize, '\0');
  // If the directory does not unpack, the archive is returned unchanged, so the seed is then a
  // second copy of the packed archive and not a broken one.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                 reinterpret_cast<const Bytef*>(archive.data() + offset), storedSize) != Z_OK) {
    return archive;
  }
  // Keeps everything before the directory and puts the unpacked directory in place of the packed
  // one. Anything that followed the directory offset is dropped, so this relies on the directory
  // being the last part of the archive.
  std::string out = archive.substr(0, offset) + raw;
  // The stored size must now be the unpacked size, or a reader would take too few bytes of the
  // directory. Four bytes of the wider uLongf are copied, which are its low half on a
  // little-endian machine.
  std::memcpy(out.data() + 16, &rawSize, 4);
  return out;
}

// The files differ in how they pack: a short text, 20000 equal characters that shrink to almost
// nothing, and three raw bytes. The archive is written straight into the seed folder and then read
// back, because the second seed is derived from the finished file.
void ArchiveSeeds() {
  vfs::ArchiveWriter writer;
  const std::string text = "Config = { SaveFile = \"kestrix\", Language = \"auto\" }\n";
  const std::string repeated(20000, 'a');
  writer.AddFile("config.ini", text.data(), static_cast<uint32_t>(text.size()));
  writer.AddFile("data/long.txt", repeated.data(), static_cast<uint32_t>(repeated.size()));
  writer.AddFile("data/stored.bin", "\x01\x02\x03", 3, false);
  const std::string path = Folder("archive_fuzz") + "/packed.arc";
  writer.Write(path);
  Put("archive_fuzz", "raw_directory.arc", WithRawDirectory(ReadAll(path)));
}

// Besides plain text the table holds an empty string, characters outside ASCII, and one beyond
// U+FFFF, which takes two units where wchar_t has 16 bits and one where it has 32.
void StringTableSeeds() {
  lang::WriteStringTable(Folder("strings_fuzz") + "/english.bin",
                         {{"OK_TXT", L"OK"}, {"CANCEL_TXT", L"Cancel"}, {"EMPTY_TXT", L""},
                          {"WIDE_TXT", L"Gr\u00fc\u00dfe \u2014 \U0001F600"}});
}

// Seeds are numbered by their place in the array, list0 to list7, so a text inserted in the middle
// renames the ones after it. The texts cover separators, nested and empty brackets, a quoted
// comma, and entries with no bracket or with a malformed number.
void ListSeeds() {
  const char* const texts[] = {"a, b|c",
                               "Key[3], key[5], other[x], bare, num[12abc]",
                               "Door[Open], Gate[]",
                               "Page[ image 1 ], page[second]",
                               "Fruit[apple, pear|plum]",
                               "30, 10, -20, x",
                               "sync, speed[1.5], pos[(0.5, 0.25)], label['Hi, x']",
                               "%BASE%_over[hover], base.png, down.png[down], %BASE%[empty]"};
  int n = 0;
  for (const char* text : texts) Put("lists_fuzz", "list" + std::to_string(n++), text);
}

void LogicSeeds() {
  // The first byte picks the character replacements.
  const std::pair<char, const char*> texts[] = {{0, "KEY1 & !(KEY2 | COUNT>=3)"},
                                                {1, "(A | B) & C != 2"},
                                                {2, "!A + B ^ C"},
                                                {3, "LEVEL<=4 ^ !(X=1 + Y>2)"}};
  int n = 0;
  for (const auto& [replacements, text] : texts) {
    // The selector is added through the count constructor because its first value is zero: a zero
    // byte at the start of a plain C string would end it, and the text would be lost.
    Put("logic_fuzz", "logic" + std::to_string(n++), std::string(1, replacements) + text);
  }
}

// The scripts cover the places where the dialect differs from plain Lua: continue in a for loop
// and in a repeat loop whose until reads a local of the body, bit operators inside expressions and
// table keys, and the same operator characters inside a string, a long bracket and a comment,
// where they are just text.
void LuaSeeds() {
  const char* const scripts[] = {
      "local s = 0\nfor i = 1, 10 do\n  if i % 2 == 0 then continue end\n  s = s + i\nend\n",
      "local i = 0\nrepeat\n  local j = i + 1\n  i = j\n  if j == 2 then continue end\nuntil j >= 5\n",
      "x = (1 | 2 ^^ 3 & 4) << 2 >> 1\nt = {a = 1 | 2, [1 | 4] = 3}\n",
      "local function f(x) return x & 0xF end\nwhile true do break end\ns = 'a|b' .. [[c&d]] -- e<<f\n",
  };
  int n = 0;
  for (const char* script : scripts) Put("lua_dialect_fuzz", "script" + std::to_string(n++), script);
}

void SaveSeeds() {
  const std::string folder = fuzz::ScratchFolder("make_fuzz_seeds");
  {
    // The store lives in its own block, so it is destroyed before the save file is read back and
    // the folder is removed.
    fuzz::FuzzSaveStore store(folder, "save.rms");
    store.Load();
    // The profile is added before the keyword set and string data of slot 0 are filled below.
    store.AddProfile("Player", "english", "en");
    store.keywords.SetKeyword("door_open", false, 3, false);
    using Keyword = Keywords::KEYWORD_DATA;
    store.keywords.GetLocalSet(0)->Insert("met_guide",
                                          std::make_unique<Keyword>(Keyword{"met_guide", 1, Keywords::FLAG_KEEP}));
    // The set is filled first and then moved into the slot, which takes over ownership; the local
    // pointer is null afterwards.
    auto set = std::make_unique<GenStringData::StringDataSet>();
    set->name = "journal";
    set->entries.Insert("page1", std::make_unique<GenStringData::StringData>(
                                     GenStringData::StringData{"page1", "seen", {"a", "b"}}));
    store.strings.GetSlot(0)->Insert("journal", std::move(set));
    store.Save();
  }
  const std::string save = ReadAll(folder + "/save.rms");
  // save_fuzz passes its input through ExpandSaveInput before loading it, so the seed is stored in
  // the compact form and not as the raw save file.
  Put("save_fuzz", "save", fuzz::CompactSave(std::vector<uint8_t>(save.begin(), save.end())));
  // rmdir removes a folder only when it is empty, so the save has to be deleted first. Its bytes
  // are already in memory by now.
  fuzz::EmptyFolder(folder);
  ::rmdir(folder.c_str());
  // The target also reads its input as the pet's state record.
  pet::Pet pet(nullptr);
  // The stats are raised by 1.5, 2.5, 3.5 and so on, so the fields of the record get different
  // amounts and can be told apart.
  for (int stat = 0; stat < pet::kStatCount; ++stat) pet.AddStat(stat, 1.5f + stat);
  util::MemoryFile record;
  // Runs in order: the record is saved only if the memory file opened, and the seed is put only if
  // the save worked. The seed is built with an explicit length, since a binary record may hold
  // zero bytes.
  if (record.Open() && pet.SaveState(record)) {
    Put("save_fuzz", "pet_record", std::string(reinterpret_cast<const char*>(record.GetBuffer()), record.GetSize()));
  }
}

void SoundSeeds() {
  // The rate and channel count used here have to be repeated in the encoder calls below, 8000 and
  // 1 for this signal, 11025 and 2 for the stereo one, or the header would not describe the
  // samples that follow it.
  const std::vector<float> mono = audiofx::Sine(440.0, 8000, 800, 0.5f);
  const std::vector<float> stereo = audiofx::Sine(220.0, 11025, 600, 0.5f, 2);
  Put("sound_fuzz", "pcm8.wav", audiofx::Wav(mono, 8000, 1, 8));
  Put("sound_fuzz", "pcm16.wav", audiofx::Wav(stereo, 11025, 2, 16));
  Put("sound_fuzz", "float.wav", audiofx::Wav(mono, 8000, 1, 32));
  Put("sound_fuzz", "mono.ogg", audiofx::OggVorbis(mono, 8000, 1));
  Put("sound_fuzz", "stereo.ogg", audiofx::OggVorbis(stereo, 11025, 2));
  Put("sound_fuzz", "silent.mp3", audiofx::SilentMp3(3));
  // The tracker module goes to a target of its own and not to sound_fuzz.
  Put("module_fuzz", "tiny.mod", audiofx::TinyModule());
}

void TheoraSeeds() {
  theora::TheoraEncodeSettings settings;
  // A frame of 32 by 16 consists of whole 16-pixel Theora macroblocks. Six frames with a keyframe
  // interval of four make the clip longer than one interval, so it holds frames that depend on
  // earlier ones, and at ten frames a second it lasts 0.6 seconds.
  settings.width = 32;
  settings.height = 16;
  settings.framesPerSecond = 10;
  settings.frameCount = 6;
  settings.keyframeInterval = 4;
  settings.quality = 8;
  std::string error;
  theora::EncodeTheoraClip(Folder("theora_fuzz") + "/silent.ogv", settings, &error);
  // The same settings are used again with sound added. The order matters: the silent clip has to
  // be encoded before these fields are set.
  settings.audioChannels = 1;
  settings.audioRate = 8000;
  theora::EncodeTheoraClip(Folder("theora_fuzz") + "/sound.ogv", settings, &error);
}

void ImageSeeds() {
  // Eight pixels for the 4 by 2 images below. The count must stay equal to width times height. The
  // alpha values run from zero through half to full, which matters for the formats that store
  // alpha.
  const std::vector<uint32_t> pixels = {0xFF102030u, 0x80FFFFFFu, 0x00000000u, 0xFFFF0000u,
                                        0xFF00FF00u, 0xFF0000FFu, 0x7F7F7F7Fu, 0xFFFFFFFFu};
  for (const char* type : {"png", "jpg", "tga", "bmp"}) {
    Put("image_fuzz", std::string("image.") + type, EncodeImage(type, 4, 2, pixels));
  }
  // Four bytes for each of the 2 by 2 pixels.
  const std::string argb(16, '\x40');
  // One DXT1 block, which is 8 bytes and covers 4 by 4 pixels. The length is given because the
  // data starts with a zero byte, at which a plain C string would end.
  const std::string dxt1("\x00\xF8\x1F\x00\x04\x00\x00\x00", 8);
  Put("image_fuzz", "argb.dds", MakeDds("ARGB", 2, 2, 1, argb));
  Put("image_fuzz", "dxt1.dds", MakeDds("DXT1", 4, 4, 1, dxt1));
  // A cube map has six faces, so a 1 by 1 image with four bytes a pixel needs 6 * 4 = 24 bytes.
  Put("image_fuzz", "cube.dds", MakeDds("XRGB", 1, 1, 1, std::string(24, '\x20'), true));
  // Two mip levels: 16 bytes for the 2 by 2 level, followed by 4 bytes for the 1 by 1 level.
  Put("dds_fuzz", "argb.dds", MakeDds("ARGB", 2, 2, 2, argb + std::string(4, '\x10')));
  // A DXT5 block takes 16 bytes for 4 by 4 pixels, twice the size of a DXT1 block.
  Put("dds_fuzz", "dxt5.dds", MakeDds("DXT5", 4, 4, 1, std::string(16, '\x11')));
}

// Makes two seeds: chunks nested by hand, one inner chunk with a payload and one empty, and the
// chunks a store writes for a little string data and one keyword. Both are built in memory files,
// and no save file is written.
void ChunkSeeds() {
  util::MemoryFile file;
  file.Open("Memfile");
  ChunkWriter outer(file);
  outer.Begin();
  file.Write("head", 4);
  // The inner chunks are begun and ended while the outer one is still open, so the outer chunk
  // encloses both. Chunks have to be ended in the reverse of the order they were begun.
  for (const char* payload : {"inner", ""}) {
    ChunkWriter inner(file);
    inner.Begin();
    file.Write(payload, static_cast<uint32_t>(std::strlen(payload)));
    inner.End();
  }
  outer.End();
  Put("chunk_fuzz", "nested", std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize()));
  // The chunks a save store appends after its fixed block.
  fuzz::FuzzSaveStore store(g_root, "unused.rms");
  auto set = std::make_unique<GenStringData::StringDataSet>();
  set->name = "journal";
  set->entries.Insert("page1", std::make_unique<GenStringData::StringData>(
                                   GenStringData::StringData{"page1", "seen", {"a", "b"}}));
  // The name is copied before the set is moved. Reading set->name in the same call that moves set
  // would depend on the order in which arguments are evaluated, and could go through a pointer
  // that is already null.
  const std::string setName = set->name;
  store.strings.GetSlot(0)->Insert(setName, std::move(set));
  store.keywords.SetKeyword("door_open", false, 3, false);
  util::MemoryFile chunks;
  chunks.Open("Memfile");
  // Writes just the chunks, so the seed starts at the first chunk and not at the fixed block that
  // stands before them in a save.
  if (store.SaveChunks(chunks)) {
    Put("chunk_fuzz", "save_chunks",
        std::string(reinterpret_cast<const char*>(chunks.GetBuffer()), chunks.GetSize()));
  }
}

void CursorSeeds() {
  win32::CursorImage image;
  image.width = image.height = 32;
  image.hotX = 3;
  image.hotY = 5;
  // Every seventh pixel is half transparent and the others are opaque. Adding i to opaque black
  // changes just the low bytes: the largest i is 1023, which gives 0xFF0003FF, so the alpha byte
  // is never touched.
  for (int i = 0; i < 32 * 32; ++i) image.pixels.push_back(i % 7 == 0 ? 0x80FF2040u : 0xFF000000u + i);
  Put("cursor_file_fuzz", "colour.cur", win32::WriteCursorFile(image));
  image.width = image.height = 1;
  // Replaces the whole pixel list, since the loop above appended to it, so that the count again
  // equals width times height. The hot spot set earlier carries over.
  image.pixels = {0xFFFFFFFFu};
  Put("cursor_file_fuzz", "dot.cur", win32::WriteCursorFile(image));
  std::vector<uint8_t> colour(16 * 16), mask(16 * 16);
  // The two periods give the four combinations of colour and mask bits: pixel 0 has both, pixel 3
  // just the colour, pixel 5 just the mask and pixel 1 neither.
  for (size_t i = 0; i < colour.size(); ++i) {
    colour[i] = i % 3 == 0;
    mask[i] = i % 5 == 0;
  }
  Put("cursor_file_fuzz", "mono.ico", MakeCursorFile({{16, 16, 0, 0, MakeMonochromeDib(16, 16, colour, mask)}}, 1));
  // Two cursors of different colour and hot spot. The two lists have three entries each, and the
  // last one names cursors by index, so 0, 1, 0 shows the first cursor twice.
  Put("cursor_file_fuzz", "spin.ani",
      MakeAniFile({MakeSolidCursorFile(16, 0xFF0000FFu, 1, 1), MakeSolidCursorFile(16, 0xFFFF0000u, 2, 2)}, 6,
                  {4, 8, 4}, {0, 1, 0}));
}

std::string ReadText(const std::string& path) { return ReadAll(path); }

// Text files below the working folder, read back after one of our writers wrote them.
void PutWritten(const std::string& target, const std::string& name, const std::string& path) {
  const std::string text = ReadText(path);
  // If the writer produced nothing, no seed is put, so the corpus does not gain an empty file.
  if (!text.empty()) Put(target, name, text);
}

// Two particle groups. The first sets a wide range of keys, with four forces of different types
// and a PartDie that spawns into group 1; the second gives four keys and leaves the rest to the
// loader's defaults.
constexpr const char* kParticleText = R"(Part2D = {
  { Image = "spark.png", MaxC = 40, Additive = 1, LockRect = 0, LockSize = 1,
    FuzzyBirth = { 0.01, 0.02 }, SizeFromMin = { 0.01, 0.01 }, SizeFromMax = { 0.02, 0.03 },
    SizeToMin = { 0.05, 0.05 }, SizeToMax = { 0.06, 0.07 }, Lifespan = { 0.5, 1.5 },
    MinSpeed = { -0.1, -0.2 }, MaxSpeed = { 0.1, 0.2 }, Offset = { 0.01, 0 }, MinSpeedMag = 0.05,
    StretchSpeed = 0.3, GenRate = 0.02, IsSecondary = 0, TriggerIndex = 1, RenderDebug = 1,
    Color = { { 1, 0, 0, 1 }, { 1, 1, 0, 0.5 }, { 1, 1, 1, 0 } },
    PartDie = { Type = "Spawn", Group = 1, Probability = 0.5 },
    Forces = {
      { Type = "Linear", Dir = { 0, 0.5 } },
      { Type = "Attractor", Pos = { 0.5, 0.5 }, Strength = 0.3, Law = "InvSqr", Radius = 0.2 },
      { Type = "Path", Nodes = { { 0, 0 }, { 0.5, 0.2 }, { 1, 1 } }, Speed = 0.2 },
      { Type = "KillPlane", Pos = { 0, 0.9 }, Normal = { 0, -1 }, Action = "bounce" },
    } },
  { Image = "spark_anim", MaxC = 8, IsSecondary = 1, GenRate = 0.1 },
}
)";

void ParticleSeeds() {
  Put("particle_fuzz", "every_key.p2d", kParticleText);
  Put("particle_fuzz", "one_group.p2d", "Part2D = { { Image = 'spark.png', MaxC = 5, GenRate = 0.05 } }");
  // The loader reads from the working folder, so the text is put there as well as in the seed
  // folder. This is why the function has to run after main has entered the data stage.
  fuzz::PutFile("every_key.p2d", kParticleText, std::strlen(kParticleText));
  part2d::Part2DSystem system;
  // The third seed is the same system after a trip through our own loader and writer, so the
  // corpus also holds the layout the writer produces, next to the one written by hand.
  if (system.Load("every_key.p2d") && system.SaveToFile("saved.p2d")) {
    PutWritten("particle_fuzz", "saved.p2d", "saved.p2d");
  }
}

// One background entry for each of eight types, with sort values on both sides of zero. Paths,
// tiles and waypoints come in pairs, one with its optional keys such as ID or Rot and one without
// them.
constexpr const char* kSceneText = R"(BGScene = {
  Info = { BackgroundImg = "tile.png", Min = { 0, 0 }, Max = { 2, 1 }, Width = 2, Height = 2,
           TileSize = { 0.5, 0.5 }, OrigWidth = 1366, OrigHeight = 768 },
  Background = {
    { Type = "decal", Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, Sort = 1, SpriteImg = "tile.png" },
    { Type = "uvdecal", Pos = { 0.3, 0.1 }, Size = { 0.1, 0.1 }, Dir = { 0.5, 0 }, Sort = 2, SpriteImg = "spark.png" },
    { Type = "bobdecal", Pos = { 0.5, 0.1 }, Dir = { 0, 1 }, Sort = -2, SpriteImg = "spark_anim" },
    { Type = "rotdecal", Pos = { 0.7, 0.1 }, Dir = { 0.1, 0.1 }, Sort = 3, SpriteImg = "tile.png" },
    { Type = "glowdecal", Pos = { 0.1, 0.3 }, Sort = -1, SpriteImg = "spark.png", Additive = 1 },
    { Type = "pandecal", Pos = { 0.3, 0.3 }, Dir = { 0.1, 0 }, Sort = 0, SpriteImg = "tile.png" },
    { Type = "biped", Pos = { 0.5, 0.5 }, Biped = "walk", Flipped = 1, Sort = 4 },
    { Type = "partsys", Pos = { 0.6, 0.6 }, Size = { 0.2, 0.2 }, PartSys = "fire.p2d", StartTime = 0.5, Sort = 5 },
  },
  Paths = { { ID = 4, Nodes = { { 0.1, 0.1 }, { 0.5, 0.5 }, { 0.9, 0.1 } } }, { Nodes = { { 0.2, 0.8 }, { 0.8, 0.8 } } } },
  BackgroundTiles = { { Img = "tile.png" }, { Img = "tile.png", x = 1, y = 1, Rot = 2 } },
  Waypoints = { { Pos = { 0.1, 0.2 }, ID = 3 }, { Pos = { 0.3, 0.4 } } },
}
)";

void SceneSeeds() {
  Put("bg_scene_fuzz", "every_kind.scene", kSceneText);
  fuzz::PutFile("every_kind.scene", kSceneText, std::strlen(kSceneText));
  background::BGScene scene;
  // As with the particles, the scene is loaded and saved again to get a seed in the writer's own
  // form. A scene that fails to load leaves the hand-written seed as the only one.
  if (scene.Load("every_kind.scene") && scene.Save("saved.scene")) {
    PutWritten("bg_scene_fuzz", "saved.scene", "saved.scene");
  }
}

// Three parts with different frame counts: Torso has three frames, one of them hidden, Head has
// one frame without a rotation, and Still has no Frames key at all.
constexpr const char* kSbpText = R"(AnimationData = {
  { Name = "Torso", Height = 40.5, DefaultImg = "arm.png", DefaultsortL = 2, DefaultsortR = 5,
    Frames = { { Pos = { 10, -20 }, Rot = 330 }, { Pos = { 30.5, 40 }, Rot = 320 }, { Pos = { -50, 0 }, Rot = 90, Visible = 0 } } },
  { Name = "Head", Height = -1.25, Frames = { { Pos = { 0, -60 } } } },
  { Name = "Still" },
}
)";

void BipedSeeds() {
  // The first byte tells the target which format follows: 2 for the text form, 0 for the binary
  // record and 1 for the pak. A new seed must carry the matching byte in front of its data.
  Put("biped_fuzz", "walk.sbp", std::string(1, '\2') + kSbpText);
  fuzz::PutFile("anim/walk.sbp", kSbpText, std::strlen(kSbpText));
  bones::BipedAnimationSet set;
  set.ReadSbp("anim/walk.sbp");
  const bones::BipedAnimation* walk = set.Find("walk");
  // Without the parsed animation there is nothing to write in the binary forms. The text seed has
  // already been put at this point. The animation is looked up by the file's name without folder
  // and extension.
  if (!walk) return;
  util::MemoryFile record;
  record.Open("Memfile");
  // The record is held in memory because it is stored behind the selector byte, which is not part
  // of the format itself.
  if (bones::BipedAnimationSet::WriteBinary(*walk, record)) {
    Put("biped_fuzz", "walk.bpp",
        std::string(1, '\0') + std::string(reinterpret_cast<const char*>(record.GetBuffer()), record.GetSize()));
  }
  if (set.SavePak("anim/walk.pak")) Put("biped_fuzz", "walk.pak", std::string(1, '\1') + ReadText("anim/walk.pak"));
}

// A quad of two triangles that share the edge between vertices 1 and 3; the indices count from
// one. IndexC and VertC match the six indices and the four vertices of each frame, so they must be
// changed together with the lists. The second frame is the first one moved by 10 in x, with
// another Sort.
constexpr const char* kVa1Text = R"(VA1Objects = {
  { Name = "body", Type = "mesh", Prop = "solid, front", IndexC = 6, VertC = 4,
    Indices = { 1, 2, 3, 1, 3, 4 },
    Frames = {
      { Tex = "body.png", Visible = 1, Sort = 0,
        Vertices = { { 0, 0, 0, 0 }, { 128, 0, 1, 0 }, { 128, 64, 1, 1 }, { 0, 64, 0, 1 } } },
      { Tex = "body.png", Visible = 1, Sort = 2,
        Vertices = { { 10, 0, 0, 0 }, { 138, 0, 1, 0 }, { 138, 64, 1, 1 }, { 10, 64, 0, 1 } } },
    } },
}
)";

void VertexSeeds() {
  // The selector values differ from those of biped_fuzz: here 1 stands before the text form and 0
  // before the pak.
  Put("vertex_anim_fuzz", "walk.va1", std::string(1, '\1') + kVa1Text);
  fuzz::PutFile("vanim/walk.va1", kVa1Text, std::strlen(kVa1Text));
  bones::VAnimSet& set = bones::VAnimSet::Instance();
  // The set is one shared instance, so it is emptied before reading, to keep the pak to this one
  // animation, and again at the end, to leave nothing behind for later code in this process.
  set.Clear();
  set.ReadVa1("vanim/walk.va1");
  if (set.ExportPak("vanim.pak")) Put("vertex_anim_fuzz", "walk.pak", std::string(1, '\0') + ReadText("vanim.pak"));
  set.Clear();
}

// Appends the four bytes as they lie in memory, so the order is the machine's own, little-endian
// on the usual targets.
void Append32(std::string* bytes, uint32_t value) { bytes->append(reinterpret_cast<const char*>(&value), 4); }

void SpriteSetSeeds() {
  Put("sprite_set_fuzz", "sprites.lua",
      "\1Sprites = {\n"
      "  { Name = 'Plain', ImageFile = 'tile.png', SpriteC = 1 },\n"
      "  { Name = 'Strip', ImageFile = 'anim.png', SpriteC = 4, FrameTime = 8, FlipU = true,\n"
      "    FlipV = true, Force = true, ClipX = 16, ClipY = 8 },\n"
      "  { Name = 'Column', ImageFile = 'anim.png', SpriteC = -4 },\n"
      "}\n");
  // The binary form has no writer of ours: its layout, field by field.
  std::string bytes = "\0HTP$";
  Append32(&bytes, 1);
  Append32(&bytes, 2);
  const std::pair<const char*, int32_t> records[] = {{"Strip", 4}, {"Column", -3}};
  // A record is 184 bytes: two text fields of 64, one 32-bit word, six floats and seven integers,
  // 128 + 4 + 24 + 28.
  for (const auto& [name, frames] : records) {
    std::string field(64, '\0');
    // Replaces as many zero bytes as the name has characters, so the field keeps its 64 bytes and
    // the rest stays zero. A name has to be shorter than 64 characters to leave a closing zero.
    field.replace(0, std::strlen(name), name);
    std::string image(64, '\0');
    image.replace(0, 8, "anim.png");
    bytes += field + image;
    Append32(&bytes, 0);  // the writing program's image pointer
    for (float value : {0.0f, 0.0f, 1.0f, 1.0f, 0.01f, 0.02f}) {
      uint32_t bits;
      // Copies the float's bit pattern. A cast would convert the value, turning 0.01 into 0.
      std::memcpy(&bits, &value, 4);
      Append32(&bytes, bits);
    }
    // The sign of frames picks two of the values: Strip with 4 writes 4, 10, 2, 3, 2, 0, 0, and
    // Column with -3 writes 3, 10, 2, 3, 8, 0, 0. The frame count itself is thus stored without
    // its sign.
    for (int32_t value : {frames < 0 ? -frames : frames, 10, 2, 3, frames < 0 ? 8 : 2, 0, 0}) {
      Append32(&bytes, static_cast<uint32_t>(value));
    }
  }
  Put("sprite_set_fuzz", "sprites.bin", bytes);
}

// The sample game's panels, and one of every widget kind.
void PanelSeeds(const std::string& source) {
  const std::string folder = source + "/data/ui";
  // If the source folder has no data/ui, the sample panels are left out and the panel built below
  // is still written.
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      // The length test comes first: it keeps size() - 3 from wrapping below zero for the entries
      // "." and "..", and leaves out a file named just ".ui".
      if (name.size() > 3 && name.compare(name.size() - 3, 3, ".ui") == 0) {
        Put("panel_fuzz", name, ReadText(folder + "/" + name));
      }
    }
    ::closedir(dir);
  }
  std::string children;
  // Each kind gets the same few common keys, whether it reads them or not. The kinds that need
  // more, such as a sample cell or a column count, come a second time in the panel below with
  // their own keys.
  for (const char* kind : {"widget", "progress", "slider", "verslider", "dropdown", "multiline", "checkbox",
                           "video", "movie", "partsys", "part2d", "banner", "calendar", "graph", "polyline",
                           "flexeffect", "list", "biped", "drag", "roller", "scrolllist", "touchscroll",
                           "dial", "coverflow", "autoarrange", "stream"}) {
    children += std::string("    { Name = '") + kind + "', Type = '" + kind +
                "', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.2 }, MouseOff = 'tile.png', Text = 'x' },\n";
  }
  Put("panel_fuzz", "every_kind.ui",
      "Panel = { Name = 'every', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n" + children +
          "    { Name = 'cells', Type = 'scrolllist', Pos = { 0.5, 0.5 }, Size = { 0.4, 0.3 }, Sample = 'cell',\n"
          "      ColC = 3, VisColC = 3, VisRowC = 2, Children = { { Name = 'cell', Size = { 0.1, 0.1 } } } },\n"
          "    { Name = 'days', Type = 'calendar', Size = { 0.5, 0.5 }, WeeksCount = 6 },\n"
          "    { Name = 'table', Type = 'list', ListType = 'table', Size = { 0.5, 0.5 }, ColumnC = 3,\n"
          "      ColumnHeaders = true, ColumnTitle1 = 'a' },\n"
          "    { Name = 'sparks', Type = 'part2d', Size = { 0.2, 0.2 }, PartSys = 'fire.p2d' },\n"
          "  } }\n");
}

}  // namespace

// Each table's file of the sample game as written, and a generated form with hostile values at
// every key, one seed per table.
void HomTableSeeds(const std::string& source) {
  // The selector byte is the index in this list, so the order of the list gives old seeds their
  // meaning: a table inserted in the middle makes them select another table.
  const std::vector<fuzz::HomTable>& tables = fuzz::HomTables();
  for (size_t index = 0; index < tables.size(); ++index) {
    const std::string selector(1, static_cast<char>(index));
    const std::string text = ReadText(source + "/data/" + tables[index].file);
    // Byte 0 selects the table and byte 1 the form: 0 means the Lua text follows as written, 1
    // that the rest is turned into entries. A sample file that is not there gives no seed, but the
    // generated seed below is still written.
    if (!text.empty()) Put("hom_tables_fuzz", "file" + std::to_string(index), selector + '\0' + text);
    std::string generated = selector + '\1';
    for (int entry = 0; entry < 24; ++entry) {
      // A fixed formula and not a random number, so each run writes the same seeds. For table 1
      // and entry 2 the value is 131 + 74 = 205, which gives the bytes 206, 155 (1435 modulo 256)
      // and 2.
      const unsigned value = static_cast<unsigned>(index * 131 + static_cast<size_t>(entry) * 37);
      // The first byte lies between 1 and 255 and is never zero, so a group of three that starts
      // with zero occurs only where the next line puts one. A whole seed has 2 + 24 * 3 + 3 * 3 =
      // 83 bytes.
      generated += {static_cast<char>(1 + value % 255), static_cast<char>(value * 7), static_cast<char>(entry)};
      if (entry % 8 == 7) generated += std::string(3, '\0');
    }
    Put("hom_tables_fuzz", "generated" + std::to_string(index), generated);
  }
}

// The game's own tables: an ink-blot record with every key and a journal of two characters, as
// written, and a generated form of each.
void GameTableSeeds() {
  // The two leading bytes are table 0 and the form as written. The text also has an inkblot that
  // names just its item, a string where a table is expected, and a record with an empty list.
  const std::string inkblots = std::string(1, '\0') + '\0' + R"(InkblotTransition = {
  { Name = "hall_study", Video = "ink_front", VideoBg = "ink_back", VideoDelay = 0.5, VideoBgDelay = 0.25,
    FadeDelay = 1.5, Duration = 3, Inkblots = {
      { Item = "door", Type = "inkblot2", Inkblot = "blot.png", Effect = "drips", Scale = { 2, 3 }, Time = 0.75,
        Delay = 0.2 },
      { Item = "window" }, "skipped" } },
  { Name = "empty", Inkblots = {} },
})";
  Put("game_tables_fuzz", "inkblots", inkblots);
  // "Ada" and "ada" differ only in case, which shows whether a reader takes them as one character,
  // and the last record has no CharName.
  const std::string characters = std::string(1, '\1') + '\0' + R"(JournalCharacters = {
  { CharName = "Ada", Image = "ada", Description = "ADA_MET", Keyword = "met_ada" },
  { CharName = "Bram", Image = "bram", Description = "BRAM_MET", Keyword = "met_bram" },
  { CharName = "ada", Description = "ADA_BELL", Keyword = "ada_bell" },
  { Image = "nobody" },
})";
  Put("game_tables_fuzz", "characters", characters);
  for (char table = 0; table < 2; ++table) {
    std::string generated = std::string(1, table) + '\1';
    for (int entry = 0; entry < 24; ++entry) {
      // The same formula as for the framework's tables, so generated0 and generated1 hold the same
      // bytes in both targets; what differs is the keys the target applies them to.
      const unsigned value = static_cast<unsigned>(table * 131 + entry * 37);
      generated += {static_cast<char>(1 + value % 255), static_cast<char>(value * 7), static_cast<char>(entry)};
      if (entry % 8 == 7) generated += std::string(3, '\0');
    }
    Put("game_tables_fuzz", "generated" + std::to_string(static_cast<int>(table)), generated);
  }
}

// The bonus content's tables, each with every key it reads and a repeated name, and a generated
// form of each.
void BonusTableSeeds() {
  // The place in this array is the table's selector byte, so the order has to agree with the
  // target's. The repeated names are written partly in the same case and partly in another, to
  // cover both kinds of duplicate.
  const char* const tables[] = {
      R"(Soundtrack = { { Name = "theme", ImageOff = "off", ImageOn = "on", Title = "Theme" }, { Name = "THEME" },
  { Title = "nameless" }, "skipped" })",
      R"(Wallpapers = { { Name = "hall", Icon4x3 = "a", Icon16x9 = "b", Image4x3 = "c", Image16x9 = "d" },
  { Name = "wide", Icon16x9 = "e" }, { Name = "hall" } })",
      R"(ConceptArt = { { Name = "tower", IconOff = "a", IconOn = "b", ImageOff = "c", ImageOn = "d" }, { Name = "Tower" } })",
      R"(CutsceneList = { { Name = "intro[video]", Image = "i", ImageOn = "o", Title = "Intro", ce = true },
  { Name = "INTRO[video]" }, { Image = "x" }, { Name = "outro" } })",
      R"(MinigameReplay = { { Name = "locks", Image = "i", ImageOn = "o", Title = "Locks", Room = "Vault" },
  { Name = "LOCKS" }, { Name = "tiles" } })",
  };
  // The bound is written out and has to follow the number of texts above.
  for (char table = 0; table < 5; ++table) {
    Put("bonus_tables_fuzz", "table" + std::to_string(static_cast<int>(table)),
        std::string(1, table) + '\0' + tables[static_cast<int>(table)]);
    std::string generated = std::string(1, table) + '\1';
    for (int entry = 0; entry < 24; ++entry) {
      const unsigned value = static_cast<unsigned>(table * 131 + entry * 37);
      generated += {static_cast<char>(1 + value % 255), static_cast<char>(value * 7), static_cast<char>(entry)};
      if (entry % 8 == 7) generated += std::string(3, '\0');
    }
    Put("bonus_tables_fuzz", "generated" + std::to_string(static_cast<int>(table)), generated);
  }
}

// One seed per table of a target whose first byte picks the table: each text given (a table
// without one has none), and a generated form with hostile values at every key.
void LuaTableSeeds(const std::string& target, const std::vector<std::string>& texts) {
  for (size_t index = 0; index < texts.size(); ++index) {
    const std::string selector(1, static_cast<char>(index));
    // An empty text skips this seed but not its index, so the tables after it keep their selector
    // bytes. Callers therefore have to pass an empty string for a table without a text and not
    // leave it out.
    if (!texts[index].empty()) Put(target, "table" + std::to_string(index), selector + '\0' + texts[index]);
    std::string generated = selector + '\1';
    for (int entry = 0; entry < 24; ++entry) {
      const unsigned value = static_cast<unsigned>(index * 131 + static_cast<size_t>(entry) * 37);
      generated += {static_cast<char>(1 + value % 255), static_cast<char>(value * 7), static_cast<char>(entry)};
      if (entry % 8 == 7) generated += std::string(3, '\0');
    }
    Put(target, "generated" + std::to_string(index), generated);
  }
}

// The sample game's pet tables as written, and pets and actions whose stats are out of range.
void PetTableSeeds(const std::string& source) {
  // In the order of kPetTables in pet_tables_fuzz.cpp, since the position becomes the first byte
  // of the seed. A file that cannot be read arrives as an empty text and gets just the generated
  // seed.
  const char* const files[] = {"pets", "pet_actions", "pet_animation", "pet_clothing", "pet_parts"};
  std::vector<std::string> texts;
  for (const char* file : files) texts.push_back(ReadText(source + "/data/infos/" + file + ".lua"));
  LuaTableSeeds("pet_tables_fuzz", texts);
  // In Lua 0/0 is not a number and 1/0 is infinity, so the four stats are too large, too small,
  // undefined and infinite. The target aborts on a stat that is not finite or not between 0 and
  // kMaxStat, so the table has to bring these into range while reading.
  Put("pet_tables_fuzz", "hostile_stats", std::string(1, '\0') + '\0' + R"(pets = {
  { Name = "pella", Class = "pella", Happy = 1e30, Food = -1e30, Loyal = 0/0, Smart = 1/0 } })");
  // The same for the factors of an action, table 1. The target multiplies a pet's stat by the
  // factor and adds the result, so a bad factor would show up in the stat afterwards.
  Put("pet_tables_fuzz", "hostile_factors", std::string(1, '\1') + '\0' + R"(pet_actions = {
  { Name = "feed", Type = "default", Happy = 1e30, Food = -1/0, Loyal = 0/0, Smart = 3e9 } })");
}

// The collector's edition's guide tables as written.
void GuideSeeds(const std::string& source) {
  const char* const files[] = {"guide_entries", "guide_chapters", "guide_images"};
  std::vector<std::string> texts;
  for (const char* file : files) texts.push_back(ReadText(source + "/data/ce/infos/" + file + ".lua"));
  LuaTableSeeds("guide_data_fuzz", texts);
  // An entry text with links of several shapes: kind and name, an empty kind, and a bare name. The
  // name "a" comes twice, and entry "d" has no chapter.
  Put("guide_data_fuzz", "links", std::string(1, '\0') + '\0' + R"(GuideEntries = {
  { Name = "a", Chapter = "one", Layout = "page", Text = "see [entry:b]|[:c]|[x]|plain" },
  { Name = "b", Chapter = "one", Layout = "page" }, { Name = "a", Text = "more" },
  { Name = "c", Chapter = "two", Layout = "other" }, { Name = "d", Layout = "page" } })");
  // The layouts (first byte past the tables): every field, a body of table rows with a header, and
  // one whose fields are missing or of other kinds.
  Put("guide_data_fuzz", "layout", std::string(1, '\3') + '\0' + R"(Panel = { Name = "fuzz_layout", Size = { 1, 1 },
  Children = {
    { Name = "fuzz_layout_title", Type = "Widget", Pos = { 0, 0 }, Size = { 1, 0.1 }, Text = "x" },
    { Name = "fuzz_layout_image", Type = "Widget", Pos = { 0, 0.1 }, Size = { 0.5, 0.5 }, MouseOff = "tile.png" },
    { Name = "fuzz_layout_body", Type = "list", Pos = { 0.5, 0.1 }, Size = { 0.5, 0.8 }, ColumnHeaders = true,
      AutoRowHeight = false, RowHeight = 0.05, RowSpacing = 0.01 },
    { Name = "fuzz_layout_thumbnails", Type = "scrolllist", Pos = { 0, 0.6 }, Size = { 0.5, 0.3 },
      Sample = "cell", ColC = 3, VisColC = 3, VisRowC = 2, Children = { { Name = "cell", Size = { 0.1, 0.1 } } } },
  } })");
  // Here the title is left out, the body is a plain widget and the image and thumbnails are lists,
  // so code that looks a field up by name finds a widget of another type than in the seed above.
  Put("guide_data_fuzz", "layout_mismatched", std::string(1, '\3') + '\0' + R"(Panel = { Name = "fuzz_layout",
  Size = { 1, 1 }, Children = {
    { Name = "fuzz_layout_body", Type = "Widget", Size = { 0.5, 0.5 } },
    { Name = "fuzz_layout_image", Type = "list", Size = { 0.5, 0.5 } },
    { Name = "fuzz_layout_thumbnails", Type = "list", Size = { 0, 0 } } } })");
}

// Environments, critters and layers with every key, and the hostile numbers of the spawners:
// a seed count of 1e10 and a random spawn range of 1e30.
void EnvironmentSeeds() {
  // The texts are in selector order: environments 0, critters 1, layers 2. They also refer to
  // things that do not exist: a spawner and a layer name the critter "bug", which has no record,
  // and the layer "lost" names no environment.
  LuaTableSeeds("environment_fuzz", {R"(Environment = {
  { Name = "garden", Gravity = 0.5, Friction = 0.1, Force1 = "wind[force[(0.5, 0)]]",
    Force2 = "wind_random[force[(1, 0)], active[(1, 2)], passive[(0.5, 1)]]",
    Spawner1 = "generator[leaf:4]", Spawner2 = "seed[bug:seed[(3, 5)], min[(0.2, 0.3)], max[(0.4, 0.6)]]",
    Spawner3 = "randomgen[dot:spawn[(2, 3)], time[(0.01, 0.02)], delay[(0, 0)]]", Spawner4 = "generator_slow[leaf:60]" } })",
                                      R"(EnvironmentCritters = {
  { Name = "leaf", Type = "sprite", Image = "spark.png", Movement = "propel[force[(0, -1)], attack[0.1]]",
    Behavior1 = "avoider", Behavior2 = "attract_mouse[2]", Mass = 2, Speed = 1.5, MaxSpeed = 3, GroupID = 4,
    CollideSelf = true, SpawnPos = "top", MinSpawnPos = 0.1, MaxSpawnPos = 0.9 },
  { Name = "dot", Type = "default", Image = "tile.png", SpawnPos = "point", MinSpawnPos = 0.5, MaxSpawnPos = 0.5 } })",
                                      R"(EnvironmentLayer = {
  { Name = "front", Environment = "garden", Critters = "leaf; bug" }, { Name = "lost", Critters = "x" } })"});
  Put("environment_fuzz", "hostile_seed", std::string(1, '\0') + '\0' + R"(Environment = {
  { Name = "flood", Spawner1 = "seed[bug:seed[(1e10, 1e10)], min[(-1e30, 0)], max[(1e30, 1)]]" } })");
  // The spawn range is also reversed, with its first number above its second, and the delay starts
  // below zero.
  Put("environment_fuzz", "hostile_randomgen", std::string(1, '\0') + '\0' + R"(Environment = {
  { Name = "burst", Spawner1 = "randomgen[leaf:spawn[(1e30, -1e30)], time[(1e30, 1e30)], delay[(-1, 0)]]",
    Force1 = "wind_random[active[(1e30, 0)], passive[(0, -1e30)]]" } })");
  // The group number 3e9 is above 2147483647, the largest 32-bit int, though it would fit an
  // unsigned one; converting it to int without a check is undefined.
  Put("environment_fuzz", "hostile_critters", std::string(1, '\1') + '\0' + R"(EnvironmentCritters = {
  { Name = "leaf", Type = "sprite", Image = "spark.png", GroupID = 3e9, Mass = 1e30, Speed = 0/0,
    MaxSpeed = 1/0, RotateSpeed = -1e30, MinSpawnPos = -1e30, MaxSpawnPos = 1e30 } })");
}

// Every item-animation table with its keys, and one with hostile numbers at each number key.
void ItemAnimTableSeeds() {
  // The position in this list is the selector: flights are table 0, splines 1 and recipes 3, which
  // the hostile seeds below repeat by hand. A table added in front would need those bytes changed
  // too.
  LuaTableSeeds("itemanim_tables_fuzz", {
      R"(FlyAnim = { { Name = "in", Duration = 0.5, Delay = 0.1, PlayOnStart = true, RotationCount = 2 }, { Name = "IN" } })",
      R"(SplineAnim = { { Name = "wander", Speed = 0.05, FoundSpeed = 0.1, UseLinks = true, Rotate = true,
  WaypointType = 2, FoundRotationCount = 1, RenderOverFX = true } })",
      R"(IndicatorAnim = { { Name = "locks", ShowDuration = 0.5, HideDuration = -1, BlockAll = true, Item = "lamp",
  WaypointSet = "1,2,3", ItemSet = "set[a, b|c]" }, { Name = "locks", Item = "lamp2" } })",
      R"(LayoutRecipes = { { Name = "r", ResultAction = "show", ResultTarget = "a:b", Type = 1, CorrectRatio = 0.5 },
  { Name = "r", UndoAction = "hide", Type = 2 } })",
      R"(MinigameActionAnim = { { Name = "g", Item = "default", OnStart = "play" }, { Name = "g", Item = "piece1" } })",
      R"(ItemAnimEffects = { { Name = "sparkle", OnCorrect = "fx_glow[scale[2]]" } })"});
  // The rotation counts test both ends: 3e9 does not fit an int, and -2147483648 does but has no
  // positive counterpart, so negating it overflows.
  Put("itemanim_tables_fuzz", "hostile_fly", std::string(1, '\0') + '\0' + R"(FlyAnim = {
  { Name = "in", Duration = 1/0, Delay = 0/0, RotationCount = 3e9 }, { Name = "out", RotationCount = -2147483648 } })");
  Put("itemanim_tables_fuzz", "hostile_spline", std::string(1, '\1') + '\0' + R"(SplineAnim = {
  { Name = "wander", Speed = 1e30, FoundSpeed = -1/0, WaypointType = 1e30, FoundRotationCount = 2147483647 } })");
  Put("itemanim_tables_fuzz", "hostile_recipe", std::string(1, '\3') + '\0' + R"(LayoutRecipes = {
  { Name = "r", Type = -1e30, CorrectRatio = 0/0 } })");
}

// The sample game's tutorial file, steps of every kind the runner knows, and a generated form.
void TutorialSeeds(const std::string& source) {
  // This target has one leading byte, not two: 0 for a file as written and 1 for the generated
  // form.
  Put("tutorial_fuzz", "sample", '\0' + ReadText(source + "/data/infos/tutorial.lua"));
  // The first three steps are chained through Next, from "one" to "three"; "four" stands apart and
  // is of the type that starts from a trigger.
  Put("tutorial_fuzz", "steps", std::string(1, '\0') + R"(Tutorial = {
  { Name = "one", Type = "default", Next = "two", Message = "HELLO_TXT", MessageX = 0.5, MessageY = 0.25,
    ConditionType = "gamestate", ConditionData = "play", EndConditionType = "popup_close", UILevel = 2 },
  { Name = "two", Type = "prompt", Next = "three", YesWidget = "yes", NoWidget = "no", PauseGame = true },
  { Name = "three", Type = "wait", Repeat = 2, RepeatInterval = 0.5, PollInterval = 0.1,
    ConditionSet = "panel_visible[hud], popup_open[menu]", WhiteList = "door, key", BlackList = "coin" },
  { Name = "four", Type = "starter", TriggerData = "room[hall]", TriggerParams = "delay[1]", DisableUI = true },
})");
  std::string generated(1, '\1');
  for (int step = 0; step < 16; ++step) {
    // The first byte runs from 1 to 166 and so is never zero; zeros come in front only in the
    // three bytes added after every fourth step. The seed has 1 + 16 * 3 + 4 * 3 = 61 bytes.
    generated += {static_cast<char>(1 + step * 11), static_cast<char>(step * 29), static_cast<char>(step * 5)};
    if (step % 4 == 3) generated += std::string(3, '\0');
  }
  Put("tutorial_fuzz", "generated", generated);
}

// Layouts of both grid games: a picture with blocked cells, a board the file half fills, and
// cells the games must refuse or take with their defaults.
void GridLayoutSeeds() {
  // The first byte picks the game, 0 here and 1 for the fill grid. One cell writes its state in
  // capitals, one has no state and one adds a layer; the nine items cover the whole 3 by 3 grid.
  Put("grid_layout_fuzz", "picross", std::string(1, '\0') + R"(Grid = { Width = 3, Height = 3, Offset = { 0.1, 0.1 },
  Spacing = { 0.01, 0.01 }, fill = "tile.png", free = "spark.png", block = "arm.png", Items = {
  { X = 0, Y = 0, State = "fill" }, { X = 1, Y = 0, State = "fill" }, { X = 2, Y = 0, State = "free" },
  { X = 0, Y = 1, State = "block" }, { X = 1, Y = 1, State = "fill" }, { X = 2, Y = 1, State = "FILL" },
  { X = 0, Y = 2, State = "free", Layer = 3 }, { X = 1, Y = 2 }, { X = 2, Y = 2, State = "free" } } })");
  Put("grid_layout_fuzz", "fillgrid", std::string(1, '\1') + R"(FillgridInfo = { Width = 3, Height = 3,
  Offset = { 0.1, 0.1 }, free = "tile.png", fill = "spark.png", block = "arm.png", ArrowSprite = "body.png",
  Items = { { X = 0, Y = 0, State = "free" }, { X = 1, Y = 0, State = "free" }, { X = 2, Y = 0, State = "fill" },
  { X = 0, Y = 1, State = "free" }, { X = 1, Y = 1, State = "block" }, { X = 2, Y = 1, State = "free" },
  { X = 0, Y = 2, State = "free" }, { X = 1, Y = 2, State = "free" }, { X = 2, Y = 2, State = "free" } } })");
  // The text starts at the equals sign, so both games can share it behind their own table name.
  // Its size is negative one way and the largest int the other, so a plain product of the two
  // would overflow, and cell 0, 0 is given twice after cells that lie far outside.
  const std::string hostile = R"(= { Width = -4, Height = 2147483647, free = "tile.png", fill = "tile.png",
  ArrowSprite = "none.png", Items = { 7, "x", { X = -1 }, { X = 2147483647, Y = 0 }, { Y = 1e300 },
  { X = 0, Y = 0, State = "odd" }, { X = 0, Y = 0, State = "free" }, {} } })";
  Put("grid_layout_fuzz", "picross_hostile", std::string(1, '\0') + "Grid " + hostile);
  Put("grid_layout_fuzz", "fillgrid_hostile", std::string(1, '\1') + "FillgridInfo " + hostile);
}

// Table-top boards: two layers of half-covering tiles with decorations, and entries the board
// must refuse or take with their defaults.
void TableBoardSeeds() {
  // There is no selector byte here: the whole input is Lua. The upper tiles sit at X = 1 and X =
  // 3, between the lower ones at 0, 2 and 4, so the tile at 2 is overlapped from both sides.
  Put("table_board_fuzz", "board", R"(TableTop = { Width = 12, Height = 8, Background = "tile.png",
  Layers = { { LayerID = 0, Tiles = { { X = 0, Y = 0, Name = "card", Value = 11 },
  { X = 2, Y = 0, Name = "card", Value = 12 }, { X = 4, Y = 2, Name = "deck" } } },
  { LayerID = 1, Tiles = { { X = 1, Y = 0, Name = "card", Value = 21 }, { X = 3, Y = 0, Name = "card" } } } },
  Decos = { { Pos = { 0.1, 0.2 }, Image = "spark.png", Layer = 7, Rotation = 1 },
  { Pos = { 0.5, 0.5 }, Image = "arm.png", Layer = 2 } } })");
  // Entries of the wrong kind stand where tables are expected, next to a huge width, a negative
  // height, a layer number at the int's end and image paths that are absolute or climb out of the
  // folder.
  Put("table_board_fuzz", "hostile", R"(TableTop = { Width = 1e9, Height = -2, Background = "../tile.png",
  Layers = { 7, "x", { LayerID = 2147483647, Tiles = { 3, { X = 1, Y = 1 }, { X = 2, Y = 2, Name = "none" },
  { X = 1e300, Y = -1 }, { X = 9, Y = 9, Name = {} } } }, { LayerID = -5, Tiles = "none" } },
  Decos = { 1, { Image = "/tile.png", Pos = "here", Rotation = 99 }, {} } })");
}

// Tangram grids: two shapes with lattices, and one with entries the grid must drop or default.
void TangramGridSeeds() {
  // ElementBase counts from zero, and the two rotations, 1 of 2 and 6 of 8, lie within the count
  // of the base they use.
  Put("tangram_grid_fuzz", "two_bases", R"(TangramGrid = { RotationCount = 8, ElementBases = {
  { Image = "tile.png", RotationCount = 2 }, { Image = "spark.png", RotationCount = 8 } }, Elements = {
  { ElementBase = 0, Rotation = 1, Pos = { 0.3, 0.4 }, Displacements = { { x = 0.05, y = 0 }, { x = 0, y = 0.05 } } },
  { ElementBase = 1, Rotation = 6, Pos = { 0.5, 0.6 }, Displacements = { { x = -0.1, y = 0.1 } } } } })");
  // Three of the four bases have something to refuse, a number, an absolute path and a path that
  // climbs, while the last is plain. Element base 9 is past the end of the list, and one
  // displacement is as small as 0.0001, so a lattice stepped by it would have very many points.
  Put("tangram_grid_fuzz", "hostile", R"(TangramGrid = { RotationCount = 2147483647, ElementBases = { 7,
  { Image = "/etc/passwd.png", RotationCount = -2147483648 }, { Image = "../tile.png" }, { Image = "tile.png" } },
  Elements = { "x", { ElementBase = 9, Displacements = { } }, { ElementBase = 2, Rotation = -2147483648,
  Pos = { 1e300, -1e300 }, Displacements = { 1, { x = "a" }, { x = 0.0001, y = 0 } } } } })");
}

// Tangram files over the target's own grid: two pieces on a layout, and one with entries the
// tangram must skip or take with their defaults.
void TangramFileSeeds() {
  // Idx counts from zero and refers to the elements of the grid file the target provides, so these
  // numbers depend on that grid.
  Put("tangram_file_fuzz", "two_pieces", R"(Tangram = { Grid = "grids/two.lua",
  Layout = { Image = "", Pos = { 0.4, 0.5 }, SpriteOffset = { 0, 0 } }, Pieces = {
  { Image = "tile.png", Pos = { 0.3, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0.03, 0 }, Rotation = 2, Idx = 1 } } },
  { Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } } } })");
  Put("tangram_file_fuzz", "hostile", R"(Tangram = { Grid = "grids/two.lua", Layout = { Image = "/etc/passwd.png",
  Pos = "here" }, Pieces = { 7, { Elements = { 3, { Idx = 2147483647 }, { Idx = -1 }, { Idx = 1, Rotation = -2147483648,
  Pos = { 1e300, -1e300 } } } }, { Image = "../tile.png", Pos = { 0.5, 0.5 }, Elements = { { Idx = 0, Rotation = 2147483647 } } } } })");
  // A file that is valid but for its grid path, which climbs out of the folder, so that the check
  // of this path is reached on its own.
  Put("tangram_file_fuzz", "climbing_grid", R"(Tangram = { Grid = "../grids/two.lua", Layout = { }, Pieces = { } })");
}

// Puzzle files: volumes, paths and objects with every visual kind, then entries the system must
// skip or take with their defaults.
void PuzzleSeeds() {
  // The objects are of the type "probe", which puzzle_fuzz.cpp registers for the plain object. The
  // second box of volume 1 has its Min to the right of its Max, and two objects share the ID 0.
  Put("puzzle_fuzz", "puzzle", R"(Volumes = { { ID = 1, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.4, 0.4 } },
  { Min = { 0.5, 0.1 }, Max = { 0.4, 0.3 } } } }, { ID = 2, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.9, 0.9 } } } } }
Paths = { { ID = 0, Spline = { { Pos = { 0.1, 0.5 } }, { Pos = { 0.5, 0.6 } }, { Pos = { 0.9, 0.5 } } } } }
Objects = {
  { Type = "probe", ID = 0, Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Rotation = 30, Vis = "sprite", idle = "tile.png",
    start = "spark.png", Volumes = { { ID = 1, Correct = true }, { ID = 2 } } },
  { Type = "probe", Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, Vis = "biped", idle = "walk" },
  { Type = "probe", Pos = { 0.3, 0.3 }, Vis = "item", idle = "door", action = "door_open" },
  { Type = "probe", ID = 0, Pos = { 0.5, 0.5 } } })");
  // The two full swap objects solve each other: the first lies in volume 1, from 0.4 to 0.6, and
  // belongs in volume 2, while the second lies in volume 2 and belongs in volume 1. Path 4 has no
  // points and volume 3 no Max, so the sliders and swaps also meet incomplete data.
  Put("puzzle_fuzz", "puzzle_kinds", R"(Volumes = { { ID = 1, Volumes = { { Min = { 0.4, 0.4 }, Max = { 0.6, 0.6 } } } },
  { ID = 2, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } } } }, { ID = 3, Volumes = { { Min = { 0, 1 } } } } }
Paths = { { ID = 0, Spline = { { Pos = { 0.1, 0.5 } }, { Pos = { 0.5, 0.6 } }, { Pos = { 0.9, 0.5 } } } }, { ID = 4 } }
Objects = {
  { Type = "pivot", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, InitialRotation = 45, TargetRotation = 360, SnapAngle = 0 },
  { Type = "pickup", Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, SnapDistance = 0.5, Volumes = { { ID = 1, Correct = 1 } } },
  { Type = "slider", Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, Path = { ID = 0, SnapBackToStart = 1, SnapSpeed = -3 } },
  { Type = "slider", Pos = { 0.5, 0.5 }, Path = { ID = 4 } }, { Type = "slider", Path = "x" },
  { Type = "swap", Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 1 }, { ID = 2, Correct = true }, { ID = 3 } } },
  { Type = "swap", Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 2 }, { ID = 1, Correct = true } } },
  { Type = "spin", Pos = { 0.5, 0.5 }, Size = { 0.3, 0.3 }, Friction = -1e30 } })");
  // Each list mixes entries that are not tables with tables whose fields have the wrong kind. An
  // unknown object type and an unknown visual kind are included, so both factories are asked for a
  // name they do not have.
  Put("puzzle_fuzz", "puzzle_hostile", R"(Volumes = { 7, { ID = -5, Volumes = { "x", { Min = 3 }, {} } }, { ID = 2147483647 } }
Paths = { { Spline = { 1, { Pos = "x" } } }, { ID = 1e300, Spline = { {}, {} } } }
Objects = { "x", { Type = "unknown" }, { Type = "probe", ID = -2147483647, Size = { 1e300, -1e300 }, Rotation = 1e30,
  Vis = "nothing", Volumes = { { ID = 2147483647 }, 5 } }, { Type = "probe", Vis = "sprite", idle = 4 } })");
}

// Tri-peaks boards: a layout record's four bytes (three piles one cell apart; piles and deck far
// off the grid), then a board of two layers and one with values no card has.
void TripeaksBoardSeeds() {
  const std::string peaks = R"(TableTop = { Width = 15, Height = 7, Layers = {
  { Tiles = { { X = 1, Y = 0, Name = "card" }, { X = 3, Y = 0, Name = "card" }, { X = 5, Y = 0, Name = "card" } } },
  { Tiles = { { X = 2, Y = 1, Name = "card" }, { X = 4, Y = 1, Name = "deck" } } } } })";
  Put("tripeaks_board_fuzz", "peaks", std::string("\x01\x06\x04\x06") + peaks);
  // The length 4 is needed because the first byte is zero; without it the string would be empty
  // and the target would take the start of the Lua text as the layout record.
  Put("tripeaks_board_fuzz", "off_grid", std::string("\x00\xff\xfe\xff", 4) + peaks);
  Put("tripeaks_board_fuzz", "odd_values", std::string("\x02\x05\x03\x10") +
      R"(TableTop = { Width = 300, Height = 2, Layers = { { Tiles = { { X = 0, Y = 0, Name = "card", Value = 99 },
  { X = 2, Y = 0, Name = "deck", Value = -1 }, { X = 4, Y = 0, Name = "card", Value = 2147483647 } } } } })");
}

// The mini-game holder's inputs: for every mini-game type of the factory one record over the
// shared tables (its item list, layout and the families' side tables, all in one Lua text), and
// records and layouts with the hostile numbers each reader must clamp or refuse.
const char* const kMinigameHolderTypes[] = {
    "autopicswap", "closeup", "codesequence", "col_allpair", "col_grouppair", "col_memory", "col_memoryswap",
    "col_oddone", "col_onlypair", "colorblot", "colordrop", "colordropgroup", "combi", "combi_dragrot",
    "combi_flip", "combi_rot", "combi_switch", "combi_switchmove", "combi_switchrot", "combi_unique",
    "combi_variswitch", "combi_video", "combi_xtrig", "combi_xtrigrot", "connect_dots", "dominoes", "drop_combi",
    "fillgrid", "groupswap", "ho_extgroups", "ho_normal", "ho_pair", "ho_reverse", "ho_reverse_uiset",
    "ho_sequence", "ho_slave", "initswap", "inkblot", "inkblot_h", "inkblot_v", "itemstates", "jigsaw",
    "jigsaw_sort", "layergroup", "linkmatch", "linkmaze", "linkpuzzle", "linkswap", "linktrace", "movescaleswap",
    "multipicgroupswap", "multipicswap", "multiround_jigsaw", "multiscaleswap", "musicnotes", "node_infect",
    "nodepath", "ordered_jigsaw", "partswap", "password", "picross", "pictureslide", "pictureswap", "puzzle",
    "scaleindswap", "scaleswap", "selection", "simonsays", "simonsays_toggle", "spriteswap", "tangram", "timer",
    "traceline", "tripeaks", "triggerswap", "unblock", "uniqueswap", "untangle", "vertmatchslide"};

// The tables every holder seed shares: four pieces with parameters the families read, a layout
// of four linked waypoints on a path, and one record of each side table.
constexpr const char* kMinigameHolderTables = R"(
ItemList = {
  { Name = "pieces", Item = "piece_a", Params = "order[1], value[0], uid[1], wp[1], col[1], row[1], X[1], Y[1], init[1], vol[1]" },
  { Name = "pieces", Item = "piece_b", Params = "order[2], value[1], wp[2], col[2], row[1], X[2], Y[1], Count[2]" },
  { Name = "pieces", Item = "piece_c", Params = "order[3], value[2], maxuse[2], startwp[3], layer[2]", IsStatic = true },
  { Name = "pieces", Item = "piece_d", VariationC = 2, RoundMin = 1, RoundMax = 2 },
}
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 1, Pos = { 0.2, 0.3 }, Type = 0, Layer = 5, Radius = 0.02 },
  { UID = 2, Pos = { 0.4, 0.3 }, Type = 1, Layer = 6, CustomType = 1 },
  { UID = 3, Pos = { 0.4, 0.6 }, Type = 0, Rot = 90, Alignment = 1 },
  { UID = 4, Pos = { 0.2, 0.6 }, Type = 2 },
}
Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3, OneWay = true }, { LinkFrom = 3, LinkTo = 4 } }
Paths = { { PathPoints = { 1, 2, 3, 4 }, Closed = true } }
Volumes = { { From = { 0.1, 0.1 }, To = { 0.5, 0.7 }, Type = 1 } }
TangramData = { { Name = "board", File = "board", Layer = 3 } }
Tripeaks = { { Name = "board", Round = 1, Layer = 2, DeckC = 2, PileC = 3 } }
Anim = { { Name = "deal", Duration = 0.2, Delay = 0.1, RotateC = 1 } }
MusicNotes = { { Name = "board", Steps = { { Time = 0.5 }, { Time = 1 } } } }
)";

// Builds a whole input: one record named "board" whose layout and item list point at the shared
// tables behind it. The text in more continues the record after ItemC, so it must be empty or
// begin with a comma.
std::string MinigameHolderRecord(const std::string& type, const std::string& more) {
  return "Minigames = { { Name = \"board\", Type = \"" + type + "\", Layout = \"board\", ItemList = \"pieces\", " +
         "Rounds = 2, ItemC = 3" + more + " } }\n" + kMinigameHolderTables;
}

void MinigameHolderSeeds() {
  for (const char* type : kMinigameHolderTypes) {
    // The IDs match the shared waypoints, which are linked 1 to 2 to 3 to 4, so a path from start
    // to end exists. The seed takes the type as its name, so a type listed twice would overwrite
    // its own seed.
    Put("minigame_holder_fuzz", type, MinigameHolderRecord(type, ", Parameters = \"StartID[1], EndID[4], PathCount[2]\""));
  }
  // One number of a valid file each, the ends of the int and float ranges.
  const struct {
    // The seed's file name, apart from the type because one type may have several hostile seeds.
    const char* name;
    const char* type;
    // Text added to the record, beginning with a comma.
    const char* more;
  } hostile[] = {
      {"rounds_int_min_autopicswap", "autopicswap", ", Rounds = -2147483648, ItemC = -2147483648"},
      {"rounds_int_min_simonsays", "simonsays", ", Rounds = -2147483648, ItemC = -2147483648"},
      {"start_id_connect_dots", "connect_dots", ", Parameters = \"StartID[3e9]\""},
      {"end_id_nodepath", "nodepath", ", Parameters = \"StartID[1], EndID[1e30], PathLayer[1e30], MaxOrder[nan]\""},
      {"grid_size_unblock", "unblock", ", Parameters = \"GridSizeX[1e30], GridSizeY[-1e30]\""},
      {"tiles_autopicswap", "autopicswap", ", Parameters = \"Width[1e30], Height[nan]\""},
  };
  for (const auto& seed : hostile) {
    Put("minigame_holder_fuzz", seed.name, MinigameHolderRecord(seed.type, seed.more));
  }
  // A waypoint's layer at the int's end in a links and a node-path game: the line or path layer
  // is one above it.
  for (const char* type : {"linkmatch", "nodepath"}) {
    // The added lines are Lua statements that change the Waypoints table after it was built, so
    // they have to follow the shared tables. Lua counts from one, so Waypoints[1] is the one with
    // UID 1.
    Put("minigame_holder_fuzz", std::string("layer_int_max_") + type,
        MinigameHolderRecord(type, ", Parameters = \"StartID[1], EndID[4]\"") +
            "Waypoints[1].Layer = 2147483647\nWaypoints[2].Type = 2147483647\nWaypoints[3].Pos = { 1e30, -1e30 }\n");
  }
}

// The sample game's room files, layers of every real item kind, and room-links files.
void RoomFileSeeds(const std::string& source) {
  for (const char* room : {"hall", "study", "tower", "worldmap"}) {
    const std::string text = ReadText(source + "/data/rooms/" + room + ".lua");
    // The zero byte is even, which makes room_files_fuzz load the rest as a room file; the links
    // seeds below start with 1.
    if (!text.empty()) Put("room_files_fuzz", room, '\0' + text);
  }
  std::string layers;
  // Counts down by one a layer, so the twelve layers get the distinct numbers 100 to 89.
  int id = 100;
  for (const char* kind : {"sprite", "bgscene", "effect", "axis", "hitpos", "biped", "vanim", "character",
                           "waterfx", "animsprite", "video", "smoke"}) {
    // The name has the form name[kind:params], from which the target picks the item kind: "sprite"
    // becomes "sprite_item[sprite:speed[2]]".
    layers += std::string("  { Name = \"") + kind + "_item[" + kind + ":speed[2]]\", Image = \"tile.png\", X = 10, "
              "Y = 20, Width = 64, Height = 32, ImageWidth = 64, ImageHeight = 32, LayerID = " +
              std::to_string(id--) + " },\n";
  }
  Put("room_files_fuzz", "kinds",
      std::string(1, '\0') + "Info = { Width = 1366, Height = 768 }\nLayers = {\n" + layers + "}\n");
  // The target knows the rooms hall, study and cellar and the items key, coin, door and lever. The
  // exit to "nowhere" and the item "ghost" are therefore names that cannot be found.
  Put("room_files_fuzz", "links", std::string(1, '\1') + R"(RoomLinks = { SubgameID = "main",
  { Name = "hall", Exits = { { Name = "study", FromItem = "door" }, { Name = "cellar" } } },
  { Name = "study", Exits = { { Name = "hall", FromItem = "key" } } },
  { Name = "cellar", Exits = { { Name = "nowhere" }, { Name = "hall", FromItem = "ghost" } } },
})");
  // Uses DefaultSubgame in place of a SubgameID, and its one exit names no item to leave through.
  Put("room_files_fuzz", "default_links", std::string(1, '\1') + R"(RoomLinks = { DefaultSubgame = true,
  { Name = "study", Exits = { { Name = "cellar" } } } })");
}

// Saves of the framework's store, written through its save API.
void HomSaveSeeds() {
  // A scratch folder under another name than the one SaveSeeds uses, emptied and removed again
  // below.
  const std::string folder = fuzz::ScratchFolder("make_fuzz_seeds_hom_save");
  int n = 0;
  for (const std::vector<uint8_t>& save : fuzz::MakeHomSaves(folder)) {
    Put("hom_save_fuzz", "save" + std::to_string(n++), fuzz::CompactSave(save));
  }
  fuzz::EmptyFolder(folder);
  ::rmdir(folder.c_str());
}

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> [source folder, for the sample game's panels]\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  ::mkdir(g_root.c_str(), 0755);
  // realpath works only on a path that exists, hence the mkdir before it. It returns memory from
  // malloc, or null on failure, in which case the path stays as given.
  char* absolute = ::realpath(g_root.c_str(), nullptr);
  if (absolute) g_root = absolute;
  // Freed after the assignment above has copied the text; free accepts null.
  std::free(absolute);
  const std::string source = argc == 3 ? argv[2] : ".";
  // Resolved here, before the working folder changes, for the same reason as the seed folder: "."
  // has to mean the folder the program was started in.
  char* absoluteSource = ::realpath(source.c_str(), nullptr);
  const std::string sourceFolder = absoluteSource ? absoluteSource : source;
  std::free(absoluteSource);
  fuzz::OpenQuietLog();
  ArchiveSeeds();
  StringTableSeeds();
  ListSeeds();
  LogicSeeds();
  LuaSeeds();
  SaveSeeds();
  SoundSeeds();
  TheoraSeeds();
  ImageSeeds();
  ChunkSeeds();
  CursorSeeds();
  // The data writers below work in a scratch working folder with the targets' images.
  fuzz::EnterDataStage("make_fuzz_seeds");
  // The writers from here on put files under relative names and load them back, so they must not
  // be moved above the stage change.
  ParticleSeeds();
  SceneSeeds();
  BipedSeeds();
  VertexSeeds();
  SpriteSetSeeds();
  PanelSeeds(sourceFolder);
  HomTableSeeds(sourceFolder);
  GameTableSeeds();
  BonusTableSeeds();
  PetTableSeeds(sourceFolder);
  GuideSeeds(sourceFolder);
  EnvironmentSeeds();
  ItemAnimTableSeeds();
  TutorialSeeds(sourceFolder);
  RoomFileSeeds(sourceFolder);
  GridLayoutSeeds();
  TableBoardSeeds();
  TangramGridSeeds();
  TangramFileSeeds();
  PuzzleSeeds();
  TripeaksBoardSeeds();
  MinigameHolderSeeds();
  fuzz::WriteDataFileSeeds(g_root, sourceFolder);
  // Last: the save stage writes its own tables into the working folder.
  HomSaveSeeds();
  std::printf("seeds written below %s\n", g_root.c_str());
  return 0;
}
