/*
 * Reads a room's size and layers from its script and queues the room's images for loading ahead of
 * need. HOMRoomLoader turns a room name into file names, from the layer list and from a search of
 * the archives, and hands them to a RoomPreloader. BackgroundRoomPreloader passes them to the
 * background loader and remembers them per room, since the loader's keep call takes files and not
 * rooms. Both preload methods do nothing while the preloader is not running.
 */
#include "hom/rooms/hom_room_loader.h"

#include <algorithm>
#include <utility>

#include "core/background_loader.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "graphics/graphics.h"
#include "graphics/render_host.h"
#include "hom/data/room_data.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// The room images the archives may hold besides the layers, searched in this order.
constexpr const char* kRoomImageExtensions = "dds,png,dds,tga";

// A script key paired with the member it fills, so that ReadLayer can walk the tables below. A new
// text or number field needs a row there; "Localized", the one flag, is read by itself.
template <typename T>
using Field = std::pair<const char*, T RoomLayerInfo::*>;

const Field<std::string> kLayerTexts[] = {
    {"Name", &RoomLayerInfo::name}, {"Image", &RoomLayerInfo::image}, {"BlendMode", &RoomLayerInfo::blendMode}};
const Field<int> kLayerNumbers[] = {
    {"X", &RoomLayerInfo::x},           {"Y", &RoomLayerInfo::y},
    {"Width", &RoomLayerInfo::width},   {"Height", &RoomLayerInfo::height},
    {"ImageWidth", &RoomLayerInfo::imageWidth}, {"ImageHeight", &RoomLayerInfo::imageHeight},
    {"LayerID", &RoomLayerInfo::layerId}};

// The window's back buffer; the renderer's screen without a window; 0 without either.
void GetBackBufferSize(int& width, int& height) {
  // Zeroed first, so both outputs are set even when neither source exists.
  width = height = 0;
  if (RenderWindow* window = RenderHost::CurrentWindow()) {
    width = window->GetBackBufferWidth();
    height = window->GetBackBufferHeight();
  } else if (Graphics* graphics = Graphics::Instance()) {
    width = graphics->GetScreenWidth();
    height = graphics->GetScreenHeight();
  }
}

RoomLayerInfo ReadLayer(const script::LuaObject& entry) {
  RoomLayerInfo layer;
  for (const auto& [key, field] : kLayerTexts) layer.*field = script::GetString(entry, key, "");
  for (const auto& [key, field] : kLayerNumbers) layer.*field = script::GetInt(entry, key, 0);
  layer.localized = script::GetBool(entry, "Localized", false);
  return layer;
}

// A layer whose image is smaller than the layer is drawn stretched; worth a look, not a refusal.
void ReportStretchedLayer(const RoomLayerInfo& layer) {
  // A width of 200 with an image width of 100 is reported. So is a missing "ImageWidth", which
  // reads as 0, on a layer wider than 0.
  if (layer.imageWidth < layer.width) {
    LOG_BADDATA(layer.name << ": Width = " << layer.width << " is greater than ImageWidth = "
                           << layer.imageWidth << ". Is this correct?");
  }
  if (layer.imageHeight < layer.height) {
    LOG_BADDATA(layer.name << ": Height = " << layer.height << " is greater than ImageHeight = "
                           << layer.imageHeight << ". Is this correct?");
  }
}

}  // namespace

std::string InRoomFolder(const std::string& folder, const std::string& name) {
  // "cellar" and "door" give "cellar/door"; an empty folder gives "door".
  return folder.empty() ? name : folder + "/" + name;
}

bool HOMRoomLoader::ReadRoomLayers(luaplus::LuaState* state, RoomLayers& out) {
  if (!state) return false;
  int backWidth = 0;
  int backHeight = 0;
  GetBackBufferSize(backWidth, backHeight);
  const script::LuaObject info = script::GetGlobal(state, "Info");
  const int width = script::GetInt(info, "Width", 0);
  const int height = script::GetInt(info, "Height", 0);
  // Width and height fall back separately: a script giving 800 and 0 keeps its width and takes the
  // back buffer's height.
  out.width = width < 1 ? backWidth : width;
  out.height = height < 1 ? backHeight : height;

  // Lets a caller reuse the same object without layers of the last room piling up.
  out.layers.clear();
  const script::LuaObject layers = script::GetGlobal(state, "Layers");
  const int count = layers.GetCount();
  for (int index = 1; index <= count; ++index) {
    const script::LuaObject entry = layers.RawGetAt(index);
    if (!entry.IsTable()) continue;
    out.layers.push_back(ReadLayer(entry));
    ReportStretchedLayer(out.layers.back());
  }
  return true;
}

