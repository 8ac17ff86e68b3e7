#pragma once
// The title screen (GM_TITLE): the title picture with a column of seven items, the title music,
// and the hub of the game: a new story, loading a save, the galleries, the settings and the way
// out. Everything happens in one step per frame (TITLE_Proc, run as Draw), driven by titleState:
// below 21 entering, 21 the menu, 22 the fade into a new game, 30/40/60 entering a gallery.
#include <cstdint>
#include <functional>

#include "graphics/sprite.h"
#include "platform/input/game_frame.h"
#include "screens/screen.h"
#include "screens/system/save_load_entry.h"
#include "screens/system/system_screen_input.h"
#include "screens/title/title_menu_pictures.h"

namespace advrun {

class CPackFile;
class CSoundChannels;
class GraphicsContext;
class StoryScene;

class TitleScreen final : public Screen {
 public:
  static constexpr int kMenuLeft = 32;
  static constexpr int kMenuTop = 224;
  static constexpr int kRowPitch = 36;
  static constexpr int kRowHeight = 32;
  static constexpr int kHitRows = 9;  // rows 7 and 8 are hit but do nothing
  static constexpr int kPointerBox = 4;
  static constexpr float kFadePerMs = 0.512f;
  // The title's picture, shown over the black one behind it.
  static constexpr char kPicture[] = "SYSTEM\\TITLE\\title.png";
  static constexpr char kBackPicture[] = "SYSTEM\\blank.png";

  enum State : int {
    kEntering = 0,
    kStartMusic = 20,
    kMenu = 21,
    kNewGameFade = 22,
    kEnterCgGallery = 30,
    kEnterRecollection = 40,
    kEnterSoundRoom = 60,
  };

  // Where the title leads. An empty entry is a screen this build does not have yet: its item
  // plays the ok sound and nothing else happens.
  struct Exits {
    // Starts SCP\startup.scp on an empty stage in story mode, with save and load enabled.
    std::function<void()> startNewGame;
    // Save and load may be offered in the story from now on (a load from the title).
    std::function<void()> enableSaveLoad;
    std::function<void()> openSettings;
    std::function<void()> openCgGallery;
    std::function<void()> openRecollection;
    std::function<void()> openSoundRoom;
    // The quit question ("本当に終了しますか？").
    std::function<void()> askQuit;
    // What the story must drop when the title takes over: open questions, the story menu,
    // clickable mode, voices; and the read-text record saved.
    std::function<void()> leaveStory;
  };

  TitleScreen(GameFrame& frame, GraphicsContext& graphics, const CPackFile& systemPackage,
              StoryScene& scene, CSoundChannels& channels, Exits exits);

  // TITLE_Reset: the item pictures, the title pictures in the background screens, the seven
  // system sounds; the music and script effects stopped.
  void Reset();
  // The story's end, @QUIT_TO_OP and the title question: everything of the story stopped and
  // saved, the title rebuilt and shown from its music step.
  void ReturnToTitle();
  // A gallery or the settings hand the title back: the title music resumes only if silent.
  void Resume() { titleState = kStartMusic; }
  // A gallery is left: the title pictures back in the background screens, the title shown from
  // its music step (a gallery's music was stopped by the gallery if it had to be).
  void ReturnFromGallery();
  void Release();
  // The save/load screen the load item opens (null: none in this build).
  void SetSaveLoadEntry(SaveLoadEntry* entry) { saveLoad_ = entry; }

  // TITLE_Proc.
  void Draw() override;

  int titleState = kEntering;
  int titleCursor = 0;
  float titleFade = 0;

 private:
  void Enter();
  void StartMusic();
  void RunMenu();
  void MoveCursorByKeys();
  void DecideRow(int row);
  void RunNewGameFade();
  void StartNewGame();
  void EnterGallery(const std::function<void()>& open);
  void LoadTitlePictures();
  void DrawCover(int alpha);

  GameFrame& frame_;
  GraphicsContext& graphics_;
  const CPackFile& systemPackage_;
  StoryScene& scene_;
  CSoundChannels& channels_;
  Exits exits_;
  SaveLoadEntry* saveLoad_ = nullptr;
  SystemScreenInput input_;
  TitleMenuPictures items_;
  CSprite cover_;
  PointerPosition lastPointer_{};
};

}  // namespace advrun
