#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "core/vec.h"
#include "graphics/graphics.h"

namespace camera {

class AbstractCamera;

// Receives a camera's per-frame update when the camera has one.
class CameraController {
 public:
  virtual ~CameraController() = default;
  virtual void Update(AbstractCamera* camera, float deltaTime) = 0;
};

// A camera's parameters and matrices. Drawing is two-dimensional with pre-transformed vertices,
// so the view and projection stay identity: the look-at and projection parameters are kept
// consistent but do not change what the renderer receives.
class AbstractCamera {
 public:
  AbstractCamera(const Vec3& eye, const Vec3& target, const Vec3& up, float nearClip, float farClip,
                 float fieldOfView, float aspect);
  virtual ~AbstractCamera();
  AbstractCamera(const AbstractCamera&) = delete;
  AbstractCamera& operator=(const AbstractCamera&) = delete;

  virtual bool Begin(bool clear) = 0;
  virtual bool End() = 0;
  // Shows the finished frame; true for cameras that draw into a target of their own.
  virtual bool Present() { return true; }
  virtual void CopyFrom(const AbstractCamera& other);
  virtual void Update(float deltaTime);

  // A left-handed look-at frame: direction toward the target, right = up × direction, and up
  // made perpendicular to both, all of unit length.
  void SetLookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
  // Stores the parameters; the projection stays identity.
  void SetProjection(float nearClip, float farClip, float fieldOfView, float aspect);

  // Takes ownership; null for none.
  void SetViewport(std::unique_ptr<Viewport> viewport) { viewport_ = std::move(viewport); }
  void SetController(std::unique_ptr<CameraController> controller) { controller_ = std::move(controller); }
  void SetClearColour(uint32_t argb) { clearColour_ = argb; }

  const Matrix4& GetView() const { return view_; }
  const Matrix4& GetProjection() const { return projection_; }
  const Vec3& GetPosition() const { return position_; }
  const Vec3& GetDirection() const { return direction_; }
  const Vec3& GetUp() const { return up_; }
  const Vec3& GetRight() const { return right_; }
  float GetFieldOfView() const { return fieldOfView_; }
  float GetAspect() const { return aspect_; }
  float GetNearClip() const { return nearClip_; }
  float GetFarClip() const { return farClip_; }
  uint32_t GetScreenWidth() const { return screenWidth_; }
  uint32_t GetScreenHeight() const { return screenHeight_; }
  uint32_t GetClearColour() const { return clearColour_; }
  const Viewport* GetViewport() const { return viewport_.get(); }
  // The region, in normalised screen units, that a room keeps its drawn layers inside; unbounded
  // until set.
  void SetBounds(const Vec2& min, const Vec2& max) {
    boundsMin_ = min;
    boundsMax_ = max;
  }
  const Vec2& GetBoundsMin() const { return boundsMin_; }
  const Vec2& GetBoundsMax() const { return boundsMax_; }

 protected:
  Matrix4 view_;
  Vec3 position_;
  Vec3 direction_;
  Vec3 up_;
  Vec3 right_;
  Matrix4 projection_;
  float fieldOfView_ = 0.0f;
  float aspect_ = 1.0f;
  float nearClip_ = 0.0f;
  float farClip_ = 0.0f;
  uint32_t screenHeight_ = 1;
  uint32_t screenWidth_ = 1;
  uint32_t clearColour_ = 0xFF000000u;
  Vec2 boundsMin_{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  Vec2 boundsMax_{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  std::unique_ptr<Viewport> viewport_;
  std::unique_ptr<CameraController> controller_;
};

// The camera that draws to the back buffer: a frame is Begin(true), the drawing, End, Present.
class FbCamera : public AbstractCamera {
 public:
  // The aspect becomes the renderer's screen width ÷ height.
  FbCamera(const Vec3& eye, const Vec3& target, const Vec3& up, float nearClip, float farClip,
           float fieldOfView, float aspect);
  ~FbCamera() override = default;

  // Begins the scene and sets the transforms, the viewport and (when asked) clears; false when
  // the renderer cannot begin a scene.
  bool Begin(bool clear) override;
  bool End() override;
  bool Present() override;
};

}  // namespace camera
