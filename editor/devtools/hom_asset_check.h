#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"

namespace hom {

class FindingSink;
class RoomData;
struct RoomInfo;

// The developers' asset check: for each room, the images its layer file uses against the image
// files on disk that follow the room's naming convention (in the layer file's folder or in
// "english/", named from the room's Name or its layer file's title, ".png" or ".jpg"). It
// reports images missing, named against the convention, present more than once, or present but
// used by no layer. It reads the loose files of a developers' game folder, paths relative to
// the current directory; a room file that is absolute or climbs out of the folder is refused.
// Construction runs the whole check; Report writes what it found. Main thread only.
class HOMAssetCheck {
 public:
  // One file title found on disk for the current room.
  struct AssetEntry {
    std::string name;
    bool used = false;
    // Every file found with the title, lower-case, in the order found.
    std::vector<std::string> paths;

    // Whether one of the paths holds the text, compared lower-case; false for an empty text.
    bool ContainsPath(const std::string& text) const;
  };
  struct Error {
    // Null for an error of no room.
    const RoomInfo* room = nullptr;
    std::string message;
  };

  explicit HOMAssetCheck(const RoomData& rooms);
  ~HOMAssetCheck();
  HOMAssetCheck(const HOMAssetCheck&) = delete;
  HOMAssetCheck& operator=(const HOMAssetCheck&) = delete;

  // Writes the errors (BADDATA with badData, else WARNING), each also to the sink when given
  // ("assets: " + room + " :: " + message), and consumes them; answers how many were written.
  int Report(bool badData, FindingSink* sink = nullptr);

  const std::vector<Error>& GetErrors() const { return errors_; }

 private:
  void CheckAllRooms(const RoomData& rooms);
  void CheckRoomAssets();
  void ScanRoomFolders();
  void ScanPattern(const std::string& pattern);
  void CheckImage(const std::string& image);
  void CheckLayerName(const std::string& name);
  void AddError(const std::string& message);

  std::vector<Error> errors_;
  // Into assetIndex_, the current room's entries in the order found.
  std::vector<AssetEntry*> entriesInOrder_;
  num::NamedSet<AssetEntry> assetIndex_;
  const RoomInfo* room_ = nullptr;
  std::string folder_;
  std::string fileTitle_;
};

}  // namespace hom
