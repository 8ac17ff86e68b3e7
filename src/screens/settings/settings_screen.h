#pragma once
// The settings screen (GM_OPTION): pages of option rows over CONFIG\OPTION.png, the page tabs on
// the right and the back button. Update is OPTION_Proc (input), Draw is OPTION_Flip (drawing).
// Every change takes effect at once: the text style on the story's text window, the levels on the
// sound channels through the level tables, the window mode as Alt+Enter does it. system.dat is
// written whenever the screen is left (back, right click or Escape).
#include <functional>
#include <string>
#include <vector>

#include "app/base/game_modes.h"
#include "graphics/rounded_box.h"
#include "graphics/sprite.h"
#include "graphics/text_font.h"
#include "platform/input/game_frame.h"
#include "screens/screen.h"
#include "screens/settings/option_rows.h"
#include "screens/settings/option_tile_sheet.h"
#include "screens/system/system_screen_input.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun {

class CPackFile;
class CSoundChannels;
class CTexture;
class GraphicsContext;
struct SYSTEMDATA;

// The screen's state (members of the game object in the original design).
struct SettingsState {
  int optionPage = 0;  // kept from one visit to the next
  GameModeValue optionReturnMode = GM_TITLE;
  int hoveredRow = -1;    // -1 none
  int hoveredOption = 0;  // -1 the back button
  int hoveredTab = -1;    // the tab under the pointer this frame, -1 none
};

class SettingsScreen final : public Screen {
 public:
  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    SYSTEMDATA& settings;
    CSoundChannels& channels;
    // The shared system texture systex2 (box corners), filled before Init.
    const CTexture& systex2;
  };
  // What the screen changes outside itself.
  struct Ports {
    // The window's actual state (true: windowed); the window-mode row shows it.
    std::function<bool()> windowed;
    // The story's text window takes the new text style.
    std::function<void(int style)> setTextStyle;
  };

  SettingsScreen(const Services& services, Ports ports);

  // OPTION_Init: the screen picture, the tab pictures, the frame sprites.
  void Init(const CPackFile& systemPackage);
  // Init put off until the screen is first opened: the title never needs it, and the start-up is
  // spared a full-screen picture.
  void InitWhenFirstOpened(const CPackFile& systemPackage) { pictureSource_ = &systemPackage; }
  // Fonts (made again after each device reset).
  void CreateDeviceResources();
  void ReleaseDeviceResources();
  void Release();

  // Switches to GM_OPTION; leaving returns to `returnMode` and then calls `returned` (the title
  // takes its music step again). The page is the one shown last.
  void Open(GameModeValue returnMode, std::function<void()> returned = {});

  void Update() override;  // OPTION_Proc
  void Draw() override;    // OPTION_Flip

  const SettingsState& State() const { return state_; }

 private:
  void HitTest();
  void Decide();
  void Choose(const OptionRow& row, int option);
  void Leave();

  void DrawTabs();
  void DrawRows();
  void DrawRow(const OptionRow& row, int rowIndex, const std::vector<std::string>& captions,
               const std::string& label);

  Services services_;
  Ports ports_;
  SystemScreenInput input_;
  SettingsState state_;
  std::function<void()> returned_;
  OptionTileSheet backdrop_;
  PictureSheet parts_;
  CRoundedBoxes boxes_;
  CSprite separator_;
  CTextFont labelFont_;
  CTextFont captionFont_;
  // The rows' texts in CP932, converted once: [page][row].
  std::vector<std::vector<std::string>> labels_;
  std::vector<std::vector<std::vector<std::string>>> captions_;
  const CPackFile* pictureSource_ = nullptr;  // set while Init is put off
  bool ready_ = false;
};

}  // namespace advrun
