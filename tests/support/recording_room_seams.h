#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_ambient_player.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_frame.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_res_man.h"
#include "tests/support/fake_items.h"

// Everything a room reaches beyond itself while it loads, enters and leaves, put in place for the
// length of a scope and writing what is asked of it into one journal: "frame load NAME",
// "frame remove items", "resources begin ROOM", "resources end ROOM", and the ambient player's "ambient play NAME",
// "ambient stop", "ambient refresh". The camera's bounds are given while hasCamera is set.
class RecordingRoomSeams : public hom::HOMRoomResMan {
 public:
  // A frame whose record is named after the frame name; loading reads no table and no image.
  class Frame : public hom::HOMRoomFrame {
   public:
    Frame(RecordingRoomSeams& seams, hom::HOMRoom& room) : HOMRoomFrame(room), seams_(seams) {}
    bool Load(const std::string& name) override {
      seams_.Note("frame load " + name);
      record_.Name = name;
      info_ = &record_;
      return seams_.framesLoad;
    }
    void RemoveItems() override {
      seams_.Note("frame remove items");
      HOMRoomFrame::RemoveItems();
    }

   private:
    RecordingRoomSeams& seams_;
    hom::RoomFrameInfo record_;
  };

  class Ambient : public hom::HOMAmbientPlayer {
   public:
    explicit Ambient(RecordingRoomSeams& seams) : seams_(seams) {}
    void Play(const std::string& name, hom::AmbientStart start) override {
      HOMAmbientPlayer::Play(name, start);
      seams_.Note("ambient play " + name);
    }
    void Stop() override {
      HOMAmbientPlayer::Stop();
      seams_.Note("ambient stop");
    }
    void Refresh() override { seams_.Note("ambient refresh"); }

   private:
    RecordingRoomSeams& seams_;
  };

  RecordingRoomSeams() {
    hom::HOMRoomFrame::SetMaker([this](hom::HOMRoom& room) { return std::make_unique<Frame>(*this, room); });
    hom::HOMRoomResMan::Install(this);
    hom::RoomHooks& hooks = hom::RoomHooks::Instance();
    hooks.cameraBounds = [this](Vec2* min, Vec2* max) {
      *min = cameraMin;
      *max = cameraMax;
      return hasCamera;
    };
  }
  ~RecordingRoomSeams() override {
    hom::HOMRoomFrame::SetMaker(nullptr);
    hom::HOMRoomResMan::Install(nullptr);
    hom::RoomHooks::Reset();
  }
  RecordingRoomSeams(const RecordingRoomSeams&) = delete;
  RecordingRoomSeams& operator=(const RecordingRoomSeams&) = delete;

  void BeginRoom(hom::HOMRoom& room) override { Note("resources begin " + room.GetName()); }
  void FinishRoom(hom::HOMRoom& room) override { Note("resources end " + room.GetName()); }

  // An ambient player that writes into the journal; the system options' CreateAmbientPlayer of a
  // test hands it out.
  std::unique_ptr<hom::HOMAmbientPlayer> MakeAmbient() { return std::make_unique<Ambient>(*this); }

  void Note(const std::string& line) { journal.push_back(line); }
  // The journal since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(journal);
    return taken;
  }

  std::vector<std::string> journal;
  bool framesLoad = true;
  bool hasCamera = false;
  Vec2 cameraMin;
  Vec2 cameraMax;
};
