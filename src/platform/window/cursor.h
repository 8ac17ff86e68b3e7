#pragma once
// The mouse cursor as the game manages it: a cursor of its own over the 800x600 picture and the
// system's cursor elsewhere. Handles are opaque; 0 is "the system's cursor".
#include <cstdint>

namespace advrun {

using CursorHandle = std::uintptr_t;
inline constexpr CursorHandle kSystemCursor = 0;

class CursorControl {
 public:
  virtual ~CursorControl() = default;
  // Creates the game's own cursor picture (once; later calls return the same handle).
  virtual CursorHandle LoadGameCursor() = 0;
  virtual CursorHandle GetCursor() const = 0;
  virtual void SetCursor(CursorHandle cursor) = 0;
};

// The cursor of a run without a display (--headless): it remembers which cursor is set and shows
// nothing, as the virtual sink plays no sound. Counts the changes, so a test can see that the
// cursor is set once, not every frame.
class HeadlessCursorControl final : public CursorControl {
 public:
  static constexpr CursorHandle kGameCursor = 130;
  CursorHandle LoadGameCursor() override { return kGameCursor; }
  CursorHandle GetCursor() const override { return current_; }
  void SetCursor(CursorHandle cursor) override {
    current_ = cursor;
    ++setCount_;
  }
  int SetCount() const { return setCount_; }

 private:
  CursorHandle current_ = kSystemCursor;
  int setCount_ = 0;
};

}  // namespace advrun
