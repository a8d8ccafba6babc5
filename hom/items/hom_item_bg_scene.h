#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hom/items/hom_item.h"

namespace background {
class BGScene;
}
namespace ui {
class UISprite;
}

namespace hom {

class HOMItemFactory;

// The item kind "bgscene": a background scene from the scene cache, loaded from
// "backgrounds/<params or name>.lua", drawn, updated and, when its record's Properties say
// CanClick, clicked element by element. The record's Properties "PreTick" runs the scene ahead
// before its first update. While the scene's editor is open a hidden item shows itself over a
// dim backdrop. The room lists the scene while the item holds it. An unloadable scene, or none
// while loading light, leaves an item that draws and hits nothing. Main thread only.
class HOMItemBGScene : public HOMItem {
 public:
  explicit HOMItemBGScene(HOMRoom* room);
  ~HOMItemBGScene() override;

  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Only with CanClick: whether a scene element lies under the point.
  bool HitTest(const Vec2& point) override;
  void OnUse(const Vec2& point) override;
  void CollectResources(std::vector<std::string>& resources) override;
  std::string GetTypeName() const override { return "bgscene"; }
  void* GetEffectObject() override;
  bool ContributesToBounds() override { return false; }

  background::BGScene* GetScene() const { return scene_.get(); }

  // The steps of 0.1 s that run a scene seconds ahead, counted as the scene's clock counts them
  // (single precision): 1.0 gives ten, 0.25 three.
  static void ForEachPreTickStep(float seconds, const std::function<void(float step)>& step);

 private:
  void PreTick();
  void DrawEditorBackdrop();

  std::unique_ptr<background::BGScene> scene_;
  std::unique_ptr<ui::UISprite> backdrop_;
  bool shownForEditor_ = false;
  bool pendingPreTick_ = false;
  bool canClick_ = false;
};

void RegisterBGSceneItemKind(HOMItemFactory& factory);

}  // namespace hom
