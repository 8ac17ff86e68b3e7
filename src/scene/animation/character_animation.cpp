/*
 * Plays a looped table of pictures over the shared SceneLayers: SetStep fills the table, Start and
 * Resume stamp when the current step began, Tick moves on at most one step per call, and Draw
 * paints slot A and then the current picture through the layers' own slots.
 */
#include "scene/animation/character_animation.h"

namespace advrun {

void CharacterAnimation::Init() {
  for (int slot = 1; slot <= 2; ++slot) {
    layers_.characters[static_cast<std::size_t>(slot)].visible = false;
    layers_.SetCharacterAlpha(slot, 0, 0);
    layers_.SetCharacterAlpha(slot, 1, 0);
  }
}

bool CharacterAnimation::SetStep(int step, int picture, int waitMs) {
  if (step < 0 || step >= kSteps) return false;
  table_[static_cast<std::size_t>(step)] = Step{picture, waitMs};
  return true;
}

// Leaves step_ where it was, so a new start continues from the step the last run stopped on.
void CharacterAnimation::Start(std::uint64_t nowMs) {
  active_ = true;
  paused_ = false;
  stepStart_ = nowMs;
  // All four pictures stand where slot B stands.
  layers_.characters[2].positionIndex = layers_.characters[1].positionIndex;
}

void CharacterAnimation::Resume(std::uint64_t nowMs) {
  // After a pause the wait restarts in full; time spent before the pause is not counted.
  if (paused_) stepStart_ = nowMs;
  paused_ = false;
}

void CharacterAnimation::Stop() {
  active_ = false;
  layers_.characters[1].visible = false;
  layers_.characters[2].visible = false;
}

void CharacterAnimation::Tick(std::uint64_t frameTimeMs) {
  if (!active_ || paused_) return;
  const Step& current = table_[static_cast<std::size_t>(step_)];
  // Advances only once more than the wait has passed, and a negative wait counts as 0: a step
  // started at 1000 with a wait of 100 stays at 1100 and moves on at 1101.
  if (stepStart_ + static_cast<std::uint64_t>(current.waitMs > 0 ? current.waitMs : 0) >=
      frameTimeMs) {
    return;
  }
  stepStart_ = frameTimeMs;
  const int next = step_ + 1;
  step_ = (next >= kSteps || table_[static_cast<std::size_t>(next)].picture < 0) ? 0 : next;
}

void CharacterAnimation::Draw(GraphicsContext& context) const {
  const CharacterSlot& a = layers_.characters[0];
  if (a.visible) layers_.DrawSlot(context, 0, a.currentBuffer, a.X(), 0, a.fadeAlpha);
  const int picture = CurrentPicture();
  if (picture < 0 || picture >= kPictures) return;
  const CharacterSlot& holder = layers_.characters[static_cast<std::size_t>(SlotOfPicture(picture))];
  if (!holder.visible) return;
  // Drawn with slot B's and then slot C's fade alpha, so fading either slot fades the animation.
  for (int slot = 1; slot <= 2; ++slot) {
    const int alpha = layers_.characters[static_cast<std::size_t>(slot)].fadeAlpha;
    layers_.DrawSlot(context, SlotOfPicture(picture), BufferOfPicture(picture), holder.X(), 0,
                     alpha);
  }
}

}  // namespace advrun
