#include "scene/transitions/shake.h"

#include <cmath>

namespace advrun {
namespace {

constexpr int kSwings = 20;
constexpr float kAmplitude = 8.0f;

}  // namespace

Shake::Shake(SceneLayers& layers, Axis axis, int durationMs)
    : layers_(layers), axis_(axis), duration_(durationMs) {
  // The frame the shake starts on already shows its first swing.
  Place();
}

void Shake::Place() {
  layers_.shakeX = layers_.shakeY = 0;
  if (elapsed_ >= duration_) return;
  // The swing number k is counted in half turns and taken as radians, as the game always did:
  // the offset flips between signs irregularly while its size falls linearly.
  const long long k = (static_cast<long long>(kSwings) * elapsed_ * 360 / duration_) / 180;
  const float size = kAmplitude * (1.0f - static_cast<float>(elapsed_) / duration_);
  const int offset = static_cast<int>(size * std::cos(static_cast<float>(k)));
  (axis_ == kVertical ? layers_.shakeY : layers_.shakeX) = offset;
}

bool Shake::Advance(const EffectStep& step) {
  elapsed_ = step.jump ? duration_ : elapsed_ + step.scaledMs;
  Place();
  return elapsed_ >= duration_;
}

}  // namespace advrun
