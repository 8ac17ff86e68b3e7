#pragma once
// What the soak input aims at: the places worth clicking on every screen and the keys the screens
// read, each with a weight. The random stream has no idea which screen is up, so aiming at the
// buttons of all of them is what carries it from the title into the story and every screen beyond.
#include <span>

namespace advrun::soak {

struct SoakSpot {
  const char* name;
  int left, top, right, bottom;  // exclusive right and bottom, frame pixels
  int weight;
};

struct SoakKey {
  const char* name;
  int weight;
};

std::span<const SoakSpot> SoakSpots();
std::span<const SoakKey> SoakKeys();

}  // namespace advrun::soak
