/*
 * Finds a data file by name and returns its bytes in a FileData that owns them. ReadFile checks
 * and lower-cases the name, asks the background loader for a ready copy, then tries the mounted
 * archives by hashed short key and last the disk. The order of Mount calls is therefore the search
 * order, and the first archive holding a key hides later ones. ReadDiskFile skips the name check
 * and the archives. The path helpers at the end work on strings alone and never touch the disk.
 */
#include "core/vfs.h"

#include <cstring>
#include <utility>

#include "core/archive.h"
#include "core/background_loader.h"
#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"

namespace vfs {
namespace {

constexpr uint32_t kDefaultDiskFlags =
    util::FILE_READ | util::FILE_BINARY | util::FILE_ARCHIVE | util::FILE_DISK;

size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// Names from data stay inside the game folder.
bool CheckDataName(const std::string& name) {
  if (IsSafeRelativePath(name)) return true;
  LOG_ERROR("Refusing to read " << name << " : the path leaves the game folder (read files in "
                                             "the user folder with vfs::ReadDiskFile)");
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// FileData

FileData::~FileData() { FreeData(); }

// The member defaults describe an empty object, so the assignment has nothing to free here.
FileData::FileData(FileData&& other) noexcept { *this = std::move(other); }

FileData& FileData::operator=(FileData&& other) noexcept {
  // Without this test a self-move would free the block and then keep an empty object.
  if (this == &other) return *this;
  FreeData();
  name = std::move(other.name);
  size = std::exchange(other.size, 0);
  data = std::exchange(other.data, nullptr);
  position = std::exchange(other.position, 0);
  // The source ends up empty but owning, so it can be filled again and its destructor deletes only
  // null.
  ownsData = std::exchange(other.ownsData, true);
  return *this;
}

// Leaves position and ownsData alone; callers that need a rewind do it themselves. Remaining copes
// with a position beyond the new size of 0.
void FileData::FreeData() {
  if (ownsData) delete[] data;
  data = nullptr;
  size = 0;
}

bool FileData::Read(void* destination, uint32_t length) {
  if (length > Remaining()) {
    // Moving to the end makes a failed read stick: a parser may issue several reads and a later
    // non-empty one cannot succeed on misaligned bytes.
    position = size;
    return false;
  }
  // An empty read may come with a null destination (an empty vector's data), which memcpy must
  // not be given.
  if (length == 0) return true;
  std::memcpy(destination, data + position, length);
  position += length;
  return true;
}

void FileData::Release() {
  FreeData();
  name.clear();
}

void FileData::ReleaseData() {
  FreeData();
  position = 0;
}

uint8_t* FileData::Allocate(uint32_t byteCount) {
  // Widened before the addition, so that with a 64-bit size_t the largest byteCount does not wrap
  // to a zero-byte block. The extra zero byte is not counted in size.
  uint8_t* block = new uint8_t[static_cast<size_t>(byteCount) + 1];
  block[byteCount] = 0;
  Adopt(block, byteCount);
  return block;
}

void FileData::Adopt(uint8_t* block, uint32_t byteCount) {
  // Frees the old block first, so the block passed in must not be the one already held. The name
  // is kept.
  FreeData();
  data = block;
  size = byteCount;
  position = 0;
  ownsData = true;
}

bool ReadDiskFile(const std::string& path, FileData& out, uint32_t flags) {
  const std::string diskPath = ResolveDiskPath(path);
  util::FileIO file;
  // Caller flags are added to read, binary and disk access; FILE_ARCHIVE is included only by
  // default or on request.
  const uint32_t openFlags = flags == 0 ? kDefaultDiskFlags
                                       : flags | util::FILE_READ | util::FILE_BINARY | util::FILE_DISK;
  if (!IsRegularDiskFile(diskPath) || !file.Open(diskPath.c_str(), openFlags)) return false;
  const uint32_t size = file.GetSize();
  // Filled as a local and moved out only on success, so a failed read leaves the caller's contents
  // as they were.
  FileData read;
  if (!file.Read(read.Allocate(size), size)) {
    LOG_ERROR("Unable to read " << path);
    return false;
  }
  read.name = path;
  out = std::move(read);
  return true;
}

// ---------------------------------------------------------------------------------------------
// VFS

VFS& VFS::Instance() {
  static VFS instance;
  return instance;
}

// Constructor and destructor are defined here, where Archive is a complete type; the header only
// declares it, and destroying a unique_ptr to it needs the full definition.
VFS::VFS() = default;
VFS::~VFS() = default;

void VFS::UnmountAll() { archives_.clear(); }

MountResult VFS::Mount(const std::string& path, uint16_t priority) {
  auto archive = std::make_unique<Archive>();
  MountResult mounted;
  // An archive that fails to open is dropped on return and never joins the search list.
  mounted.result = archive->Open(path);
  if (mounted.result != ArchiveOpenResult::kOpened) return mounted;
  archive->SetPriority(priority);
  archives_.push_back(std::move(archive));
  // The pointer stays valid when the vector grows, since only the unique_ptr moves, but it dangles
  // after UnmountAll.
  mounted.archive = archives_.back().get();
  return mounted;
}

int VFS::MountLanguagePacks(const std::string& suffix, uint16_t priority) {
  util::DirectoryList list;
  list.Scan("localization/*.bin");
  int mounted = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string language = ToLower(list.GetTitle(i));
    Archive* archive = Mount(language + suffix, priority).archive;
    // A listed language whose archive does not open is skipped, so the result can be smaller than
    // the list.
    if (!archive) continue;
    archive->SetLanguage(language);
    ++mounted;
  }
  return mounted;
}

bool VFS::ReadFile(const std::string& name, FileData& out) {
  if (name.empty() || !CheckDataName(name)) return false;
  const std::string lower = ToLower(name);
  if (lower != name) {
    LOG_ERROR("Case sensitivity error! The filename you're using is case sensitive. Use "
              "lowercase only! : "
              << name << " corrected to " << lower);
  }
  BackgroundLoader& loader = BackgroundLoader::Instance();
  // A ready copy ends the call before the foreground guard is taken and before any archive or disk
  // access.
  if (loader.TakeReady(lower, out)) return true;
  BackgroundLoaderPriorityGuard foreground;
  if (!ReadFromArchivesOrDisk(lower, out)) return false;
  // The caller has the bytes now; a copy loaded ahead would only take memory.
  loader.Release(lower);
  return true;
}

bool VFS::ReadFromArchivesOrDisk(const std::string& lower, FileData& out) {
  const std::string key = MakeArchiveKey(lower);
  // The key is hashed once and the same hash is tried in each archive.
  const uint32_t hash = HashName(key, true);
  for (const auto& archive : archives_) {
    if (archive->ReadEntry(hash, out)) {
      // A file from an archive is named by its short key, while one from disk keeps the whole
      // lower-cased path.
      out.name = key;
      return true;
    }
  }
  return ReadDiskFile(lower, out, 0);
}

bool VFS::FileExists(const std::string& name) {
  if (name.empty() || !CheckDataName(name)) return false;
  const std::string key = MakeArchiveKey(name);
  // Existence is answered from the archives and the disk alone; the background loader is not
  // asked.
  for (const auto& archive : archives_) {
    if (archive->HasEntry(key)) return true;
  }
  return IsRegularDiskFile(ResolveDiskPath(name));
}

// Walks only the archives, so a loose file on disk that ReadFile could open is not listed.
int VFS::ListFiles(std::vector<std::string>& out, const std::string& folder,
                   const std::string& extension) {
  int count = 0;
  for (const auto& archive : archives_) count += archive->ListFiles(out, folder, extension);
  return count;
}

int VFS::FindFiles(std::vector<std::string>& out, const std::string& substring,
                   const std::string& extensionList) {
  int count = 0;
  for (const auto& archive : archives_) count += archive->FindFiles(out, substring, extensionList);
  return count;
}

void VFS::GetArchiveStats(uint32_t& cachedEntries, uint64_t& cachedBytes) const {
  // Both totals restart at zero, so callers need not initialise them.
  cachedEntries = 0;
  cachedBytes = 0;
  for (const auto& archive : archives_) {
    cachedEntries += archive->GetCachedEntries();
    cachedBytes += archive->GetCachedBytes();
  }
}

// "game/ui/a.png" gives "ui/a.png" and "game/data/a.png" gives "a.png", but "data/a.png" stays
// whole because its folder is the first component. Different paths can share one key: "x/ui/a.png"
// also gives "ui/a.png".
std::string VFS::MakeArchiveKey(const std::string& path) {
  const size_t separator = LastSeparator(path);
  if (separator == std::string::npos) return path;
  const std::string directory = path.substr(0, separator);
  const std::string file = path.substr(separator + 1);
  const size_t parent = LastSeparator(directory);
  if (parent == std::string::npos) return directory + "/" + file;
  const std::string folder = directory.substr(parent + 1);
  if (ToLower(folder) == "data") return file;
  return folder + "/" + file;
}

}  // namespace vfs

// ---------------------------------------------------------------------------------------------
// Path helpers

namespace {

size_t FileNameStart(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

// The '.' that starts the extension, or npos when the file name has none.
size_t ExtensionDot(const std::string& path) {
  const size_t dot = path.rfind('.');
  // A dot inside a folder name does not count: "v1.2/readme" has no extension.
  if (dot == std::string::npos || dot < FileNameStart(path)) return std::string::npos;
  return dot;
}

}  // namespace

std::string GetFileExtension(const std::string& path) {
  const size_t dot = ExtensionDot(path);
  // The cut to three characters means "x.jpeg" answers "jpe", so compare against that form.
  return dot == std::string::npos ? std::string() : ToLower(path.substr(dot + 1, 3));
}

std::string StripExtension(const std::string& path) {
  const size_t dot = ExtensionDot(path);
  return dot == std::string::npos ? std::string() : ToLower(path.substr(0, dot));
}

std::string GetFileTitle(const std::string& path) {
  const size_t start = FileNameStart(path);
  const size_t dot = ExtensionDot(path);
  return dot == std::string::npos ? path.substr(start) : path.substr(start, dot - start);
}

std::string GetFileDirectory(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  // A separator at the very start leaves an empty directory: "/x.png" gives "".
  return separator == std::string::npos ? "./" : path.substr(0, separator);
}

std::string GetFileName(const std::string& path) { return path.substr(FileNameStart(path)); }

std::string MakeSiblingPath(const std::string& path) {
  const std::string directory = GetFileDirectory(path);
  const size_t separator = directory.find_last_of("/\\");
  // A directory whose only separator leads it is kept whole, so "/a/b.png" stays "/a/b.png". For
  // "x.png" the directory is "./", and the part after its slash is empty.
  const std::string folder = separator == std::string::npos || separator == 0
                                 ? directory
                                 : directory.substr(separator + 1);
  return folder + "/" + GetFileName(path);
}
