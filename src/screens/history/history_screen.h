#pragma once
// The text history (GM_BACKLOG): the last pages of the story read again in the text window itself,
// over the scene, paged with Page Up / Page Down (keypad 9 / 3), the wheel, the arrows and the
// draggable scroll bar. From a page written while rollback was on, the rollback button takes the
// story back to it: the scene is rebuilt from that page's snapshot as a load would, and the page
// is played again. The return button (Escape, right click, or paging down past the newest entry)
// puts the text window back as it was. Beyond the game, an entry that spoke a voice can speak it
// again: the V key or the small VOICE button beside the rollback button.
//
// The game runs this screen in one step: Update is empty and Draw is BACKLOG_Proc.
#include <cstdint>

#include "app/base/game_modes.h"
#include "platform/input/game_frame.h"
#include "screens/history/history_layout.h"
#include "screens/history/history_story.h"
#include "screens/history/voice_replay.h"
#include "screens/screen.h"
#include "screens/system/history_entry.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun {

class CPackFile;
class CSoundChannels;
class GraphicsContext;
struct SYSTEMDATA;

// The screen's state (members of the game object in the original design).
struct HistoryScreenState {
  int historyIndex = 0;
  GameModeValue backlogReturnMode = GM_STORY;
  int hovered = history_layout::kReturn;
  float rollbackX = history_layout::kRollbackStartX;
  float returnX = history_layout::kReturnStartX;
  bool dragging = false;
  int voiceTurn = 0;  // which of the shown entry's voices the next replay speaks
};

class HistoryScreen final : public Screen, public HistoryEntry {
 public:
  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    CSoundChannels& channels;
    const SYSTEMDATA& settings;
    HistoryStory& story;
  };

  explicit HistoryScreen(const Services& services);

  // The screen's pictures (SYSTEM\backlog.png); a missing picture is logged and leaves the
  // buttons and the bar undrawn, the screen still works from the keys.
  void Init(const CPackFile& systemPackage);
  void Release();

  // HistoryEntry: saves the text window, shows the page before the current one in the history's
  // colour and switches to GM_BACKLOG.
  bool OpenHistory(GameModeValue returnMode) override;

  void Draw() override;  // BACKLOG_Proc

  const HistoryScreenState& State() const { return state_; }

 private:
  int Count() const { return services_.story.History().Count(); }
  bool ShownEntryAllowsRollback() const;
  bool ShownEntryHasVoice() const;
  bool ButtonsInPlace() const;
  bool PointerBoxHits(const Rect& rect) const;

  void ShowEntry(int index);
  void Slide(int elapsedMs);
  // Each returns false once the screen has been left.
  bool HandleHover();
  bool HandleScrollBar();
  bool HandlePaging();
  bool HandleDecision();
  bool HandleCancelAndVoiceKey();

  void PageUp();
  bool PageDown(bool mayLeave);
  void Return();
  void RollBack();
  void ReplayVoice();
  void ForgetClicks();

  void DrawButtons();
  void DrawScrollBar();

  Services services_;
  VoiceReplay voices_;
  PictureSheet pictures_;
  HistoryScreenState state_;
  bool pointedThisFrame_ = false;
};

}  // namespace advrun
