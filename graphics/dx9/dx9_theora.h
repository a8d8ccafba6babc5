#pragma once

#include <cstdint>

#include "graphics/theora_stream.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_texture.h"

// A video stream drawn from a dynamic Direct3D 9 texture as wide as the player's frame stride
// and a power of two high, so that frames are copied row for row; the texture is R5G6B5 in
// 16-bit colour and when texture memory runs short, X8R8G8B8 otherwise.
class DX9Theora : public TheoraStream {
 public:
  DX9Theora() = default;
  ~DX9Theora() override;

  bool Bind(int stage) override;
  void Close() override;
  void CreateClip() override;
  bool HasFrame() const override;

  IDirect3DTexture9* GetTexture() const { return texture_.Get(); }
  int GetTextureWidth() const { return textureWidth_; }
  int GetTextureHeight() const { return textureHeight_; }
  bool IsSixteenBit() const { return sixteenBit_; }

 protected:
  void CreateTexture() override;
  int MaxFrameSide() const override;
  void UploadFrame() override;
  void ReleaseTexture() override;

 private:
  D3DRef<IDirect3DTexture9> texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool uploaded_ = false;
  bool sixteenBit_ = false;
};

// The smallest power of two from 2 up that holds the height; 0 when none does.
int TheoraTextureHeight(int height);
