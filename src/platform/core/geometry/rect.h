#pragma once
// The one rectangle of the code: pixel edges left, top, right, bottom of the 800x600 frame (or of
// a picture), with right and bottom exclusive, as the game writes its hit boxes. A rectangle of
// 10..20 covers the pixels 10 to 19. Hit tests that the game makes strictly inside (the choices,
// the story's menu button) say so by calling ContainsStrictly.
namespace advrun {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  // The pixel (x, y) lies in the rectangle.
  constexpr bool Contains(int x, int y) const {
    return left <= x && x < right && top <= y && y < bottom;
  }
  // (x, y) lies inside without touching any edge.
  constexpr bool ContainsStrictly(int x, int y) const {
    return left < x && x < right && top < y && y < bottom;
  }
  // The two share at least one pixel.
  constexpr bool Overlaps(const Rect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

}  // namespace advrun
