#pragma once

#include <memory>
#include <string>

#include "hom/items/hom_item.h"

namespace cutscene {
class Character;
}

namespace hom {

class HOMItemFactory;

// The item kind "character": a dialog or cutscene character standing in a room, the character of
// the registry named by the descriptor's params; its image names the animation it plays. The item
// takes the character's size every frame, runs the action texts the character hands out, and
// passes clicks and hit tests to it. Main thread only.
class HOMItemCharacter : public HOMItem {
 public:
  explicit HOMItemCharacter(HOMRoom* room);
  // With a character of a kind of its own (adopted).
  HOMItemCharacter(HOMRoom* room, std::unique_ptr<cutscene::Character> character);
  ~HOMItemCharacter() override;

  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  void DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  // The character's own click instead of the item's use.
  void OnUse(const Vec2& point) override;
  std::string GetTypeName() const override { return "character"; }
  void* GetEffectObject() override { return character_.get(); }

 private:
  static void OnAction(cutscene::Character* character, const std::string* text, void* item, void* userData);

  std::unique_ptr<cutscene::Character> character_;
};

void RegisterCharacterItemKind(HOMItemFactory& factory);

}  // namespace hom
