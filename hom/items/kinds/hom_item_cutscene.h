#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/actors/cutscene.h"
#include "hom/items/hom_item.h"

namespace hom {

class HOMItemFactory;
class HOMRoom;

// Item kind "cutscene": an actor cutscene played inside a room, read from "cutscenes/" + name +
// ".lua" where the name is the params text, else the image, else the item's name. It stands
// still, base item state included, while hidden; it is drawn with the room and again over a
// glow. The actions its frames ask for go to the item (no target), to the room (the room record's
// name, case ignored) or to the room's item of that name (nothing when there is none).
//
// START_CUTSCENE places one through the maker, which the item kinds' start-up fills and the
// system options' shutdown empties. Main thread only.
class HOMItemCutscene : public HOMItem {
 public:
  using Maker = std::function<std::unique_ptr<HOMItemCutscene>(HOMRoom* room)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new cutscene item for the room, not yet initialised; null while no maker is in place.
  static std::unique_ptr<HOMItemCutscene> Create(HOMRoom* room);
  // The kind's own maker.
  static std::unique_ptr<HOMItemCutscene> Make(HOMRoom* room);

  explicit HOMItemCutscene(HOMRoom* room);

  // SetImage with the params text, else the image, else the name (not while the preview-load
  // switch is on), then the base Init.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The base's, then the cutscene of that name is loaded.
  void SetImage(const std::string& name) override;
  // Nothing at all while hidden or not visible; else the cutscene advances (unless the item is
  // paused) and the base Update runs.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  void DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) override;
  std::string GetTypeName() const override { return "cutscene"; }

  cutscene::ActorCutscene& GetCutscene() { return cutscene_; }

 private:
  static void RouteActions(const std::string& actions, const std::string& target, cutscene::CutsceneActor* actor,
                           void* userData);

  cutscene::ActorCutscene cutscene_;
};

// Registers the "cutscene" kind with the factory.
void RegisterCutsceneItemKind(HOMItemFactory& factory);

}  // namespace hom
