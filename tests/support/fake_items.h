#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hom/data/item_state_data.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_hotspot.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/save/hom_item_state_store.h"

// A scene item kind that draws nothing, for tests of the item's own logic. A test may hand it a
// record directly, and give it an animation's play time.
class FakeItem : public hom::HOMItem {
 public:
  explicit FakeItem(hom::HOMRoom* room, const std::string& type = std::string()) : HOMItem(room), type_(type) {}
  void Draw(const Vec2&, const Vec2&, float) override {}
  std::string GetTypeName() const override { return type_; }
  using HOMItem::SetSize;
  using HOMItem::SetHomeRect;
  bool GetPlayTime(float& length, float& time) override {
    length = 10.0f;
    time = playTime;
    return playing;
  }
  bool SetPlayTime(float time) override {
    playTime = time;
    ++playTimeSets;
    return true;
  }
  // Takes the record as its own, as Init would for a record of its name.
  void UseRecord(const hom::ItemInfo* record) { info_ = record; }
  // The kind's animation object, as the test hands it over (not owned).
  void* GetEffectObject() override { return effectObject; }
  void OnDeleted() override { ++deletions; }

  float playTime = 0.0f;
  int playTimeSets = 0;
  void* effectObject = nullptr;
  // OnDeleted calls: the item was killed.
  int deletions = 0;
  // False: the item has no animation time to give.
  bool playing = true;

 private:
  std::string type_;
};

// The current item state store for the length of a scope: it keeps "record", "restore" and
// "remove" lines with the item's name, skipping records while its lock count is raised, as the
// profile's store does.
class RecordingItemStore : public hom::HOMItemStateStore {
 public:
  RecordingItemStore() { SetCurrent(this); }
  ~RecordingItemStore() override { SetCurrent(nullptr); }
  void RecordItem(hom::HOMItem& item) override {
    if (lockCount == 0) lines.push_back("record " + item.GetName());
  }
  void RestoreItem(hom::HOMItem& item) override { lines.push_back("restore " + item.GetName()); }
  void RemoveItem(hom::HOMItem& item) override { lines.push_back("remove " + item.GetName()); }

  std::vector<std::string> lines;
};

// Glow and hotspot factories in place for the length of a scope, keeping the names asked for.
// The glows are the base behaviour unless the test sets a colour, tint or blending; the hotspots hit as
// the test says (everywhere unless told otherwise) and decide alone when told to.
class RecordingGlowFactory : public hom::HOMGlowFactory {
 public:
  class Tinted : public hom::HOMGlowBehavior {
   public:
    Tinted(const std::string& name, int colour, bool additive, int tint = -1, bool drawsNormally = true)
        : HOMGlowBehavior(name), colour_(colour), additive_(additive), tint_(tint), drawsNormally_(drawsNormally) {}
    int GetColor() const override { return colour_; }
    int GetTint() const override { return tint_; }
    bool IsAdditive() const override { return additive_; }
    bool DrawsItemNormally() const override { return drawsNormally_; }

   private:
    int colour_;
    bool additive_;
    int tint_;
    bool drawsNormally_;
  };
  RecordingGlowFactory() { Install(this); }
  ~RecordingGlowFactory() override { Install(nullptr); }
  std::unique_ptr<hom::HOMGlowBehavior> Create(const std::string& name, hom::HOMItem* item) override {
    names.push_back(name);
    if (colour || tint || !drawsNormally) {
      return std::make_unique<Tinted>(name, colour.value_or(-1), additive, tint.value_or(-1), drawsNormally);
    }
    return HOMGlowFactory::Create(name, item);
  }
  std::vector<std::string> names;
  std::optional<int> colour;
  // The models' tint colour.
  std::optional<int> tint;
  bool additive = true;
  // The glows' answer whether the item still draws normally under them.
  bool drawsNormally = true;
};

class RecordingHotspotFactory : public hom::HOMHotspotFactory {
 public:
  class Shape : public hom::HOMHotspot {
   public:
    Shape(bool hits, bool decidesAlone) : HOMHotspot(nullptr), hits_(hits), decidesAlone_(decidesAlone) {}
    bool Init(const std::string&) override { return true; }
    bool Test(const Vec2&, float) override { return hits_; }
    bool DecidesAlone() const override { return decidesAlone_; }

   private:
    bool hits_;
    bool decidesAlone_;
  };
  RecordingHotspotFactory() { Install(this); }
  ~RecordingHotspotFactory() override { Install(nullptr); }
  std::unique_ptr<hom::HOMHotspot> Create(const std::string& name, hom::HOMItem*) override {
    names.push_back(name);
    return std::make_unique<Shape>(hits, decidesAlone);
  }
  std::vector<std::string> names;
  bool hits = true;
  bool decidesAlone = false;
};

// An item-state controller whose current record is the test's own, counting the clicks it is
// given; the item lies in the layout volumes the test lists, its state names correctVolume as its
// correct one when that is 0 or more, and it blocks drops or snaps to a point as the test says.
class FakeItemState : public hom::HOMItemState {
 public:
  using HOMItemState::HOMItemState;
  const hom::ItemStateInfo* GetRecord() const override { return &record; }
  void OnClick(hom::StateClick) override { ++clicks; }
  bool IsInCorrectVolume() const override { return inCorrectVolume; }
  bool HasCorrectVolume() const override { return correctVolume >= 0; }
  int GetCorrectVolumeIndex() const override { return correctVolume; }
  bool IsInVolume(int volume) const override {
    return std::find(volumes.begin(), volumes.end(), volume) != volumes.end();
  }
  bool BlocksDrop() const override { return blocksDrop; }
  bool GetSnapPoint(Vec2* point) const override {
    if (snapPoint) *point = *snapPoint;
    return snapPoint.has_value();
  }

  hom::ItemStateInfo record;
  int clicks = 0;
  bool inCorrectVolume = false;
  int correctVolume = -1;
  std::vector<int> volumes;
  bool blocksDrop = false;
  std::optional<Vec2> snapPoint;
};
