// The OpenGL 3.3 core backend. The game draws into an 800x600 off-screen frame (colour texture +
// depth buffer); Present scales that frame into the window with its aspect kept. Quads are queued
// and drawn in one call per run of quads sharing texture, blend and depth state, which turns a
// story frame of thousands of tiles into a handful of draw calls.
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
#include <unordered_map>

#include "platform/render/texel_convert.h"

namespace advrun::render {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr int kMaxBatchQuads = 16384;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec2 aUv;
noperspective out vec4 vDiffuse;
noperspective out vec2 vUv;
void main() {
  // Frame pixel (x, y), top-left origin, centres at integers -> normalised device coordinates.
  vec2 ndc = vec2((aPosition.x + 0.5) / 400.0 - 1.0, 1.0 - (aPosition.y + 0.5) / 300.0);
  gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0);
  vDiffuse = aDiffuse;
  vUv = aUv;
}
)";

const char* const kFragmentShader = R"(#version 330 core
noperspective in vec4 vDiffuse;
noperspective in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // Nearest texel with wrapping, looked up by hand so that a sample exactly on a texel boundary
  // goes the same way as on the CPU backend (the same 1/512 texel bias).
  ivec2 size = textureSize(uTexture, 0);
  ivec2 texel = ivec2(floor(vUv * vec2(size) + 1.0 / 512.0));
  texel = ((texel % size) + size) % size;
  fragColor = texelFetch(uTexture, texel, 0) * vDiffuse;
}
)";

struct GlTexture {
  GLuint id = 0;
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
    for (auto& [handle, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &frameColor_);
    glDeleteRenderbuffers(1, &frameDepth_);
    glDeleteFramebuffers(1, &frame_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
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
    std::vector<GLuint> indices(static_cast<size_t>(kMaxBatchQuads) * 6);
    for (GLuint q = 0; q < kMaxBatchQuads; ++q) {
      const GLuint strip[6] = {0, 1, 2, 2, 1, 3};
      for (int i = 0; i < 6; ++i) indices[q * 6 + i] = q * 4 + strip[i];
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);

    // Untextured quads sample this white texel, so one shader serves both.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const std::uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    SetSampling();

    glGenTextures(1, &frameColor_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFrameWidth, kFrameHeight, 0, GL_BGRA,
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
    ApplyBlend(0);
    ApplyDepth(true);
    ApplyTexture(kNoTexture);
    Clear(0xFF000000u, 1.0f);
    return true;
  }

  TextureHandle CreateTexture(int width, int height, TextureFormat format) override {
    lastError_ = TextureError::kInvalidCall;
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
        BytesPerPixel(format) == 0) {
      return kNoTexture;
    }
    Flush();
    const bool opaque = format == TextureFormat::kXrgb8888 || format == TextureFormat::kRgb565;
    std::vector<std::uint32_t> initial(static_cast<size_t>(width) * height,
                                       opaque ? 0xFF000000u : 0u);
    while (glGetError() != GL_NO_ERROR) {
    }
    GlTexture texture{0, width, height, format};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 initial.data());
    SetSampling();
    const GLenum result = glGetError();
    RebindCurrent();
    if (result != GL_NO_ERROR) {
      glDeleteTextures(1, &texture.id);
      lastError_ =
          result == GL_OUT_OF_MEMORY ? TextureError::kOutOfVideoMemory : TextureError::kInvalidCall;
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
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
    if (texture_ == handle) texture_ = kNoTexture;
    if (boundTexture_ == handle) ApplyTexture(kNoTexture);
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
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    staging_.data());
    RebindCurrent();
    return true;
  }

  void SetTexture(TextureHandle handle) override {
    texture_ = textures_.count(handle) ? handle : kNoTexture;
  }
  void SetBlendMode(int mode) override {
    if (mode >= 0 && mode <= 2) blend_ = mode;
  }
  void SetDepthTest(bool enabled) override { depth_ = enabled; }

  void DrawQuad(const Quad& quad) override {
    ++stats_.quads;
    if (texture_ != boundTexture_ || blend_ != boundBlend_ || depth_ != boundDepth_ ||
        queued_.size() >= static_cast<size_t>(kMaxBatchQuads) * 4) {
      Flush();
      if (texture_ != boundTexture_) ApplyTexture(texture_);
      if (blend_ != boundBlend_) ApplyBlend(blend_);
      if (depth_ != boundDepth_) ApplyDepth(depth_);
    }
    queued_.insert(queued_.end(), quad, quad + 4);
  }

  void BeginFrame() override {
    SDL_GL_MakeCurrent(window_, context_);
    Flush();
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    ApplyTexture(boundTexture_);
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
    // The window's y axis points up in GL: the frame keeps its orientation in both buffers.
    glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, box.x, drawableHeight - box.y - box.h,
                      box.x + box.w, drawableHeight - box.y, GL_COLOR_BUFFER_BIT,
                      exact ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glViewport(0, 0, kFrameWidth, kFrameHeight);
  }

  bool ReadFrame(std::vector<std::uint32_t>& argb) override {
    Flush();
    std::vector<std::uint32_t> upsideDown(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 upsideDown.data());
    if (glGetError() != GL_NO_ERROR) return false;
    argb.resize(upsideDown.size());
    for (int y = 0; y < kFrameHeight; ++y) {
      const std::uint32_t* src =
          upsideDown.data() + static_cast<size_t>(kFrameHeight - 1 - y) * kFrameWidth;
      std::uint32_t* dst = argb.data() + static_cast<size_t>(y) * kFrameWidth;
      for (int x = 0; x < kFrameWidth; ++x) dst[x] = src[x] | 0xFF000000u;
    }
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

  static void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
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
  }

  void ApplyTexture(TextureHandle handle) {
    auto it = textures_.find(handle);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it == textures_.end() ? whiteTexture_ : it->second.id);
    boundTexture_ = it == textures_.end() ? kNoTexture : handle;
  }

  // Restores the binding after a texture was bound for creation or upload.
  void RebindCurrent() { ApplyTexture(boundTexture_); }

  void ApplyBlend(int mode) {
    switch (mode) {
      case 1:
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case 2:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      default:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    boundBlend_ = mode;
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
  GLuint whiteTexture_ = 0, frame_ = 0, frameColor_ = 0, frameDepth_ = 0;
  std::unordered_map<TextureHandle, GlTexture> textures_;
  TextureHandle nextHandle_ = 1;
  TextureError lastError_ = TextureError::kNone;
  std::vector<Vertex> queued_;
  std::vector<std::uint32_t> staging_;
  // Requested state, and the state the queued quads are drawn with.
  TextureHandle texture_ = kNoTexture, boundTexture_ = kNoTexture;
  int blend_ = 0, boundBlend_ = 0;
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
