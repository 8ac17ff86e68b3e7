#pragma once
// What the interpreter asks of the text window (the speaker-name window, three text lines, the
// wait marker and the window effects). Texts are CP932.
#include <cstdint>
#include <string_view>

namespace advrun {

class ScriptTextWindow {
 public:
  virtual ~ScriptTextWindow() = default;

  virtual void SetAlpha(int alpha) = 0;
  // -1 clears the page, 0 types one more glyph, 1 types to the next pause or the end. Returns 0
  // (more to type), 1 (page complete) or 2 (stopped at a pause mark).
  virtual int Advance(int mode) = 0;
  virtual void ShowNameWindow(bool show) = 0;
  virtual bool IsNameWindowShown() const = 0;
  virtual void SetName(std::string_view name) = 0;
  virtual void SetLine(int line, std::string_view text) = 0;
  virtual void SetTextColor(std::uint16_t argb4444) = 0;
  // Tile effects of the window: 0 hide, 1 show, 2 hide (second style), 3 show (second style).
  virtual void StartWindowEffect(int mode) = 0;
  virtual bool IsWindowEffectActive() const = 0;
  // Ends a running tile effect at once. The effect advances as the window is drawn, so an effect
  // on a window the story does not draw (hidden) would never end otherwise.
  virtual void EndWindowEffect() = 0;
  virtual void ShowWaitMarker(bool show) = 0;
  // Loads the special glyph pictures from `path` ("textbox\...").
  virtual bool LoadSpecialGlyphs(std::string_view path) = 0;
};

}  // namespace advrun
