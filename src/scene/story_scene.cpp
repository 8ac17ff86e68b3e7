/*
 * Implements the story scene: loads pictures through the PictureLoader, mostly into the background
 * screen or character buffer that is not shown, and records each successful load's base name in
 * savedName. Each transition is built by the TransitionFactory, held in its own unique_ptr and
 * destroyed by AdvanceOne once its Advance reports the end, so a null pointer means "not running".
 * Draw picks one drawer per layer by a fixed priority. Advance runs once a frame. An ended "out"
 * screen effect leaves a cover that DrawOverlay keeps drawing until an "in" effect ends or the
 * stage is blanked or restored.
 */
#include "scene/story_scene.h"

#include "app/base/log.h"
#include "graphics/graphics_context.h"

namespace advrun {
namespace {

// Contains "SYSTEM", so the loader reads it from system.pkd. CoverAfterOut uses it to empty the
// shown screen after a wipe or page "out".
constexpr char kBlankPicture[] = "SYSTEM\\blank.png";

}  // namespace

// nowMs_ is declared before loader_, so it copies the clock before loader_ takes the argument by
// move. Reordering those members would leave nowMs_ empty.
StoryScene::StoryScene(const GamePackages& packages, PictureLoader::NowMs nowMs)
    : packages_(packages), nowMs_(nowMs), loader_(packages, std::move(nowMs)) {}

void StoryScene::Create(GraphicsContext& context) {
  // An empty clock reads as 0, so both stamps are 0 and the log shows "BG_INIT 0 ms".
  const std::uint64_t start = nowMs_ ? nowMs_() : 0;
  layers_.Create(context);
  const std::uint64_t end = nowMs_ ? nowMs_() : 0;
  // Both layer sets are made in one go; the log keeps the two lines the game always wrote.
  LogLine(kLogDetail, "BG_INIT " + std::to_string(end - start) + " ms");
  LogLine(kLogDetail, "CHR_INIT 0 ms");
}

void StoryScene::Release() {
  StopTransitions();
  screenEffect_.reset();
  layers_.Release();
}

// The target screen is reported through `screen` even when loading fails. savedName changes only
// on success, so a failed load keeps the previous name.
bool StoryScene::LoadBackground(std::string_view entry, bool storyMode, int* screen) {
  const int target = layers_.background.Other();
  if (screen) *screen = target;
  const bool ok = loader_.SubBGLoadFromPNG(layers_, target, entry, storyMode);
  if (ok) {
    // Base name after the last backslash: "BG\room.png" gives "room.png"; a name with no backslash
    // is kept whole.
    const std::size_t slash = entry.rfind('\\');
    layers_.background.savedName[target] =
        std::string(slash == std::string_view::npos ? entry : entry.substr(slash + 1));
  }
  return ok;
}

bool StoryScene::LoadCharacter(int slot, std::string_view entry, int* buffer) {
  // An out-of-range slot returns false before `buffer` is written, so the caller's value is left
  // untouched.
  if (slot < 0 || slot >= kCharacterSlots) return false;
  CharacterSlot& s = layers_.characters[static_cast<std::size_t>(slot)];
  const int target = s.Other();
  if (buffer) *buffer = target;
  const bool ok = loader_.SubChrLoadFromPNG(layers_, slot, target, entry);
  if (ok) {
    const std::size_t slash = entry.rfind('\\');
    s.savedName[target] =
        std::string(slash == std::string_view::npos ? entry : entry.substr(slash + 1));
  }
  return ok;
}

// The picture index alone fixes the slot and buffer, so this may write the buffer currently shown,
// unlike LoadCharacter.
bool StoryScene::LoadAnimationPicture(int picture, std::string_view entry) {
  if (picture < 0 || picture >= CharacterAnimation::kPictures) return false;
  const int slot = CharacterAnimation::SlotOfPicture(picture);
  const int buffer = CharacterAnimation::BufferOfPicture(picture);
  const bool ok = loader_.SubChrLoadFromPNG(layers_, slot, buffer, entry);
  if (ok) {
    const std::size_t slash = entry.rfind('\\');
    layers_.characters[static_cast<std::size_t>(slot)].savedName[buffer] =
        std::string(slash == std::string_view::npos ? entry : entry.substr(slash + 1));
  }
  return ok;
}

// storyMode false, so the loader's cache is bypassed and the file is always read. savedName is not
// touched.
bool StoryScene::LoadBackgroundScreen(int screen, std::string_view entry) {
  if (screen < 0 || screen > 1) return false;
  return loader_.SubBGLoadFromPNG(layers_, screen, entry, false);
}

// Transitions are jumped to their end before the layers are cleared, so no transition writes into
// the emptied stage afterwards.
void StoryScene::Blank() {
  StopTransitions();
  animation_.Stop();
  screenEffect_.reset();
  cover_ = Cover::kNone;
  BackgroundScreens& bg = layers_.background;
  for (int screen = 0; screen < 2; ++screen) {
    bg.screens[static_cast<std::size_t>(screen)].Clear();
    bg.lastLoaded[static_cast<std::size_t>(screen)].clear();
    bg.savedName[static_cast<std::size_t>(screen)].clear();
  }
  // Shows screen 0 with background alpha 255; its own StopTransitions call finds nothing left to
  // stop.
  ShowStillScreen(0);
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    CharacterSlot& s = layers_.characters[static_cast<std::size_t>(slot)];
    for (int buffer = 0; buffer < 2; ++buffer) {
      layers_.ClearCharacterImage(slot, buffer);
      s.lastLoaded[static_cast<std::size_t>(buffer)].clear();
      s.savedName[static_cast<std::size_t>(buffer)].clear();
    }
    layers_.ResetCharacterSlot(slot);
  }
}

