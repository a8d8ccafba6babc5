#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/hom_item.h"

namespace vfx {
class VFXTexturedLine;
}

namespace hom {

// Item kind "links": the lines a link mini-game draws between its pieces. Each link is a
// polyline of absolute screen points drawn segment by segment with a textured line, in its own
// colour multiplied by the item's; an alt link draws with the alternate line once one has an
// image. The game places the item in its room itself (it is never made from room data), gives it
// the line image and width, and adds, changes and removes links by id. Ids come from one counter
// shared by every links item of the run, starting at 1, so 0 names no link; the run reset starts
// it again. The item takes no clicks. Main thread only.
class HOMItemLinks : public HOMItem {
 public:
  struct LINK {
    int id = 0;
    int tag = 0;
    uint32_t colour = 0xFFFFFFFFu;  // ARGB
    bool alt = false;
    std::vector<Vec2> points;
  };
  using LineMaker = std::function<std::unique_ptr<vfx::VFXTexturedLine>()>;

  static constexpr const char* kTypeName = "links";

  // The lines come from the maker (plain textured lines by default).
  explicit HOMItemLinks(HOMRoom* room, LineMaker makeLine = LineMaker());
  ~HOMItemLinks() override;

  // The item, then both lines.
  void Update(float dt) override;
  // Every link in the order they were added, at its own coordinates (the position is not used).
  void Draw(const Vec2& position, const Vec2& origin, float scale) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  // The item's image, the main line's texture and, from it, the line width (left at -1, the item
  // undrawn, when the texture does not load).
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return kTypeName; }
  // The main line.
  void* GetEffectObject() override;

  virtual void ClearLinks();
  // Makes the alternate line when there is none and loads its texture; its width and caps follow
  // the main line.
  virtual void SetAltImage(const std::string& name);
  // A new link with a copy of the points; 0 (and no link) for fewer than two points.
  virtual int AddLink(const std::vector<Vec2>& points, int tag, uint32_t colour, bool alt);
  // Nothing for an unknown id.
  virtual void RemoveLink(int id);
  // Takes the colour and the alt flag, and the points when there are at least two.
  virtual void UpdateLink(int id, const std::vector<Vec2>& points, uint32_t colour, bool alt);
  // Both lines and lineWidth.
  void SetLineWidth(float width);
  // -1 until an image is set.
  float GetLineWidth() const { return lineWidth_; }
  const LINK* FindLink(int id) const;
  // The links in drawing order.
  const std::vector<const LINK*>& GetDrawOrder() const { return drawOrder_; }
  vfx::VFXTexturedLine& GetLine() const { return *line_; }
  // Null until SetAltImage.
  vfx::VFXTexturedLine* GetAltLine() const { return altLine_.get(); }

  // The next link of the run gets id 1 again. From the run reset.
  static void ResetLinkIds();

 protected:
  // One segment per pair of neighbouring points, in the link's colour times the item's.
  void DrawLink(const LINK& link, const Vec4& itemColour, const Vec2& origin, float scale);

 private:
  LineMaker makeLine_;
  std::unique_ptr<vfx::VFXTexturedLine> line_;
  std::unique_ptr<vfx::VFXTexturedLine> altLine_;
  std::map<int, std::unique_ptr<LINK>> links_;
  std::vector<const LINK*> drawOrder_;
  float lineWidth_ = -1.0f;
  bool lineLoaded_ = false;
};

}  // namespace hom
