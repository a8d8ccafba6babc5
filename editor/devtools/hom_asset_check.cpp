/*
 * Compares the images that each room's layer file names with the picture files found on disk and
 * collects a message for each mismatch. For a room with a usable file name it loads the layers,
 * indexes the matching files by title, marks the entries the layers use and reports the unmarked
 * ones as orphans. The index, the folder and the current room are members refilled for each room,
 * so these steps depend on their order. Errors pile up over the rooms until Report writes and
 * clears them.
 */
#include "editor/devtools/hom_asset_check.h"

#include <strings.h>

#include <memory>

#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/log.h"
#include "editor/devtools/hom_findings_file.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "hom/data/room_data.h"
#include "hom/rooms/hom_room_loader.h"

namespace hom {

namespace {

constexpr const char* kLocalizedFolder = "english/";

std::string JoinPaths(const std::vector<std::string>& paths) {
  std::string joined;
  for (const std::string& path : paths) {
    if (!joined.empty()) joined += ", ";
    joined += path;
  }
  return joined;
}

}  // namespace

bool HOMAssetCheck::AssetEntry::ContainsPath(const std::string& text) const {
  // An empty text would be found in any path, so it is refused first. The stored paths are already
  // lower-case, which is why just the text is converted.
  if (text.empty()) return false;
  const std::string lower = ToLower(text);
  for (const std::string& path : paths) {
    if (path.find(lower) != std::string::npos) return true;
  }
  return false;
}

HOMAssetCheck::HOMAssetCheck(const RoomData& rooms) { CheckAllRooms(rooms); }

HOMAssetCheck::~HOMAssetCheck() = default;

void HOMAssetCheck::CheckAllRooms(const RoomData& rooms) {
  for (const auto& [hash, record] : rooms.Records()) {
    (void)hash;
    // AddError stores this pointer in each error, so the room records must outlive the call to
    // Report.
    room_ = record;
    CheckRoomAssets();
  }
  room_ = nullptr;
}

void HOMAssetCheck::AddError(const std::string& message) { errors_.push_back({room_, message}); }

void HOMAssetCheck::CheckRoomAssets() {
  const std::string& file = room_->File;
  if (file.empty()) {
    AddError("Missing file");
    return;
  }
  // A name from data stays inside the game folder: an absolute or climbing one would list and
  // test files anywhere on the disk.
  if (!IsSafeRelativePath(file)) {
    AddError("Failed to load file");
    return;
  }
  RoomLayers layers;
  // A failed load doesn't end the check. If no layers came back, the files found for the room are
  // reported as orphaned as well.
  if (!HOMRoomLoader::LoadRoomLayerFile(file, layers)) AddError("Failed to load file");
  folder_ = GetFileDirectory(file);
  fileTitle_ = GetFileTitle(file);
  ScanRoomFolders();
  for (const RoomLayerInfo& layer : layers.layers) {
    if (!layer.image.empty()) CheckImage(layer.image);
    CheckLayerName(layer.name);
  }
  for (const AssetEntry* entry : entriesInOrder_) {
    if (!entry->used) AddError("Orphaned assets = " + JoinPaths(entry->paths));
  }
}

void HOMAssetCheck::ScanRoomFolders() {
  // The list points into the index, so it is emptied before the index frees its entries.
  entriesInOrder_.clear();
  assetIndex_.Clear();
  std::vector<std::string> titles = {room_->Name};
  // Scanning the same title twice would add each path twice and make single files look like
  // conflicts.
  if (strcasecmp(room_->Name.c_str(), fileTitle_.c_str()) != 0) titles.push_back(fileTitle_);
  for (const std::string& title : titles) {
    ScanPattern(folder_ + "/" + title + "*.png");
    ScanPattern(folder_ + "/" + title + "*.jpg");
    ScanPattern(kLocalizedFolder + title + "*.png");
    ScanPattern(kLocalizedFolder + title + "*.jpg");
  }
}

void HOMAssetCheck::ScanPattern(const std::string& pattern) {
  util::DirectoryList listing;
  listing.Scan(pattern);
  for (int i = 0; i < listing.GetCount(); ++i) {
    const std::string title = ToLower(listing.GetTitle(i));
    // Files with one title share an entry across folders and extensions: "hall_door.png" and
    // "hall_door.jpg" give one entry with two paths, which later counts as a conflict.
    AssetEntry* entry = assetIndex_.Find(title);
    if (!entry) {
      auto added = std::make_unique<AssetEntry>();
      added->name = title;
      entry = added.get();
      assetIndex_.Insert(title, std::move(added));
      entriesInOrder_.push_back(entry);
    }
    entry->paths.push_back(ToLower(listing.GetPath(i)));
  }
}

void HOMAssetCheck::CheckImage(const std::string& image) {
  if (AssetEntry* entry = assetIndex_.Find(GetFileTitle(image))) {
    // Marked even when the path turns out not to match, so that a wrong extension or folder isn't
    // reported as an orphan too. If a layer wants "hall_door.png" and just "hall_door.jpg" exists,
    // the message is a missing asset with the conflict listed.
    entry->used = true;
    const bool present = entry->ContainsPath(image);
    if (present && entry->paths.size() == 1) return;
    const std::string list = JoinPaths(entry->paths);
    AddError(present ? "Conflicting assets = " + list
                     : "Missing asset for Image = " + image + ", Conflicts found = " + list);
    return;
  }
  // The scan finds only files whose names begin with the room's name or the layer file's title. A
  // file that exists but wasn't indexed therefore has an unconventional name.
  const bool onDisk = DiskFileExists((folder_ + "/" + image).c_str()) ||
                      DiskFileExists((kLocalizedFolder + image).c_str());
  AddError((onDisk ? "Unconventional name for Image = " : "Missing asset for Image = ") + image);
}

void HOMAssetCheck::CheckLayerName(const std::string& name) {
  const auto [asset, inner] = SplitBrackets(name, '[', ']');
  if (asset == name) return;
  AssetEntry* entry = assetIndex_.Find(asset);
  // A layer name without a matching file is no error, and an entry already in use had its
  // conflicts reported when it was marked.
  if (!entry || entry->used) return;
  entry->used = true;
  if (entry->paths.size() > 1) AddError("Conflicting assets = " + JoinPaths(entry->paths));
}

int HOMAssetCheck::Report(bool badData, FindingSink* sink) {
  const int level = badData ? MSG_BADDATA : MSG_WARNING;
  const int written = static_cast<int>(errors_.size());
  if (written > 0) LOG_MSG(level, "Room asset errors were detected !!");
  for (const Error& error : errors_) {
    const std::string line = (error.room ? error.room->Name : std::string("error")) + " :: " + error.message;
    LOG_MSG(level, line);
    if (sink) sink->AddFinding("assets: " + line);
  }
  // The errors are consumed, so a second call writes nothing and answers 0.
  errors_.clear();
  return written;
}

}  // namespace hom
