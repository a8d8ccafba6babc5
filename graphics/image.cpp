/*
 * Ties an image to the surface it draws from and keeps that surface's use count balanced. Load
 * gets the surface from the resource manager, SetResource shares a given one and AdoptResource
 * also takes ownership, so that DropResource deletes it.
 */
#include "graphics/image.h"

#include "graphics/resman.h"
#include "graphics/surface.h"

Image::~Image() { DropResource(); }

void Image::DropResource() {
  if (resource_) {
    resource_->RemoveUse();
    if (ownsResource_) delete resource_;
  }
  resource_ = nullptr;
  ownsResource_ = false;
}

bool Image::Load(const std::string& name) {
  DropResource();
  name_ = name;
  res::ResMan& manager = res::ResMan::Instance();
  res::RVLResourceFile* found = manager.Find(name);
  if (!found) found = manager.Create(name);
  // The cast gives null both for a missing resource and for one that is not a surface.
  resource_ = dynamic_cast<Surface*>(found);
  if (!resource_) return false;
  resource_->AddUse();
  width_ = resource_->GetWidth();
  height_ = resource_->GetHeight();
  return true;
}

void Image::SetResource(Surface* surface) {
  // Without this return, setting an owned surface again would delete it in DropResource and then
  // use it.
  if (surface == resource_) return;
  DropResource();
  resource_ = surface;
  if (!resource_) return;
  resource_->AddUse();
  width_ = resource_->GetWidth();
  height_ = resource_->GetHeight();
}

void Image::AdoptResource(Surface* surface) {
  SetResource(surface);
  ownsResource_ = resource_ != nullptr;
}

bool Image::Bind(int stage) {
  if (resource_) resource_->Bind(stage);
  return true;
}

DynamicImage::DynamicImage(uint16_t width, uint16_t height, uint16_t bitsPerPixel)
    : bitsPerPixel_(bitsPerPixel) {
  width_ = width;
  height_ = height;
}

bool DynamicImage::Load(const std::string&) {
  name_ = "dynamic";
  return CreateTexture();
}
