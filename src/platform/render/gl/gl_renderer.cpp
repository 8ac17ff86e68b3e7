// The OpenGL 3.3 core backend. The game draws into an 800x600 off-screen frame (colour texture +
// depth buffer); Present scales that frame into the window with its aspect kept. Quads are queued
// and drawn in one call per run of quads that GL can draw with one state, which turns a story frame
// of thousands of tiles into a handful of draw calls:
// - textures are layers of array textures (one array per texture size, see GlTextureArrays), and
//   each vertex names its layer, so changing between textures of one size does not end a run;
// - untextured quads are marked per vertex and draw white texels, so they join any run;
// - the shadow blend (zero, 1 - src alpha) is the normal blend (src alpha, 1 - src alpha) of a
//   black source: dst x (1 - a) either way, to the bit. Shadow quads are marked per vertex (the
//   shader makes them black) and share runs with normal quads. Only the additive blend, the depth
//   switch and a change of array end a run; quads are always drawn in the order they came.
//
// To give the same pixels as the CPU backend: vertices go through unchanged (x + 0.5 maps the
// game's pixel-centre convention onto GL's), attributes are interpolated without perspective,
// textures are stored as ARGB8888 after the same conversion, sampling is nearest with repeat.
#include "platform/render/gl/gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/gl_texture_arrays.h"
#include "platform/render/texel_convert.h"

namespace advrun::render {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr int kMaxBatchQuads = 16384;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uint aSelect;
noperspective out vec4 vDiffuse;
noperspective out vec2 vUv;
flat out uint vSelect;
void main() {
  // Frame pixel (x, y), top-left origin, centres at integers -> normalised device coordinates.
  // Frame row 0 lands on GL row 0: the frame buffer holds its rows top first, as a window's
  // buffer does, so presenting an unscaled frame is a plain copy for the driver (no blit shader
  // to build) and reading it back needs no flip.
  vec2 ndc = vec2((aPosition.x + 0.5) / 400.0 - 1.0, (aPosition.y + 0.5) / 300.0 - 1.0);
  gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0);
  vDiffuse = aDiffuse;
  vUv = aUv;
  vSelect = aSelect;
}
)";

const char* const kFragmentShader = R"(#version 330 core
noperspective in vec4 vDiffuse;
noperspective in vec2 vUv;
flat in uint vSelect;  // layer (low 16 bits), untextured (bit 16), shadow (bit 17)
uniform sampler2DArray uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = vec4(1.0);
  if ((vSelect & 0x10000u) == 0u) {
    // Nearest texel with wrapping, looked up by hand so that a sample exactly on a texel boundary
    // goes the same way as on the CPU backend (the same 1/512 texel bias). The wrap is done in
    // floats on whole numbers (exact: the halfway offset keeps the quotient's floor clear of
    // rounding) rather than with integer remainders, which a driver running the shader on the
    // CPU compiles into long code and runs slowly, lane by lane.
    vec2 size = vec2(textureSize(uTexture, 0).xy);
    vec2 at = floor(vUv * size + 1.0 / 512.0);
    at -= size * floor((at + 0.5) / size);
    texel = texelFetch(uTexture, ivec3(ivec2(at), int(vSelect & 0xFFFFu)), 0);
  }
  fragColor = texel * vDiffuse;
  if ((vSelect & 0x20000u) != 0u) fragColor.rgb = vec3(0.0);
}
)";

// What the per-vertex select word holds besides the layer.
constexpr std::uint32_t kSelectUntextured = 1u << 16;
constexpr std::uint32_t kSelectShadow = 1u << 17;
// GL 3.3 guarantees 256 layers per array; more is not needed to keep a scene in one array.
constexpr GLint kLayersWanted = 2048;

// The GL blend functions: normal and shadow quads share one (see the top of this file).
enum class GlBlend { kAlpha, kAdditive };

struct GlTexture {
  TextureLayer slot;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::kArgb8888;
};

