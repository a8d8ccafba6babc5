#include "minigames/common/hom_item_links.h"

#include <algorithm>
#include <utility>

#include "vfx/effects/simple_text_sfx.h"

namespace hom {
namespace {

// The id the next link of the run gets.
int& NextLinkId() {
  static int next = 1;
  return next;
}

std::unique_ptr<vfx::VFXTexturedLine> MakePlainLine() { return std::make_unique<vfx::VFXTexturedLine>(); }

// The byte times the factor, truncated.
uint32_t ScaleLinkChannel(uint32_t colour, int shift, float factor) {
  const float scaled = static_cast<float>((colour >> shift) & 0xFFu) * std::clamp(factor, 0.0f, 1.0f);
  return static_cast<uint32_t>(scaled) << shift;
}

}  // namespace

HOMItemLinks::HOMItemLinks(HOMRoom* room, LineMaker makeLine)
    : HOMItem(room), makeLine_(makeLine ? std::move(makeLine) : LineMaker(&MakePlainLine)), line_(makeLine_()) {}

HOMItemLinks::~HOMItemLinks() = default;

void HOMItemLinks::ResetLinkIds() { NextLinkId() = 1; }

void HOMItemLinks::Update(float dt) {
  HOMItem::Update(dt);
  line_->Update(dt);
  if (altLine_) altLine_->Update(dt);
}

void* HOMItemLinks::GetEffectObject() { return line_.get(); }

void HOMItemLinks::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // A texture that does not load keeps the item undrawn: the line would draw plain quads.
  if (!line_->SetTexture(name, vfx::VFXTexturedLine::kStretched, 0.0f)) return;
  lineLoaded_ = true;
  lineWidth_ = line_->GetWidth();
}

void HOMItemLinks::SetAltImage(const std::string& name) {
  if (!altLine_) altLine_ = makeLine_();
  altLine_->SetTexture(name, line_->GetMode(), line_->GetWidth());
  altLine_->SetWidth(line_->GetWidth());
  altLine_->SetCaps(line_->HasCaps());
}

void HOMItemLinks::SetLineWidth(float width) {
  lineWidth_ = width;
  line_->SetWidth(width);
  if (altLine_) altLine_->SetWidth(width);
}

void HOMItemLinks::ClearLinks() {
  drawOrder_.clear();
  links_.clear();
}

int HOMItemLinks::AddLink(const std::vector<Vec2>& points, int tag, uint32_t colour, bool alt) {
  if (points.size() < 2) return 0;
  auto link = std::make_unique<LINK>();
  link->id = NextLinkId()++;
  link->tag = tag;
  link->colour = colour;
  link->alt = alt;
  link->points = points;
  drawOrder_.push_back(link.get());
  const int id = link->id;
  links_[id] = std::move(link);
  return id;
}

void HOMItemLinks::RemoveLink(int id) {
  const auto found = links_.find(id);
  if (found == links_.end()) return;
  drawOrder_.erase(std::remove(drawOrder_.begin(), drawOrder_.end(), found->second.get()), drawOrder_.end());
  links_.erase(found);
}

void HOMItemLinks::UpdateLink(int id, const std::vector<Vec2>& points, uint32_t colour, bool alt) {
  const auto found = links_.find(id);
  if (found == links_.end()) return;
  LINK& link = *found->second;
  if (points.size() >= 2) link.points = points;
  link.colour = colour;
  link.alt = alt;
}

const HOMItemLinks::LINK* HOMItemLinks::FindLink(int id) const {
  const auto found = links_.find(id);
  return found == links_.end() ? nullptr : found->second.get();
}

void HOMItemLinks::Draw(const Vec2& /*position*/, const Vec2& origin, float scale) {
  // Without an image the line has no texture to draw with.
  if (!lineLoaded_) return;
  const Vec4& colour = GetColor();
  const Vec4 itemColour(colour.x, colour.y, colour.z, colour.w * GetAlpha());
  for (const LINK* link : drawOrder_) DrawLink(*link, itemColour, origin, scale);
}

void HOMItemLinks::DrawLink(const LINK& link, const Vec4& itemColour, const Vec2& origin, float scale) {
  const uint32_t colour = ScaleLinkChannel(link.colour, 24, itemColour.w) | ScaleLinkChannel(link.colour, 16, itemColour.x) |
                          ScaleLinkChannel(link.colour, 8, itemColour.y) | ScaleLinkChannel(link.colour, 0, itemColour.z);
  vfx::VFXTexturedLine& line = link.alt && altLine_ ? *altLine_ : *line_;
  for (size_t i = 0; i + 1 < link.points.size(); ++i) {
    line.SetEnds(link.points[i], link.points[i + 1]);
    line.SetColour(colour);
    line.Render(origin, scale);
  }
}

}  // namespace hom
