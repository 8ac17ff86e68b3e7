#pragma once
// The OpenGL 3.3 core backend. Call SetGlWindowAttributes() before creating the SDL window with
// SDL_WINDOW_OPENGL, then CreateGlRenderer(window). The renderer owns the GL context.
#include <memory>
#include <string>

#include "platform/render/renderer.h"

struct SDL_Window;

namespace advrun::render {

// Requests a 3.3 core context (no depth buffer on the window: the frame has its own).
void SetGlWindowAttributes();

// Creates the context on `window` and the off-screen 800x600 frame. Null (with a reason in
// `error`) when no 3.3 core context can be made.
std::unique_ptr<Renderer> CreateGlRenderer(SDL_Window* window, std::string* error = nullptr);

}  // namespace advrun::render
