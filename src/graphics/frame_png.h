#pragma once
// Screenshots: the renderer's finished 800x600 frame written as an RGB PNG.
#include <string>

namespace advrun {

namespace render {
class Renderer;
}

// Reads the frame back and replaces `path` atomically. False when the frame cannot be read or
// the file cannot be written.
bool WriteFramePng(render::Renderer& renderer, const std::string& path);

}  // namespace advrun