bool HOMRoomLoader::LoadRoomLayerFile(const std::string& file, RoomLayers& out) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.GetState(file);
  if (!state) return false;
  // The result can be ignored: reading fails only on a null state, which was ruled out above.
  ReadRoomLayers(state, out);
  cache.Release(state);
  return true;
}

HOMRoomLoader::HOMRoomLoader(const RoomData& rooms, RoomPreloader& preloader) : rooms_(rooms), preloader_(preloader) {}

void HOMRoomLoader::PreloadRoomImages(const std::string& roomName, PreloadMode mode) {
  if (!preloader_.IsRunning()) return;
  // Dropping comes before the name is looked up, so an unknown room still empties the preloader.
  if (mode == PreloadMode::kDropOthers) preloader_.DropAll();
  const RoomInfo* room = rooms_.Find(roomName);
  if (!room) return;
  const size_t slash = room->File.find('/');
  // The folder is the part before the first slash: "cellar/room.lua" gives "cellar", and
  // "a/b/room.lua" gives "a". Without a slash it is empty and image names stand alone.
  const std::string folder = slash == std::string::npos ? std::string() : room->File.substr(0, slash);

  RoomLayers layers;
  if (LoadRoomLayerFile(room->File, layers)) {
    const std::string language = ToLower(ui::UIManager::Instance().GetLanguage());
    std::vector<std::string> images;
    for (const RoomLayerInfo& layer : layers.layers) {
      // A localized layer's image is looked for in the folder named after the current language, in
      // lower case, instead of the room's folder.
      if (!layer.image.empty()) images.push_back(InRoomFolder(layer.localized ? language : folder, layer.image));
    }
    if (!images.empty()) preloader_.Queue(roomName, images);
  }

  std::vector<std::string> found;
  // Runs even when the layer file did not load, so the archives' images for the room can still be
  // queued.
  vfs::VFS::Instance().FindFiles(found, ToLower(InRoomFolder(folder, roomName)), kRoomImageExtensions);
  if (!found.empty()) preloader_.Queue(roomName, found);
}

void HOMRoomLoader::Precache(const std::vector<std::string>& roomNames, PreloadMode mode) {
  if (!preloader_.IsRunning()) return;
  // Letting go happens once, for the whole list, and the rooms are then added with kAdd. Passing
  // kDropOthers on would make each room throw out the files of the one before it.
  if (mode == PreloadMode::kDropOthers) preloader_.KeepRooms(roomNames);
  for (const std::string& name : roomNames) PreloadRoomImages(name, PreloadMode::kAdd);
}

BackgroundRoomPreloader& BackgroundRoomPreloader::Instance() {
  static BackgroundRoomPreloader preloader;
  return preloader;
}

bool BackgroundRoomPreloader::IsRunning() const { return vfs::BackgroundLoader::Instance().IsRunning(); }

void BackgroundRoomPreloader::DropAll() {
  // The record is emptied together with the loader; entries left here would be handed back as
  // files to keep by the next KeepRooms.
  queued_.clear();
  vfs::BackgroundLoader::Instance().KeepArchives(nullptr);
}

void BackgroundRoomPreloader::KeepRooms(const std::vector<std::string>& rooms) {
  const auto listed = [&rooms](const RoomFiles& entry) {
    return std::any_of(rooms.begin(), rooms.end(),
                       [&entry](const std::string& room) { return ToLower(room) == ToLower(entry.room); });
  };
  // Unlisted rooms leave the record first, so the file list built below covers just the rooms that
  // stay.
  queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const RoomFiles& entry) { return !listed(entry); }),
                queued_.end());
  std::vector<std::string> kept;
  for (const RoomFiles& entry : queued_) kept.insert(kept.end(), entry.files.begin(), entry.files.end());
  vfs::BackgroundLoader::Instance().KeepArchives(&kept);
}

void BackgroundRoomPreloader::Queue(const std::string& room, const std::vector<std::string>& files) {
  const auto same = [&room](const RoomFiles& entry) { return ToLower(entry.room) == ToLower(room); };
  auto it = std::find_if(queued_.begin(), queued_.end(), same);
  // insert may move the vector's storage, so the iterator it returns replaces the old one.
  if (it == queued_.end()) it = queued_.insert(queued_.end(), RoomFiles{room, {}});
  // A room queued again (each precache after a keep) adds only files it did not list yet.
  for (const std::string& file : files) {
    if (std::find(it->files.begin(), it->files.end(), file) == it->files.end()) it->files.push_back(file);
  }
  // The loader gets the full list, not just the new names, because a keep makes it forget queued
  // files. With a and b on record, queuing b and c leaves a, b, c on record and sends b and c.
  vfs::BackgroundLoader::Instance().QueueFiles(files);
}

}  // namespace hom
