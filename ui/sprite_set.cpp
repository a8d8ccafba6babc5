/*
 * Keeps the named sprite entries of the UI and loads their textures, cutting strips into frames by
 * UV. Entries come from a script table through LoadFile and AddSprite, or from a binary file
 * through LoadBinary, which replaces the whole set. An entry gets its image in LoadTexture, which
 * also derives the UV corners from the clips; with on-demand loading that waits until Find, except
 * for forced entries. A failed load is marked on the entry and not tried again until the mark is
 * cleared. Returned entry pointers hold only until the set is cleared.
 */
#include "ui/sprite_set.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "graphics/surface.h"
#include "graphics/texture_loading.h"
#include "script/scripthelper.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// The binary form: a 12-byte header, then one 184-byte record per entry.
constexpr uint32_t kBinaryMagic = 0x24505448;  // the bytes "HTP$"
constexpr int32_t kBinaryVersion = 1;
// The fields after the two names take 56 bytes, which leaves 128 for the names. A change to
// kMaxNameLength alters what is read per record, so the two must agree.
constexpr uint64_t kRecordSize = 184;
constexpr uint32_t kNameFieldSize = SpriteInstance::kMaxNameLength + 1;

// The magnitude of a count from data; the most negative int becomes the largest.
int Magnitude(int value) { return value == INT_MIN ? INT_MAX : std::abs(value); }

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// One record of the binary form as read, before it becomes an entry.
struct BinaryRecord {
  std::string name;
  std::string imageFile;
  Vec2 uv1, uv2, inset;
  int32_t frameCount = 0;
  int32_t frameRate = 0;
  int32_t clipX = 0;
  int32_t clipY = 0;
  uint32_t flags = 0;
  int32_t setIndex = 0;
};

bool ReadNameField(vfs::FileData& data, std::string* out) {
  char field[kNameFieldSize];
  // The whole field is read whatever the length of the name, which keeps the next field aligned.
  // The terminator is checked before the copy, as the copy runs up to the first zero.
  if (!data.Read(field, sizeof(field)) || !IsTerminated(field, sizeof(field), false)) return false;
  *out = field;
  return true;
}

bool ReadVec2(vfs::FileData& data, Vec2* out) {
  return data.Read(&out->x, sizeof(float)) && data.Read(&out->y, sizeof(float));
}

// An empty text for a well-formed record, else what is wrong with it.
std::string ReadRecord(vfs::FileData& data, BinaryRecord* record) {
  if (!ReadNameField(data, &record->name)) return "a name without its terminating zero";
  if (!ReadNameField(data, &record->imageFile)) return "an image file without its terminating zero";
  // The writing program's image pointer: meaningless in a file, never used.
  uint32_t imagePointer = 0;
  int32_t useCount = 0;  // counts sprites of the writing program; every entry starts unused
  // The order of the reads is the order of the fields in the file, and the chain stops at the
  // first read that fails.
  const bool read = data.Read(&imagePointer, 4) && ReadVec2(data, &record->uv1) &&
                    ReadVec2(data, &record->uv2) && ReadVec2(data, &record->inset) &&
                    data.Read(&record->frameCount, 4) && data.Read(&record->frameRate, 4) &&
                    data.Read(&record->clipX, 4) && data.Read(&record->clipY, 4) &&
                    data.Read(&record->flags, 4) && data.Read(&record->setIndex, 4) &&
                    data.Read(&useCount, 4);
  if (!read) return "a short record";
  // Later code divides by the frame rate and wraps by the frame count, so neither may be 0 or
  // negative.
  if (record->frameCount < 1 || record->frameRate < 1) return "a frame count or rate below 1";
  return "";
}

// Reads every record after the header; false, with the reason, at the first bad one.
bool ReadRecords(vfs::FileData& data, std::vector<BinaryRecord>* records, std::string* error) {
  uint32_t magic = 0;
  int32_t version = 0, count = 0;
  if (!data.Read(&magic, 4) || !data.Read(&version, 4) || !data.Read(&count, 4)) {
    *error = "it is shorter than its header";
    return false;
  }
  if (magic != kBinaryMagic || version != kBinaryVersion) {
    *error = "it is not a version 1 HTP$ file";
    return false;
  }
  // Checked before the resize, so that a false count can't ask for more memory than the file's
  // size bears out. The product is taken in 64 bits and can't wrap: 2 records need 368 bytes after
  // the header. A negative count is caught first, because the cast would turn it into a huge one.
  if (count < 0 || data.Remaining() < static_cast<uint64_t>(count) * kRecordSize) {
    *error = "it is too short for its " + std::to_string(count) + " records";
    return false;
  }
  records->resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const std::string problem = ReadRecord(data, &(*records)[i]);
    if (!problem.empty()) {
      *error = "record " + std::to_string(i) + " has " + problem;
      return false;
    }
  }
  return true;
}