void StoryScene::ShowStillScreen(int screen) {
  StopTransitions();
  // Any value other than 1 selects screen 0.
  layers_.background.currentScreen = screen == 1 ? 1 : 0;
  layers_.SetBackgroundAlpha(255);
}

void StoryScene::SwapBackground() {
  BackgroundScreens& bg = layers_.background;
  bg.currentScreen = bg.Other();
  // Alpha follows the shown screen: 255 when screen 1 is current, 0 when screen 0 is.
  layers_.SetBackgroundAlpha(bg.currentScreen == 1 ? 255 : 0);
}

void StoryScene::StartBackgroundChange(int durationMs) {
  // Durations of 0, 1 or negative swap at once instead of building a change.
  if (durationMs < 2) {
    SwapBackground();
    return;
  }
  // Assigning replaces any change still running; the old one gets no further Advance.
  change_ = make_.MakeBackgroundChange(durationMs);
}

void StoryScene::StartBackgroundScroll(BackgroundScroll::Direction direction, int durationMs) {
  scroll_ = make_.MakeBackgroundScroll(direction, durationMs);
}

void StoryScene::SyncBackgroundScroll() {
  // Does nothing when no scroll runs.
  if (scroll_) scroll_->MarkSkippable();
}

void StoryScene::StartBackgroundWipe(int durationMs) {
  wipe_ = make_.MakeBackgroundWipe(durationMs);
}

void StoryScene::StartRaster(bool background, bool characters, int rowStep, int growth,
                             int durationMs) {
  raster_ = make_.MakeRaster(background, characters, rowStep, growth, durationMs);
}

void StoryScene::StartShake(Shake::Axis axis, int durationMs) {
  shake_ = make_.MakeShake(axis, durationMs);
}

void StoryScene::StartCharacterChange(unsigned slots, int durationMs) {
  // A call while a change runs goes to Add on the running one, so one object serves every slot
  // passed since it started. The fade and the turn work the same way.
  if (characterChange_) {
    characterChange_->Add(slots, durationMs);
  } else {
    characterChange_ = make_.MakeCharacterChange(slots, durationMs);
  }
}

