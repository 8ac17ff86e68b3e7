#include "platform/render/gl/gl_texture_arrays.h"

#include <algorithm>

namespace advrun::render {
namespace {

// A new array starts with room for several textures. The 256x256 pages come by the dozen (the
// system textures, the screens' parts and the tiles of the pictures shown: about 45 by the title),
// so their first array takes the start-up's working set at once instead of growing into it copy by
// copy, and no more: a driver that clears new storage on the CPU pays for every byte of it. A story
// with characters grows it once. Other sizes come a few at a time: a small budget, which still
// holds a pair of 1024x1024 pictures (the movie's two textures), so a lone large picture does not
// reserve room for many others, and at most 16 layers, so a small size (the title has seven 256x64
// textures) does not take megabytes the driver must clear at start-up.
constexpr int kPageSide = 256;
constexpr std::size_t kFirstPageArrayBytes = 16u << 20;
constexpr std::size_t kFirstArrayBytes = 8u << 20;
constexpr std::size_t kFirstLayersMost = 16;

std::size_t LayerBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void SetSampling() {
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
}

}  // namespace

GlTextureArrays::~GlTextureArrays() {
  for (LayerArray& array : arrays_) {
    if (array.id) glDeleteTextures(1, &array.id);
  }
}

void GlTextureArrays::SetLayerLimit(int maxLayers) { layerLimit_ = std::max(1, maxLayers); }

void GlTextureArrays::UseDriverCopies(bool copyImage, bool clearTexture) {
  copyImage_ = copyImage;
  clearTexture_ = clearTexture;
}

bool GlTextureArrays::Storage(GLuint id, int width, int height, int layers, const void* pixels,
                              bool& outOfMemory) {
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, id);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, layers, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  SetSampling();
  const GLenum result = glGetError();
  outOfMemory = result == GL_OUT_OF_MEMORY;
  return result == GL_NO_ERROR;
}