// One axis of the crop check: the clip against its side, the other axis deciding whether a large
// clip on a square image is worth a warning.
void CheckClip(const std::string& file, const char* axis, const char* sideName, int* clip, int side,
               int otherClip, int otherSide, bool localised) {
  // Doubled in 64 bits, since a clip from data may be near the int limit. For a side of 256, a
  // clip of 100 passes, 128 may earn the warning, 256 is an error and −5 becomes 0.
  const int64_t twice = 2 * static_cast<int64_t>(*clip);
  if (twice < side) {
    if (*clip < 0) {
      LOG_BADDATA("Error: " << file << " " << axis << " is negative!!");
      *clip = 0;
    }
  } else if (*clip >= side) {
    LOG_ERROR("Error: " << file << " " << axis << " equal to or more than " << sideName << "!!");
    // A localised entry keeps its clip; Clamp01 in LoadTexture then stops the UV corner from going
    // below 0.
    if (!localised) *clip = 0;
  } else if (side != otherSide || 2 * static_cast<int64_t>(otherClip) >= otherSide) {
    // A square image is spared while its other clip is below half: 256 × 256 with clips 128 and 0
    // is quiet, 256 × 128 with the same clips warns about the width.
    LOG_WARNING("Warning: " << file << " " << axis << " more than half image " << sideName
                            << ", could have cropped further!");
  }
}

}  // namespace

// The surface's name comes first because that is the name UnloadTexture passes to the resource
// manager; the image's own name serves only without a surface.
std::string GetImageResourceName(const Image& image) {
  const Surface* surface = image.GetResource();
  return surface ? surface->GetName() : image.GetName();
}

// ---------------------------------------------------------------------------------------------
// SpriteInstance

SpriteInstance::SpriteInstance(const std::string& name, const std::string& imageFile)
    : name_(name.substr(0, kMaxNameLength)), imageFile_(imageFile.substr(0, kMaxNameLength)) {}

SpriteInstance::~SpriteInstance() = default;

void SpriteInstance::SetFlag(Flags flag, bool on) {
  if (on) {
    flags_ |= flag;
  } else {
    flags_ &= ~static_cast<uint32_t>(flag);
  }
}

