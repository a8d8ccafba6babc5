#include "ui/fonts/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/disk_path.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/named_set.h"
#include "core/string_utils.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kGameFontFolder = "fonts";
constexpr const char* kExtensions[] = {"ttf", "otf", "ttc"};
constexpr int kMinTextureWidth = 512;
constexpr int kMinTextureHeight = 256;
constexpr int kMaxTextureSide = 2048;
constexpr int kWantedCells = 160;
// No cell of the largest texture holds a glyph taller than this.
constexpr int kMaxPixelSize = 2048;
// Sub-folders of a system font folder are searched this deep (symbolic links may loop).
constexpr int kMaxFolderDepth = 8;
// Only the first character maps of a face are scanned.
constexpr int kMaxCharmaps = 16;
constexpr FT_UShort kPlatformWindows = 3;
constexpr FT_UShort kEncodingUnicodeBmp = 1;

// A face name the alias table sends to another file.
struct FreeTypeMap {
  std::string fileName;
};

// What every FreeType font shares.
struct SharedState {
  FT_Library library = nullptr;
  int references = 0;
  num::NamedSet<FreeTypeMap> aliases{true, true};
  float lastTime = -1.0f;
  int lookupCounter = 0;
  float warningTime = -1.0f;
  bool warningArmed = false;
  const FrameTimer* timer = nullptr;
  bool foldersConfigured = false;
  std::vector<std::string> systemFolders;
  // Per system folder, built on first use: lower-case file name → path.
  bool indexed = false;
  std::vector<std::map<std::string, std::string>> folderIndexes;
  std::vector<FreetypeFont*> liveFonts;
};

// Never destroyed: a font deleted during static destruction still closes its faces through it.
SharedState& Shared() {
  static SharedState* state = [] {
    auto* made = new SharedState;
    const std::pair<const char*, const char*> aliases[] = {
        {"times new roman", "times"},
        {"Kozuka Gothic Pro M", "KozGoPro-Medium"},
        {"Kozuka Mincho Pro M", "KozMinPro-Medium"},
        {"Kozuka Gothic Pro B", "KozGoPro-Bold"},
    };
    for (const auto& [face, file] : aliases) made->aliases.Insert(face, new FreeTypeMap{file});
    return made;
  }();
  return *state;
}

std::vector<std::string> DefaultSystemFolders() {
  std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) {
    folders.push_back(std::string(dataHome) + "/fonts");
  } else if (home && *home) {
    folders.push_back(std::string(home) + "/.local/share/fonts");
  }
  if (home && *home) folders.push_back(std::string(home) + "/.fonts");
  return folders;
}

// Files directly in the folder come before those of its sub-folders; the first of a name wins.
void IndexFolder(const std::string& folder, int depth, std::map<std::string, std::string>& index) {
  std::vector<std::string> subFolders;
  for (const std::string& name : ListDiskDirectory(folder)) {
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    if (IsDiskDirectory(path)) {
      subFolders.push_back(path);
    } else {
      index.emplace(ToLower(name), path);
    }
  }
  if (depth >= kMaxFolderDepth) return;
  for (const std::string& sub : subFolders) IndexFolder(sub, depth + 1, index);
}

const std::vector<std::map<std::string, std::string>>& FolderIndexes() {
  SharedState& shared = Shared();
  if (!shared.indexed) {
    shared.indexed = true;
    shared.folderIndexes.clear();
    for (std::string folder : FreetypeFont::GetSystemFontFolders()) {
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      shared.folderIndexes.emplace_back();
      IndexFolder(folder, 0, shared.folderIndexes.back());
    }
  }
  return shared.folderIndexes;
}

// The path of a file of that name (case ignored) in one system folder's index; empty for none.
std::string FindInIndex(const std::map<std::string, std::string>& index, const std::string& file) {
  auto found = index.find(ToLower(file));
  return found == index.end() ? std::string() : found->second;
}

