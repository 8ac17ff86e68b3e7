/*
 * Implements the ScriptScene calls that need more than a straight forward. Loads call StoryScene
 * and wrap its result with the screen or buffer filled and the load times. Script enums and kinds
 * are mapped onto the scene's own types. Snapshot reads the scene's layers back into the
 * interpreter's SceneSnapshot.
 */
#include "screens/story/scene_adapter.h"

#include "app/base/game_modes.h"

namespace advrun {
namespace {

// kRight, and any value outside the listed cases, maps to SlideEdge::kRight.
SlideEdge EdgeOf(SlideDirection direction) {
  switch (direction) {
    case SlideDirection::kTop:
      return SlideEdge::kTop;
    case SlideDirection::kBottom:
      return SlideEdge::kBottom;
    case SlideDirection::kLeft:
      return SlideEdge::kLeft;
    case SlideDirection::kRight:
      break;
  }
  return SlideEdge::kRight;
}

}  // namespace

LoadResult SceneAdapter::Timed(bool ok, int channel) const {
  LoadResult result;
  result.ok = ok;
  result.channel = channel;
  // The timings are read from scene_.LoadTimes() at the moment of the call, which comes just after
  // the load.
  result.diskMs = scene_.LoadTimes().DiskMs();
  result.vramMs = scene_.LoadTimes().VramMs();
  return result;
}

LoadResult SceneAdapter::LoadBackground(std::string_view path) {
  int screen = 0;
  // Passes whether the game is in GM_STORY, and the scene reports through `screen` which screen it
  // filled.
  const bool ok = scene_.LoadBackground(path, frame_.GameMode == GM_STORY, &screen);
  return Timed(ok, screen);
}

LoadResult SceneAdapter::LoadCharacter(int slot, std::string_view path) {
  int buffer = 0;
  const bool ok = scene_.LoadCharacter(slot, path, &buffer);
  return Timed(ok, buffer);
}

LoadResult SceneAdapter::AnimeLoad(int number, std::string_view path) {
  const bool ok = scene_.LoadAnimationPicture(number, path);
  LoadResult result = Timed(ok, CharacterAnimation::BufferOfPicture(number));
  result.slot = CharacterAnimation::SlotOfPicture(number);
  return result;
}

void SceneAdapter::StartBackgroundScroll(ScrollDirection direction, int duration) {
  // The direction is cast by value, so the script and scene enums must list their directions in
  // the same order.
  scene_.StartBackgroundScroll(static_cast<BackgroundScroll::Direction>(direction), duration);
}

void SceneAdapter::StartRaster(RasterTarget target, int step, int growth, int duration, int) {
  // kCharacters rasters only the characters, kBackground only the background, and any other target
  // rasters both; phaseSpeed is not used.
  scene_.StartRaster(target != RasterTarget::kCharacters, target != RasterTarget::kBackground,
                     step, growth, duration);
}

void SceneAdapter::StartCharacterSlideIn(int slot, SlideDirection from, int position,
                                         int speed) {
  scene_.StartCharacterSlideIn(slot, EdgeOf(from), position, speed);
}

void SceneAdapter::StartCharacterSlideOut(int slot, SlideDirection to, int speed) {
  scene_.StartCharacterSlideOut(slot, EdgeOf(to), speed);
}

void SceneAdapter::StartShake(ShakeAxis axis, int duration) {
  // Any axis other than kVertical shakes horizontally.
  scene_.StartShake(axis == ShakeAxis::kVertical ? Shake::kVertical : Shake::kHorizontal,
                    duration);
}

void SceneAdapter::StartScreenEffect(int kind, int duration) {
  // Kinds outside 0 to 7 are ignored rather than cast into ScreenEffectKind.
  if (kind < 0 || kind > 7) return;
  scene_.StartScreenEffect(static_cast<ScreenEffectKind>(kind), duration);
}

SceneSnapshot SceneAdapter::Snapshot() const {
  const SceneLayers& layers = scene_.Layers();
  SceneSnapshot snapshot;
  snapshot.bgShown = layers.background.currentScreen;
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    const CharacterSlot& s = layers.characters[static_cast<std::size_t>(slot)];
    snapshot.chrFrontBuffer[slot] = s.currentBuffer;
    // Each buffer's alpha is taken from its first tile, or is 255 when the buffer has no tiles.
    snapshot.chrAlpha[slot][0] = s.buffers[0].TileCount() ? s.buffers[0].TileAlpha(0) : 255;
    snapshot.chrAlpha[slot][1] = s.buffers[1].TileCount() ? s.buffers[1].TileAlpha(0) : 255;
    snapshot.chrPosition[slot] = s.positionIndex;
    snapshot.chrVisible[slot] = s.visible;
  }
  snapshot.animeActive = scene_.Animation().Active();
  return snapshot;
}

}  // namespace advrun