GLuint CompileShader(GLenum type, const char* source, std::string& log) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[1024] = {};
    glGetShaderInfoLog(shader, sizeof buffer - 1, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

class GlRenderer final : public Renderer {
 public:
  GlRenderer(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  }

  ~GlRenderer() override {
    SDL_GL_MakeCurrent(window_, context_);
    arrays_.reset();
    glDeleteTextures(1, &whiteArray_);
    glDeleteTextures(1, &frameColor_);
    glDeleteRenderbuffers(1, &frameDepth_);
    glDeleteFramebuffers(1, &frame_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &pictureBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
    SDL_GL_DeleteContext(context_);
  }

  bool Initialize(std::string& error) {
    if (epoxy_gl_version() < 33) {
      error = "OpenGL 3.3 is not available";
      return false;
    }
    std::string log;
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader, log);
    GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, log) : 0;
    if (!vs || !fs) {
      error = "shader: " + log;
      return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
      error = "shader program does not link";
      return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * 4 * kMaxBatchQuads, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    // GL_BGRA size reads the little-endian ARGB word as (r, g, b, a).
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, diffuse)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // The queued copy of a vertex carries its select word where the (unused) specular colour was.
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, specular)));
    std::vector<GLuint> indices(static_cast<size_t>(kMaxBatchQuads) * 6);
    for (GLuint q = 0; q < kMaxBatchQuads; ++q) {
      const GLuint strip[6] = {0, 1, 2, 2, 1, 3};
      for (int i = 0; i < 6; ++i) indices[q * 6 + i] = q * 4 + strip[i];
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);

    // Bound while a run has no textured quad yet, so the sampler always names a whole texture.
    glGenTextures(1, &whiteArray_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, whiteArray_);
    const std::uint32_t white = 0xFFFFFFFFu;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 &white);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    GLint maxLayers = 256;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    arrays_ = std::make_unique<GlTextureArrays>();
    arrays_->SetLayerLimit(std::min(maxLayers, kLayersWanted));
    const int version = epoxy_gl_version();
    arrays_->UseDriverCopies(version >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"),
                             version >= 44 || epoxy_has_gl_extension("GL_ARB_clear_texture"));

    glGenTextures(1, &frameColor_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    // Unsized, so the driver may store it as the BGRA it is given, which is also the window's
    // layout: presenting then needs no conversion (Mesa picks RGBA for a sized GL_RGBA8).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kFrameWidth, kFrameHeight, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &frameDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kFrameWidth, kFrameHeight);
    glGenFramebuffers(1, &frame_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "off-screen frame is incomplete";
      return false;
    }
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_CLAMP);  // pre-transformed quads are never clipped by depth
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // the frame has no destination alpha
    ApplyBlend(GlBlend::kAlpha);
    ApplyDepth(true);
    ApplyArray(-1);
    Clear(0xFF000000u, 1.0f);
    return true;
  }

  TextureHandle CreateTexture(int width, int height, TextureFormat format) override {
    lastError_ = TextureError::kInvalidCall;
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
        BytesPerPixel(format) == 0) {
      return kNoTexture;
    }
    Flush();  // an array may grow and be replaced
    const bool opaque = format == TextureFormat::kXrgb8888 || format == TextureFormat::kRgb565;
    bool outOfMemory = false;
    GlTexture texture{{}, width, height, format};
    texture.slot = arrays_->Allocate(width, height, opaque ? 0xFF000000u : 0u, outOfMemory);
    RebindCurrent();
    if (texture.slot.array < 0) {
      lastError_ = outOfMemory ? TextureError::kOutOfVideoMemory : TextureError::kInvalidCall;
      return kNoTexture;
    }
    TextureHandle handle = nextHandle_++;
    textures_.emplace(handle, texture);
    lastError_ = TextureError::kNone;
    return handle;
  }

  void DestroyTexture(TextureHandle handle) override {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    Flush();
    arrays_->Free(it->second.slot);
    textures_.erase(it);
    if (texture_ == handle) SetTexture(kNoTexture);
    RebindCurrent();  // the array may be gone
  }

  TextureError LastTextureError() const override { return lastError_; }

  bool UploadTexture(TextureHandle handle, const void* pixels, int pitchBytes) override {
    auto it = textures_.find(handle);
    if (it == textures_.end() || !pixels) return false;
    return UploadTextureRect(handle, 0, 0, it->second.width, it->second.height, pixels, pitchBytes);
  }

  bool UploadTextureRect(TextureHandle handle, int x, int y, int w, int h, const void* pixels,
                         int pitchBytes) override {
    auto it = textures_.find(handle);
    if (it == textures_.end() || !pixels) return false;
    const GlTexture& t = it->second;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > t.width - w || y > t.height - h ||
        pitchBytes < w * BytesPerPixel(t.format)) {
      return false;
    }
    Flush();  // queued quads must see the texture as it was when they were drawn
    staging_.resize(static_cast<size_t>(w) * h);
    ConvertToArgb8888(t.format, pixels, w, h, pitchBytes, staging_.data(), w);
    arrays_->Upload(t.slot, x, y, w, h, staging_.data(), w);
    RebindCurrent();
    return true;
  }

  bool WriteTextureRect(TextureHandle handle, int x, int y, int w, int h,
                        TexelWriter writer) override {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return false;
    const GlTexture& t = it->second;
    if (BytesPerPixel(t.format) != 4 || x < 0 || y < 0 || w <= 0 || h <= 0 || x > t.width - w ||
        y > t.height - h) {
      return false;
    }
    Flush();  // queued quads must see the texture as it was when they were drawn
    const int pitchBytes = w * static_cast<int>(sizeof(std::uint32_t));
    bool written = false;
    if (WriteThroughPictureBuffer(t.slot, x, y, w, h, writer, written)) {
      RebindCurrent();
      return written;
    }
    // No buffer could be mapped: the texels go to GL from host memory.
    staging_.resize(static_cast<size_t>(w) * h);
    if (!writer(staging_.data(), pitchBytes)) return false;
    arrays_->Upload(t.slot, x, y, w, h, staging_.data(), w);
    RebindCurrent();
    return true;
  }

  // The writer fills a pixel-unpack buffer mapped for it, and GL copies the texture from there:
  // the picture is written once by the program, and the copy into the texture is the driver's,
  // which need not wait for it. Each picture gets fresh storage (the driver may still be reading
  // the last one). False, with the writer not called, when the buffer cannot be mapped.
  bool WriteThroughPictureBuffer(TextureLayer slot, int x, int y, int w, int h,
                                 const TexelWriter& writer, bool& written) {
    if (!pictureBuffer_) glGenBuffers(1, &pictureBuffer_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(w) * h * 4;
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, pictureBuffer_);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    void* mapped = glMapBufferRange(GL_PIXEL_UNPACK_BUFFER, 0, bytes,
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!mapped) {
      glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
      return false;
    }
    written = writer(static_cast<std::uint32_t*>(mapped), w * 4);
    // A buffer whose memory was lost while mapped holds nothing usable.
    const bool intact = glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER) == GL_TRUE;
    written = written && intact;
    if (written) arrays_->Upload(slot, x, y, w, h, nullptr, w);  // from offset 0 of the buffer
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    return true;
  }

  void SetTexture(TextureHandle handle) override {
    auto it = textures_.find(handle);
    texture_ = it == textures_.end() ? kNoTexture : handle;
    textureArray_ = it == textures_.end() ? -1 : it->second.slot.array;
    textureLayer_ = it == textures_.end() ? 0u : static_cast<std::uint32_t>(it->second.slot.layer);
  }
  void SetBlendMode(int mode) override {
    if (mode >= 0 && mode <= 2) blend_ = mode;
  }
  void SetDepthTest(bool enabled) override { depth_ = enabled; }

  void DrawQuad(const Quad& quad) override {
    ++stats_.quads;
    const GlBlend blend = blend_ == 2 ? GlBlend::kAdditive : GlBlend::kAlpha;
    // An untextured quad draws with whatever array the run has.
    const bool arrayFits = textureArray_ < 0 || runArray_ < 0 || textureArray_ == runArray_;
    if (!arrayFits || blend != boundBlend_ || depth_ != boundDepth_ ||
        queued_.size() >= static_cast<size_t>(kMaxBatchQuads) * 4) {
      Flush();
      if (blend != boundBlend_) ApplyBlend(blend);
      if (depth_ != boundDepth_) ApplyDepth(depth_);
    }
    if (textureArray_ >= 0 && runArray_ != textureArray_) ApplyArray(textureArray_);
    const std::uint32_t select = (textureArray_ < 0 ? kSelectUntextured : textureLayer_) |
                                 (blend_ == 1 ? kSelectShadow : 0u);
    const size_t first = queued_.size();
    queued_.insert(queued_.end(), quad, quad + 4);
    for (size_t i = first; i < first + 4; ++i) queued_[i].specular = select;
  }

  void BeginFrame() override {
    SDL_GL_MakeCurrent(window_, context_);
    Flush();
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    RebindCurrent();
  }

  void Clear(std::uint32_t argb, float depth) override {
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glClearColor(static_cast<float>((argb >> 16) & 255) / 255.0f,
                 static_cast<float>((argb >> 8) & 255) / 255.0f,
                 static_cast<float>(argb & 255) / 255.0f, 1.0f);
    glClearDepth(depth);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  }

  void EndFrame() override { Flush(); }

  void Present() override {
    Flush();
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    const Letterbox box = Fit(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const bool exact = box.w == kFrameWidth && box.h == kFrameHeight;
    // The window's GL rows run bottom up and the frame's top down: the blit turns the frame over.
    glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, box.x, drawableHeight - box.y,
                      box.x + box.w, drawableHeight - box.y - box.h, GL_COLOR_BUFFER_BIT,
                      exact ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
  }

  bool ReadFrame(std::vector<std::uint32_t>& argb) override {
    Flush();
    argb.resize(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The frame's rows are stored top row first (see the vertex shader).
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 argb.data());
    if (glGetError() != GL_NO_ERROR) return false;
    for (std::uint32_t& texel : argb) texel |= 0xFF000000u;
    return true;
  }

  FrameStats Stats() const override { return stats_; }

  bool WindowToFrame(int windowX, int windowY, int& frameX, int& frameY) const override {
    const Letterbox box = Fit(windowWidth_, windowHeight_);
    if (box.w <= 0 || box.h <= 0) {
      frameX = frameY = 0;
      return false;
    }
    const double fx = (windowX - box.x) * static_cast<double>(kFrameWidth) / box.w;
    const double fy = (windowY - box.y) * static_cast<double>(kFrameHeight) / box.h;
    const bool inside = fx >= 0 && fy >= 0 && fx < kFrameWidth && fy < kFrameHeight;
    frameX = std::clamp(static_cast<int>(std::floor(fx)), 0, kFrameWidth - 1);
    frameY = std::clamp(static_cast<int>(std::floor(fy)), 0, kFrameHeight - 1);
    return inside;
  }

  void OnWindowResized(int width, int height) override {
    windowWidth_ = width;
    windowHeight_ = height;
  }

 private:
  struct Letterbox {
    int x, y, w, h;
  };

  // The largest 4:3 rectangle centred in a surface.
  static Letterbox Fit(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    const double scale = std::min(static_cast<double>(width) / kFrameWidth,
                                  static_cast<double>(height) / kFrameHeight);
    const int w = static_cast<int>(std::lround(kFrameWidth * scale));
    const int h = static_cast<int>(std::lround(kFrameHeight * scale));
    return {(width - w) / 2, (height - h) / 2, w, h};
  }

  void Flush() {
    if (queued_.empty()) return;
    const GLsizei quads = static_cast<GLsizei>(queued_.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Fresh storage of just the batch's size: the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queued_.size() * sizeof(Vertex)),
                 queued_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    queued_.clear();
    runArray_ = -1;  // the next run binds the array of its first textured quad
  }

  // Binds an array for the run being queued (-1: the white placeholder).
  void ApplyArray(int array) {
    const GLuint name = arrays_->Name(array);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name ? name : whiteArray_);
    runArray_ = name ? array : -1;
  }

  // Restores the run's binding after an array was bound for creation or upload (or replaced).
  void RebindCurrent() { ApplyArray(runArray_); }

  void ApplyBlend(GlBlend blend) {
    if (blend == GlBlend::kAdditive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    boundBlend_ = blend;
  }

  void ApplyDepth(bool enabled) {
    if (enabled) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    boundDepth_ = enabled;
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  int windowWidth_ = kFrameWidth;
  int windowHeight_ = kFrameHeight;
  GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLuint whiteArray_ = 0, frame_ = 0, frameColor_ = 0, frameDepth_ = 0;
  GLuint pictureBuffer_ = 0;  // pixel-unpack buffer that written textures are filled through
  std::unique_ptr<GlTextureArrays> arrays_;
  std::unordered_map<TextureHandle, GlTexture> textures_;
  TextureHandle nextHandle_ = 1;
  TextureError lastError_ = TextureError::kNone;
  std::vector<Vertex> queued_;
  std::vector<std::uint32_t> staging_;
  // Requested state, and the state the queued quads are drawn with.
  TextureHandle texture_ = kNoTexture;
  int textureArray_ = -1;
  std::uint32_t textureLayer_ = 0;
  int runArray_ = -1;
  int blend_ = 0;
  GlBlend boundBlend_ = GlBlend::kAlpha;
  bool depth_ = true, boundDepth_ = true;
  FrameStats stats_;
};

}  // namespace

void SetGlWindowAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<Renderer> CreateGlRenderer(SDL_Window* window, std::string* error) {
  std::string reason;
  if (!window) {
    reason = "no window";
  } else if (SDL_GLContext context = SDL_GL_CreateContext(window); !context) {
    reason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
  } else {
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);  // present on the vertical retrace; refused swap control is fine
    auto renderer = std::make_unique<GlRenderer>(window, context);
    if (renderer->Initialize(reason)) return renderer;
  }
  if (error) *error = reason;
  return nullptr;
}

}  // namespace advrun::render
