/*
 * Loads skeletal animations into one process-wide set, samples their bones and writes the set out
 * as a pack. The first Instance call runs LoadAll, which takes a pack if it can and otherwise
 * reads loose binary records, then scripts. Pack entries and loose records go through the same
 * ReadBinary, and scripts build the same structures through ReadSbp. WriteBinary must mirror the
 * layout that ReadBinary and ReadBoneRecord expect, field by field. Titles are unique in the set:
 * the first animation loaded under a title stays.
 */
#include "vfx/bones/biped_anim.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/directory_list.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/vfs.h"
#include "graphics/screen.h"
#include "graphics/texture_loading.h"
#include "script/scripthelper.h"
#include "ui/ui_manager.h"
#include "vfx/pack_folder.h"

namespace bones {

namespace {

// Binary record: "bpib", the word 8, version 2; then a 40-byte header, bones of 136 bytes each
// followed by their frames.
constexpr uint32_t kRecordMagic = 0x62697062;
constexpr uint32_t kRecordWord = 8;
constexpr uint32_t kRecordVersion = 2;
// Ten 4-byte values: three identifying words, the duration, four bounds, the frame count and the
// bone count.
constexpr uint32_t kRecordHeaderSize = 40;
// A 64-byte name, 4 bytes of height, a 64-byte image name and two 2-byte sort values.
constexpr uint32_t kBoneRecordSize = 136;
// Three 4-byte floats, one byte of flags and three bytes of padding.
constexpr uint32_t kFrameSize = 16;
// Pack: "BGIB", version 2, entry count; each entry a 64-byte name, a size and a record.
constexpr uint32_t kPakMagic = 0x42494742;
constexpr uint32_t kPakVersion = 2;
constexpr uint32_t kPakHeaderSize = 12;
// The 64-byte name and the 4-byte record size; the record itself follows.
constexpr uint32_t kPakEntryHeaderSize = 68;

// Scaled values are stored as thousandths. Both directions stay in float arithmetic: that way a
// value read and written again keeps its thousandths exactly (below 8 million of them).
float Unscale(int32_t stored) { return static_cast<float>(stored) * 0.001f; }
int32_t Scale(float value) { return math::TruncateToInt(value * 1000.0f); }

// Built from single bytes, so neither the machine's byte order nor the alignment of p matters: 01
// 02 00 00 gives 513.
uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
int32_t GetLeInt(const uint8_t* p) { return static_cast<int32_t>(GetLe32(p)); }
int16_t GetLe16(const uint8_t* p) {
  // The two bytes are joined as unsigned and then taken as signed: FE FF gives 0xFFFE, which is
  // -2.
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}
float GetLeFloat(const uint8_t* p) {
  const uint32_t bits = GetLe32(p);
  float value;
  // Copying the bits is the defined way to view an integer as a float; a pointer cast would break
  // the aliasing rules.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
// The text of a 64-byte field: up to its terminator, or the whole field without one.
std::string GetField(const uint8_t* p) {
  // The search stops at the field's end, so a name that fills all 64 bytes does not run into the
  // next field.
  const void* end = std::memchr(p, 0, kNameFieldSize);
  const size_t length = end ? static_cast<const uint8_t*>(end) - p : kNameFieldSize;
  return std::string(reinterpret_cast<const char*>(p), length);
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
void PutLeInt(std::vector<uint8_t>& out, int32_t value) {
  PutLe32(out, static_cast<uint32_t>(value));
}
void PutLe16(std::vector<uint8_t>& out, int16_t value) {
  const uint16_t bits = static_cast<uint16_t>(value);
  out.push_back(static_cast<uint8_t>(bits));
  out.push_back(static_cast<uint8_t>(bits >> 8));
}
void PutLeFloat(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutLe32(out, bits);
}
void PutField(std::vector<uint8_t>& out, const std::string& text) {
  char field[kNameFieldSize];
  // CopyName64 zeroes the unused bytes, so no stack contents reach the file and equal names give
  // equal bytes.
  CopyName64(field, text);
  out.insert(out.end(), field, field + kNameFieldSize);
}

void PutFrame(std::vector<uint8_t>& out, const BipedFrame& frame) {
  PutLeFloat(out, frame.rotation);
  PutLeFloat(out, frame.x);
  PutLeFloat(out, frame.y);
  out.push_back(frame.flags);
  // Padding that brings the 13 bytes written so far to kFrameSize.
  out.insert(out.end(), 3, 0);
}

BipedFrame GetFrameRecord(const uint8_t* p) {
  BipedFrame frame;
  frame.rotation = GetLeFloat(p);
  frame.x = GetLeFloat(p + 4);
  frame.y = GetLeFloat(p + 8);
  frame.flags = p[12];
  return frame;
}

// Whether the bones a header announces fit in the bytes after it; negative counts never do.
// Divided rather than multiplied: bones × bytes per bone wraps in 64 bits for counts near 2³¹.
bool CountsFit(int32_t boneCount, int32_t frameCount, uint32_t remaining) {
  if (boneCount < 0 || frameCount < 0) return false;
  const uint64_t boneBytes = kBoneRecordSize + static_cast<uint64_t>(frameCount) * kFrameSize;
  // With 10 frames a bone takes 136 + 160 = 296 bytes, so 1000 remaining bytes admit at most 3
  // bones. The divisor is at least 136, so it cannot be zero.
  return static_cast<uint64_t>(boneCount) <= remaining / boneBytes;
}

bool HasMatchingWords(const uint8_t* header) {
  return GetLe32(header) == kRecordMagic && GetLe32(header + 4) == kRecordWord &&
         GetLe32(header + 8) == kRecordVersion;
}

// Relies on ReadBinary having passed CountsFit first: the results of the reads are not looked at
// here, and frameCount sizes the buffer directly.
void ReadBoneRecord(vfs::FileData& data, int frameCount, BipedBone& bone) {
  uint8_t record[kBoneRecordSize] = {};
  data.Read(record, kBoneRecordSize);
  // The name is kept (not only its hash): a pack written from these bones must name them again.
  CopyName64(bone.name, GetField(record));
  // Hashed from the stored field rather than the source text, so a shortened name hashes the same
  // whether it came from a script or a record.
  bone.hash = HashName(bone.name, true);
  CopyName64(bone.defaultImage, GetField(record + 68));
  bone.height = Unscale(GetLeInt(record + 64));
  bone.sortLeft = GetLe16(record + 132);
  bone.sortRight = GetLe16(record + 134);
  std::vector<uint8_t> frames(static_cast<size_t>(frameCount) * kFrameSize);
  data.Read(frames.data(), static_cast<uint32_t>(frames.size()));
  bone.frames.resize(frameCount);
  for (int i = 0; i < frameCount; ++i) bone.frames[i] = GetFrameRecord(&frames[i * kFrameSize]);
}

// A bone entry of an ".sbp" file; its frames widen the animation's bounds.
void ReadSbpBone(const script::LuaObject& entry, BipedAnimation& animation, BipedBone& bone) {
  // An entry that is not a table leaves the bone at its defaults, but it still takes its place in
  // the bone list.
  if (!entry.IsTable()) return;
  const std::string name = script::GetString(entry, "Name", "");
  CopyName64(bone.name, name);
  bone.hash = HashName(bone.name, true);
  bone.height = script::GetFloat(entry, "Height", 0.0f);
  CopyName64(bone.defaultImage, script::GetString(entry, "DefaultImg", ""));
  const int sortLeft = script::GetInt(entry, "DefaultsortL", 0);
  bone.sortLeft = static_cast<int16_t>(sortLeft);
  // The right side falls back to the left: a script giving only DefaultsortL = 5 gets 5 for both.
  bone.sortRight = static_cast<int16_t>(script::GetInt(entry, "DefaultsortR", sortLeft));
  const script::LuaObject frames = script::GetField(entry, "Frames");
  const int count = frames.IsTable() ? frames.GetCount() : 0;
  bone.frames.resize(count);
  for (int i = 0; i < count; ++i) {
    // Lua arrays start at 1, the frame vector at 0.
    const script::LuaObject table = frames.RawGetAt(i + 1);
    BipedFrame& frame = bone.frames[i];
    if (table.IsTable()) {
      const Vec2 position = script::GetVec2(table, "Pos", Vec2());
      frame.x = position.x;
      frame.y = position.y;
      frame.rotation = script::GetFloat(table, "Rot", 0.0f);
      // Brings a negative angle up by one turn: -90 becomes 270.
      if (frame.rotation < 0.0f) frame.rotation += 360.0f;
      frame.flags = script::GetBool(table, "Visible", true) ? BipedFrame::kVisible : 0;
    }
    // Runs for every frame, including invisible ones and those whose entry was not a table.
    animation.boundsMin.x = std::min(animation.boundsMin.x, frame.x);
    animation.boundsMin.y = std::min(animation.boundsMin.y, frame.y);
    animation.boundsMax.x = std::max(animation.boundsMax.x, frame.x);
    animation.boundsMax.y = std::max(animation.boundsMax.y, frame.y);
  }
}

bool& ExportPakSwitch() {
  static bool on = false;
  return on;
}

}  // namespace

void CopyName64(char* field, const std::string& text) {
  // The end of a long text is kept, since that is the part of a path that tells files apart: a
  // text of 70 characters loses its first 7. One byte is held back so that the field always ends
  // in a zero.
  const size_t kept = std::min(text.size(), kNameFieldSize - 1);
  std::memset(field, 0, kNameFieldSize);
  std::memcpy(field, text.data() + text.size() - kept, kept);
}

// ---------------------------------------------------------------------------------------------
// Sampling

bool BipedBone::GetFrame(int index, bool loop, Vec2* position, float* rotation) const {
  const int count = GetFrameCount();
  // The outputs are left as they were when the bone has no frames.
  if (count < 1) return false;
  if (index >= count || index < 0) {
    // Adding count before the second remainder handles negative indices, for which % gives a
    // negative result in C++. With 4 frames, looping turns 5 into 1 and -1 into 3; without looping
    // they are held at 3 and 0.
    index = loop ? (index % count + count) % count : (index < 0 ? 0 : count - 1);
  }
  const BipedFrame& frame = frames[index];
  *position = Vec2(frame.x * g_screen.heightOverWidth * g_screen.inverseWidth,
                   frame.y * g_screen.inverseHeight);
  *rotation = frame.rotation;
  return true;
}

// Gives the rotation as a vector, the form that Sample can blend.
bool BipedBone::SampleFrame(int index, bool loop, Vec2* position, Vec2* direction) const {
  float rotation = 0.0f;
  if (!GetFrame(index, loop, position, &rotation)) return false;
  *direction = math::AngleToVector(rotation);
  return true;
}

// Time is counted in frames, not seconds: 2.25 takes frame 2 and moves a quarter of the way to
// frame 3. With 4 frames, 3.5 blends frame 3 with frame 0 when looping; otherwise both lookups
// give frame 3 and the pose holds.
bool BipedBone::Sample(float time, bool loop, Vec2* position, Vec2* direction) const {
  const int whole = math::TruncateToInt(time);
  const float fraction = time - static_cast<float>(whole);
  Vec2 p0, d0, p1, d1;
  if (!SampleFrame(whole, loop, &p0, &d0) || !SampleFrame(whole + 1, loop, &p1, &d1)) return false;
  *position = p0 + (p1 - p0) * fraction;
  *direction = d0 + (d1 - d0) * fraction;
  // A blend of two directions is shorter than either: halfway between 0 and 90 degrees its length
  // is about 0.71. Blending vectors rather than angles also takes 350 to 10 degrees the short way,
  // through 0.
  direction->Normalize();
  return true;
}

// The first bone with the hash wins. The pointer leads into the bones vector, so it is valid only
// until that vector changes or the animation is deleted.
const BipedBone* BipedAnimation::FindBone(uint32_t boneHash) const {
  for (const BipedBone& bone : bones) {
    if (bone.hash == boneHash) return &bone;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The set

namespace {

struct ProcessSet {
  BipedAnimationSet set;
  bool loaded = false;
};

ProcessSet& TheProcessSet() {
  static ProcessSet process;
  return process;
}

}  // namespace

BipedAnimationSet& BipedAnimationSet::Instance() {
  ProcessSet& process = TheProcessSet();
  // Marked first: the loading-progress hook that loading calls may ask for the set again.
  if (!process.loaded) {
    process.loaded = true;
    // A nested call to Instance during this load returns the set as filled so far.
    process.set.LoadAll();
  }
  return process.set;
}

// The next Instance call loads everything again. References to the set itself stay good, as it is
// a static object that is emptied and not replaced.
void BipedAnimationSet::Forget() {
  ProcessSet& process = TheProcessSet();
  process.set.Clear();
  process.loaded = false;
}

// Read at the end of LoadAll, so it must be set before the first Instance call, or before the next
// one after Forget.
void BipedAnimationSet::SetExportPak(bool on) { ExportPakSwitch() = on; }

BipedAnimationSet::BipedAnimationSet() = default;

// A pack takes the place of the loose files altogether: once LoadPak succeeds, LoadFiles is not
// run. The export therefore happens only when no pack could be read.
void BipedAnimationSet::LoadAll() {
  if (LoadPak(kPakName)) {
    LOG_INIT("Loaded animations from PAK file");
    return;
  }
  LoadFiles();
  if (!ExportPakSwitch()) return;
  // The game folder may be read-only: packs are written to the user folder only.
  const std::string path = vfx::PreparePackWritePath(kPakName);
  if (path.empty()) {
    LOG_WARNING("No user folder to write " << kPakName << " to; the pack is not saved");
    return;
  }
  SavePak(path);
}

bool BipedAnimationSet::LoadPak(const std::string& name) {
  vfs::FileData pak;
  // A pack on disk takes precedence over the one in the archive.
  const std::string diskPath = vfx::FindDiskPack(name);
  if (!diskPath.empty()) {
    if (!vfs::ReadDiskFile(diskPath, pak, 0)) {
      LOG_ERROR("Unable to load Pak file " << diskPath);
      return false;
    }
  } else if (!vfs::VFS::Instance().ReadFile(name, pak)) {
    LOG_ERROR("Unable to load pak file " << name << " from archive!");
    return false;
  }
  return ReadPakEntries(pak);
}

bool BipedAnimationSet::ReadPakEntries(vfs::FileData& pak) {
  uint8_t header[kPakHeaderSize] = {};
  pak.Read(header, kPakHeaderSize);
  if (GetLe32(header) != kPakMagic) {
    LOG_ERROR("Error in PAK File Magic #");
    return false;
  }
  if (GetLe32(header + 4) != kPakVersion) {
    LOG_ERROR("Error in PAK Version #");
    return false;
  }
  // The count is just a loop limit. Nothing is allocated from it, and the first entry that does
  // not fit in the remaining bytes ends the loop.
  const uint32_t count = GetLe32(header + 8);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t entry[kPakEntryHeaderSize] = {};
    const bool whole = pak.Read(entry, kPakEntryHeaderSize);
    const uint32_t size = GetLe32(entry + 64);
    // A cut-off pack: what follows cannot be told apart from garbage, so reading stops.
    if (!whole || size > pak.Remaining()) {
      LOG_ERROR("+Animation file has invalid magic or version ID");
      break;
    }
    vfs::FileData view;
    // The view borrows the pack's bytes and must not free them; it goes away at the end of each
    // pass, before the pack does.
    view.ownsData = false;
    view.data = pak.data + pak.position;
    view.size = size;
    view.name = GetField(entry);
    ReadBinary(view.name, view);
    // Advances by the stored size, not by what ReadBinary consumed from its view, so a refused or
    // duplicate record does not shift the entries after it.
    pak.position += size;
  }
  return true;
}

void BipedAnimationSet::LoadFiles() {
  vfs::VFS& vfs = vfs::VFS::Instance();
  // Binary records come before the scripts because the first title loaded stays: a record is used
  // in preference to a script of the same title.
  std::vector<std::string> records;
  vfs.ListFiles(records, "anim", "bpp");
  vfs.ListFiles(records, "bganim", "bpp");
  for (const std::string& path : records) {
    vfs::FileData data;
    // One damaged file costs that animation only; the rest, and the ".sbp" files, still load.
    if (!vfs.ReadFile(path, data)) {
      LOG_ERROR("+Unable to load Animation " << path << "!");
      continue;
    }
    ReadBinary(path, data);
  }

  std::vector<std::string> scripts;
  vfs.ListFiles(scripts, "anim", "sbp");
  vfs.ListFiles(scripts, "bganim", "sbp");
  // The disk folders are scanned only if the file system listed no scripts at all.
  if (scripts.empty()) {
    util::DirectoryList list;
    list.Scan("anim/*.sbp");
    list.Scan("bganim/*.sbp");
    for (int i = 0; i < list.GetCount(); ++i) scripts.push_back(list.GetPath(i));
  }
  for (const std::string& path : scripts) ReadSbp(path);
}

void BipedAnimationSet::ReadSbp(const std::string& path) {
  const std::string title = GetFileTitle(path);
  // Checked before the Lua state is made, so a script whose animation is already loaded is not
  // run.
  if (Find(title)) return;
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, path)) {
    LOG_ERROR("Unable to load biped data " << path << "!");
    script::DestroyState(state);
    return;
  }
  // The script leaves its result in this global: an array with one entry for each bone.
  const script::LuaObject list = script::GetGlobal(state, "AnimationData");
  if (list.IsTable()) {
    auto animation = std::make_unique<BipedAnimation>();
    CopyName64(animation->name, title);
    CopyName64(animation->path, path);
    animation->bones.resize(list.GetCount());
    for (size_t i = 0; i < animation->bones.size(); ++i) {
      BipedBone& bone = animation->bones[i];
      ReadSbpBone(list.RawGetAt(static_cast<int>(i) + 1), *animation, bone);
      const int frames = bone.GetFrameCount();
      // The longest bone sets the length: bones of 10 and 24 frames give the time of 24 frames.
      animation->duration =
          std::max(animation->duration, static_cast<float>(frames) * kFrameSeconds);
      // The same maximum is what WriteBinary later pads the shorter bones to.
      animation->frameCount = std::max(animation->frameCount, frames);
      if (frames < 1) {
        LOG_WARNING("Bone " << bone.name << " in animation " << animation->name
                            << " has no animations!");
      }
    }
    Add(title, std::move(animation));
  }
  ui::UIManager::Instance().CallPanelLoadCallback();
  script::DestroyState(state);
}

void BipedAnimationSet::ReadBinary(const std::string& name, vfs::FileData& data) {
  const std::string title = GetFileTitle(name);
  // Tested before the record is parsed, so a duplicate costs no further reading.
  if (const BipedAnimation* existing = Find(title)) {
    LOG_ERROR("+Animation " << name << " already exists as " << existing->name);
    return;
  }
  uint8_t header[kRecordHeaderSize] = {};
  const bool whole = data.Read(header, kRecordHeaderSize);
  // The two counts are the last header fields: 12 bytes of words, 4 of duration and 16 of bounds
  // come before them.
  const int32_t frameCount = GetLeInt(header + 32);
  const int32_t boneCount = GetLeInt(header + 36);
  // The counts are checked against the bytes before anything is read: a cut-off or damaged
  // record is refused whole.
  if (!whole || !HasMatchingWords(header)) {
    LOG_ERROR("+Animation file has invalid magic or version ID");
    return;
  }
  if (!CountsFit(boneCount, frameCount, data.Remaining())) {
    LOG_BADDATA("Animation " << name << " refused: " << boneCount << " bones of " << frameCount
                             << " frames do not fit in its " << data.Remaining() << " bytes");
    return;
  }
  auto animation = std::make_unique<BipedAnimation>();
  CopyName64(animation->name, title);
  CopyName64(animation->path, name);
  // Stored as thousandths: 1500 gives 1.5.
  animation->duration = Unscale(GetLeInt(header + 12));
  animation->boundsMin = Vec2(Unscale(GetLeInt(header + 16)), Unscale(GetLeInt(header + 20)));
  animation->boundsMax = Vec2(Unscale(GetLeInt(header + 24)), Unscale(GetLeInt(header + 28)));
  animation->frameCount = frameCount;
  animation->bones.resize(boneCount);
  for (BipedBone& bone : animation->bones) ReadBoneRecord(data, frameCount, bone);
  // The suspension test comes first, so loads made during it are not counted. Otherwise the
  // progress hook runs on every tenth record.
  if (!g_textureLoadingSuspended.dataCheck && ++binaryLoads_ % 10 == 0) {
    ui::UIManager::Instance().CallPanelLoadCallback();
  }
  Add(title, std::move(animation));
}

bool BipedAnimationSet::SavePak(const std::string& path) const {
  std::vector<uint8_t> header;
  PutLe32(header, kPakMagic);
  PutLe32(header, kPakVersion);
  // The count goes out ahead of the entries, so the file is valid only if every animation follows;
  // one failed write gives up the whole pack.
  PutLe32(header, static_cast<uint32_t>(Count()));
  // Written aside and renamed: a cut-off pack with a valid header would hide every animation.
  const std::string temporary = path + ".tmp";
  util::FileIO file;
  bool written = file.Open(temporary.c_str(), util::FILE_WRITE | util::FILE_BINARY) &&
                 file.Write(header.data(), kPakHeaderSize);
  for (const auto& [hash, animation] : animations_) {
    if (!written) break;
    util::MemoryFile record;
    // The record is built in memory first because its size has to be written before it.
    record.Open("Memfile");
    std::vector<uint8_t> entry;
    PutField(entry, animation->name);
    written = WriteBinary(*animation, record);
    PutLe32(entry, record.GetSize());
    written = written && file.Write(entry.data(), kPakEntryHeaderSize) &&
              file.Write(record.GetBuffer(), record.GetSize());
  }
  // The rename comes last and only after a checked close, so write errors that show up at closing
  // still keep the file from taking the final name.
  written = written && file.CloseChecked() && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    // Closed before the removal, since some platforms refuse to delete an open file.
    file.Close();
    std::remove(temporary.c_str());
    LOG_ERROR("unable to save Pak file " << path);
  }
  return written;
}

// The order of the writes is the format: ReadBinary and ReadBoneRecord find each field by its
// fixed offset. A change here needs the same change there and in the size constants.
bool BipedAnimationSet::WriteBinary(const BipedAnimation& animation, util::AbstractFile& file) {
  std::vector<uint8_t> bytes;
  PutLe32(bytes, kRecordMagic);
  PutLe32(bytes, kRecordWord);
  PutLe32(bytes, kRecordVersion);
  PutLeInt(bytes, Scale(animation.duration));
  PutLeInt(bytes, Scale(animation.boundsMin.x));
  PutLeInt(bytes, Scale(animation.boundsMin.y));
  PutLeInt(bytes, Scale(animation.boundsMax.x));
  PutLeInt(bytes, Scale(animation.boundsMax.y));
  PutLeInt(bytes, animation.frameCount);
  PutLeInt(bytes, static_cast<int32_t>(animation.bones.size()));
  for (const BipedBone& bone : animation.bones) {
    PutField(bytes, bone.name);
    PutLeInt(bytes, Scale(bone.height));
    PutField(bytes, bone.defaultImage);
    PutLe16(bytes, bone.sortLeft);
    PutLe16(bytes, bone.sortRight);
    // Readers take frameCount frames of every bone: a shorter bone holds its last pose, and a
    // bone without frames stays without one (its padding frames are invisible).
    for (int i = 0; i < animation.frameCount; ++i) {
      const int count = bone.GetFrameCount();
      // A bone of 3 frames in an animation of 5 is written as frames 0, 1, 2, 2, 2.
      PutFrame(bytes, count > 0 ? bone.frames[std::min(i, count - 1)] : BipedFrame());
    }
  }
  // The record goes out in a single write, so the answer covers all of it.
  return file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool BipedAnimationSet::Add(const std::string& name, std::unique_ptr<BipedAnimation> animation) {
  // The animation is moved only after the checks pass; if one fails, it is deleted when the
  // parameter goes, and the one already in the set stays.
  return animation && !Find(name) && animations_.Insert(name, std::move(animation));
}

}  // namespace bones
