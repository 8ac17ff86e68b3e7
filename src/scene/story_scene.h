#pragma once
// The scene of the story screen: the background and character layers, the pictures loaded into
// them, the transitions and the animation that run over them, and the full-screen effect on top.
// Each frame the story draws the background, (the movie,) the characters, the text window and
// then the overlay, and advances the running effects by the frame's time. The story waits for a
// timed effect by asking IsBusy.
#include <cstdint>
#include <memory>
#include <string_view>

#include "scene/animation/character_animation.h"
#include "scene/layers/scene_layers.h"
#include "scene/loading/picture_loader.h"
#include "scene/transitions/background_change.h"
#include "scene/transitions/background_scroll.h"
#include "scene/transitions/background_wipe.h"
#include "scene/transitions/character_change.h"
#include "scene/transitions/character_fade.h"
#include "scene/transitions/character_slide.h"
#include "scene/transitions/character_turn.h"
#include "scene/transitions/raster.h"
#include "scene/transitions/screen_effect.h"
#include "scene/transitions/shake.h"
#include "scene/transitions/transition_factory.h"

namespace advrun {

class GraphicsContext;
struct GamePackages;
struct SceneRestore;

// What the scene's effects did in one frame, for the story around it.
struct SceneFrameEvents {
  bool screenEffectEnded = false;
  // ...and it left the frame covered (a wipe or page "out"): the story empties the text window.
  bool screenCovered = false;
};

class StoryScene {
 public:
  StoryScene(const GamePackages& packages, PictureLoader::NowMs nowMs);
  StoryScene(const StoryScene&) = delete;
  StoryScene& operator=(const StoryScene&) = delete;

  // The layers, blank (logs "BG_INIT %d ms" and "CHR_INIT %d ms").
  void Create(GraphicsContext& context);
  void Release();

  // Loading into the screen or buffer that is not shown. `entry` is the package entry name.
  bool LoadBackground(std::string_view entry, bool storyMode, int* screen);
  bool LoadCharacter(int slot, std::string_view entry, int* buffer);
  bool LoadAnimationPicture(int picture, std::string_view entry);
  // A picture into a named background screen, outside the story's cache (the title's pictures).
  bool LoadBackgroundScreen(int screen, std::string_view entry);
  // A new game starts on an empty stage: both background screens and every character buffer
  // cleared, no transition, effect or cover left, screen 0 shown, and the loaders' remembered
  // names forgotten so the story's first pictures are read afresh.
  void Blank();
  // The title shows background screen 0 as it is: transitions ended, screen 1 opaque.
  void ShowStillScreen(int screen);
  const PictureLoadTimes& LoadTimes() const { return loader_.Times(); }

  void SwapBackground();
  void StartBackgroundChange(int durationMs);
  void StartBackgroundScroll(BackgroundScroll::Direction direction, int durationMs);
  bool IsBackgroundScrolling() const { return scroll_ != nullptr; }
  void SyncBackgroundScroll();
  void StartBackgroundWipe(int durationMs);
  void StartRaster(bool background, bool characters, int rowStep, int growth, int durationMs);
  void StartShake(Shake::Axis axis, int durationMs);

  void StartCharacterChange(unsigned slots, int durationMs);
  void StartCharacterFade(unsigned slots, int durationMs, bool fadeIn);
  void StartCharacterSlideIn(int slot, SlideEdge edge, int position, int speed);
  void StartCharacterSlideOut(int slot, SlideEdge edge, int speed);
  void StartCharacterMove(int slot, int position, int speed);
  void StartCharacterTurn(unsigned slots, int durationMs);
  void SetCharacterPosition(int slot, int position);
  void SetCharacterVisible(int slot, bool visible);
  void SwapCharacterBuffers(int slot);
  void SetCharacterShadow(int slot, bool on);

  CharacterAnimation& Animation() { return animation_; }
  void StartScreenEffect(ScreenEffectKind kind, int durationMs);

  // Once a frame, before the script runs: the animation's step.
  void TickAnimation(std::uint64_t frameTimeMs) { animation_.Tick(frameTimeMs); }
  // Once a frame, after drawing: every running effect moves on (the background cross-fade and
  // scroll only while the story does not hold the scene).
  SceneFrameEvents Advance(const EffectStep& step);

  void DrawBackground(GraphicsContext& context) const;
  void DrawCharacters(GraphicsContext& context) const;
  // The full-screen effect, or the cover an "out" effect left; drawn over the text window.
  void DrawOverlay(GraphicsContext& context) const;

  // A timed effect the story waits for is still running.
  bool IsBusy() const;
  bool IsScreenEffectActive() const { return screenEffect_ != nullptr; }

  // Ends every background and character transition where it would end (loading a save).
  void StopTransitions();
  // Loading a save: forgets the names the loaders remember (so every picture is read again),
  // ends every effect and rebuilds pictures, shown screen and buffers, positions and visibility.
  void ForgetLoadedNames();
  void Restore(const SceneRestore& scene);

  SceneLayers& Layers() { return layers_; }
  const SceneLayers& Layers() const { return layers_; }

 private:
  template <typename T>
  static bool AdvanceOne(std::unique_ptr<T>& transition, const EffectStep& step);
  void CoverAfterOut(ScreenEffectKind kind);

  const GamePackages& packages_;
  PictureLoader::NowMs nowMs_;
  SceneLayers layers_;
  PictureLoader loader_;
  TransitionFactory make_{layers_};
  CharacterAnimation animation_{layers_};

  std::unique_ptr<BackgroundChange> change_;
  std::unique_ptr<BackgroundScroll> scroll_;
  std::unique_ptr<BackgroundWipe> wipe_;
  std::unique_ptr<Raster> raster_;
  std::unique_ptr<Shake> shake_;
  std::unique_ptr<CharacterChange> characterChange_;
  std::unique_ptr<CharacterFade> characterFade_;
  std::unique_ptr<CharacterSlide> slide_;
  std::unique_ptr<CharacterTurn> turn_;
  std::unique_ptr<ScreenEffect> screenEffect_;
  // What an ended "out" effect left over the frame: none, white or black.
  enum class Cover { kNone, kWhite, kBlack } cover_ = Cover::kNone;
};

}  // namespace advrun
