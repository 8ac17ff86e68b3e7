#pragma once
// Where the OpenGL backend keeps its textures: every texture is one layer of a 2D array texture
// holding textures of the same size. A story frame draws from dozens of 256x256 tile pages; as
// layers of one array they are all bound at once, so a run of quads that changes page at every
// few tiles still goes to GL as one draw call (each vertex names its layer).
//
// Arrays grow by doubling when full (the layers are carried over), up to the driver's layer limit;
// past it another array of the same size is opened. A released layer is reused by the next texture
// of its size. Where the driver can copy and clear textures itself (GL 4.3/4.4 or their
// extensions), growing and filling stay on the GPU; otherwise the pixels go through host memory.
// Needs a current GL context for every call.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace advrun::render {

struct TextureLayer {
  int array = -1;  // index into the arrays, -1 for none
  int layer = 0;
};

class GlTextureArrays {
 public:
  GlTextureArrays() = default;
  GlTextureArrays(const GlTextureArrays&) = delete;
  GlTextureArrays& operator=(const GlTextureArrays&) = delete;
  ~GlTextureArrays();

  // Layers per array never exceed `maxLayers` (the driver's limit, at least 1).
  void SetLayerLimit(int maxLayers);
  // What the driver offers: glCopyImageSubData (growing) and glClearTexSubImage (filling).
  void UseDriverCopies(bool copyImage, bool clearTexture);

  // A layer of width x height filled with `fill` (ARGB). array -1 when GL refused the storage;
  // `outOfMemory` then tells whether it was for want of memory.
  TextureLayer Allocate(int width, int height, std::uint32_t fill, bool& outOfMemory);
  void Free(TextureLayer layer);
  // Copies ARGB words (`pitchPixels` apart) into a rectangle of the layer. With a pixel-unpack
  // buffer bound, `argb` is an offset into that buffer.
  void Upload(TextureLayer layer, int x, int y, int w, int h, const std::uint32_t* argb,
              int pitchPixels);

  // The GL name of an array (0 when the index is not a live array).
  GLuint Name(int array) const;
  int LayerCount(int array) const;

 private:
  struct LayerArray {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    int capacity = 0;
    std::vector<bool> used;
    int usedCount = 0;
  };

  int FindOrOpenArray(int width, int height, bool& outOfMemory);
  bool Grow(LayerArray& array, int capacity, bool& outOfMemory);
  void Fill(TextureLayer layer, int width, int height, std::uint32_t fill);
  static bool Storage(GLuint id, int width, int height, int layers, const void* pixels,
                      bool& outOfMemory);

  std::vector<LayerArray> arrays_;
  int layerLimit_ = 256;
  bool copyImage_ = false;
  bool clearTexture_ = false;
  std::vector<std::uint32_t> fillPixels_;  // the last fill uploaded, kept for the next layer
};

}  // namespace advrun::render
