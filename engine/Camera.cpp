/*
 * Keeps the game's cameras alive through one shared list, while G::camera and
 * Camera::defaultCameras hold raw pointers that reset, add and remove update along with it.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/G.h"

namespace flx {

std::vector<Camera*> Camera::defaultCameras;
CameraFrontEnd G::cameras;

// Sizes and zoom of zero or less fall back, so (0, 0, 0, 300, 0) gives G::width by 300 at zoom 1.
Camera::Camera(double nx, double ny, int w, int h, double z)
    : x(nx), y(ny), width(w > 0 ? w : G::width), height(h > 0 ? h : G::height), zoom(z > 0 ? z : 1) {}

void Camera::update(double) {}

void CameraFrontEnd::reset(std::shared_ptr<Camera> camera) {
    // The by-value parameter keeps a camera already in the list alive through this clear.
    list.clear();
    if (!camera) camera = std::make_shared<Camera>();
    list.push_back(camera);
    G::camera = camera.get();
    Camera::defaultCameras = {camera.get()};
}

Camera* CameraFrontEnd::add(std::shared_ptr<Camera> camera, bool defaultDrawTarget) {
    list.push_back(camera);
    if (defaultDrawTarget) Camera::defaultCameras.push_back(camera.get());
    return camera.get();
}

void CameraFrontEnd::remove(Camera* camera) {
    std::erase(Camera::defaultCameras, camera);
    std::erase_if(list, [camera](const auto& c) { return c.get() == camera; });
    // Only compares addresses, since the erase above may have destroyed the camera.
    if (G::camera == camera) G::camera = list.empty() ? nullptr : list.front().get();
}

void CameraFrontEnd::update(double elapsed) {
    for (auto& c : list) c->update(elapsed);
}

void CameraFrontEnd::beginDraw() {}

void CameraFrontEnd::endDraw() {}

} // namespace flx
