/*
 * Runs the title screen as a per-frame state machine over titleState. Draw calls Enter for the
 * entering states, which draws the black cover and moves to the music step. StartMusic then draws
 * the title and starts the music if it is silent. RunMenu hit-tests and draws the seven captions
 * and decides a row, and DecideRow either acts through the Exits and SaveLoadEntry ports or sets a
 * state that the next Draw runs. Reset, ReturnToTitle and ReturnFromGallery load the title
 * pictures into the story scene's background screens and set the cover that RunNewGameFade fades
 * in.
 */
#include "screens/title/title_screen.h"

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "platform/input/key_codes.h"
#include "scene/story_scene.h"
#include "sound/sound_channels.h"
#include "sound/system_sounds.h"

namespace advrun {
namespace {

constexpr char kTitleMusic[] = "title.ogg";

enum Row { kNewGame, kLoad, kCgGallery, kRecollection, kSoundRoom, kSettings, kQuit };

// Row r spans x 32 to 288 and y from 224+36r for 32 px, leaving 4 px between rows; row 8 starts at
// 512.
Rect HitRow(int row) {
  const int top = TitleScreen::kMenuTop + TitleScreen::kRowPitch * row;
  return {TitleScreen::kMenuLeft, top, TitleScreen::kMenuLeft + TitleMenuPictures::kWidth,
          top + TitleScreen::kRowHeight};
}

}  // namespace

TitleScreen::TitleScreen(GameFrame& frame, GraphicsContext& graphics,
                         const CPackFile& systemPackage, StoryScene& scene,
                         CSoundChannels& channels, Exits exits)
    : frame_(frame),
      graphics_(graphics),
      systemPackage_(systemPackage),
      scene_(scene),
      channels_(channels),
      exits_(std::move(exits)),
      input_(frame, kPointerBox) {}

void TitleScreen::Reset() {
  channels_.StopStorySounds();
  titleState = kEntering;
  items_.Load(graphics_, systemPackage_);
  titleFade = 0;
  channels_.StopSystemSound(kSystemSoundLogo);
  // Screen 1 gets the blank picture and screen 0 the title picture, which is the one shown.
  LoadTitlePictures();
  channels_.LoadSystemSounds();
  // The cover is a full-screen, opaque black sprite used on the entering frames and by the
  // new-game fade.
  cover_.Init(0, 0, 800, 600);
  cover_.SetColor(0x000000);
  cover_.SetAlpha(255);
  cover_.SetBlendMode(0);
}

void TitleScreen::LoadTitlePictures() {
  scene_.LoadBackgroundScreen(1, kBackPicture);
  scene_.LoadBackgroundScreen(0, kPicture);
  scene_.ShowStillScreen(0);
}

void TitleScreen::ReturnToTitle() {
  channels_.StopStorySounds();
  if (exits_.leaveStory) exits_.leaveStory();
  // leaveStory runs before Reset reloads the title, and the state is then put on the music step
  // instead of kEntering.
  Reset();
  frame_.GameMode = GM_TITLE;
  titleState = kStartMusic;
}

void TitleScreen::ReturnFromGallery() {
  LoadTitlePictures();
  cover_.SetAlpha(255);
  cover_.SetBlendMode(0);
  frame_.GameMode = GM_TITLE;
  titleState = kStartMusic;
}

void TitleScreen::Release() { items_.Release(); }

void TitleScreen::DrawCover(int alpha) {
  cover_.SetAlpha(alpha);
  cover_.Draw(graphics_, 0, 0, 800, 600);
}

void TitleScreen::Draw() {
  // Enter sets kStartMusic before the switch, so both entering states draw the cover and reach
  // StartMusic, and then the menu, within this one frame.
  if (titleState < kMenu) Enter();
  switch (titleState) {
    case kStartMusic:
      StartMusic();
      break;
    case kMenu:
      RunMenu();
      break;
    case kNewGameFade:
      RunNewGameFade();
      break;
    case kEnterCgGallery:
      EnterGallery(exits_.openCgGallery);
      break;
    case kEnterRecollection:
      EnterGallery(exits_.openRecollection);
      break;
    case kEnterSoundRoom:
      EnterGallery(exits_.openSoundRoom);
      break;
    default:
      break;
  }
}

void TitleScreen::Enter() {
  // Any decide or cancel while the title comes up cuts the opening's logo sound short.
  const bool decided = frame_.IsTriggered(kTriggerConfirm, nullptr);
  const bool cancelled = frame_.IsTriggered(kTriggerCancel, nullptr);
  if (decided || cancelled) channels_.StopSystemSound(kSystemSoundLogo);
  DrawCover(255);
  titleState = kStartMusic;
}

void TitleScreen::StartMusic() {
  // Screen 0, the title picture, is drawn over the cover that Enter drew this frame.
  scene_.Layers().background.currentScreen = 0;
  graphics_.UnbindTexture();
  scene_.DrawBackground(graphics_);
  // Back from a gallery or the settings the music plays on; only silence restarts it.
  if (!channels_.music().IsPlaying()) {
    channels_.StopMusic(0, false);
    channels_.PlayMusic(kTitleMusic);
  }
  titleState = kMenu;
}

void TitleScreen::MoveCursorByKeys() {
  // Up and down walk the seven items, so the menu can be played without a mouse.
  CInput& keys = frame_.Input();
  const int items = TitleMenuPictures::kItems;
  // Taking the cursor modulo 7 first keeps a cursor left on row 7 or 8 in range: up from 0 gives
  // 6, up from 8 gives (1+6)%7 = 0, and down from 8 gives 2.
  if (keys.KeyPressed(DIK_UP)) titleCursor = (titleCursor % items + items - 1) % items;
  if (keys.KeyPressed(DIK_DOWN)) titleCursor = (titleCursor + 1) % items;
}

void TitleScreen::RunMenu() {
  scene_.Layers().background.currentScreen = 0;
  const bool questionOpen = frame_.confirmOpen;
  if (!questionOpen) {
    // The pointer takes the cursor when it moves or clicks; resting, it leaves the keys alone.
    const bool pointerActed = frame_.cursorPos.x != lastPointer_.x ||
                              frame_.cursorPos.y != lastPointer_.y || frame_.leftClick;
    // The last position is updated on every frame without a question, so only movement since the
    // previous frame counts.
    lastPointer_ = frame_.cursorPos;
    for (int row = 0; row < kHitRows; ++row) {
      // Hits runs for every row even while the pointer rests, so a click on a row can still decide
      // it. Rows 7 and 8 can also take the cursor, though no caption is drawn for them.
      if (input_.Hits(HitRow(row)) && pointerActed) titleCursor = row;
    }
    if (frame_.windowActive && !frame_.AltEnterHeld()) MoveCursorByKeys();
  } else {
    // With a question open, no hit from this frame is kept for Decided.
    input_.ForgetHits();
  }
  graphics_.UnbindTexture();
  scene_.DrawBackground(graphics_);
  for (int i = 0; i < TitleMenuPictures::kItems; ++i) {
    items_.Draw(graphics_, i, kMenuLeft, kMenuTop + kRowPitch * i, i == titleCursor);
  }
  if (questionOpen) return;
  if (input_.Decided()) {
    channels_.PlaySystemSound(kSystemSoundOk);
    // The ok sound plays for every decided row, including rows whose exit is empty.
    DecideRow(titleCursor);
  }
}

void TitleScreen::DecideRow(int row) {
  switch (row) {
    case kNewGame:
      titleFade = 0;
      titleState = kNewGameFade;
      break;
    case kLoad:
      // Without a save/load screen the load row only logs. Otherwise enableSaveLoad runs before
      // the screen opens with GM_TITLE as its return mode.
      if (!saveLoad_) {
        LogLine(kLogError, "title: there is no save/load screen to load from");
        break;
      }
      if (exits_.enableSaveLoad) exits_.enableSaveLoad();
      saveLoad_->OpenSaveLoad(SaveLoadFace::kLoad, GM_TITLE);
      break;
    case kCgGallery:
      // Gallery rows only change the state; the gallery opens on the next Draw.
      if (exits_.openCgGallery) titleState = kEnterCgGallery;
      break;
    case kRecollection:
      if (exits_.openRecollection) titleState = kEnterRecollection;
      break;
    case kSoundRoom:
      if (exits_.openSoundRoom) titleState = kEnterSoundRoom;
      break;
    case kSettings:
      if (exits_.openSettings) exits_.openSettings();
      break;
    case kQuit:
      if (!frame_.confirmOpen && exits_.askQuit) exits_.askQuit();
      break;
    default:
      break;  // rows 7 and 8: the ok sound and nothing else
  }
}

void TitleScreen::RunNewGameFade() {
  graphics_.UnbindTexture();
  scene_.DrawBackground(graphics_);
  // At 0.512 per ms the cover passes 256 after about 500 ms, e.g. 32 frames of 16 ms.
  titleFade += static_cast<float>(frame_.elapsedMs) * kFadePerMs;
  DrawCover(static_cast<int>(titleFade));
  if (titleFade > 256.0f) StartNewGame();
}

void TitleScreen::StartNewGame() {
  if (exits_.startNewGame) exits_.startNewGame();
  // The cover is drawn opaque on the frame the new game starts.
  DrawCover(255);
}

void TitleScreen::EnterGallery(const std::function<void()>& open) {
  if (open) open();
  // After the gallery's opener runs, the title's next Draw starts at the music step, which
  // restarts the music only if it is silent.
  titleState = kStartMusic;
}

}  // namespace advrun