void SpriteInstance::LoadTexture() {
  // Suspended loading returns without setting kFailed, so a later call can still load the texture.
  if (image_ || HasFlag(kFailed) || g_textureLoadingSuspended.IsOn()) return;
  std::string path = imageFile_;
  if (HasFlag(kLocalised)) {
    // The path is built from the language at the time of loading, so an image already loaded stays
    // in the old language until ReleaseLocalised drops it.
    path = UIManager::Instance().GetLanguage() + "/" + ToLower(GetFileName(imageFile_));
  }
  Graphics* graphics = Graphics::Instance();
  image_.reset(graphics ? graphics->LoadTexture(path) : nullptr);
  if (!image_) {
    // Also set when there is no renderer. It keeps Find from trying the same load on each call.
    SetFlag(kFailed, true);
    return;
  }
  const int width = static_cast<int>(image_->GetWidth());
  const int height = static_cast<int>(image_->GetHeight());
  // The divisions below need a size above 0; without one the entry keeps the UVs it had.
  if (width <= 0 || height <= 0) return;
  // Has to run before the corners are worked out, as it may set a bad clip to 0.
  CheckCrop(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  inset_ = Vec2(SpriteSet::kUVInsetTexels / w, SpriteSet::kUVInsetTexels / h);
  uv1_ = Vec2(0.0f, 0.0f);
  // The clip cuts texels off the right and bottom: a width of 256 with ClipX 64 gives (256 − 64) /
  // 256 = 0.75.
  uv2_ = Vec2(Clamp01((w - static_cast<float>(clipX_)) / w),
              Clamp01((h - static_cast<float>(clipY_)) / h));
  // A strip flips each frame when it is drawn; a single picture is flipped here once.
  if (frameCount_ <= 1 && HasFlag(kFlipU)) std::swap(uv1_.x, uv2_.x);
  if (frameCount_ <= 1 && HasFlag(kFlipV)) std::swap(uv1_.y, uv2_.y);
}

void SpriteInstance::CheckCrop(int width, int height) {
  const bool localised = HasFlag(kLocalised);
  // The width goes first, so the check of the height already sees a corrected clipX_.
  CheckClip(imageFile_, "ClipX", "width", &clipX_, width, clipY_, height, localised);
  CheckClip(imageFile_, "ClipY", "height", &clipY_, height, clipX_, width, localised);
}

// Asks the resource manager to unload the resource but keeps the Image object, unlike DeleteImage.
// Forced entries are left alone.
void SpriteInstance::UnloadTexture() {
  if (HasFlag(kForce) || !image_) return;
  res::ResMan::Instance().UnloadResource(GetImageResourceName(*image_));
}

void SpriteInstance::DeleteImage() { image_.reset(); }

// In seconds: 8 frames at a rate of 10 last 0.8. With a rate of 0 the frame count itself is the
// duration, which avoids the division.
float SpriteInstance::GetDuration() const {
  if (frameRate_ > 0) return static_cast<float>(frameCount_) / static_cast<float>(frameRate_);
  return static_cast<float>(frameCount_);
}

Vec2 SpriteInstance::GetFrameSize() const {
  if (!image_) return Vec2();
  const float frames = static_cast<float>(std::max(frameCount_, 1));
  const float across = HasFlag(kVertical) ? 1.0f : frames;
  const float down = HasFlag(kVertical) ? frames : 1.0f;
  // The size is a fraction of the screen: a strip 512 texels wide with 4 frames side by side and
  // full UVs is 512 / 4 / 1024 = 0.125 of a 1024-pixel screen. The absolute value is needed
  // because a flipped single picture has its corners swapped.
  return Vec2(std::abs(uv2_.x - uv1_.x) * static_cast<float>(image_->GetWidth()) / across /
                  static_cast<float>(g_screen.width),
              std::abs(uv2_.y - uv1_.y) * static_cast<float>(image_->GetHeight()) / down /
                  static_cast<float>(g_screen.height));
}

int SpriteInstance::WrapFrame(int frame) const {
  const int n = frameCount_;
  if (n <= 1) return 0;
  // Not (frame % n + n) % n: that sum overflows for counts above 2³⁰.
  const int k = frame % n;
  // The remainder takes the sign of the frame: with 4 frames, −1 gives −1 and then 3, while 5
  // gives 1.
  return k < 0 ? k + n : k;
}

void SpriteInstance::GetFrameUV(int frame, Vec2* uv1, Vec2* uv2) const {
  *uv1 = uv1_;
  *uv2 = uv2_;
  const int n = frameCount_;
  if (n <= 1) return;
  const int k = WrapFrame(frame);
  // Frame 1 of 4 covers 0.25 to 0.5 of the span between the entry's corners, so a cropped strip is
  // divided within its crop.
  const float from = static_cast<float>(k) / static_cast<float>(n);
  const float to = static_cast<float>(k + 1) / static_cast<float>(n);
  if (HasFlag(kVertical)) {
    uv1->y = uv1_.y + from * (uv2_.y - uv1_.y);
    uv2->y = uv1_.y + to * (uv2_.y - uv1_.y);
  } else {
    uv1->x = uv1_.x + from * (uv2_.x - uv1_.x);
    uv2->x = uv1_.x + to * (uv2_.x - uv1_.x);
  }
  // Swapped after the frame is cut out, so the flip mirrors the picture inside the frame and
  // leaves the order of the frames as it is.
  if (HasFlag(kFlipU)) std::swap(uv1->x, uv2->x);
  if (HasFlag(kFlipV)) std::swap(uv1->y, uv2->y);
}

void SpriteInstance::GetFrameUVAtTime(float time, Vec2* uv1, Vec2* uv2) const {
  // At a rate of 10, time 0.35 gives 3.5 and so frame 3. Times beyond the duration start over, as
  // GetFrameUV wraps the frame.
  GetFrameUV(math::TruncateToInt(static_cast<float>(frameRate_) * time), uv1, uv2);
}

// False marks the update in which a run ends, with the counter raised by one. Looping sets the
// time back to 0 and drops the excess: with a duration of 0.8, time 0.75 and dt 0.1 give 0, not
// 0.05. Without looping the time stops at the duration, later calls change nothing and return
// true, and a single picture returns true even at its end.
bool SpriteInstance::Advance(int* frameCounter, float* time, float dt, bool loop) const {
  const float duration = GetDuration();
  if (loop) {
    *time += dt;
    if (*time < duration) return true;
    *time = 0.0f;
    ++*frameCounter;
    return false;
  }
  if (*time >= duration) return true;
  *time += dt;
  if (*time < duration) return true;
  *time = duration;
  ++*frameCounter;
  return frameCount_ <= 1;
}

// ---------------------------------------------------------------------------------------------
// SpriteSet

// The entries' pictures are resources of the resource manager: it is made first, so that it is
// destroyed after the set when the process ends.
SpriteSet::SpriteSet() { res::ResMan::Instance(); }

SpriteSet& SpriteSet::Instance() {
  static SpriteSet set;
  return set;
}

// Compares without regard to case, so two spellings of one path count as the same file.
bool SpriteSet::IsLoadedFile(const std::string& file) const {
  const std::string lower = ToLower(file);
  return std::any_of(loadedFiles_.begin(), loadedFiles_.end(),
                     [&lower](const std::string& loaded) { return ToLower(loaded) == lower; });
}

void SpriteSet::LoadFile(const std::string& file, bool remember) {
  if (remember && IsLoadedFile(file)) {
    LOG_COMMENT("Sprite set already loaded, ignoring: " << file);
    return;
  }
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load Sprite set " << file << "!");
    script::DestroyState(state);
    return;
  }
  // Remembered only once the script has run, so a file that failed can be tried again.
  if (remember) loadedFiles_.push_back(file);
  // A file just remembered is the last in the list, so the third one gets index 2.
  const int setIndex = static_cast<int>(loadedFiles_.size()) - 1;
  const script::LuaObject list = script::GetGlobal(state, "Sprites");
  const int count = list.IsTable() ? list.GetCount() : 0;
  std::vector<std::string> missing;
  // Script tables count from 1.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.RawGetAt(i);
    if (!entry.IsTable()) continue;
    SpriteDesc desc;
    desc.name = script::GetString(entry, "Name", "");
    desc.imageFile = script::GetString(entry, "ImageFile", "");
    if (const SpriteInstance* existing = Has(desc.name)) {
      LOG_ERROR("Duplicate sprite found " << desc.name << "(" << desc.imageFile
                                          << "). Already exists as (" << existing->GetImageFile());
      continue;
    }
    desc.spriteCount = script::GetInt(entry, "SpriteC", 0);
    desc.frameRate = script::GetInt(entry, "FrameTime", 10);
    desc.flipU = script::GetBool(entry, "FlipU", false);
    desc.flipV = script::GetBool(entry, "FlipV", false);
    desc.force = script::GetBool(entry, "Force", false);
    desc.clipX = script::GetInt(entry, "ClipX", 0);
    desc.clipY = script::GetInt(entry, "ClipY", 0);
    desc.localised = script::GetBool(entry, "Localized", false);
    desc.setIndex = setIndex;
    // SpriteC is 0 when absent, so an entry without it is skipped without a message. A negative
    // count is valid and means a vertical strip.
    if (desc.spriteCount == 0 || desc.name.empty() || desc.imageFile.empty()) continue;
    const SpriteInstance* added = AddSprite(desc);
    if (!added) {
      missing.push_back("Missing Sprite " + desc.name + " : " + desc.imageFile);
      continue;
    }
    // Without an image, as when loading is on demand or suspended, the panel load callback is not
    // called for this entry.
    if (Image* image = added->GetImage()) {
      UIManager::Instance().CallPanelLoadCallback();
      if (desc.force && image->GetResource()) image->GetResource()->SetKeepData(true);
    }
  }
  script::DestroyState(state);
  for (const std::string& line : missing) LOG_ERROR(line);
}

