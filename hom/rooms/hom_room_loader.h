#pragma once

#include <string>
#include <vector>


namespace luaplus {
class LuaState;
}

namespace hom {

class RoomData;

// One layer of a room's picture, as its layer file gives it.
struct RoomLayerInfo {
  std::string name;
  std::string image;
  std::string blendMode;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  int layerId = 0;
  bool localized = false;
};

// A room's layer file read: the room's size in pixels and its layers in file order.
struct RoomLayers {
  int width = 0;
  int height = 0;
  std::vector<RoomLayerInfo> layers;
};

// Where room images are queued to be read ahead of time; the background loader in the game.
class RoomPreloader {
 public:
  virtual ~RoomPreloader() = default;
  // Nothing is queued while the loader does not run.
  virtual bool IsRunning() const = 0;
  // Forgets every file loaded or queued.
  virtual void DropAll() = 0;
  // Keeps what was loaded for the rooms named and forgets every other file, loaded or queued.
  virtual void KeepRooms(const std::vector<std::string>& rooms) = 0;
  virtual void Queue(const std::string& room, const std::vector<std::string>& files) = 0;
};

// The process's background loader as a room preloader: it remembers which files it queued for
// which room, so that keeping rooms keeps their files that are loaded already (the loader forgets
// every queued file on a keep; precaching queues the kept rooms again). Main thread only.
class BackgroundRoomPreloader : public RoomPreloader {
 public:
  static BackgroundRoomPreloader& Instance();

  bool IsRunning() const override;
  void DropAll() override;
  void KeepRooms(const std::vector<std::string>& rooms) override;
  void Queue(const std::string& room, const std::vector<std::string>& files) override;

 private:
  struct RoomFiles {
    std::string room;
    std::vector<std::string> files;
  };
  std::vector<RoomFiles> queued_;
};

// Whether preloading first lets go of what the loader holds for other rooms.
enum class PreloadMode { kAdd, kDropOthers };

// Reads rooms' layer files and queues rooms' images ahead of time. Main thread only.
class HOMRoomLoader {
 public:
  // The room table names each room's layer file ("File"); both outlive the loader.
  HOMRoomLoader(const RoomData& rooms, RoomPreloader& preloader);

  // Reads "Info" and "Layers" of a loaded state; false only without a state. A missing size,
  // or one below 1, is the back buffer's. Layers whose image is smaller than the layer are kept
  // and reported.
  static bool ReadRoomLayers(luaplus::LuaState* state, RoomLayers& out);
  // The same for a layer file run through the script cache; false when it does not load.
  static bool LoadRoomLayerFile(const std::string& file, RoomLayers& out);

  // While the preloader runs, queues the room's layer images and its other images in the
  // mounted archives under the room's name.
  void PreloadRoomImages(const std::string& roomName, PreloadMode mode);
  // The same for each room of the list; with kDropOthers only the listed rooms' files stay.
  void Precache(const std::vector<std::string>& roomNames, PreloadMode mode);

 private:
  const RoomData& rooms_;
  RoomPreloader& preloader_;
};

// A name inside a room folder. Without a folder the name stands alone: a leading "/" would make
// an absolute path, which the file system refuses for data.
std::string InRoomFolder(const std::string& folder, const std::string& name);

}  // namespace hom
