#include "scene/transitions/shake.h"

#include <cmath>

namespace advrun {
namespace {

constexpr int kSwings = 20;
constexpr float kAmplitude = 8.0f;

}  // namespace

Shake::Shake(SceneLayers& layers, Axis axis, int durationMs)
    : layers_(layers), axis_(axis), duration_(durationMs) {}

bool Shake::Advance(const EffectStep& step) {
  elapsed_ += step.scaledMs;
  layers_.shakeX = layers_.shakeY = 0;
  if (step.jump || elapsed_ >= duration_) return true;
  // The swing number k is counted in half turns and taken as radians, as the game always did:
  // the offset flips between signs irregularly while its size falls linearly.
  const long long k =
      (static_cast<long long>(kSwings) * elapsed_ * 360 / duration_) / 180;
  const float size = kAmplitude * (1.0f - static_cast<float>(elapsed_) / duration_);
  const int offset = static_cast<int>(size * std::cos(static_cast<float>(k)));
  (axis_ == kVertical ? layers_.shakeY : layers_.shakeX) = offset;
  return false;
}

}  // namespace advrun