// The path of a file of that name in the first system folder that has one; empty for none.
std::string FindSystemFont(const std::string& file) {
  for (const auto& index : FolderIndexes()) {
    std::string path = FindInIndex(index, file);
    if (!path.empty()) return path;
  }
  return std::string();
}

FT_Face NewFace(const std::string& path, FT_Long index) {
  if (path.empty() || !IsRegularDiskFile(path)) return nullptr;
  FT_Face face = nullptr;
  return FT_New_Face(Shared().library, path.c_str(), index, &face) == 0 ? face : nullptr;
}

float CurrentTime() {
  const FrameTimer* timer = Shared().timer;
  return (timer ? *timer : FrameTimer::Instance()).GetTotalTime();
}

// The Windows character sets with a character map of their own.
struct CharsetEncoding {
  int charSet;
  FT_Encoding encoding;
  FT_UShort windowsEncodingId;
};
constexpr CharsetEncoding kCharsetEncodings[] = {
    {128, FT_ENCODING_SJIS, 2},
    {129, FT_ENCODING_JOHAB, 6},
    {134, FT_ENCODING_GB2312, 3},
    {136, FT_ENCODING_BIG5, 4},
};

bool IsWindowsUnicode(const FT_CharMap map, FT_UShort encodingId) {
  return map->encoding == FT_ENCODING_UNICODE && map->platform_id == kPlatformWindows &&
         map->encoding_id == encodingId;
}

void SelectCharmap(FT_Face face, int charSet) {
  const CharsetEncoding* wanted = nullptr;
  for (const CharsetEncoding& entry : kCharsetEncodings) {
    if (entry.charSet == charSet) wanted = &entry;
  }
  if (!wanted) return;
  if (face->charmap && face->charmap->encoding == wanted->encoding) return;
  if (FT_Select_Charmap(face, wanted->encoding) == 0) return;

  // A Windows Unicode map of the set's encoding id, else the lowest plain Windows Unicode map.
  bool selected = false;
  FT_CharMap fallback = nullptr;
  for (int i = std::min(face->num_charmaps, kMaxCharmaps) - 1; i >= 0; --i) {
    const FT_CharMap map = face->charmaps[i];
    if (IsWindowsUnicode(map, wanted->windowsEncodingId)) {
      selected = FT_Set_Charmap(face, map) == 0;
      break;
    }
    if (IsWindowsUnicode(map, kEncodingUnicodeBmp)) fallback = map;
  }
  if (!selected && fallback) selected = FT_Set_Charmap(face, fallback) == 0;
  if (selected) return;
  const FT_Error error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (error != 0) {
    LOG_WARNING("Error " << static_cast<int>(error) << " setting charmap for face '"
                         << (face->family_name ? face->family_name : "") << "' !!");
  }
}

// Renders the code's glyph from the face into its glyph slot. A code missing from the current
// character map is looked up in the face's other maps; a face with a single map renders its
// missing-glyph image instead.
bool LoadGlyphFromFace(FT_Face face, FT_ULong code) {
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index != 0 || face->num_charmaps <= 1) return FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0;
  const FT_CharMap current = face->charmap;
  for (int i = std::min(face->num_charmaps, kMaxCharmaps) - 1; i >= 0 && index == 0; --i) {
    const FT_CharMap map = face->charmaps[i];
    if (map == current || FT_Set_Charmap(face, map) != 0) continue;
    index = FT_Get_Char_Index(face, code);
  }
  const bool loaded = index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0;
  if (current) FT_Set_Charmap(face, current);
  return loaded;
}

