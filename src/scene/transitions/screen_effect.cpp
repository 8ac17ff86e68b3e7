/*
 * Covers the whole 800x600 frame with white or black, which either fades as a whole or clears and
 * fills tile by tile. Plain kinds (white, black) turn elapsed scaled time into a value from 0 to
 * 256. Tiled kinds (wipe, page) keep a value per tile that moves by the same amount each frame.
 * Cover turns either one into a 0..255 alpha, reversed for the in kinds. Draw paints a single
 * overlay sprite, either whole or per tile with corner alphas, and DrawCover paints an opaque
 * cover on its own.
 */
#include "scene/transitions/screen_effect.h"

#include <algorithm>

#include "graphics/graphics_context.h"

namespace advrun {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

ScreenEffect::ScreenEffect(ScreenEffectKind kind, int durationMs) : kind_(kind) {
  // n is at least 1, so rate_ never divides by zero. The countdown keeps the raw duration, so a
  // duration of 0 or less ends a tiled kind on its first Advance.
  const float n = static_cast<float>(std::max(durationMs, 1));
  countdown_ = static_cast<float>(durationMs);
  switch (kind_) {
    case ScreenEffectKind::kWhiteIn:
    case ScreenEffectKind::kWhiteOut:
      rate_ = 255.0f / n;
      break;
    case ScreenEffectKind::kBlackIn:
    case ScreenEffectKind::kBlackOut:
      rate_ = 256.0f / n;
      break;
    case ScreenEffectKind::kWipeIn:
    case ScreenEffectKind::kWipeOut:
      rate_ = 755.0f / n;
      break;
    case ScreenEffectKind::kPageIn:
    case ScreenEffectKind::kPageOut:
      rate_ = 1135.0f / n;
      break;
  }
  for (int r = 0; r < kLayerRows; ++r) {
    for (int c = 0; c < kBackgroundColumns; ++c) {
      float v = 0.0f;
      const bool middle = r >= 12 && r <= 25;
      switch (kind_) {
        case ScreenEffectKind::kWipeIn:
          // Wipe-in values start between 255 and 745 and fall, so the lowest uncover first.
          // Wipe-out values start between 0 and -490 and rise, so those same tiles cover first.
          v = 255.0f + 10.0f * (middle ? c : 49 - c);
          break;
        case ScreenEffectKind::kWipeOut:
          v = -10.0f * (middle ? c : 49 - c);
          break;
        case ScreenEffectKind::kPageIn:
          // Page values grow with both column and row, so the change spreads diagonally from the
          // top-left corner.
          v = 255.0f + 10.0f * c + 10.0f * r;
          break;
        case ScreenEffectKind::kPageOut:
          v = -10.0f * c - 10.0f * r;
          break;
        default:
          break;
      }
      grid_[r * kBackgroundColumns + c] = v;
    }
  }
  overlay_.Init(0, 0, 800, 600);
}

bool ScreenEffect::Advance(const EffectStep& step) {
  elapsed_ += step.scaledMs;
  if (!IsTiled()) {
    // Example: black over 1000 ms has a rate of 0.256, so the value is 128 after 500 ms; the
    // effect is done once it reaches 256.
    value_ = step.jump ? 256 : std::min(256, static_cast<int>(static_cast<float>(elapsed_) * rate_));
    return value_ >= 256;
  }
  const float change = static_cast<float>(step.scaledMs) * rate_;
  // In kinds fall towards clear and out kinds rise towards covered.
  for (float& v : grid_) v += IsIn() ? -change : change;
  countdown_ -= static_cast<float>(step.scaledMs);
  return step.jump || countdown_ < 0.0f;
}

int ScreenEffect::Cover(int column, int row) const {
  // In kinds read the value backwards, so they start covered and end clear.
  if (!IsTiled()) return std::min(255, IsIn() ? 255 - value_ : value_);
  // Clamping keeps callers outside the grid on its edge tiles.
  column = std::clamp(column, 0, kBackgroundColumns - 1);
  row = std::clamp(row, 0, kLayerRows - 1);
  return std::clamp(static_cast<int>(grid_[row * kBackgroundColumns + column]), 0, 255);
}

void ScreenEffect::Draw(GraphicsContext& context) const {
  const bool white = kind_ == ScreenEffectKind::kWhiteIn || kind_ == ScreenEffectKind::kWhiteOut;
  overlay_.texture = nullptr;
  overlay_.blendMode = 0;
  overlay_.SetColor(white ? kWhite : kBlack);
  if (!IsTiled()) {
    overlay_.SetAlpha(Cover(0, 0));
    overlay_.Draw(context, 0, 0, 800, 600);
    return;
  }
  // Each 16x16 tile takes its corner alphas from its own sample and its neighbours' to the right
  // and below (the last column and row reuse their own), so the band edges are soft.
  for (int r = 0; r < kLayerRows; ++r) {
    for (int c = 0; c < kBackgroundColumns; ++c) {
      const int right = std::min(c + 1, kBackgroundColumns - 1);
      const int below = std::min(r + 1, kLayerRows - 1);
      overlay_.SetCornerAlpha(0, Cover(c, r));
      overlay_.SetCornerAlpha(1, Cover(right, r));
      overlay_.SetCornerAlpha(2, Cover(c, below));
      overlay_.SetCornerAlpha(3, Cover(right, below));
      // A tile whose four corners are all 0 would show nothing, so it is not drawn.
      if (overlay_.alpha[0] + overlay_.alpha[1] + overlay_.alpha[2] + overlay_.alpha[3] == 0) {
        continue;
      }
      overlay_.Draw(context, static_cast<float>(kTileSide * c), static_cast<float>(kTileSide * r),
                    kTileSide, kTileSide);
    }
  }
}

void DrawCover(GraphicsContext& context, bool white) {
  // A local sprite, independent of any running effect, drawn fully opaque.
  CSprite cover;
  cover.Init(0, 0, 800, 600);
  cover.SetColor(white ? kWhite : kBlack);
  cover.SetAlpha(255);
  cover.Draw(context, 0, 0, 800, 600);
}

}  // namespace advrun
