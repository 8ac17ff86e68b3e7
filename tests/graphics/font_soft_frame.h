#pragma once
// A soft renderer cleared to black with a graphics context on it, for the label and font tests.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/render/renderer.h"

namespace advrun {

class FontSoftFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer_ = render::CreateSoftRenderer();
    context_.SetRenderer(renderer_.get());
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
  }
  void ClearFrame() { renderer_->Clear(0xFF000000); }
  // Reads the frame drawn so far; Pixel then looks into that copy.
  void Snapshot() { renderer_->ReadFrame(frame_); }
  std::uint32_t Pixel(int x, int y) const {
    return frame_[static_cast<size_t>(y) * render::kFrameWidth + x];
  }
  // Inclusive bounding box {left, top, right, bottom} of pixels that are not black; right < 0
  // when there are none. Takes a snapshot first.
  std::array<int, 4> Inked() {
    Snapshot();
    std::array<int, 4> box = {10000, 10000, -1, -1};
    for (int y = 0; y < render::kFrameHeight; ++y) {
      for (int x = 0; x < render::kFrameWidth; ++x) {
        if (frame_[static_cast<size_t>(y) * render::kFrameWidth + x] != 0xFF000000) {
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                 std::max(box[3], y)};
        }
      }
    }
    return box;
  }
  std::unique_ptr<render::Renderer> renderer_;
  GraphicsContext context_;
  std::vector<std::uint32_t> frame_;
};

}  // namespace advrun