// The slot's bitmap as 8-bit coverage at column 2, row 2 of a buffer `stride` bytes wide.
// Embedded bitmap strikes may come one bit a pixel.
void CopyCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>& coverage, int stride) {
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  if (!bitmap.buffer) return;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  // A negative pitch stores the rows bottom-up; the pitch still steps one row down.
  const unsigned char* top =
      bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer - static_cast<ptrdiff_t>(rows - 1) * bitmap.pitch;
  for (int row = 0; row < rows; ++row) {
    const unsigned char* source = top + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    uint8_t* target = coverage.data() + static_cast<size_t>(row + 2) * stride + 2;
    for (int x = 0; x < width; ++x) {
      target[x] = mono ? ((source[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : source[x];
    }
  }
}

// The pen's advance past a rendered glyph: the quad's width for a glyph with an image. A glyph
// without one (a space) would be only the padding wide and run the words together, so it takes
// the face's advance, in whole pixels, instead.
int GlyphWidth(const FT_GlyphSlotRec& slot, int paddedWidth) {
  if (slot.bitmap.width == 0 || slot.bitmap.rows == 0) {
    return static_cast<int>((slot.advance.x + 32) >> 6);
  }
  return slot.bitmap_left + paddedWidth;
}

}  // namespace

FreetypeFont::FreetypeFont(const std::string& name) : Font(name) {
  Shared().liveFonts.push_back(this);
}

FreetypeFont::~FreetypeFont() {
  CloseFaces();
  SharedState& shared = Shared();
  shared.liveFonts.erase(std::remove(shared.liveFonts.begin(), shared.liveFonts.end(), this),
                         shared.liveFonts.end());
  if (!holdsLibrary_) return;
  if (--shared.references == 0) {
    FT_Done_FreeType(shared.library);
    shared.library = nullptr;
  }
}

void FreetypeFont::FreeAllGlyphTextures() {
  for (FreetypeFont* font : Shared().liveFonts) font->ReleaseTextures();
}

void FreetypeFont::RecreateAll() {
  for (FreetypeFont* font : Shared().liveFonts) font->Rebuild();
}

void FreetypeFont::SetSystemFontFolders(const std::vector<std::string>& folders) {
  SharedState& shared = Shared();
  shared.systemFolders = folders;
  shared.foldersConfigured = true;
  shared.indexed = false;
}

const std::vector<std::string>& FreetypeFont::GetSystemFontFolders() {
  SharedState& shared = Shared();
  if (!shared.foldersConfigured) {
    shared.systemFolders = DefaultSystemFolders();
    shared.foldersConfigured = true;
  }
  return shared.systemFolders;
}

void FreetypeFont::SetFrameTimer(const FrameTimer* timer) {
  SharedState& shared = Shared();
  shared.timer = timer;
  shared.lastTime = -1.0f;
  shared.lookupCounter = 0;
  shared.warningTime = -1.0f;
  shared.warningArmed = false;
}

std::string FreetypeFont::ResolveAlias(const std::string& face) {
  const FreeTypeMap* alias = Shared().aliases.Find(face);
  return alias ? alias->fileName : face;
}

FreetypeFont::CellLayout FreetypeFont::LayOutCells(int cellSize) {
  CellLayout layout;
  int width = kMinTextureWidth;
  int height = kMinTextureHeight;
  if (cellSize >= 1) {
    while (width < kMaxTextureSide || height < kMaxTextureSide) {
      if (((height - 2) / cellSize) * ((width - 2) / cellSize) >= kWantedCells) break;
      if (width == height) {
        width *= 2;
      } else {
        height *= 2;
      }
    }
    layout.columns = std::max(0, width / cellSize - 1);
    layout.rows = std::max(0, height / cellSize - 1);
  }
  layout.textureWidth = width;
  layout.textureHeight = height;
  return layout;
}

void FreetypeFont::AddOutline(std::vector<uint8_t>& coverage, int width, int height) {
  std::vector<uint8_t> rim(coverage.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      if (coverage[at] == 255) {
        rim[at] = 255;
        continue;
      }
      int sum = 0;
      int count = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
          sum += coverage[static_cast<size_t>(ny) * width + nx];
          ++count;
        }
      }
      rim[at] = static_cast<uint8_t>(std::min(255, 2 * sum / count));
    }
  }
  for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = std::max(coverage[i], rim[i]);
}