void StoryScene::StartCharacterFade(unsigned slots, int durationMs, bool fadeIn) {
  if (characterFade_) {
    characterFade_->Add(slots, durationMs, fadeIn);
  } else {
    characterFade_ = make_.MakeCharacterFade(slots, durationMs, fadeIn);
  }
}

void StoryScene::StartCharacterSlideIn(int slot, SlideEdge edge, int position, int speed) {
  // A single slide object, made on first use, carries slide-in, slide-out and move requests alike.
  if (!slide_) slide_ = make_.MakeCharacterSlide();
  slide_->SlideIn(slot, edge, position, speed);
}

void StoryScene::StartCharacterSlideOut(int slot, SlideEdge edge, int speed) {
  if (!slide_) slide_ = make_.MakeCharacterSlide();
  slide_->SlideOut(slot, edge, speed);
}

void StoryScene::StartCharacterMove(int slot, int position, int speed) {
  if (!slide_) slide_ = make_.MakeCharacterSlide();
  slide_->Move(slot, position, speed);
}

void StoryScene::StartCharacterTurn(unsigned slots, int durationMs) {
  if (turn_) {
    turn_->Add(slots, durationMs);
  } else {
    turn_ = make_.MakeCharacterTurn(slots, durationMs);
  }
}

// These set slot state directly, with no transition, and do not check `slot`.
void StoryScene::SetCharacterPosition(int slot, int position) {
  layers_.characters[static_cast<std::size_t>(slot)].positionIndex = position;
}

void StoryScene::SetCharacterVisible(int slot, bool visible) {
  layers_.characters[static_cast<std::size_t>(slot)].visible = visible;
}

void StoryScene::SwapCharacterBuffers(int slot) {
  CharacterSlot& s = layers_.characters[static_cast<std::size_t>(slot)];
  s.currentBuffer = s.Other();
}

void StoryScene::SetCharacterShadow(int slot, bool on) {
  layers_.characters[static_cast<std::size_t>(slot)].shadow = on;
}

void StoryScene::StartScreenEffect(ScreenEffectKind kind, int durationMs) {
  screenEffect_ = make_.MakeScreenEffect(kind, durationMs);
  // An effect that reveals the frame also reveals the picture loaded while it was covered.
  if (kind == ScreenEffectKind::kWipeIn || kind == ScreenEffectKind::kPageIn) {
    BackgroundScreens& bg = layers_.background;
    bg.currentScreen = bg.Other();
    // Landing on screen 0 leaves the background alpha as it was; only screen 1 forces 255.
    if (bg.currentScreen == 1) layers_.SetBackgroundAlpha(255);
  }
}

template <typename T>
bool StoryScene::AdvanceOne(std::unique_ptr<T>& transition, const EffectStep& step) {
  // True only when a transition existed and reported its end. It is then destroyed, so IsBusy and
  // the draw priority stop seeing it. A null pointer gives false.
  if (!transition || !transition->Advance(step)) return false;
  transition.reset();
  return true;
}

SceneFrameEvents StoryScene::Advance(const EffectStep& step) {
  // A held scene freezes only the background cross-fade and scroll; every other effect keeps
  // running.
  if (!step.sceneHeld) {
    AdvanceOne(change_, step);
    AdvanceOne(scroll_, step);
  }
  AdvanceOne(wipe_, step);
  AdvanceOne(raster_, step);
  AdvanceOne(shake_, step);
  AdvanceOne(characterChange_, step);
  AdvanceOne(characterFade_, step);
  AdvanceOne(slide_, step);
  AdvanceOne(turn_, step);
  SceneFrameEvents events;
  if (screenEffect_) {
    // Kind and direction are read before AdvanceOne, because a finished effect is destroyed inside
    // it.
    const ScreenEffectKind kind = screenEffect_->Kind();
    const bool in = screenEffect_->IsIn();
    if (AdvanceOne(screenEffect_, step)) {
      events.screenEffectEnded = true;
      if (in) {
        cover_ = Cover::kNone;
      } else {
        CoverAfterOut(kind);
        // White and black "out" effects also leave a cover but do not report screenCovered.
        events.screenCovered = kind == ScreenEffectKind::kWipeOut ||
                               kind == ScreenEffectKind::kPageOut;
      }
    }
  }
  return events;
}

