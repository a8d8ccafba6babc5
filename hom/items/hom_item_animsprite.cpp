/*
 * Ties each moving object to its behaviour, which its constructor makes by name through one shared
 * factory.
 */
#include "hom/items/hom_item_animsprite.h"

namespace hom {

HOMItemAnimSprite::BehaviorFactoryType& HOMItemAnimSprite::BehaviorFactory() {
  static BehaviorFactoryType factory;
  return factory;
}

HOMAnimSpriteObject::HOMAnimSpriteObject(HOMItemAnimSprite& owner) : owner_(owner) {
  heading.Init(180.0f, 0.0f);
  const std::string& name = owner.GetSettings().Behaviour;
  // The behaviour receives an object still under construction: owner and heading are set, but a
  // derived class's part does not exist yet.
  if (!name.empty()) behavior_.reset(HOMItemAnimSprite::BehaviorFactory().Create(name, this));
}

HOMAnimSpriteObject::~HOMAnimSpriteObject() = default;

}  // namespace hom
