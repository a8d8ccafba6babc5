/*
 * Keeps what a renderer is asked to do instead of drawing it: text lines for device and state
 * calls, and a Draw for each batch with its vertices, indices and the state in force. The setters
 * update the bound texture names and the render state map, which Record reads, so a state must be
 * set before the draw it should show up in. Images come from a table filled by the test, and
 * FakeSurface supplies sizes and alpha masks without pixel data.
 */
#include "tests/support/recording_graphics.h"

#include "core/string_utils.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/resman.h"

FakeSurface::FakeSurface(uint32_t width, uint32_t height) {
  width_ = width;
  height_ = height;
  // Ready from construction, since no load step fills this surface in.
  state_ = res::kStateReady;
}

void FakeSurface::SetSolid(int x, int y) { solid_.emplace_back(x, y); }

void FakeSurface::Unload() {
  ++unloads;
  Surface::Unload();
}

AlphaMask* FakeSurface::GetAlphaMask() {
  ++maskRequests;
  AlphaMask* mask =
      AlphaMaskCache::Instance().Acquire(static_cast<int>(width_), static_cast<int>(height_));
  if (!mask) return nullptr;
  // The solid pixels are read at each request, so one added later needs a new request to show.
  for (const auto& [x, y] : solid_) mask->SetBit(x, y, true);
  return mask;
}

void FakeSurface::GetMemoryUsage(uint32_t* total, uint32_t* first, uint32_t* second,
                                 uint32_t* third) {
  *total = *first = *second = *third = 0;
}

RecordingGraphics::RecordingGraphics(int width, int height) {
  // Makes this object the one Graphics::Instance() returns, which is how RecordingFont finds it.
  SetInstance(this);
  SetScreenSize(width, height);
  windowed_ = true;
}

RecordingGraphics::~RecordingGraphics() = default;

void RecordingGraphics::AddImage(const std::string& name, uint32_t width, uint32_t height,
                                 Surface* surface) {
  // Lower-cased here and again in LoadTexture, so "Tile.png" and "tile.PNG" are one entry. Adding
  // a name again replaces its record.
  images_[ToLower(name)] = {width, height, surface};
}

FakeSurface* RecordingGraphics::AddManagedImage(const std::string& name) {
  res::ResMan& manager = res::ResMan::Instance();
  // The creator must be registered for the extension before Create runs, so that the manager
  // builds a FakeSurface and the cast below holds.
  manager.RegisterExtension([]() -> res::RVLResourceFile* { return new FakeSurface(16, 16); },
                            res::ResourceExtension(name));
  auto* surface = static_cast<FakeSurface*>(manager.Create(name));
  AddImage(name, 16, 16, surface);
  return surface;
}

int RecordingGraphics::RenderState(int kind) const {
  auto found = renderStates_.find(kind);
  // A state that was never set reads as -1, and Record copies that into the draw.
  return found == renderStates_.end() ? -1 : found->second;
}

bool RecordingGraphics::InitWindow(int width, int height, bool fullScreen) {
  calls_.push_back("init window " + std::to_string(width) + " " + std::to_string(height) + " " +
                   (fullScreen ? "1" : "0"));
  // Answers are used up from the front, and an empty list means success: with false, true queued,
  // the first call fails and later ones succeed.
  if (initWindowAnswers.empty()) return true;
  const bool answer = initWindowAnswers.front();
  initWindowAnswers.erase(initWindowAnswers.begin());
  return answer;
}

void RecordingGraphics::ChooseWidescreenMode(int* width, int* height, bool) {
  ChooseMode("widescreen mode", width, height);
}

void RecordingGraphics::Choose4x3Mode(int* width, int* height, bool) { ChooseMode("4x3 mode", width, height); }

void RecordingGraphics::ChooseMode(const char* kind, int* width, int* height) {
  calls_.push_back(kind);
  // Unless both sizes are positive, the caller's width and height stay as they were.
  if (chosenModeWidth > 0 && chosenModeHeight > 0) {
    *width = chosenModeWidth;
    *height = chosenModeHeight;
  }
}

bool RecordingGraphics::ResetDevice(int width, int height, bool fullScreen) {
  calls_.push_back("reset " + std::to_string(width) + " " + std::to_string(height) + " " +
                   (fullScreen ? "1" : "0"));
  // A refused reset short-circuits and leaves the screen size alone, though its line is already
  // recorded.
  return resetSucceeds && SetScreenSize(width, height);
}

