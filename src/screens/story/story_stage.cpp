#include "screens/story/story_stage.h"

#include "graphics/graphics_context.h"

namespace advrun {
namespace {

// Screen effects that end with the screen covered: wipe-3 out and page out.
constexpr int kWipe3Out = 5;
constexpr int kPageOut = 7;

}  // namespace

void StoryStage::Init() {
  fade_.Init(0, 0, 800, 600);
  fade_.SetColor(0x000000);
}

void StoryStage::DrawScene(int) {
  // Other screens draw with the same context: nothing is known to be bound at the frame's start.
  graphics_.UnbindTexture();
}

void StoryStage::DrawFade(int alpha) {
  fade_.SetAlpha(alpha);
  fade_.SetBlendMode(0);
  fade_.Draw(graphics_, 0, 0, 800, 600);
}

SceneEffectEvents StoryStage::UpdateSceneEffects(int elapsedMs, bool fast) {
  SceneEffectEvents events;
  const int ended = scene_.Advance(fast ? 2 * elapsedMs : elapsedMs);
  if (ended >= 0) {
    events.screenEffectEnded = true;
    events.screenCovered = ended == kWipe3Out || ended == kPageOut;
  }
  return events;
}

}  // namespace advrun
