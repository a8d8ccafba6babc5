/*
 * Loads vertex animations and plays them: each object is a list of indexed triangles whose
 * vertices are stored anew for every frame. The set fills itself from a binary pack or, without a
 * usable one, from Lua files which it then writes out as a pack; both ways end in Add, whose
 * checks the playing code relies on when it divides by the frame time and follows indices. An
 * instance points into the set's data and keeps its own state per object. SetAnimation comes
 * first, then Update moves the clock and sorts the objects, and Render picks and blends frames
 * from that clock.
 */
#include "vfx/bones/vertex_anim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "script/scripthelper.h"
#include "ui/sprite_set.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the pack's fields are read and written in the machine's byte order");
#include "vfx/pack_folder.h"

namespace bones {

namespace {

// The pack: a 12-byte header, then per animation a 140-byte record followed by its objects, per
// object a 396-byte record, its indices and its frames, per frame a 136-byte record and its
// vertices.
constexpr uint32_t kPackMagic = 0x76616e69;
// Has to change along with the layout: ImportPak refuses any other version, and Load then rebuilds
// the pack from the Lua files.
constexpr uint32_t kPackVersion = 2;
// The fixed part of each record, used to check counts against the bytes left: 3 integers and a
// name are 12 + 128 = 140, 3 integers and 3 names are 12 + 384 = 396, and a frame's name, flag,
// padding and sort key are 128 + 1 + 3 + 4 = 136.
constexpr uint64_t kAnimationRecordBytes = 140;
constexpr uint64_t kObjectRecordBytes = 396;
constexpr uint64_t kFrameRecordBytes = 136;
constexpr int kNameBytes = 128;

constexpr const char* kVa1Pattern = "vanim/*.va1";
// 1.0 is stored as 4096, so 16 bits reach from −8 to just under 8 in steps of 1/4096.
constexpr float kFixedScale = 4096.0f;
constexpr float kUVLimit = 4.0f;
// 16-bit indices reach no further; the last one is kept free to stand for "out of range".
constexpr int kMaxVertexCount = 65535;
constexpr uint32_t kDebugLineColour = 0xFFFFFF00u;
constexpr VAnimVertex kZeroVertex;

// 0.5 becomes 2048, while 10.0 would be 40960 and is held at 32767, which reads back as about
// 7.9998.
int16_t ToFixed(float value) {
  // Clamped rather than wrapped: a position far off screen stays far off screen.
  return static_cast<int16_t>(std::clamp(math::TruncateToInt(value * kFixedScale), -32768, 32767));
}

float FromFixed(int16_t value) { return static_cast<float>(value) / kFixedScale; }

Vec2 Position(const VAnimVertex& vertex) { return Vec2(FromFixed(vertex.x), FromFixed(vertex.y)); }
Vec2 TexCoord(const VAnimVertex& vertex) { return Vec2(FromFixed(vertex.u), FromFixed(vertex.v)); }

// A frame can hold no vertices at all when its file listed the wrong number (ReadVa1Frame), so
// code that indexes a frame's vertices asks this first.
bool HasAllVertices(const VAnimObject& object, const VAnimFrame& frame) {
  return frame.vertices.size() == static_cast<size_t>(object.vertexCount);
}

// Why the animation cannot be played (each of these would divide by zero or read outside the
// vertices), or null when it can.
const char* RefusalReason(const VAnimData& animation) {
  if (animation.frameCount <= 0) return "it has no frames";
  // Written as a negated comparison so that NaN is refused as well.
  if (!(animation.frameTime > 0.0f)) return "its frame rate is 0";
  for (const VAnimObject& object : animation.objects) {
    // A count of at most 65535 also guarantees that vertexCount itself fits into a 16-bit index,
    // where ReadVa1Object uses it as the mark of a bad one.
    if (object.indexCount < 0 || object.vertexCount < 0 || object.vertexCount > kMaxVertexCount) {
      return "a count is out of range";
    }
    for (uint16_t index : object.indices) {
      if (index >= object.vertexCount) return "a vertex index is out of range";
    }
  }
  return nullptr;
}

// --- Pack reading -------------------------------------------------------------------------------

class PackReader {
 public:
  explicit PackReader(vfs::FileData& data) : data_(data) {}

