#pragma once
// What the display object needs of the window it presents into, without any platform header:
// switching between desktop full screen (the picture letterboxed) and an 800x600 window centred on
// the work area, and whether the desktop can show the picture at all.
namespace advrun {

class DisplayWindow {
 public:
  virtual ~DisplayWindow() = default;
  // True when the desktop's colour depth is one the game can present in (16 or 32 bits).
  virtual bool DisplayFormatSupported() const = 0;
  // full screen: desktop full screen; windowed: 800x600 client area centred on the work area.
  virtual bool SetFullscreen(bool fullscreen) = 0;
  virtual bool IsFullscreen() const = 0;
};

}  // namespace advrun
