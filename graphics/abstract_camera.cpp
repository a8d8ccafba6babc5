/*
 * Keeps a camera's look-at frame and projection parameters, and brackets a frame's drawing with
 * calls to the renderer. Both matrices are set to identity and passed on unchanged by
 * FbCamera::Begin, so moving the camera does not shift the picture. The renderer is fetched anew
 * in each call and may be absent.
 */
#include "graphics/abstract_camera.h"

#include "core/log.h"

namespace camera {

namespace {

constexpr int kTransformView = 1;
constexpr int kTransformProjection = 2;
constexpr uint32_t kClearTarget = 0x1;

Vec3 Subtract(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }

Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }

// The order of the arguments sets the sign: up (0, 1, 0) × direction (0, 0, 1) gives right (1, 0,
// 0).
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vec3 Normalised(Vec3 v) {
  v.Normalize();
  return v;
}

}  // namespace

AbstractCamera::AbstractCamera(const Vec3& eye, const Vec3& target, const Vec3& up, float nearClip,
                               float farClip, float fieldOfView, float aspect) {
  view_.SetIdentity();
  projection_.SetIdentity();
  LOG_INIT("Camera created");
  SetLookAt(eye, target, up);
  SetProjection(nearClip, farClip, fieldOfView, aspect);
}

AbstractCamera::~AbstractCamera() {
  LOG_COMMENT("Camera Destroyed");
  controller_.reset();
  viewport_.reset();
}

// Eye plus the unit direction serves as the target, which gives the same direction back. The
// viewport, controller, clear colour, bounds and screen size are not copied.
void AbstractCamera::CopyFrom(const AbstractCamera& other) {
  SetLookAt(other.position_, Add(other.position_, other.direction_), other.up_);
  SetProjection(other.nearClip_, other.farClip_, other.fieldOfView_, other.aspect_);
}

void AbstractCamera::Update(float deltaTime) {
  if (controller_) controller_->Update(this, deltaTime);
}

// The target must differ from the eye, and up must not be parallel to the line of sight, or a
// vector of zero length would be normalised.
void AbstractCamera::SetLookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  position_ = eye;
  direction_ = Normalised(Subtract(target, eye));
  up_ = Normalised(up);
  right_ = Normalised(Cross(up_, direction_));
  // A tilted up vector is replaced by the one at right angles to both axes, so right has to be
  // computed first.
  up_ = Normalised(Cross(direction_, right_));
}

void AbstractCamera::SetProjection(float nearClip, float farClip, float fieldOfView, float aspect) {
  nearClip_ = nearClip;
  farClip_ = farClip;
  fieldOfView_ = fieldOfView;
  aspect_ = aspect;
  projection_.SetIdentity();
}

FbCamera::FbCamera(const Vec3& eye, const Vec3& target, const Vec3& up, float nearClip, float farClip,
                   float fieldOfView, float aspect)
    : AbstractCamera(eye, target, up, nearClip, farClip, fieldOfView, aspect) {
  Graphics* graphics = Graphics::Instance();
  // Without a usable screen size the 1 × 1 defaults stay, which keeps the division below from
  // dividing by zero.
  if (graphics && graphics->GetScreenWidth() > 0 && graphics->GetScreenHeight() > 0) {
    screenWidth_ = static_cast<uint32_t>(graphics->GetScreenWidth());
    screenHeight_ = static_cast<uint32_t>(graphics->GetScreenHeight());
  }
  // Replaces the aspect the base constructor stored: a 1280 × 720 screen gives about 1.78.
  SetProjection(nearClip, farClip, fieldOfView,
                static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_));
}

bool FbCamera::Begin(bool clear) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !graphics->BeginScene()) return false;
  graphics->SetTransform(kTransformView, view_);
  graphics->SetTransform(kTransformProjection, projection_);
  if (viewport_) graphics->SetViewport(*viewport_);
  // Without clear the call is still made, but with no target bit and both flags off.
  graphics->Clear(clearColour_, 1.0f, 0, clear ? kClearTarget : 0, clear, clear);
  return true;
}

bool FbCamera::End() {
  if (Graphics* graphics = Graphics::Instance()) graphics->EndScene();
  return true;
}

bool FbCamera::Present() {
  Graphics* graphics = Graphics::Instance();
  return graphics && graphics->Present();
}

}  // namespace camera
