#pragma once

#include <string>

#include "hom/items/hom_item.h"
#include "vfx/effects/vfx_eyes.h"

namespace hom {

class EyesData;
class HOMItemFactory;
struct EyesInfo;

// Item kind "eyes": one or more eyes whose pupils an eye behaviour moves, set up from the record
// of "infos/eyes.lua" its image names and centred on the item, which they follow. While the item
// is paused the pupils stop. An unknown record leaves eyes without pictures. Main thread only.
class HOMItemEyes : public HOMItem {
 public:
  explicit HOMItemEyes(HOMRoom* room);

  // The eyes table: EyesData::Instance unless one is put in its place (not owned); null puts it
  // back. The system options' shutdown puts it back.
  static void UseEyesTable(const EyesData* table);

  // The base Init, then SetImage with the params, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Sets the eyes up from the record of that name.
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return "eyes"; }
  void* GetEffectObject() override { return &eyes_; }

  const vfx::VFXEyes& GetEyes() const { return eyes_; }
  const EyesInfo* GetRecord() const { return record_; }

 private:
  Vec2 EyesCentre() const;

  vfx::VFXEyes eyes_;
  const EyesInfo* record_ = nullptr;
};

// Registers the "eyes" kind with the factory.
void RegisterEyesItemKind(HOMItemFactory& factory);

}  // namespace hom