void RecordingGraphics::ReleaseBeforeReset() {
  // Noted first, so lines caused by the base's release come after it.
  calls_.push_back("release for reset");
  Graphics::ReleaseBeforeReset();
}

void RecordingGraphics::SetTextureStageOp(int stage, int stateKind, int value) {
  calls_.push_back("stage " + std::to_string(stage) + " " + std::to_string(stateKind) + " " +
                   std::to_string(value));
}

void RecordingGraphics::SetRenderState(int stateKind, int value) {
  renderStates_[stateKind] = value;
  calls_.push_back("state " + std::to_string(stateKind) + " " + std::to_string(value));
}

void RecordingGraphics::SetTexture(int stage, Image* image) {
  std::string name = image ? image->GetName() : "";
  // Names are remembered for stages 0 and 1 alone, the two a Draw reports; the line is written for
  // other stages too. A null image clears the name.
  if (stage >= 0 && stage < 2) boundTexture_[stage] = name;
  calls_.push_back("texture " + std::to_string(stage) + " " + name);
}

void RecordingGraphics::SetTextureAddress(int stage, bool wrapU, bool wrapV) {
  calls_.push_back("address " + std::to_string(stage) + " " + std::to_string(wrapU) + " " +
                   std::to_string(wrapV));
}

void RecordingGraphics::SetLinearFiltering(bool on) {
  Graphics::SetLinearFiltering(on);
  calls_.push_back(std::string("filter ") + (on ? "1" : "0"));
}

void RecordingGraphics::Record(const ScreenVertex* vertices, int count, const uint16_t* indices,
                               int indexCount, int primitiveKind) {
  Draw draw;
  // Copied, because the caller may reuse its buffers once the draw returns.
  draw.vertices.assign(vertices, vertices + count);
  // Indices stay empty for an unindexed draw.
  if (indices) draw.indices.assign(indices, indices + indexCount);
  draw.primitiveKind = primitiveKind;
  draw.texture = boundTexture_[0];
  draw.texture1 = boundTexture_[1];
  draw.additive = RenderState(kRenderDestBlend) == kBlendOne;
  draw.linearFiltering = IsLinearFiltering();
  draw.colourWrite = RenderState(kRenderColourWrite);
  draw.alphaBlend = RenderState(kRenderAlphaBlend);
  draws_.push_back(std::move(draw));
  // Counted here because the draw overrides do not call the base.
  ++drawCallsThisFrame_;
}

void RecordingGraphics::DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) {
  Record(vertices, count, nullptr, 0, primitiveKind);
}

void RecordingGraphics::DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount,
                                            const uint16_t* indices, int indexCount,
                                            int primitiveKind) {
  Record(vertices, vertexCount, indices, indexCount, primitiveKind);
}

void RecordingGraphics::DrawIndexed2Tex(const ScreenVertex2* vertices, int vertexCount,
                                        const uint16_t* indices, int indexCount, int primitiveKind) {
  // Converted so that a Draw has a single vertex type. The fields copied below are all that is
  // kept of a vertex; the second texture is still visible through texture1.
  std::vector<ScreenVertex> plain;
  plain.reserve(vertexCount);
  for (int i = 0; i < vertexCount; ++i) {
    const ScreenVertex2& v = vertices[i];
    plain.push_back({v.x, v.y, v.z, v.rhw, v.colour, v.u, v.v});
  }
  Record(plain.data(), vertexCount, indices, indexCount, primitiveKind);
}

Image* RecordingGraphics::LoadTexture(const std::string& fileName) {
  // Recorded before the lookup and as the caller spelled it, so names that are not found appear
  // too.
  loadRequests_.push_back(fileName);
  auto found = images_.find(ToLower(fileName));
  if (found == images_.end()) return nullptr;
  const ImageRecord& record = found->second;
  // A new image is made on each call and no pointer to it is kept here, so two loads of one name
  // give separate objects.
  auto* image = new FakeImage(fileName, record.width, record.height);
  // Images added without a surface have a size but no resource.
  if (record.surface) image->SetResource(record.surface);
  return image;
}