bool SpriteSet::LoadBinary(const std::string& file) {
  // The set is emptied before the file is opened, so a failed load leaves it empty.
  Clear();
  vfs::FileData data;
  if (!vfs::ReadDiskFile(file, data, 0)) {
    LOG_ERROR("Unable to open binary Sprite set " << file);
    return false;
  }
  std::vector<BinaryRecord> records;
  std::string error;
  // All records are read and checked before the first becomes an entry, so a bad record near the
  // end leaves no partial set.
  if (!ReadRecords(data, &records, &error)) {
    LOG_ERROR("Binary Sprite set " << file << " rejected: " << error);
    return false;
  }
  for (const BinaryRecord& record : records) {
    // The first of several records with one name wins.
    if (Has(record.name)) continue;
    auto entry = std::make_unique<SpriteInstance>(record.name, record.imageFile);
    entry->uv1_ = record.uv1;
    entry->uv2_ = record.uv2;
    entry->inset_ = record.inset;
    entry->frameCount_ = record.frameCount;
    entry->frameRate_ = record.frameRate;
    entry->clipX_ = record.clipX;
    entry->clipY_ = record.clipY;
    entry->flags_ = record.flags;
    // The flags come from the file as they are; a stored failure mark would make LoadTexture
    // refuse this entry.
    entry->SetFlag(SpriteInstance::kFailed, false);
    entry->setIndex_ = record.setIndex;
    // Taken before the move empties the unique pointer; the key and the forced load below go
    // through it.
    SpriteInstance* added = entry.get();
    if (!entries_.Insert(added->GetName(), std::move(entry))) continue;
    if (added->HasFlag(SpriteInstance::kForce)) added->LoadTexture();
  }
  return true;
}

