#pragma once
// The anime-style bust every character picture is drawn from: 512 x 600 with transparent
// surroundings, head and shoulders facing the viewer. A look gives the colours, the hair style and
// the outfit; an expression gives the eyes, brows and mouth.
#include "canvas.h"

namespace advrun::demo {

enum class HairStyle { kLongWithRibbon, kShortTousled, kSlickedBack };
enum class Outfit { kSailorUniform, kBlazer, kWaistcoat };
enum class Expression { kNormal, kSmile, kSurprised, kEyesClosed };

struct CharacterLook {
  HairStyle hair;
  Outfit outfit;
  Rgba hairColor;
  Rgba eyeColor;
  Rgba clothColor;   // the main garment
  Rgba accentColor;  // scarf, tie or bow tie
  bool mature = false;  // smaller eyes, heavier brows, glasses and a moustache
};

Canvas DrawBust(const CharacterLook& look, Expression expression);

}  // namespace advrun::demo
