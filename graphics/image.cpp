#include "graphics/image.h"

#include "graphics/resman.h"
#include "graphics/surface.h"

Image::~Image() {
  if (resource_) resource_->RemoveUse();
}

bool Image::Load(const std::string& name) {
  if (resource_) resource_->RemoveUse();
  name_ = name;
  res::ResMan& manager = res::ResMan::Instance();
  res::RVLResourceFile* found = manager.Find(name);
  if (!found) found = manager.Create(name);
  resource_ = dynamic_cast<Surface*>(found);
  if (!resource_) return false;
  resource_->AddUse();
  width_ = resource_->GetWidth();
  height_ = resource_->GetHeight();
  return true;
}

void Image::SetResource(Surface* surface) { resource_ = surface; }

bool Image::Bind(int stage) {
  if (resource_) resource_->Bind(stage);
  return true;
}