  // A length of 0 succeeds without touching the pointer, which may be null for an empty vector.
  // The length is compared with the bytes left before it is narrowed to 32 bits.
  bool Bytes(void* out, uint64_t length) {
    if (length == 0) return true;
    return length <= data_.Remaining() && data_.Read(out, static_cast<uint32_t>(length));
  }
  bool Int(int32_t* out) { return Bytes(out, sizeof(*out)); }
  bool UInt(uint32_t* out) { return Bytes(out, sizeof(*out)); }
  // A field filled to the end has no terminator, and strnlen then takes all 128 characters instead
  // of running on past the array.
  bool Name(std::string* out) {
    char text[kNameBytes];
    if (!Bytes(text, sizeof(text))) return false;
    out->assign(text, strnlen(text, sizeof(text)));
    return true;
  }
  // True when count records of recordBytes (at least 1) each fit into the bytes left. Divided
  // rather than multiplied: count × bytes wraps in 64 bits for frames of 2³¹ vertices.
  bool Fits(int32_t count, uint64_t recordBytes) const {
    // With 1000 bytes left and object records of 396 bytes, 1000 / 396 is 2, so a count of 3 is
    // refused. A negative count is caught before the cast would make it huge.
    return count >= 0 && static_cast<uint64_t>(count) <= data_.Remaining() / recordBytes;
  }

 private:
  vfs::FileData& data_;
};

// ReadObject has already checked that the bytes of all its frames are there, so the resize below
// cannot be driven to a huge size by a damaged count.
bool ReadFrame(PackReader& reader, int vertexCount, VAnimFrame* frame) {
  uint8_t visible = 0;
  uint8_t padding[3];
  int32_t sort = 0;
  if (!reader.Name(&frame->texture) || !reader.Bytes(&visible, 1) ||
      !reader.Bytes(padding, sizeof(padding)) || !reader.Int(&sort)) {
    return false;
  }
  frame->visible = visible != 0;
  frame->sort = sort;
  frame->vertices.resize(static_cast<size_t>(vertexCount));
  return reader.Bytes(frame->vertices.data(), frame->vertices.size() * sizeof(VAnimVertex));
}

bool ReadObject(PackReader& reader, VAnimObject* object) {
  int32_t frameCount = 0;
  std::string name, type, properties;
  if (!reader.Int(&object->indexCount) || !reader.Int(&object->vertexCount) ||
      !reader.Int(&frameCount) || !reader.Name(&name) || !reader.Name(&type) ||
      !reader.Name(&properties)) {
    return false;
  }
  object->name = name;
  object->type = type;
  object->properties.Parse(properties);
  // The counts are tested before anything is sized by them; a negative one would turn into an
  // enormous size_t.
  if (object->vertexCount < 0 || !reader.Fits(object->indexCount, sizeof(uint16_t))) return false;
  object->indices.resize(static_cast<size_t>(object->indexCount));
  if (!reader.Bytes(object->indices.data(), object->indices.size() * sizeof(uint16_t))) {
    return false;
  }
  // Computed in 64 bits, and at least 136 even for an object without vertices, so Fits never
  // divides by 0.
  const uint64_t frameBytes =
      kFrameRecordBytes + static_cast<uint64_t>(object->vertexCount) * sizeof(VAnimVertex);
  if (!reader.Fits(frameCount, frameBytes)) return false;
  object->frames.resize(static_cast<size_t>(frameCount));
  for (VAnimFrame& frame : object->frames) {
    if (!ReadFrame(reader, object->vertexCount, &frame)) return false;
  }
  return true;
}

bool ReadAnimation(PackReader& reader, VAnimData* animation) {
  int32_t rate = 0;
  int32_t objectCount = 0;
  std::string name;
  // The object count is tested against the fixed part of the records only; ReadObject tests what
  // follows each of them.
  if (!reader.Int(&rate) || !reader.Int(&objectCount) || !reader.Int(&animation->frameCount) ||
      !reader.Name(&name) || !reader.Fits(objectCount, kObjectRecordBytes)) {
    return false;
  }
  animation->name = name;
  // A rate of 30 gives 1/30 second. A rate of 0 or less becomes a frame time of 0, which Add
  // refuses later, so one such animation does not make the rest of the pack count as damaged.
  animation->frameTime = rate > 0 ? 1.0f / static_cast<float>(rate) : 0.0f;
  animation->objects.resize(static_cast<size_t>(objectCount));
  for (VAnimObject& object : animation->objects) {
    if (!ReadObject(reader, &object)) return false;
  }
  return true;
}

// --- Pack writing -------------------------------------------------------------------------------

class PackWriter {
 public:
  explicit PackWriter(util::FileIO& file) : file_(file) {}