int FreetypeFont::LibraryReferenceCount() { return Shared().references; }

bool FreetypeFont::IsLibraryLoaded() { return Shared().library != nullptr; }

bool FreetypeFont::Recreate(const std::string& face, int width, int pixelHeight, int weight, int charSet,
                            bool) {
  glyphs_.Clear();
  FreeGlyphTextures();
  // Kept with the size so that a rebuild after a device reset opens this face, not the one
  // the font was first created with.
  face_ = face;
  width_ = width;
  pixelHeight_ = pixelHeight;
  weight_ = weight;
  if (width < 0 || width > kMaxPixelSize || pixelHeight < 0 || pixelHeight > kMaxPixelSize) {
    LOG_ERROR("Invalid size " << width << " x " << pixelHeight << " for font " << GetName());
    return false;
  }
  if (!LoadFace(ResolveAlias(face))) return false;
  SelectCharmap(primaryFace_, charSet);
  cellSize_ = cellHeight_;
  for (const ExtraFace& extra : extraFaces_) {
    SelectCharmap(extra.face, charSet);
    cellSize_ = std::max(cellSize_, extra.cellHeight);
  }
  const CellLayout layout = LayOutCells(cellSize_);
  textureWidth_ = layout.textureWidth;
  textureHeight_ = layout.textureHeight;
  LayOutCellRecords(layout);
  return CreateGlyphTexture();
}

void FreetypeFont::ReleaseTextures() { ReleaseGlyphTexture(); }

bool FreetypeFont::Rebuild() {
  Create(face_, width_, pixelHeight_, dropShadow_, weight_);
  return Recreate(face_, width_, pixelHeight_, weight_, 0, dropShadow_);
}

void FreetypeFont::Release() { FreeGlyphTextures(); }

void FreetypeFont::FreeGlyphTextures() {
  ReleaseGlyphTexture();
  freeCells_.clear();
  CloseFaces();
}

void FreetypeFont::CloseFaces() {
  if (primaryFace_) FT_Done_Face(primaryFace_);
  primaryFace_ = nullptr;
  facePath_.clear();
  for (const ExtraFace& extra : extraFaces_) FT_Done_Face(extra.face);
  extraFaces_.clear();
}

bool FreetypeFont::LoadFace(const std::string& name) {
  SharedState& shared = Shared();
  if (!shared.library) {
    if (FT_Init_FreeType(&shared.library) != 0) {
      shared.library = nullptr;
      LOG_ERROR("FreeType: Init Failed");
      return false;
    }
    LOG_INIT("FreeType: Init Success");
  }
  if (!holdsLibrary_) {
    ++shared.references;
    holdsLibrary_ = true;
  }
  if (!OpenFace(name)) return false;
  if (!SetFaceSize(primaryFace_, &cellHeight_, &baselineOffset_)) {
    // A face without outline units (a bitmap-only font) gives no cell metrics.
    CloseFaces();
    LOG_ERROR("Failed to initialize font " << name);
    return false;
  }
  LoadExtraFaces();
  return true;
}

bool FreetypeFont::OpenFace(const std::string& name) {
  const auto open = [this](const std::string& path) {
    if (!(primaryFace_ = NewFace(path, 0))) return false;
    facePath_ = path;
    LOG_INIT("Loading font " << path);
    return true;
  };
  // The name comes from data: it must stay a file name below the font folders.
  if (!name.empty() && IsSafeRelativePath(name)) {
    for (const char* extension : kExtensions) {
      if (open(ResolveDiskPath(std::string(kGameFontFolder) + "/" + name + "." + extension))) {
        return true;
      }
    }
    for (const auto& index : FolderIndexes()) {
      for (const char* extension : kExtensions) {
        if (open(FindInIndex(index, name + "." + extension))) return true;
      }
    }
  }
  LOG_ERROR("Failed to initialize font " << name);
  return false;
}

