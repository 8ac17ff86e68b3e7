#pragma once
// The interpreter's text window port on the real text window (CTEXTBOX): the page, the name
// window, the colour, the marker, the tile effects and the special glyphs.
#include "scene/text_window/text_box.h"
#include "script/script_text_window.h"

namespace advrun {

class TextWindowAdapter final : public ScriptTextWindow {
 public:
  explicit TextWindowAdapter(CTEXTBOX& window) : window_(window) {}

  void SetAlpha(int alpha) override { window_.SetAlpha(alpha); }
  int Advance(int mode) override { return window_.Advance(mode); }
  void ShowNameWindow(bool show) override { window_.ShowNameWindow(show); }
  bool IsNameWindowShown() const override { return window_.IsNameWindowShown(); }
  void SetName(std::string_view name) override { window_.SetName(name); }
  void SetLine(int line, std::string_view text) override { window_.SetLine(line, text); }
  void SetTextColor(std::uint16_t argb4444) override { window_.SetTextColor(argb4444); }
  void StartWindowEffect(int mode) override { window_.StartWindowEffect(mode); }
  bool IsWindowEffectActive() const override { return window_.IsWindowEffectActive(); }
  void EndWindowEffect() override { window_.EndWindowEffect(); }
  void ShowWaitMarker(bool show) override { window_.ShowWaitMarker(show); }
  bool LoadSpecialGlyphs(std::string_view path) override {
    return window_.LoadSpecialGlyphs(path);
  }

 private:
  CTEXTBOX& window_;
};

}  // namespace advrun