void StoryScene::CoverAfterOut(ScreenEffectKind kind) {
  // White out leaves a white cover; every other "out" kind leaves black.
  if (kind == ScreenEffectKind::kWhiteOut) {
    cover_ = Cover::kWhite;
    return;
  }
  cover_ = Cover::kBlack;
  if (kind == ScreenEffectKind::kBlackOut) return;
  // A wipe or page "out" leaves nothing behind the cover: a blank picture and empty slots.
  loader_.SubBGLoadFromPNG(layers_, layers_.background.currentScreen, kBlankPicture, true);
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    CharacterSlot& s = layers_.characters[static_cast<std::size_t>(slot)];
    layers_.ClearCharacterImage(slot, s.currentBuffer);
    s.lastLoaded[static_cast<std::size_t>(s.currentBuffer)].clear();
  }
}

void StoryScene::DrawBackground(GraphicsContext& context) const {
  // Only the first running of change, wipe, background raster and scroll draws; otherwise the
  // plain layers do.
  if (change_) {
    change_->Draw(context);
  } else if (wipe_) {
    wipe_->Draw(context);
  } else if (raster_ && raster_->OnBackground()) {
    raster_->Draw(context);
  } else if (scroll_) {
    scroll_->Draw(context);
  } else {
    layers_.DrawBackground(context);
  }
}

void StoryScene::DrawCharacters(GraphicsContext& context) const {
  // Priority: slide, turn, change, animation, character raster, fade, then the plain layers.
  if (slide_) {
    slide_->Draw(context);
  } else if (turn_) {
    turn_->Draw(context);
  } else if (characterChange_) {
    characterChange_->Draw(context);
  } else if (animation_.Active()) {
    animation_.Draw(context);
  } else if (raster_ && raster_->OnCharacters()) {
    raster_->DrawCharacters(context);
  } else if (characterFade_) {
    characterFade_->Draw(context);
  } else {
    layers_.DrawCharacters(context);
  }
}

void StoryScene::DrawOverlay(GraphicsContext& context) const {
  // A running effect hides the cover. With neither running, nothing is drawn.
  if (screenEffect_) {
    screenEffect_->Draw(context);
  } else if (cover_ != Cover::kNone) {
    DrawCover(context, cover_ == Cover::kWhite);
  }
}

bool StoryScene::IsBusy() const {
  // The character animation is not counted, so the story does not wait for it.
  return change_ || scroll_ || wipe_ || raster_ || shake_ || characterChange_ || characterFade_ ||
         slide_ || turn_ || screenEffect_;
}

void StoryScene::StopTransitions() {
  // Each family ends at once in the state it would have reached.
  EffectStep jump;
  // A jump step makes each transition finish in one Advance; the screen effect is not touched
  // here.
  jump.jump = true;
  AdvanceOne(change_, jump);
  AdvanceOne(scroll_, jump);
  AdvanceOne(wipe_, jump);
  AdvanceOne(raster_, jump);
  AdvanceOne(shake_, jump);
  AdvanceOne(characterChange_, jump);
  AdvanceOne(characterFade_, jump);
  AdvanceOne(slide_, jump);
  AdvanceOne(turn_, jump);
  // Shake offsets are zeroed after the jumps, so the layers draw unshifted.
  layers_.shakeX = layers_.shakeY = 0;
}

}  // namespace advrun