bool FreetypeFont::SetFaceSize(FaceHandle face, int* cellHeight, int* baselineOffset) const {
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(width_), static_cast<FT_UInt>(pixelHeight_));
  const long units = face->units_per_EM;
  if (units <= 0) return false;
  const long height = pixelHeight_;
  const int top = static_cast<int>(height * face->bbox.yMax / units);
  *cellHeight = top - static_cast<int>(height * face->bbox.yMin / units) + 4;
  *baselineOffset = top - static_cast<int>(-height * face->descender / units);
  return true;
}

void FreetypeFont::LoadExtraFaces() {
  for (FT_Long i = 1; !facePath_.empty() && i < primaryFace_->num_faces; ++i) {
    if (FT_Face face = NewFace(facePath_, i)) {
      LOG_INIT("Loading additional face " << static_cast<long>(i) << " from primary font '"
                                          << facePath_ << "'");
      AddExtraFace(face);
    }
  }
  LoadAltFont();
}

void FreetypeFont::LoadAltFont() {
  std::vector<std::string> candidates;
  if (ToLower(ui::UIManager::Instance().GetLanguage()) == "chinese") {
    candidates = {"simhei.ttf", "msyh.ttf"};
  }
  for (const char* file : {"arialuni.ttf", "verdana.ttf", "arial.ttf"}) candidates.push_back(file);
  for (const std::string& file : candidates) {
    const std::string path = FindSystemFont(file);
    if (FT_Face face = NewFace(path, 0)) {
      LOG_INIT("Loading alt font " << path);
      AddExtraFace(face);
      return;
    }
  }
}

void FreetypeFont::AddExtraFace(FaceHandle face) {
  ExtraFace extra{face, 0, 0};
  if (!SetFaceSize(face, &extra.cellHeight, &extra.baselineOffset)) {
    FT_Done_Face(face);
    return;
  }
  extraFaces_.push_back(extra);
}

void FreetypeFont::LayOutCellRecords(const CellLayout& layout) {
  const int side = cellSize_;
  for (int column = 0; column < layout.columns; ++column) {
    for (int row = 0; row < layout.rows; ++row) {
      auto cell = std::make_unique<GlyphData>();
      cell->lastUseTime = -1.0f;
      cell->cellX = 1 + column * side;
      cell->cellY = 1 + row * side;
      cell->cellWidth = side;
      cell->cellHeight = side;
      cell->u = TextureU(static_cast<float>(cell->cellX));
      cell->v = TextureV(static_cast<float>(cell->cellY));
      cell->uSize = TextureU(static_cast<float>(side));
      cell->vSize = TextureV(static_cast<float>(side));
      freeCells_.push_back(std::move(cell));
    }
  }
}

const Font::GlyphData* FreetypeFont::FindGlyph(uint32_t code) {
  // Text holds code points; a code beyond 16 bits has no record (its low bits name another).
  if (code > 0xFFFF) return nullptr;
  SharedState& shared = Shared();
  const float now = CurrentTime();
  if (now > shared.lastTime) {
    shared.lastTime = now;
    shared.lookupCounter = 0;
  } else {
    ++shared.lookupCounter;
  }
  GlyphData* glyph = glyphs_.FindHash(code);
  if (!glyph) glyph = AllocateGlyph(static_cast<uint16_t>(code), now);
  if (!glyph) return nullptr;
  glyph->lastUseTime = shared.lastTime;
  glyph->useOrder = shared.lookupCounter;
  return glyph;
}

