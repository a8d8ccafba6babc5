// Writes a seed folder for each fuzz target below the given folder: files made by our own
// writers (archives, string tables, saves, Theora clips) and by the tests' fixture makers
// (sounds, modules, images).
//   make_fuzz_seeds <folder>   then   <target> -max_total_time=300 <folder>/<target>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/archive.h"
#include "core/archive_writer.h"
#include "core/strman.h"
#include "fuzz/support/fuzz_save_store.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/theora/theora_encoder.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/image_fixtures.h"

namespace {

std::string g_root;

std::string Folder(const std::string& target) {
  const std::string folder = g_root + "/" + target;
  ::mkdir(folder.c_str(), 0755);
  return folder;
}

void Put(const std::string& target, const std::string& name, const std::string& bytes) {
  std::ofstream(Folder(target) + "/" + name, std::ios::binary) << bytes;
}

void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  Put(target, name, std::string(bytes.begin(), bytes.end()));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive with its directory stored raw, the form whose records archive_fuzz compresses.
std::string WithRawDirectory(const std::string& archive) {
  auto le32 = [&](size_t at) {
    uint32_t value;
    std::memcpy(&value, archive.data() + at, 4);
    return value;
  };
  const uint32_t offset = le32(12);
  const uint32_t storedSize = le32(16);
  uLongf rawSize = le32(20);
  std::string raw(rawSize, '\0');
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                 reinterpret_cast<const Bytef*>(archive.data() + offset), storedSize) != Z_OK) {
    return archive;
  }
  std::string out = archive.substr(0, offset) + raw;
  std::memcpy(out.data() + 16, &rawSize, 4);
  return out;
}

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

void StringTableSeeds() {
  lang::WriteStringTable(Folder("strings_fuzz") + "/english.bin",
                         {{"OK_TXT", L"OK"}, {"CANCEL_TXT", L"Cancel"}, {"EMPTY_TXT", L""},
                          {"WIDE_TXT", L"Gr\u00fc\u00dfe \u2014 \U0001F600"}});
}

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
    Put("logic_fuzz", "logic" + std::to_string(n++), std::string(1, replacements) + text);
  }
}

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
    fuzz::FuzzSaveStore store(folder, "save.rms");
    store.Load();
    store.AddProfile("Player", "english", "en");
    store.keywords.SetKeyword("door_open", false, 3, false);
    using Keyword = Keywords::KEYWORD_DATA;
    store.keywords.GetLocalSet(0)->Insert("met_guide",
                                          std::make_unique<Keyword>(Keyword{"met_guide", 1, Keywords::FLAG_KEEP}));
    auto set = std::make_unique<GenStringData::StringDataSet>();
    set->name = "journal";
    set->entries.Insert("page1", std::make_unique<GenStringData::StringData>(
                                     GenStringData::StringData{"page1", "seen", {"a", "b"}}));
    store.strings.GetSlot(0)->Insert("journal", std::move(set));
    store.Save();
  }
  const std::string save = ReadAll(folder + "/save.rms");
  Put("save_fuzz", "save", fuzz::CompactSave(std::vector<uint8_t>(save.begin(), save.end())));
  fuzz::EmptyFolder(folder);
  ::rmdir(folder.c_str());
}

void SoundSeeds() {
  const std::vector<float> mono = audiofx::Sine(440.0, 8000, 800, 0.5f);
  const std::vector<float> stereo = audiofx::Sine(220.0, 11025, 600, 0.5f, 2);
  Put("sound_fuzz", "pcm8.wav", audiofx::Wav(mono, 8000, 1, 8));
  Put("sound_fuzz", "pcm16.wav", audiofx::Wav(stereo, 11025, 2, 16));
  Put("sound_fuzz", "float.wav", audiofx::Wav(mono, 8000, 1, 32));
  Put("sound_fuzz", "mono.ogg", audiofx::OggVorbis(mono, 8000, 1));
  Put("sound_fuzz", "stereo.ogg", audiofx::OggVorbis(stereo, 11025, 2));
  Put("sound_fuzz", "silent.mp3", audiofx::SilentMp3(3));
  Put("module_fuzz", "tiny.mod", audiofx::TinyModule());
}

void TheoraSeeds() {
  theora::TheoraEncodeSettings settings;
  settings.width = 32;
  settings.height = 16;
  settings.framesPerSecond = 10;
  settings.frameCount = 6;
  settings.keyframeInterval = 4;
  settings.quality = 8;
  std::string error;
  theora::EncodeTheoraClip(Folder("theora_fuzz") + "/silent.ogv", settings, &error);
  settings.audioChannels = 1;
  settings.audioRate = 8000;
  theora::EncodeTheoraClip(Folder("theora_fuzz") + "/sound.ogv", settings, &error);
}

void ImageSeeds() {
  const std::vector<uint32_t> pixels = {0xFF102030u, 0x80FFFFFFu, 0x00000000u, 0xFFFF0000u,
                                        0xFF00FF00u, 0xFF0000FFu, 0x7F7F7F7Fu, 0xFFFFFFFFu};
  for (const char* type : {"png", "jpg", "tga", "bmp"}) {
    Put("image_fuzz", std::string("image.") + type, EncodeImage(type, 4, 2, pixels));
  }
  const std::string argb(16, '\x40');
  const std::string dxt1("\x00\xF8\x1F\x00\x04\x00\x00\x00", 8);
  Put("image_fuzz", "argb.dds", MakeDds("ARGB", 2, 2, 1, argb));
  Put("image_fuzz", "dxt1.dds", MakeDds("DXT1", 4, 4, 1, dxt1));
  Put("image_fuzz", "cube.dds", MakeDds("XRGB", 1, 1, 1, std::string(24, '\x20'), true));
  Put("dds_fuzz", "argb.dds", MakeDds("ARGB", 2, 2, 2, argb + std::string(4, '\x10')));
  Put("dds_fuzz", "dxt5.dds", MakeDds("DXT5", 4, 4, 1, std::string(16, '\x11')));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  ::mkdir(g_root.c_str(), 0755);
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
  std::printf("seeds written below %s\n", g_root.c_str());
  return 0;
}
