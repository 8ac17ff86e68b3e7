#pragma once
// What the display object asks of the game it runs: the one-time resource initialisation, the
// per-frame dispatch, and the release and re-creation of device resources around a reset or a
// window/full-screen switch.
#include <cstdint>

namespace advrun {

namespace render {
class Renderer;
}

class DisplayClient {
 public:
  virtual ~DisplayClient() = default;
  // Once, after the device exists.
  virtual void InitializeResources(render::Renderer& renderer) = 0;
  // One frame inside the scene: -1 not ready, 1 the window/full-screen switch was requested, 0.
  virtual int Dispatch(std::uint32_t elapsedMs) = 0;
  // Device-dependent resources (fonts and the like): made at creation and after every reset.
  virtual void CreateDeviceResources(render::Renderer& renderer) { (void)renderer; }
  virtual void ReleaseDeviceResources() {}
  // Everything that lives on the device, at shutdown.
  virtual void ReleaseAllResources() {}
};

}  // namespace advrun
