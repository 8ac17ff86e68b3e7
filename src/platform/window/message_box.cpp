#include "platform/window/message_box.h"

#include <SDL.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

std::atomic<bool> gToStderr{false};

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The box's text on one line: each run of line breaks becomes one space, and breaks at either end
// go, so one box is always one line of stderr.
std::string OneLine(std::string_view text) {
  std::string line;
  bool pendingBreak = false;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      pendingBreak = true;
      continue;
    }
    if (pendingBreak && !line.empty()) line += ' ';
    pendingBreak = false;
    line += c;
  }
  return line;
}

// "caption: text", or whichever of the two is not empty: the caption may carry the whole message.
std::string StderrLine(std::string_view textUtf8, std::string_view captionUtf8) {
  const std::string text = OneLine(textUtf8);
  const std::string caption = OneLine(captionUtf8);
  std::string line;
  if (caption.empty()) {
    line = text;
  } else if (text.empty()) {
    line = caption;
  } else {
    line = caption + ": " + text;
  }
  return line + '\n';
}

}  // namespace

void ReportError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  ShowMessageBox(text, "", MessageBoxStyle::kError);
}

void SetMessageBoxesToStderr(bool toStderr) { gToStderr = toStderr; }

void ShowMessageBox(std::string_view textCp932, std::string_view captionCp932,
                    MessageBoxStyle style) {
  const std::string text = Cp932ToUtf8(textCp932);
  const std::string caption = Cp932ToUtf8(captionCp932);
  if (!gToStderr && HasDisplay()) {
    const Uint32 flags =
        style == MessageBoxStyle::kError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) == 0) return;
  }
  const std::string line = StderrLine(text, caption);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace advrun