Font::GlyphData* FreetypeFont::AllocateGlyph(uint16_t code, float now) {
  SharedState& shared = Shared();
  if (shared.warningTime < now) {
    shared.warningTime = now;
    shared.warningArmed = true;
  }
  std::unique_ptr<GlyphData> glyph;
  if (!freeCells_.empty()) {
    glyph = std::move(freeCells_.back());
    freeCells_.pop_back();
    glyph->offset = 0;
    glyph->preOffset = 0;
  } else {
    GlyphData* victim = nullptr;
    float bestTime = 10000000000.0f;
    int bestOrder = 1000000;
    for (auto [hash, record] : glyphs_) {
      if (record->lastUseTime < bestTime ||
          (record->lastUseTime == bestTime && record->useOrder < bestOrder)) {
        victim = record;
        bestTime = record->lastUseTime;
        bestOrder = record->useOrder;
      }
    }
    if (!victim) return nullptr;
    if (shared.warningArmed && victim->lastUseTime == shared.warningTime) {
      LOG_ERROR("FreeTypeFont glyph texture overloaded!");
      shared.warningArmed = false;
    }
    // The same record moves to the new code: a text laid out so far may hold it, and then
    // shows the newer glyph there rather than a freed record. Its cell keeps the old image
    // until the next render pass.
    glyph.reset(glyphs_.TakeHash(victim->code));
  }
  glyph->code = code;
  glyph->pending = 1;
  GlyphData* allocated = glyph.get();
  InsertGlyph(std::move(glyph));
  ++pendingCount_;
  return allocated;
}

void FreetypeFont::LoadGlyphs() {
  if (pendingCount_ <= 0 || !primaryFace_) return;
  if (!LockGlyphTexture()) return;
  const int maxBaselineOffset = MaxBaselineOffset();
  for (auto [hash, glyph] : glyphs_) {
    if (!glyph->pending) continue;
    // A glyph no face renders stays pending and is tried again at the next render pass.
    if (FaceHandle face = LoadGlyphImage(glyph->code)) RenderGlyph(*glyph, face, maxBaselineOffset);
  }
  UnlockGlyphTexture();
  pendingCount_ = 0;
}

FreetypeFont::FaceHandle FreetypeFont::LoadGlyphImage(uint16_t code) {
  if (LoadGlyphFromFace(primaryFace_, code)) return primaryFace_;
  for (const ExtraFace& extra : extraFaces_) {
    if (LoadGlyphFromFace(extra.face, code)) return extra.face;
  }
  return FT_Load_Char(primaryFace_, code, FT_LOAD_RENDER) == 0 ? primaryFace_ : nullptr;
}

void FreetypeFont::RenderGlyph(GlyphData& glyph, FaceHandle face, int maxBaselineOffset) {
  const FT_GlyphSlot slot = face->glyph;
  const int paddedWidth = static_cast<int>(slot->bitmap.width) + 4;
  const int paddedHeight = static_cast<int>(slot->bitmap.rows) + 4;
  const size_t count = static_cast<size_t>(paddedWidth) * paddedHeight;
  std::vector<uint8_t> coverage(count, 0);
  CopyCoverage(slot->bitmap, coverage, paddedWidth);
  std::vector<uint8_t> colour;
  if (HasOutline()) {
    // The glyph keeps its colour inside a dark rim.
    colour = coverage;
    AddOutline(coverage, paddedWidth, paddedHeight);
  } else {
    colour.assign(count, 0xFF);
  }
  std::vector<uint16_t> words(count);
  for (size_t i = 0; i < count; ++i) {
    words[i] = static_cast<uint16_t>(coverage[i] << 8 | colour[i]);
  }
  glyph.pending = 0;
  glyph.width = GlyphWidth(*slot, paddedWidth);
  glyph.height = paddedHeight + maxBaselineOffset - slot->bitmap_top;
  glyph.uSize = TextureU(static_cast<float>(glyph.width));
  glyph.vSize = TextureV(static_cast<float>(glyph.height));
  WriteGlyph(glyph, words.data(), paddedWidth, paddedHeight, slot->bitmap_left, slot->bitmap_top);
}

int FreetypeFont::MaxBaselineOffset() const {
  int offset = baselineOffset_;
  for (const ExtraFace& extra : extraFaces_) offset = std::max(offset, extra.baselineOffset);
  return offset;
}
