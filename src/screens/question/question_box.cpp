/*
 * Draws the yes/no question box and turns pointer and key input into an answer. Open sets the
 * frame's confirmOpen flag, which Draw checks first. Each Draw moves the choice by hover or the
 * arrow keys, closes on Escape or the right button, draws the box from the sheet and calls Answer
 * on a confirm trigger. Answer closes the box before calling the ports: yes to the title question
 * runs returnToTitle then saveReadRecord, and yes to the quit question sets quitRequested.
 */
#include "screens/question/question_box.h"

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "platform/core/text/encoding.h"
#include "platform/input/key_codes.h"

namespace advrun {
namespace {

// SYSTEM\dialog_base1.png: the box tile, two ornaments for the box's top corners, and yes / no
// each normal and highlighted.
constexpr SheetPiece kBoxTile{0, 0, 32, 32};
constexpr SheetPiece kOrnamentLeft{32, 0, 64, 64};
constexpr SheetPiece kOrnamentRight{96, 0, 64, 64};
constexpr SheetPiece kYes[2] = {{0, 64, 128, 32}, {0, 96, 128, 32}};
constexpr SheetPiece kNo[2] = {{128, 64, 128, 32}, {128, 96, 128, 32}};

// The pointer counts as an 8-pixel square from the cursor position, so PointerOver tests overlap
// rather than a single point.
constexpr int kPointerBox = 8;
constexpr int kFontHeight = 20;

}  // namespace

QuestionBox::QuestionBox(GameFrame& frame, GraphicsContext& graphics,
                         const CPackFile& systemPackage, Ports ports)
    : frame_(frame),
      graphics_(graphics),
      systemPackage_(systemPackage),
      ports_(std::move(ports)),
      titleText_(Sjis("タイトルに戻りますか？")),
      quitText_(Sjis("本当に終了しますか？")) {}

void QuestionBox::Init() {
  sheet_.Load(graphics_, systemPackage_, kPictureName);
  if (!font_.Create(graphics_, kFontHeight, false, true, Sjis("ＭＳ ゴシック"))) {
    LogLine(kLogError, "question box: no font for its text");
  }
}

void QuestionBox::Release() {
  sheet_.Release();
  font_.Release();
}

void QuestionBox::Open(bool titleQuestion) {
  frame_.confirmOpen = true;
  questionIsTitle = titleQuestion;
  questionChoice = 1;
}

void QuestionBox::Close() {
  frame_.confirmOpen = false;
  questionIsTitle = false;
}

bool QuestionBox::PointerOver(const Rect& button) const {
  if (!frame_.cursorInside) return false;
  const int x = frame_.cursorPos.x;
  const int y = frame_.cursorPos.y;
  // Edges are half-open: a cursor at x = 250 overlaps a button starting at 256 since 256 < 250 +
  // 8, while one at x = 384 misses kYesButton, whose right edge is 384.
  return x < button.right && button.left < x + kPointerBox && y < button.bottom &&
         button.top < y + kPointerBox;
}

void QuestionBox::Draw() {
  if (!frame_.confirmOpen) return;
  CInput& input = frame_.Input();
  const bool overYes = PointerOver(kYesButton);
  const bool overNo = PointerOver(kNoButton);
  if (overYes) questionChoice = 0;
  if (overNo) questionChoice = 1;
  // Arrow keys are read after hover, so in one frame a key press overrides the pointer.
  if (input.KeyPressed(DIK_LEFT)) questionChoice = 0;
  if (input.KeyPressed(DIK_RIGHT)) questionChoice = 1;

  // Escape or a held right button always means "no".
  if (input.KeyPressed(DIK_ESCAPE) || input.MouseDown(1) || frame_.rightClick) {
    Close();
    return;
  }

  DrawBox();

  // The question itself blocks the ordinary confirm; it asks with the kind no question blocks.
  const bool byMouse =
      (overYes || overNo) && frame_.IsTriggered(kTriggerConfirmAlways, &kMouseOnly);
  // A keyboard confirm answers with the current choice wherever the pointer is; a mouse confirm
  // counts only over a button.
  const bool byKey = !byMouse && frame_.IsTriggered(kTriggerConfirmAlways, &kKeyboardOnly);
  if (byMouse || byKey) Answer();
}

void QuestionBox::DrawBox() {
  graphics_.UnbindTexture();
  const int tile = kBoxTile.w;
  // The box is covered with 32-pixel tiles; its 320 by 128 size is a multiple of 32, so the tiles
  // fill it exactly, 10 across and 4 down.
  for (int y = kBox.top; y < kBox.bottom; y += tile) {
    for (int x = kBox.left; x < kBox.right; x += tile) {
      sheet_.Draw(graphics_, kBoxTile, static_cast<float>(x), static_cast<float>(y), kBoxColour,
                  kBoxTileAlpha, 0);
    }
  }
  sheet_.Draw(graphics_, kOrnamentLeft, kBox.left - 8.0f, kBox.top - 8.0f);
  sheet_.Draw(graphics_, kOrnamentRight, kBox.right - 56.0f, kBox.top - 8.0f);
  // The second picture of each pair, the highlighted one, marks the current choice.
  sheet_.Draw(graphics_, kYes[questionChoice == 0 ? 1 : 0], kYesButton.left, kYesButton.top);
  sheet_.Draw(graphics_, kNo[questionChoice == 1 ? 1 : 0], kNoButton.left, kNoButton.top);
  font_.DrawText(questionIsTitle ? titleText_ : quitText_, kTextRect,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0xFFFFFFFF);
}

void QuestionBox::Answer() {
  if (questionChoice != 0) {
    Close();
    return;
  }
  if (questionIsTitle) {
    Close();
    if (ports_.returnToTitle) ports_.returnToTitle();
    if (ports_.saveReadRecord) ports_.saveReadRecord();
    return;
  }
  Close();
  frame_.quitRequested = true;
  if (ports_.saveReadRecord) ports_.saveReadRecord();
}

}  // namespace advrun