  void Bytes(const void* data, size_t length) {
    // The first failure sticks and stops further writing, so callers need to ask Ok only once at
    // the end.
    if (length > 0) ok_ = ok_ && file_.Write(data, static_cast<uint32_t>(length));
  }
  void Int(int32_t value) { Bytes(&value, sizeof(value)); }
  void UInt(uint32_t value) { Bytes(&value, sizeof(value)); }
  // A longer text keeps its last 127 characters.
  void Name(const std::string& text) {
    // The field starts as zeros and at most 127 characters are copied, so a terminator is always
    // left. A 130-character text loses its first 3.
    char field[kNameBytes] = {};
    const size_t keep = std::min(text.size(), sizeof(field) - 1);
    std::memcpy(field, text.data() + text.size() - keep, keep);
    Bytes(field, sizeof(field));
  }
  bool Ok() const { return ok_; }

 private:
  util::FileIO& file_;
  bool ok_ = true;
};

void WriteObject(PackWriter& writer, const VAnimObject& object) {
  // The counts of what the object holds: an object read without geometry keeps the counts of
  // its file but holds no indices, and a pack must never promise bytes it does not contain.
  writer.Int(static_cast<int32_t>(object.indices.size()));
  writer.Int(object.vertexCount);
  writer.Int(static_cast<int32_t>(object.frames.size()));
  writer.Name(object.name.GetName());
  writer.Name(object.type.GetName());
  writer.Name(object.properties.ToString());
  writer.Bytes(object.indices.data(), object.indices.size() * sizeof(uint16_t));
  const uint8_t padding[3] = {0, 0, 0};
  for (const VAnimFrame& frame : object.frames) {
    writer.Name(frame.texture);
    // One byte for the flag and three of padding put the sort key at byte 132 of the record, where
    // ReadFrame expects it.
    const uint8_t visible = frame.visible ? 1 : 0;
    writer.Bytes(&visible, 1);
    writer.Bytes(padding, sizeof(padding));
    writer.Int(frame.sort);
    writer.Bytes(frame.vertices.data(), frame.vertices.size() * sizeof(VAnimVertex));
    // A frame whose vertices were unknown is stored with zero vertices (and hidden).
    for (size_t i = frame.vertices.size(); i < static_cast<size_t>(object.vertexCount); ++i) {
      writer.Bytes(&kZeroVertex, sizeof(kZeroVertex));
    }
  }
}

void WriteAnimation(PackWriter& writer, const VAnimData& animation) {
  // Rounded because 1 / (1/30) in floats need not be exactly 30, and truncation could store 29.
  // Add lets no frame time of 0 into the set, so the division holds.
  writer.Int(static_cast<int32_t>(std::lround(1.0f / animation.frameTime)));
  writer.Int(static_cast<int32_t>(animation.objects.size()));
  writer.Int(animation.frameCount);
  writer.Name(animation.name.GetName());
  for (const VAnimObject& object : animation.objects) WriteObject(writer, object);
}

// --- ".va1" reading -----------------------------------------------------------------------------

VAnimVertex ReadVertex(const script::LuaObject& table) {
  // Positions in the file are pixels and are normalised by the present screen size, so the screen
  // must be set up before loading. On an 800-pixel-wide screen x = 400 becomes 0.5, stored as
  // 2048.
  const Vec2 position = script::GetVec2(table, "Pos", Vec2());
  const Vec2 uv = script::GetVec2(table, "UV", Vec2());
  VAnimVertex vertex;
  vertex.x = ToFixed(position.x * g_screen.inverseWidth);
  vertex.y = ToFixed(position.y * g_screen.inverseHeight);
  vertex.u = ToFixed(std::clamp(uv.x, -kUVLimit, kUVLimit));
  vertex.v = ToFixed(std::clamp(uv.y, -kUVLimit, kUVLimit));
  return vertex;
}

VAnimFrame ReadVa1Frame(const script::LuaObject& table, int vertexCount) {
  VAnimFrame frame;
  frame.visible = script::GetBool(table, "Visible", true);
  frame.texture = script::GetString(table, "Tex", "");
  // Texture and sort key are kept even for a frame whose vertices are dropped below; Update takes
  // the sort key from hidden frames too.
  frame.sort = script::GetInt(table, "Sort", 0);
  const script::LuaObject vertices = script::GetField(table, "Vertices");
  if (vertices.GetCount() != vertexCount) {
    // Its vertices are unknown: the frame holds none and is never shown.
    frame.visible = false;
    return frame;
  }
  frame.vertices.reserve(static_cast<size_t>(vertexCount));
  for (int i = 1; i <= vertexCount; ++i) frame.vertices.push_back(ReadVertex(vertices.RawGetAt(i)));
  return frame;
}

VAnimObject ReadVa1Object(const script::LuaObject& table) {
  VAnimObject object;
  object.name = script::GetString(table, "Name", "");
  object.type = script::GetString(table, "Type", "");
  object.properties.Parse(script::GetString(table, "Prop", ""));
  object.indexCount = script::GetInt(table, "IndexC", 0);
  object.vertexCount = script::GetInt(table, "VertC", 0);
  const script::LuaObject indices = script::GetField(table, "Indices");
  const script::LuaObject frames = script::GetField(table, "Frames");
  const int frameCount = frames.GetCount();
  // An incomplete object stays in the list without indices or frames, and HasGeometry keeps it
  // from being drawn. When a count is negative or vertexCount exceeds the limit, Add refuses the
  // whole animation.
  if (object.indexCount <= 0 || object.vertexCount <= 0 || frameCount <= 0 ||
      indices.GetCount() != object.indexCount || object.vertexCount > kMaxVertexCount) {
    return object;
  }
  object.indices.reserve(static_cast<size_t>(object.indexCount));
  for (int i = 1; i <= object.indexCount; ++i) {
    const script::LuaObject entry = indices.RawGetAt(i);
    // 1-based in the file; what is not a number is vertex 0. A number outside the vertices is
    // stored as vertexCount, which is out of range too, so that the animation is refused.
    const int number = entry.IsNumber() ? entry.GetInteger() - 1 : 0;
    const bool inRange = number >= 0 && number < object.vertexCount;
    // With 4 vertices an entry of 5 becomes number 4, is out of range and is stored as 4, which
    // RefusalReason finds to be not below 4.
    object.indices.push_back(static_cast<uint16_t>(inRange ? number : object.vertexCount));
  }
  object.frames.reserve(static_cast<size_t>(frameCount));
  for (int i = 1; i <= frameCount; ++i) {
    object.frames.push_back(ReadVa1Frame(frames.RawGetAt(i), object.vertexCount));
  }
  return object;
}

// The animation of the file's "VA1Objects" table; null when the table is missing or empty.
std::unique_ptr<VAnimData> ReadVa1Animation(script::LuaState* state, const std::string& name) {
  const script::LuaObject list = script::GetGlobal(state, "VA1Objects");
  const int count = list.IsTable() ? list.GetCount() : 0;
  if (count <= 0) return nullptr;
  auto animation = std::make_unique<VAnimData>();
  animation->name = name;
  for (int i = 1; i <= count; ++i) {
    animation->objects.push_back(ReadVa1Object(list.RawGetAt(i)));
    // The animation is as long as its longest object. When no object has frames the count stays 0
    // and Add refuses it. The file gives no frame rate here, so frameTime keeps its default.
    animation->frameCount =
        std::max(animation->frameCount, static_cast<int>(animation->objects.back().frames.size()));
  }
  return animation;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Data

bool VAnimObject::HasGeometry() const {
  // An object that was read without indices answers false here both fresh from its Lua file and
  // after a trip through the pack, where WriteObject stores an index count of 0 for it.
  return indexCount > 0 && vertexCount > 0 && !frames.empty() &&
         indices.size() == static_cast<size_t>(indexCount);
}

// ---------------------------------------------------------------------------------------------
// Set

VAnimSet& VAnimSet::Instance() {
  static VAnimSet set;
  return set;
}

// A pack that is missing or refused by ImportPak leads on to the Lua files. While a good pack
// exists those files are not read, so a change to one of them shows only once the pack is gone or
// its version differs.
void VAnimSet::Load(const std::string& path) {
  const std::string pack = vfx::FindDiskPack(path);
  if (!pack.empty() && ImportPak(pack)) {
    LOG_INIT("Loading Vertex Anim MegaPak " << pack);
    return;
  }
  util::DirectoryList files;
  files.Scan(kVa1Pattern);
  for (int i = 0; i < files.GetCount(); ++i) ReadVa1(files.GetPath(i));
  // The game folder may be read-only: packs are written to the user folder only.
  const std::string writePath = vfx::PreparePackWritePath(path);
  if (writePath.empty()) {
    LOG_WARNING("No folder to write " << path << " to: vertex animations are read from "
                                      << kVa1Pattern << " at every start");
    return;
  }
  // The result is not needed: the animations are already in memory, and a failure has been logged.
  ExportPak(writePath);
}

bool VAnimSet::ImportPak(const std::string& path) {
  vfs::FileData data;
  if (!vfs::ReadDiskFile(path, data, 0)) {
    LOG_ERROR("Unable to open file " << path << " for importing vertex animations");
    return false;
  }
  PackReader reader(data);
  uint32_t magic = 0;
  uint32_t version = 0;
  if (!reader.UInt(&magic) || magic != kPackMagic) {
    LOG_ERROR("Wrong Magic# in " << path);
    return false;
  }
  if (!reader.UInt(&version) || version != kPackVersion) {
    LOG_ERROR("Wrong Version# in " << path);
    return false;
  }
  // Everything is read before anything is added, so a damaged pack adds nothing.
  int32_t count = 0;
  bool intact = reader.Int(&count) && reader.Fits(count, kAnimationRecordBytes);
  std::vector<std::unique_ptr<VAnimData>> animations;
  // Stops at the first record that cannot be read, because the start of the next one is known only
  // from the end of this one.
  for (int32_t i = 0; intact && i < count; ++i) {
    animations.push_back(std::make_unique<VAnimData>());
    intact = ReadAnimation(reader, animations.back().get());
  }
  if (!intact) {
    LOG_ERROR("Vertex animation pack " << path << " is damaged");
    return false;
  }
  for (std::unique_ptr<VAnimData>& animation : animations) {
    // The name is copied out first, since the order in which the arguments of Add are evaluated is
    // not fixed and the animation is moved from in the same call.
    const std::string name = animation->name.GetName();
    // An entry that Add refuses, as a duplicate or for bad data, does not make the import fail;
    // the others still count.
    Add(animations_.HashOf(name), std::move(animation));
  }
  return true;
}

bool VAnimSet::ExportPak(const std::string& path) const {
  util::FileIO file;
  if (!file.Open(path.c_str(), util::FILE_WRITE | util::FILE_BINARY)) {
    LOG_ERROR("Unable to open file " << path << " for exporting vertex animations");
    return false;
  }
  PackWriter writer(file);
  writer.UInt(kPackMagic);
  writer.UInt(kPackVersion);
  writer.Int(static_cast<int32_t>(animations_.Count()));
  // Entries are dereferenced without a test because Add never stores a null animation.
  for (const auto& entry : animations_) WriteAnimation(writer, *entry.second);
  // Closing stands first so that it happens even after a failed write, and an error that shows
  // only on closing counts too.
  if (!file.CloseChecked() || !writer.Ok()) {
    LOG_ERROR("Unable to write vertex animations to " << path);
    return false;
  }
  return true;
}

void VAnimSet::ReadVa1(const std::string& path) {
  // Each file runs in a Lua state of its own, so a file without a "VA1Objects" table cannot pick
  // up the one left by the file before it.
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, path)) {
    LOG_ERROR("Unable to load vertex animatino data " << path << "!");
    if (state) script::DestroyState(state);
    return;
  }
  const std::string name = GetFileTitle(path);
  std::unique_ptr<VAnimData> animation = ReadVa1Animation(state, name);
  // The animation holds its own converted data, and the Lua objects used to read it were gone when
  // ReadVa1Animation returned, so the state can be closed here.
  script::DestroyState(state);
  if (animation) Add(animations_.HashOf(name), std::move(animation));
}

bool VAnimSet::Add(uint32_t hash, std::unique_ptr<VAnimData> animation) {
  // The first animation of a name stays and a later one is dropped without a message, whereas bad
  // data is logged.
  if (!animation || animations_.FindHash(hash)) return false;
  if (const char* reason = RefusalReason(*animation)) {
    LOG_BADDATA("Vertex animation " << animation->name.GetName() << " refused: " << reason);
    return false;
  }
  return animations_.InsertHash(hash, std::move(animation));
}

// ---------------------------------------------------------------------------------------------
// Instance

VAnimInstance::VAnimInstance() = default;
VAnimInstance::~VAnimInstance() = default;

// The new object instances point into the set's animation, which must therefore stay in the set
// while they are used. Pointers obtained from PickObject die here, and colours or overrides set on
// the old objects are lost, so they have to be set again.
bool VAnimInstance::SetAnimation(const std::string& name) {
  animation_ = VAnimSet::Instance().Find(name);
  time_ = 0.0f;
  objects_.clear();
  if (!animation_) return false;
  for (const VAnimObject& object : animation_->objects) {
    objects_.push_back(std::make_unique<VAnimObjectInstance>(&object));
  }
  return true;
}

float VAnimInstance::GetDuration() const {
  return animation_ ? static_cast<float>(animation_->frameCount) * animation_->frameTime : 0.0f;
}

// False means that an end was passed, with loop as well. For a duration of 2 seconds, time 1.9 and
// a step of 0.2 give 2.1, which loops to 0.1 and returns false.
bool VAnimInstance::Update(float dt) {
  if (!animation_) {
    time_ = 0.0f;
    return false;
  }
  const float step = dt * speed;
  // Kept for UpdateSprite, which moves the textures' own animations on by this step during Render.
  lastStep_ = step;
  time_ += step;
  const float duration = GetDuration();
  bool result = true;
  if (time_ < 0.0f || time_ > duration) {
    // One duration is taken off, and the clamp below holds what is left of a longer step: 1.9 plus
    // 3 is 4.9, minus 2 is 2.9, held at 2.
    if (loop && time_ >= duration) time_ -= duration;
    time_ = std::clamp(time_, 0.0f, duration);
    result = false;
  }
  const int frame = math::TruncateToInt(time_ / animation_->frameTime);
  for (const auto& instance : objects_) {
    const std::vector<VAnimFrame>& frames = instance->object_->frames;
    // An object with fewer frames than the animation keeps its last sort key. So do the others
    // when time_ sits exactly on the duration, where the frame index equals the frame count.
    if (frame >= 0 && static_cast<size_t>(frame) < frames.size())
      instance->sort_ = frames[frame].sort;
  }
  // Objects with equal keys keep their order from one update to the next, so they do not swap in
  // front of each other. The resulting order serves both Render and PickObject.
  std::stable_sort(objects_.begin(), objects_.end(),
                   [](const auto& a, const auto& b) { return a->sort_ < b->sort_; });
  return result;
}

// Loads only when the name differs from the last one, so frames that share a texture do not reload
// it; the sprite's own animation advances instead.
void VAnimInstance::UpdateSprite(VAnimObjectInstance& instance, const std::string& texture) {
  const num::HashedName name(texture);
  if (name.GetHash() != instance.loadedTexture_.GetHash()) {
    instance.loadedTexture_ = name;
    instance.sprite_.Load(texture, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  } else {
    instance.sprite_.UpdateFrame(lastStep_);
  }
}

bool VAnimInstance::DrawObject(VAnimObjectInstance& instance, int c, float f, Vec2 offset,
                               float zoom) {
  const VAnimObject& object = *instance.object_;
  const int frameCount = static_cast<int>(object.frames.size());
  // Tested before anything is written, because the indices and vertices go into shared scratch
  // buffers of fixed size. An object shorter than the animation is not drawn past its last frame.
  // HasGeometry also ensures that frameCount is not 0 for the modulo below.
  if (object.indexCount >= kScratchIndexCount || object.vertexCount >= kScratchVertexCount ||
      !object.HasGeometry() || !instance.visible || c >= frameCount || !object.frames[c].visible ||
      !HasAllVertices(object, object.frames[c])) {
    return false;
  }
  const VAnimFrame& cur = object.frames[c];
  const VAnimFrame& next = object.frames[(c + 1) % frameCount];
  // When the next frame lacks its vertices, the current one is drawn as it is.
  const bool blend = interpolate && HasAllVertices(object, next);
  // Texture coordinates jump back to frame 0 at the wrap; positions glide there.
  const bool blendUV = blend && c + 1 < frameCount;
  std::copy(object.indices.begin(), object.indices.end(), GetScratchIndices());
  UpdateSprite(instance, instance.textureOverride.empty() ? cur.texture : instance.textureOverride);
  const ui::UISprite& sprite = instance.sprite_;
  const bool mapUV = sprite.GetInstance() != nullptr;
  if (trackBounds) {
    instance.boundsMin_ = Vec2(1000.0f, 1000.0f);
    instance.boundsMax_ = Vec2(-1000.0f, -1000.0f);
  }
  ScreenVertex* out = GetScratchVertices();
  for (int i = 0; i < object.vertexCount; ++i) {
    Vec2 pos = Position(cur.vertices[i]);
    Vec2 uv = TexCoord(cur.vertices[i]);
    if (blend) pos += (Position(next.vertices[i]) - pos) * f;
    if (blendUV) uv += (TexCoord(next.vertices[i]) - uv) * f;
    // A sprite-set entry covers only part of its texture, so coordinates from 0 to 1 are mapped
    // into that part: 0.5 between 0.25 and 0.5 becomes 0.5 × 0.25 + 0.25 = 0.375.
    if (mapUV) uv = uv * (sprite.GetUV2() - sprite.GetUV1()) + sprite.GetUV1();
    // The bounds are taken from this value, after offset and zoom, so they are in normalised
    // screen units like the point PickObject compares them with.
    const Vec2 s = (TransformPoint(pos) - offset) * zoom;
    if (trackBounds) {
      instance.boundsMin_ =
          Vec2(std::min(instance.boundsMin_.x, s.x), std::min(instance.boundsMin_.y, s.y));
      instance.boundsMax_ =
          Vec2(std::max(instance.boundsMax_.x, s.x), std::max(instance.boundsMax_.y, s.y));
    }
    out[i] = ScreenVertex{
        s.x * static_cast<float>(g_screen.width) + static_cast<float>(g_screen.drawOffsetX),
        s.y * static_cast<float>(g_screen.height) + static_cast<float>(g_screen.drawOffsetY),
        0.0f,
        1.0f,
        instance.colour,
        uv.x,
        uv.y};
  }
  sprite.BindTexture();
  Graphics::Instance()->DrawIndexedVertices(out, object.vertexCount, GetScratchIndices(),
                                            object.indexCount, kPrimitiveTriangles);
  return true;
}

void VAnimInstance::UniteObjectBounds() {
  if (objects_.empty()) return;
  boundsMin_ = Vec2(1000.0f, 1000.0f);
  boundsMax_ = Vec2(-1000.0f, -1000.0f);
  for (const auto& instance : objects_) {
    boundsMin_ = Vec2(std::min(boundsMin_.x, instance->boundsMin_.x),
                      std::min(boundsMin_.y, instance->boundsMin_.y));
    boundsMax_ = Vec2(std::max(boundsMax_.x, instance->boundsMax_.x),
                      std::max(boundsMax_.y, instance->boundsMax_.y));
  }
}

void VAnimInstance::Render(Vec2 offset, float zoom) {
  Graphics* graphics = Graphics::Instance();
  if (!animation_ || !graphics) return;
  const float frameTime = animation_->frameTime;
  int c = math::TruncateToInt(time_ / frameTime);
  // The fraction of the way to the next frame: at 0.05 seconds and 30 frames per second c is 1 and
  // f is (0.05 − 0.0333) / 0.0333 = 0.5.
  float f = (time_ - static_cast<float>(c) * frameTime) / frameTime;
  if (c < 0 || c >= animation_->frameCount) {
    // A finished animation shows its last frame.
    c = c < 0 ? 0 : animation_->frameCount - 1;
    f = 0.0f;
  }
  if (additive) graphics->SetAdditive(true);
  for (const auto& instance : objects_) DrawObject(*instance, c, f, offset, zoom);
  if (additive) graphics->SetAdditive(false);
  // Has to follow the drawing, which fills in the bounds of each object.
  if (trackBounds) UniteObjectBounds();
}

// Draws from the animation's own data rather than the instances, so objects and frames that are
// hidden show their triangles as well, without blending between frames.
void VAnimInstance::RenderDebug(Vec2 offset, float zoom) const {
  if (!animation_) return;
  const int frame =
      std::clamp(math::TruncateToInt(time_ / animation_->frameTime), 0, animation_->frameCount - 1);
  dd::DDMan& debug = dd::DDMan::Instance();
  for (const VAnimObject& object : animation_->objects) {
    if (object.indices.empty() || static_cast<size_t>(frame) >= object.frames.size() ||
        !HasAllVertices(object, object.frames[frame])) {
      continue;
    }
    const std::vector<VAnimVertex>& vertices = object.frames[frame].vertices;
    const auto corner = [&](size_t i) {
      return (TransformPoint(Position(vertices[object.indices[i]])) - offset) * zoom;
    };
    // One or two indices left over at the end are ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < object.indices.size(); i += 3) {
      const Vec2 a = corner(i), b = corner(i + 1), c = corner(i + 2);
      debug.AddLine2D(a, b, kDebugLineColour, false);
      debug.AddLine2D(a, c, kDebugLineColour, false);
      debug.AddLine2D(c, b, kDebugLineColour, false);
    }
  }
}

void VAnimInstance::SetRotation(float degrees) {
  // The sine and cosine are kept because TransformPoint runs for every vertex; the angle has to be
  // changed through here for them to follow.
  rotation_ = degrees;
  cos_ = std::cos(degrees * math::kDegToRad);
  sin_ = std::sin(degrees * math::kDegToRad);
}

Vec2 VAnimInstance::TransformPoint(Vec2 point) const {
  // A rotation in pixel space of normalised coordinates.
  float x = point.x * cos_ - point.y * sin_ * g_screen.heightOverWidth;
  // On an 800 × 400 screen a point at (0.1, 0) turned by 90 degrees gets y = 0.1 × 2 = 0.2, and
  // both are 80 pixels from the centre of rotation.
  float y = point.x * sin_ * g_screen.widthOverHeight + point.y * cos_;
  x *= scale.x;
  y *= scale.y;
  // Mirroring comes after the rotation, so the turn is mirrored too, and before the position is
  // added, so the animation stays in its place.
  if (!facing) x = -x;
  return Vec2(x, y) + position;
}

// Render gathers the bounds only while trackBounds is on, so the first call switches it on and
// later calls profit from it. Boxes are compared, not triangles, and the first hit in draw order
// wins, which is the one furthest back.
VAnimObjectInstance* VAnimInstance::PickObject(Vec2 point) {
  trackBounds = true;
  const auto contains = [&](Vec2 min, Vec2 max) {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  };
  if (!animation_ || !contains(boundsMin_, boundsMax_)) return nullptr;
  for (const auto& instance : objects_) {
    if (instance->object_ && contains(instance->boundsMin_, instance->boundsMax_)) {
      return instance.get();
    }
  }
  return nullptr;
}

// An object that has not been drawn yet has no texture name and is left to its first draw.
void VAnimInstance::ReloadSprites() {
  for (const auto& instance : objects_) {
    const std::string& name = instance->loadedTexture_.GetName();
    if (!name.empty()) instance->sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }
}

// The texture names are kept, so UpdateSprite still takes them as loaded and does not load them
// again; ReloadSprites does.
void VAnimInstance::ReleaseSprites() {
  for (const auto& instance : objects_) instance->sprite_.UnloadTexture();
}

// Reaches only the objects of the current animation.
void VAnimInstance::SetColour(uint32_t colour) {
  for (const auto& instance : objects_) instance->colour = colour;
}

void VAnimInstance::SetTime(float seconds) {
  const float duration = GetDuration();
  // Returns before fmod, which would give NaN for a duration of 0.
  if (!animation_ || duration <= 0.0f) {
    time_ = 0.0f;
    return;
  }
  if (loop) {
    // fmod keeps the sign of its argument: with a duration of 2, 7 gives 1, while −0.5 stays −0.5
    // and is lifted to 1.5. The draw order follows at the next Update.
    time_ = std::fmod(seconds, duration);
    if (time_ < 0.0f) time_ += duration;
  } else {
    time_ = std::clamp(seconds, 0.0f, duration);
  }
}

}  // namespace bones
