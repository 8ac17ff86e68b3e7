/*
 * Implements StoryView over the scene, an optional movie and an optional overlay: DrawScene puts
 * the movie's picture in place of the background while it plays, then the characters;
 * DrawTextWindow lets the overlay draw the window with its buttons, or draws the bare window when
 * there is none; DrawFade covers the 800 by 600 frame with black.
 */
#include "screens/story/story_stage.h"

#include "graphics/graphics_context.h"
#include "screens/story/story_movie.h"
#include "screens/story/story_overlay.h"

namespace advrun {

void StoryStage::Init() {
  // Init must run before DrawFade, which reuses this black 800 by 600 rectangle and changes only
  // its alpha.
  fade_.Init(0, 0, 800, 600);
  fade_.SetColor(0x000000);
}

void StoryStage::DrawScene(int) {
  // Other screens draw with the same context: nothing is known to be bound at the frame's start.
  graphics_.UnbindTexture();
  if (movie_ && movie_->ShowsPicture()) {
    movie_->Draw();
  } else {
    scene_.DrawBackground(graphics_);
  }
  scene_.DrawCharacters(graphics_);
}

bool StoryStage::MovieHoldsStory() { return movie_ && movie_->HoldsStory(); }

void StoryStage::DrawCharacters(int) {
  graphics_.UnbindTexture();
  scene_.DrawCharacters(graphics_);
}

void StoryStage::DrawTextWindow(int elapsedMs) {
  if (overlay_) {
    overlay_->Run(elapsedMs);
  } else {
    textWindow_.Draw(elapsedMs);
  }
}

bool StoryStage::OverlayHoldsStory() const { return overlay_ && overlay_->HoldsStory(); }

void StoryStage::DrawFade(int alpha) {
  fade_.SetAlpha(alpha);
  fade_.SetBlendMode(0);
  fade_.Draw(graphics_, 0, 0, 800, 600);
}

SceneEffectEvents StoryStage::UpdateSceneEffects(const EffectStep& step) {
  // Only the two screen-effect flags of the scene's frame events reach the story.
  const SceneFrameEvents frame = scene_.Advance(step);
  SceneEffectEvents events;
  events.screenEffectEnded = frame.screenEffectEnded;
  events.screenCovered = frame.screenCovered;
  return events;
}

}  // namespace advrun
