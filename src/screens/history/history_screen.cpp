/*
 * Runs the history screen, which replays older pages of the story in its text window. OpenHistory
 * saves the window, shows the newest older entry and switches the game mode. Each Draw then draws
 * the story scene, slides the buttons in, and runs the hover, scroll bar, paging, decision and
 * cancel handlers in turn, any of which may leave. Leaving through Return restores the window and
 * the previous mode; RollBack instead rebuilds the story from the shown entry's snapshot. The
 * shown index and voice turn live in state_, and ShowEntry resets them.
 */
#include "screens/history/history_screen.h"

#include <algorithm>
#include <string>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "platform/input/key_codes.h"
#include "screens/history/history_index.h"
#include "sound/sound_channels.h"
#include "sound/system_sounds.h"
#include "storage/pack_file.h"

namespace advrun {

namespace layout = history_layout;
namespace index_rules = history_index;

namespace {

constexpr int kPointerBox = 8;
// A page has at most 96 glyphs, so far fewer pauses than this; the bound only guards the loop.
constexpr int kMaxAdvances = 128;

}  // namespace

HistoryScreen::HistoryScreen(const Services& services)
    : services_(services), voices_(services.channels, services.settings) {}

void HistoryScreen::Init(const CPackFile& systemPackage) {
  // A missing picture is logged but does not stop the screen from opening.
  if (!pictures_.Load(services_.graphics, systemPackage, layout::kPictureName)) {
    LogLine(kLogError, std::string(layout::kPictureName) +
                           " could not be read; the history screen draws no buttons");
  }
}

void HistoryScreen::Release() {
  voices_.Stop();
  pictures_.Release();
}

bool HistoryScreen::OpenHistory(GameModeValue returnMode) {
  const int count = Count();
  // With a single entry, which is only the page on screen, the screen does not open and the mode
  // stays.
  if (!index_rules::CanEnter(count)) return false;
  CTEXTBOX& window = services_.story.TextWindow();
  // The window is saved before it is overwritten, and Return restores it.
  window.SaveState();
  window.Advance(-1);
  window.SetTextColor(layout::kHistoryTextColor);
  ShowEntry(index_rules::FirstShown(count));
  state_.backlogReturnMode = returnMode;
  // Both buttons start off the right edge, with the return button 256 pixels further out.
  state_.rollbackX = layout::kRollbackStartX;
  state_.returnX = layout::kReturnStartX;
  // Return is preselected, so a confirm key pressed at once goes back.
  state_.hovered = layout::kReturn;
  state_.dragging = false;
  services_.frame.GameMode = GM_BACKLOG;
  return true;
}

void HistoryScreen::ShowEntry(int index) {
  const RollbackHistory& history = services_.story.History();
  const HistoryText& text = history.Text(index);
  CTEXTBOX& window = services_.story.TextWindow();
  window.Advance(-1);
  window.ShowNameWindow(text.nameWindow != 0);
  window.SetName(FixedText(text.name));
  // Each page has three fixed lines.
  for (int line = 0; line < 3; ++line) window.SetLine(line, FixedText(text.lines[line]));
  // The whole page at once, past every pause mark.
  for (int i = 0; i < kMaxAdvances && window.Advance(1) != 1; ++i) {
  }
  // voiceTurn goes back to 0, so a replay on the new entry starts from turn 0.
  state_.historyIndex = index;
  state_.voiceTurn = 0;
}

// The rollback button, its key and its pointer zone depend on the shown entry's snapshot flag.
bool HistoryScreen::ShownEntryAllowsRollback() const {
  return services_.story.History().Snapshot(state_.historyIndex).rollbackEnabled != 0;
}

bool HistoryScreen::ShownEntryHasVoice() const {
  return voices_.Available(services_.story.History().Voices(state_.historyIndex));
}

// Both buttons must be at rest. At 0.896 px/ms the rollback button arrives after 250 ms and the
// return button after about 393 ms, so hovering only works from then on.
bool HistoryScreen::ButtonsInPlace() const {
  return state_.rollbackX <= layout::kRollbackRestX && state_.returnX <= layout::kReturnRestX;
}

bool HistoryScreen::PointerBoxHits(const Rect& rect) const {
  const GameFrame& frame = services_.frame;
  if (!frame.cursorInside) return false;
  const int x = frame.cursorPos.x;
  const int y = frame.cursorPos.y;
  // An 8x8 box with its corner at the pointer is tested for overlap with the rectangle, so a
  // pointer up to 7 pixels above or left of an arrow still hits it.
  return x < rect.right && rect.left < x + kPointerBox && y < rect.bottom &&
         rect.top < y + kPointerBox;
}

void HistoryScreen::Draw() {
  const int elapsedMs = static_cast<int>(services_.frame.elapsedMs);
  services_.story.DrawScene();
  Slide(elapsedMs);
  // Reset each frame; only HandleHover sets it, and HandleDecision reads it.
  pointedThisFrame_ = false;
  // Every step may leave the screen; what is left of the frame then belongs to the next mode.
  if (!HandleHover() || !HandleScrollBar() || !HandlePaging() || !HandleDecision() ||
      !HandleCancelAndVoiceKey()) {
    return;
  }
  // Reached only when no step left the screen: the text window is drawn over the scene, then the
  // buttons and the bar on top.
  services_.story.TextWindow().Draw(elapsedMs);
  DrawButtons();
  DrawScrollBar();
}

void HistoryScreen::Slide(int elapsedMs) {
  // At 16 ms a frame each button moves about 14.3 pixels, clamped at its rest place.
  const float step = layout::kSlidePerMs * static_cast<float>(elapsedMs);
  state_.rollbackX = std::max(layout::kRollbackRestX, state_.rollbackX - step);
  state_.returnX = std::max(layout::kReturnRestX, state_.returnX - step);
}

bool HistoryScreen::HandleHover() {
  GameFrame& frame = services_.frame;
  if (!ButtonsInPlace() || frame.confirmOpen) return true;
  CInput& keys = frame.Input();
  // The arrow keys pick rollback only when the shown entry allows it.
  if (keys.KeyPressed(DIK_LEFT) && ShownEntryAllowsRollback()) state_.hovered = layout::kRollback;
  if (keys.KeyPressed(DIK_RIGHT)) state_.hovered = layout::kReturn;
  if (frame.cursorInside) {
    const int x = frame.cursorPos.x;
    const int y = frame.cursorPos.y;
    // Later tests win: a pointer over several zones ends on voice, and the arrow tests after this
    // block override every button.
    if (y > layout::kZoneTop && y < layout::kZoneBottom) {
      if (x > layout::kRollbackZoneLeft && x < layout::kRollbackZoneRight &&
          ShownEntryAllowsRollback()) {
        state_.hovered = layout::kRollback;
        pointedThisFrame_ = true;
      }
      if (x > layout::kReturnZoneLeft && x < layout::kReturnZoneRight) {
        state_.hovered = layout::kReturn;
        pointedThisFrame_ = true;
      }
      if (x > layout::kVoiceZoneLeft && x < layout::kVoiceZoneRight && ShownEntryHasVoice()) {
        state_.hovered = layout::kVoice;
        pointedThisFrame_ = true;
      }
    }
  }
  if (PointerBoxHits(layout::kUpArrow)) {
    state_.hovered = layout::kUp;
    pointedThisFrame_ = true;
  }
  if (PointerBoxHits(layout::kDownArrow)) {
    state_.hovered = layout::kDown;
    pointedThisFrame_ = true;
  }
  return true;
}

bool HistoryScreen::HandleScrollBar() {
  GameFrame& frame = services_.frame;
  // dragging is recomputed each frame, so releasing the button or leaving the zone ends the drag.
  const int count = Count();
  state_.dragging = index_rules::HasScrollBar(count) && frame.cursorInside &&
                    frame.Input().MouseDown(0) &&
                    index_rules::OnBar(frame.cursorPos.x, frame.cursorPos.y);
  if (!state_.dragging) return true;
  // With 8 entries the step is 63 / 7 = 9, and a pointer at y 500 gives (32 - 4) / 9 = 3, clamped
  // to 0..count - 2.
  const int entry = index_rules::EntryAtBarY(frame.cursorPos.y, count);
  // Only a change of entry redraws the page, so holding the thumb still keeps the voice turn.
  if (entry != state_.historyIndex) ShowEntry(entry);
  return true;
}

bool HistoryScreen::HandlePaging() {
  CInput& keys = services_.frame.Input();
  // Each source is asked, so that one frame's press of one does not linger for the next.
  const bool upKey = keys.KeyPressed(DIK_PRIOR);
  const bool upPad = keys.KeyPressed(DIK_NUMPAD9);
  const bool downKey = keys.KeyPressed(DIK_NEXT);
  const bool downPad = keys.KeyPressed(DIK_NUMPAD3);
  const int wheel = keys.GetWheel();
  // Up wins when both directions arrive in one frame; a positive wheel reads as up.
  if (upKey || upPad || wheel > 0) {
    PageUp();
    return true;
  }
  // Returns false only when paging past the newest entry left the screen.
  if (downKey || downPad || wheel < 0) return PageDown(true);
  return true;
}

// At entry 0 or 1 this shows entry 0.
void HistoryScreen::PageUp() { ShowEntry(index_rules::PageUp(state_.historyIndex)); }

bool HistoryScreen::PageDown(bool mayLeave) {
  const auto next = index_rules::PageDown(state_.historyIndex, Count(), mayLeave);
  if (next.leave) {
    Return();
    return false;
  }
  // At the newest entry with mayLeave false, the index stays and nothing is redrawn.
  if (next.index != state_.historyIndex) ShowEntry(next.index);
  return true;
}

bool HistoryScreen::HandleDecision() {
  GameFrame& frame = services_.frame;
  // A mouse confirm counts only while the pointer is over a control this frame; a keyboard confirm
  // acts on whatever is hovered, including a control picked earlier.
  const bool byMouse = pointedThisFrame_ && frame.IsTriggered(kTriggerConfirm, &kMouseOnly);
  const bool byKey = !byMouse && frame.IsTriggered(kTriggerConfirm, &kKeyboardOnly);
  if (!byMouse && !byKey) return true;
  switch (state_.hovered) {
    case layout::kRollback:
      if (ShownEntryAllowsRollback()) {
        RollBack();
        // A successful rollback changes the mode, so the rest of the frame is skipped; a failed
        // one stays here.
        return services_.frame.GameMode == GM_BACKLOG;
      }
      return true;
    case layout::kReturn:
      Return();
      return false;
    case layout::kUp:
      PageUp();
      return true;
    case layout::kDown:
      return PageDown(false);
    case layout::kVoice:
      ReplayVoice();
      return true;
    default:
      return true;
  }
}

bool HistoryScreen::HandleCancelAndVoiceKey() {
  GameFrame& frame = services_.frame;
  // Cancel is ignored while Alt+Enter is held, and the cancel sound plays only with channels
  // attached.
  if (!frame.AltEnterHeld() && frame.IsTriggered(kTriggerCancel, nullptr)) {
    if (services_.channels.IsAttached()) services_.channels.PlaySystemSound(kSystemSoundCancel);
    Return();
    return false;
  }
  // V replays the voice only with no dialog open and the window active.
  if (!frame.confirmOpen && frame.windowActive && frame.Input().KeyPressed(DIK_V)) ReplayVoice();
  return true;
}

void HistoryScreen::Return() {
  CTEXTBOX& window = services_.story.TextWindow();
  // The window gets its pre-history state back before the mode changes.
  window.RestoreState();
  services_.frame.GameMode = state_.backlogReturnMode;
  ForgetClicks();
  // The story draws its window from the next frame on; this frame shows it already.
  window.Draw(0);
}

void HistoryScreen::RollBack() {
  const int index = state_.historyIndex;
  // A copy: rebuilding the story empties the history the snapshot lives in.
  const SAVEDATA snapshot = services_.story.History().Snapshot(index);
  // Voices are stopped before the story is rebuilt.
  voices_.Stop();
  // A failed rollback leaves the screen and the mode as they were.
  if (!services_.story.RollBack(snapshot)) return;
  LogLine(kLogInfo, "Rolled back to history entry " + std::to_string(index));
  ForgetClicks();
}

void HistoryScreen::ReplayVoice() {
  if (!ShownEntryHasVoice()) return;
  // Play returns the turn for the next press, so repeated presses carry on from where the last
  // left off.
  state_.voiceTurn =
      voices_.Play(services_.story.History().Voices(state_.historyIndex), state_.voiceTurn);
}

void HistoryScreen::ForgetClicks() {
  // The click that left this screen must not act on the story as well (a right click would hide
  // its text window, a left one turn its page).
  services_.frame.leftClick = false;
  services_.frame.rightClick = false;
}

void HistoryScreen::DrawButtons() {
  GraphicsContext& graphics = services_.graphics;
  graphics.UnbindTexture();
  const float y = static_cast<float>(layout::kButtonY);
  // The rollback and voice buttons appear only when the shown entry allows them, and the voice
  // button sits 72 pixels left of rollbackX, sliding with it.
  if (ShownEntryAllowsRollback()) {
    pictures_.Draw(graphics, layout::kRollbackButton[state_.hovered == layout::kRollback ? 1 : 0],
                   state_.rollbackX, y);
  }
  pictures_.Draw(graphics, layout::kReturnButton[state_.hovered == layout::kReturn ? 1 : 0],
                 state_.returnX, y);
  if (ShownEntryHasVoice()) {
    pictures_.Draw(graphics, layout::kVoiceButton[state_.hovered == layout::kVoice ? 1 : 0],
                   state_.rollbackX + layout::kVoiceOffsetX, y);
  }
}

void HistoryScreen::DrawScrollBar() {
  GraphicsContext& graphics = services_.graphics;
  // The track is drawn faint at alpha 64; the arrows always show, even when there is no thumb.
  pictures_.Draw(graphics, layout::kTrack, layout::kTrackX, layout::kTrackY, 0xFFFFFF,
                 layout::kTrackAlpha);
  pictures_.Draw(graphics, layout::kArrow, static_cast<float>(layout::kUpArrow.left),
                 static_cast<float>(layout::kUpArrow.top),
                 state_.hovered == layout::kUp ? layout::kHighlight : 0xFFFFFF);
  // The down arrow is the up arrow's piece turned 180 degrees.
  pictures_.DrawRotated(graphics, layout::kArrow, static_cast<float>(layout::kDownArrow.left),
                        static_cast<float>(layout::kDownArrow.top), 180.0f, 255,
                        state_.hovered == layout::kDown ? layout::kHighlight : 0xFFFFFF);
  const int count = Count();
  if (!index_rules::HasScrollBar(count)) return;
  // With 8 entries, entry 3 puts the thumb top at 468 + 55 * 3 / 6 - 6 = 489, and entry 6 puts it
  // at 517.
  pictures_.Draw(graphics, layout::kThumb, static_cast<float>(index_rules::kBarLeft),
                 static_cast<float>(index_rules::ThumbTop(state_.historyIndex, count)),
                 state_.dragging ? layout::kHighlight : 0xFFFFFF);
}

}  // namespace advrun
