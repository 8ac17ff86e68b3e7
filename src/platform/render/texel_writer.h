#pragma once
// TexelWriter: what fills a texture rectangle in place (Renderer::WriteTextureRect). A writer that
// produces whole pictures anyway (a movie's colour conversion) writes them straight into the
// renderer's memory instead of into a buffer of its own that the renderer then copies.
//
// A non-owning reference to any callable `bool(std::uint32_t* texels, int pitchBytes)`, called
// at most once during the WriteTextureRect call: nothing is allocated per call, and the callable
// (a lambda in the caller's frame, typically) only has to outlive that call.
#include <cstdint>
#include <type_traits>

namespace advrun::render {

class TexelWriter {
 public:
  template <typename Writer,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<Writer>, TexelWriter>>>
  TexelWriter(Writer&& writer)  // NOLINT(google-explicit-constructor): passed as a plain lambda
      : writer_(const_cast<void*>(static_cast<const void*>(&writer))),
        call_([](void* w, std::uint32_t* texels, int pitchBytes) -> bool {
          return (*static_cast<std::remove_reference_t<Writer>*>(w))(texels, pitchBytes);
        }) {}

  // Writes the rectangle's texels (rows `pitchBytes` apart); false when it could not.
  bool operator()(std::uint32_t* texels, int pitchBytes) const {
    return call_(writer_, texels, pitchBytes);
  }

 private:
  void* writer_;
  bool (*call_)(void*, std::uint32_t*, int);
};

}  // namespace advrun::render
