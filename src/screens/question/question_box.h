#pragma once
// The question box over every screen: "タイトルに戻りますか？" or "本当に終了しますか？" with yes
// and no. While it is open the dispatcher runs it after the screen of the mode, whose input steps
// see nothing (IsTriggered refuses them). Escape or the right button answers no; yes returns to
// the title, or ends the program after the read-text record is saved.
#include <functional>
#include <string>

#include "graphics/text_font.h"
#include "platform/input/game_frame.h"
#include "screens/screen.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class QuestionBox final : public Screen {
 public:
  static constexpr char kPictureName[] = "SYSTEM\\dialog_base1.png";
  static constexpr Rect kBox{240, 236, 560, 364};
  static constexpr Rect kYesButton{256, 332, 384, 364};
  static constexpr Rect kNoButton{416, 332, 544, 364};
  static constexpr Rect kTextRect{240, 268, 560, 300};
  static constexpr std::uint32_t kBoxColour = 0x666666;
  static constexpr int kBoxTileAlpha = 168;

  struct Ports {
    // The "yes" of the title question: leave the story for the title screen.
    std::function<void()> returnToTitle;
    // text.dat, saved before the title or the end of the program.
    std::function<void()> saveReadRecord;
  };

  QuestionBox(GameFrame& frame, GraphicsContext& graphics, const CPackFile& systemPackage,
              Ports ports);

  // DIALOG_Init: SYSTEM\dialog_base1.png and the question font, at the resource initialisation.
  void Init();
  void Release();

  // Opens a question with the choice on "no". The title's quit item asks only when none is open.
  void Open(bool titleQuestion);
  void Close();
  bool IsOpen() const { return frame_.confirmOpen; }

  // DIALOG_Proc, run by the dispatcher after the mode's screen while a question is open.
  void Draw() override;

  bool questionIsTitle = false;
  int questionChoice = 1;  // 0 yes, 1 no

 private:
  bool PointerOver(const Rect& button) const;
  void DrawBox();
  void Answer();

  GameFrame& frame_;
  GraphicsContext& graphics_;
  const CPackFile& systemPackage_;
  Ports ports_;
  PictureSheet sheet_;
  CTextFont font_;
  std::string titleText_;
  std::string quitText_;
};

}  // namespace advrun