SpriteInstance* SpriteSet::AddSprite(const SpriteDesc& desc) {
  auto entry = std::make_unique<SpriteInstance>(desc.name, desc.imageFile);
  // Looks up the stored name, which the constructor may have cut, so two long names with the same
  // beginning count as duplicates.
  if (entries_.HasEntry(entry->GetName())) return nullptr;
  // The sign is split off here: −4 becomes 4 frames with kVertical set.
  entry->frameCount_ = Magnitude(desc.spriteCount);
  entry->frameRate_ = Magnitude(desc.frameRate);
  entry->clipX_ = desc.clipX;
  entry->clipY_ = desc.clipY;
  entry->setIndex_ = desc.setIndex;
  entry->SetFlag(SpriteInstance::kVertical, desc.spriteCount < 0);
  entry->SetFlag(SpriteInstance::kFlipU, desc.flipU);
  entry->SetFlag(SpriteInstance::kFlipV, desc.flipV);
  entry->SetFlag(SpriteInstance::kForce, desc.force);
  entry->SetFlag(SpriteInstance::kLocalised, desc.localised);
  entry->SetFlag(SpriteInstance::kNoCropping, desc.clipX == 0 && desc.clipY == 0);
  if (!onDemand_ || desc.force) {
    entry->LoadTexture();
    // Only a load that was tried and failed drops the entry: while texture loading is suspended
    // the entries stay, without images.
    if (entry->HasFlag(SpriteInstance::kFailed)) return nullptr;
  }
  SpriteInstance* added = entry.get();
  return entries_.Insert(added->GetName(), std::move(entry)) ? added : nullptr;
}

// Has only looks the entry up, while this also loads its texture when on demand. An entry whose
// load failed is still returned, without an image.
SpriteInstance* SpriteSet::Find(const std::string& name) {
  SpriteInstance* entry = Has(name);
  if (entry && onDemand_ && !entry->GetImage()) entry->LoadTexture();
  return entry;
}

// Walks the entries in the container's order, so the cost grows with the index. An index past the
// end gives null.
SpriteInstance* SpriteSet::GetByIndex(int index) const {
  if (index < 0) return nullptr;
  int i = 0;
  for (auto entry : entries_) {
    if (i++ == index) return entry.second;
  }
  return nullptr;
}

void SpriteSet::ReleaseTextures(bool force) {
  for (auto entry : entries_) {
    // The argument overrides the use count, not the entry's kForce flag, which UnloadTexture still
    // obeys.
    if (force || entry.second->GetUseCount() < 1) entry.second->UnloadTexture();
  }
}

void SpriteSet::ReleaseLocalised(SpriteInstance* entry) {
  if (!entry || !entry->HasFlag(SpriteInstance::kLocalised)) return;
  // Both steps are needed for a fresh load: LoadTexture returns early on a failure mark as well as
  // on an existing image.
  entry->SetFlag(SpriteInstance::kFailed, false);
  entry->DeleteImage();
}

// Leaves the list of loaded files and the on-demand setting as they are; Reset clears those too.
void SpriteSet::Clear() { entries_.Clear(); }

void SpriteSet::Reset() {
  Clear();
  // Were the names kept, LoadFile would ignore these files as already loaded and the set would
  // stay empty.
  loadedFiles_.clear();
  onDemand_ = false;
}

}  // namespace ui