bool GlTextureArrays::Grow(LayerArray& array, int capacity, bool& outOfMemory) {
  GLuint grown = 0;
  glGenTextures(1, &grown);
  if (copyImage_) {
    if (!Storage(grown, array.width, array.height, capacity, nullptr, outOfMemory)) {
      glDeleteTextures(1, &grown);
      return false;
    }
    glCopyImageSubData(array.id, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, grown, GL_TEXTURE_2D_ARRAY, 0,
                       0, 0, 0, array.width, array.height, array.capacity);
  } else {
    // The layers come back through host memory: growing happens while pictures are created,
    // never inside a frame, and this needs nothing beyond GL 3.3.
    std::vector<std::uint32_t> pixels(LayerBytes(array.width, array.height) / 4 *
                                      static_cast<std::size_t>(capacity));
    glBindTexture(GL_TEXTURE_2D_ARRAY, array.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    if (!Storage(grown, array.width, array.height, capacity, pixels.data(), outOfMemory)) {
      glDeleteTextures(1, &grown);
      return false;
    }
  }
  glDeleteTextures(1, &array.id);
  array.id = grown;
  array.capacity = capacity;
  array.used.resize(static_cast<std::size_t>(capacity), false);
  return true;
}

void GlTextureArrays::Fill(TextureLayer layer, int width, int height, std::uint32_t fill) {
  const GLuint id = Name(layer.array);
  if (!id) return;
  if (clearTexture_) {
    glClearTexSubImage(id, 0, 0, 0, layer.layer, width, height, 1, GL_BGRA,
                       GL_UNSIGNED_INT_8_8_8_8_REV, &fill);
    return;
  }
  const std::size_t words = LayerBytes(width, height) / 4;
  if (fillPixels_.size() < words || fillPixels_.front() != fill) {
    fillPixels_.assign(std::max(words, fillPixels_.size()), fill);
  }
  Upload(layer, 0, 0, width, height, fillPixels_.data(), width);
}

int GlTextureArrays::FindOrOpenArray(int width, int height, bool& outOfMemory) {
  outOfMemory = false;
  int growable = -1;
  for (std::size_t i = 0; i < arrays_.size(); ++i) {
    const LayerArray& a = arrays_[i];
    if (!a.id || a.width != width || a.height != height) continue;
    if (a.usedCount < a.capacity) return static_cast<int>(i);
    if (a.capacity < layerLimit_ && growable < 0) growable = static_cast<int>(i);
  }
  if (growable >= 0) {
    LayerArray& a = arrays_[static_cast<std::size_t>(growable)];
    if (Grow(a, std::min(a.capacity * 2, layerLimit_), outOfMemory)) return growable;
    if (!outOfMemory) return -1;
  }
  LayerArray fresh;
  fresh.width = width;
  fresh.height = height;
  const std::size_t layerBytes = LayerBytes(width, height);
  const std::size_t fit =
      width == kPageSide && height == kPageSide
          ? kFirstPageArrayBytes / layerBytes
          : std::min(kFirstArrayBytes / layerBytes, kFirstLayersMost);
  fresh.capacity =
      static_cast<int>(std::clamp<std::size_t>(fit, 1, static_cast<std::size_t>(layerLimit_)));
  glGenTextures(1, &fresh.id);
  if (!Storage(fresh.id, width, height, fresh.capacity, nullptr, outOfMemory)) {
    glDeleteTextures(1, &fresh.id);
    return -1;
  }
  fresh.used.assign(static_cast<std::size_t>(fresh.capacity), false);
  for (std::size_t i = 0; i < arrays_.size(); ++i) {
    if (!arrays_[i].id) {
      arrays_[i] = std::move(fresh);
      return static_cast<int>(i);
    }
  }
  arrays_.push_back(std::move(fresh));
  return static_cast<int>(arrays_.size() - 1);
}

TextureLayer GlTextureArrays::Allocate(int width, int height, std::uint32_t fill,
                                       bool& outOfMemory) {
  const int index = FindOrOpenArray(width, height, outOfMemory);
  if (index < 0) return {};
  LayerArray& array = arrays_[static_cast<std::size_t>(index)];
  const auto free = std::find(array.used.begin(), array.used.end(), false);
  const TextureLayer layer{index, static_cast<int>(free - array.used.begin())};
  *free = true;
  ++array.usedCount;
  // A reused layer still holds the pixels of the texture it was before; a fresh one holds nothing
  // defined.
  Fill(layer, width, height, fill);
  return layer;
}

void GlTextureArrays::Free(TextureLayer layer) {
  if (layer.array < 0 || layer.array >= static_cast<int>(arrays_.size())) return;
  LayerArray& array = arrays_[static_cast<std::size_t>(layer.array)];
  if (!array.id || layer.layer < 0 || layer.layer >= array.capacity ||
      !array.used[static_cast<std::size_t>(layer.layer)]) {
    return;
  }
  array.used[static_cast<std::size_t>(layer.layer)] = false;
  if (--array.usedCount == 0) {
    glDeleteTextures(1, &array.id);
    array = LayerArray{};
  }
}

void GlTextureArrays::Upload(TextureLayer layer, int x, int y, int w, int h,
                             const std::uint32_t* argb, int pitchPixels) {
  const GLuint id = Name(layer.array);
  if (!id) return;
  glBindTexture(GL_TEXTURE_2D_ARRAY, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitchPixels);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, layer.layer, w, h, 1, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

GLuint GlTextureArrays::Name(int array) const {
  if (array < 0 || array >= static_cast<int>(arrays_.size())) return 0;
  return arrays_[static_cast<std::size_t>(array)].id;
}

int GlTextureArrays::LayerCount(int array) const {
  if (array < 0 || array >= static_cast<int>(arrays_.size())) return 0;
  return arrays_[static_cast<std::size_t>(array)].capacity;
}

}  // namespace advrun::render
