#pragma once
// The script interpreter. RunScript executes statements from the open script until one of them
// ends the step; commands that take time set ScriptState::scriptWait (and sceneBusy) and the story
// frame lets the interpreter run again when that wait is over, asking the scene (SceneBlocks). The commands live in one file per
// family (commands_*.cpp); this class holds what they share: the reader, the state, the SAVEDATA
// record with its rollback history, the read-text record and the ports to the other subsystems.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/text_reader.h"
#include "script/clickable_regions.h"
#include "script/clickable_tables.h"
#include "script/label_index.h"
#include "script/read_record.h"
#include "script/rollback_history.h"
#include "script/save_data.h"
#include "script/script_ports.h"
#include "script/script_state.h"
#include "script/variables.h"

namespace advrun {

class CPackFile;

class ScriptEngine {
 public:
  ScriptEngine(const CPackFile* systemPackage, const ScriptPorts& ports);

  // One interpreter step (called by the story frame while scriptWait is 0 and nothing else waits).
  void RunScript();

  // Opens a script by its full path ("SCP\name.scp"), replacing the open one. Logs nothing.
  bool OpenScript(std::string_view path);
  // Tokenises bytes as the open script (tests, fuzzing, tools).
  void OpenScriptBytes(std::string_view path, std::string_view bytes);
  // Opens "SCP\" + name (".scp" appended unless the name contains it), logs "Load Script [%s]" or
  // "ERROR: Load fail [%s]" and sets scriptWait to 0 on success: the start of a story.
  bool StartScript(std::string_view name);
  // Restores a saved read position.
  void SeekScript(int position) { reader_.Seek(position); }
  // The script side of loading a save or rolling back: the record replaces the live one, the
  // speaker table, rollback flag, clickable scope and sound names come back from it, the history
  // is emptied, and the stored script is reopened at its text command, so the next step shows
  // that page again. The caller rebuilds pictures and sound. False when the script cannot be
  // opened (then nothing runs until another script is opened).
  bool RestoreFromRecord(const SAVEDATA& record);

  // The label search of @jump and of the choice targets: -1 missing, 0 found, 1 found after
  // leaving the clickable block. Prefers the first label at or after the read position, then the
  // nearest one before it.
  int FindLabel(std::string_view reference);
  // Continues the story at a choice target: "*label" jumps, anything else opens SCP\target.scp.
  void TakeChoiceTarget(std::string_view target);
  // Whether the story still waits for a timed scene operation: asks the scene and clears sceneBusy
  // once it reports that nothing runs any more.
  bool SceneBlocks();
  // Whether the story must wait for a synchronised background scroll (clears the mark when the
  // scroll has ended).
  bool ScrollSyncBlocks();

  // Variables: the value of a reference (errors logged, nullopt on failure), and reading or
  // changing a checked reference (every change is logged; $SYS is written to system.dat).
  std::optional<int> ResolveVariable(std::string_view token, VarRef* ref);
  int GetVariable(const VarRef& ref) const;
  void SetVariable(const VarRef& ref, int value);

  // The clickable screen (story wait state 6, commands_clickable.cpp). The region under a frame
  // pixel (1-7, 0 none, -1 outside the mask); whether a region has an entry to run now; the int
  // of its current entry (the screen's hover value, -1 for none); and the decision on a region:
  // the block head of its current entry is looked up from the block's start and the story goes
  // on there (false, with a log line, when the head is missing).
  int ClickableRegionAt(int x, int y) const;
  bool ClickableRegionOpen(int region) const;
  int ClickableEntryValue(int region) const;
  bool ChooseClickableRegion(int region);
  const ClickableRegions& ClickableMask() const { return clickMask_; }
  ClickableTables& Clickable() { return clickTables_; }

  // Texts of the open script for messages.
  std::string FileName() const { return reader_.GetFileName(); }
  int LineNumber() const { return reader_.GetLineNumber(); }
  const CTextReader& Reader() const { return reader_; }

  ScriptState& State() { return state_; }
  const ScriptState& State() const { return state_; }
  SAVEDATA& SaveData() { return saveData_; }
  const SAVEDATA& SaveData() const { return saveData_; }
  RollbackHistory& History() { return history_; }
  ReadRecord& Reads() { return reads_; }
  const ScriptPorts& Ports() const { return ports_; }

  // A cap on the statements one step may execute, so that a script that jumps in a circle without
  // ever waiting cannot freeze the game: the step ends and resumes next frame. The log line about
  // it is written once per loop: again only after a step has ended normally (a wait, the end).
  static constexpr int kMaxStatementsPerStep = 100000;
  // A lower cap for fuzzing, where many steps of arbitrary input must stay fast.
  void SetStatementLimit(int limit) { statementLimit_ = limit; }

  // ---- Used by the command families ----
  enum class Flow { kContinue, kEndStep };
  using Handler = Flow (ScriptEngine::*)(const std::string& token);

  std::string NextToken() { return reader_.ReadToken(); }
  // The current script position, for the log lines other subsystems write for a command. Valid
  // until the next script is opened.
  ScriptOrigin Origin() const { return {reader_.GetFileNameView(), reader_.GetLineNumber()}; }
  // Script form "[file : line] message" and short form "[ : 0] message".
  void LogScript(int level, std::string_view message) const;
  static void LogShort(int level, std::string_view message);
  // The three shared argument-error formats of the scene commands.
  void LogArgumentError(std::string_view command, std::string_view argument) const;
  void LogNumberError(std::string_view command, std::string_view argument) const;
  void LogRangeError(std::string_view command, std::string_view argument) const;
  // Reads tokens up to "{"; false (with "not found { in <command>" logged) at the end of script.
  bool FindBlockStart(std::string_view command);
  // Sets sceneBusy and waits in state 4: the flow of every timed scene command.
  Flow WaitForScene();
  bool Skipping() const { return state_.skipMode || state_.ctrlSkip; }

 private:
  struct SlotArgs {
    std::string text;  // the whole argument token, for messages
    int slot = 0;
    SlotMask mask = 0;
    std::vector<std::string> fields;  // the values after the slot
  };

  Flow Dispatch(const std::string& token);
  Flow EndOfScript();

  // Variables and conditions (variables.cpp, conditions.cpp).
  Flow VariableStatement(const std::string& token);
  Flow Condition(const std::string& token);
  Flow ElseMarker(const std::string& token);
  bool SkipUntilBlockEnd(bool stopAtElse, bool* reachedElse);
  std::optional<int> OperandValue(const std::string& token);
  std::optional<bool> Compare(const std::string& a, const std::string& op, const std::string& b);

  void JumpToLabel(std::string_view reference);
  void EnterChoiceWait(int waitState);
  std::optional<SlotArgs> ReadSlotArgs(const std::string& command, std::size_t fieldCount,
                                       bool slotSet);
  bool CheckPositionAndSpeed(const std::string& command, const SlotArgs& args, int position,
                             int speed);
  std::optional<int> ReadChannel(const std::string& command, std::string* argument,
                                 std::vector<std::string>* rest, std::size_t fieldCount);

 public:
  // Flow and text commands (commands_flow.cpp, commands_text.cpp, commands_choice.cpp).
  Flow CmdRollbackOff(const std::string&);
  Flow CmdRollbackOn(const std::string&);
  Flow CmdEndingStart(const std::string&);
  Flow CmdClickableEnd(const std::string&);
  Flow CmdExit(const std::string&);
  Flow CmdTextWindowFast(const std::string&);
  Flow CmdTextWindowFx1(const std::string&);
  Flow CmdTextWindowFx2(const std::string&);
  Flow CmdTextWindow(const std::string&);
  Flow CmdTextCls(const std::string&);
  Flow CmdDefText(const std::string&);
  Flow CmdFontLoad(const std::string&);
  Flow CmdText(const std::string&);
  Flow CmdCharNameWindow(const std::string&);
  Flow CmdTextClear(const std::string&);
  Flow CmdOmoideFlagSet(const std::string&);
  Flow CmdKeyWait(const std::string&);
  Flow CmdWait(const std::string&);
  Flow CmdSelect(const std::string&);
  Flow CmdBattleSelect(const std::string&);
  Flow CmdLoad(const std::string&);
  Flow CmdJump(const std::string&);
  Flow CmdQuitToOp(const std::string&);
  Flow CmdSetComment(const std::string&);
  Flow CmdIf(const std::string&);
  Flow CmdEndif(const std::string&);
  Flow CmdCgQuit(const std::string&);
  Flow CmdClickable(const std::string&);
  // Scene commands (commands_background.cpp, commands_character.cpp, commands_animation.cpp,
  // commands_effect.cpp).
  Flow CmdBgLoad(const std::string&);
  Flow CmdBgChange(const std::string&);
  Flow CmdBgScroll(const std::string&);
  Flow CmdBgSync(const std::string&);
  Flow CmdBgWipe3(const std::string&);
  Flow CmdRaster(const std::string&);
  Flow CmdChrLoad(const std::string&);
  Flow CmdChrChange(const std::string&);
  Flow CmdChrSlideIn(const std::string&);
  Flow CmdChrSlideOut(const std::string&);
  Flow CmdChrTurn(const std::string&);
  Flow CmdChrMove(const std::string&);
  Flow CmdChrSetPos(const std::string&);
  Flow CmdChrShow(const std::string&);
  Flow CmdChrHide(const std::string&);
  Flow CmdChrFade(const std::string&);
  Flow CmdChrSwapScreen(const std::string&);
  Flow CmdChrShadow(const std::string&);
  Flow CmdShadow(const std::string&);
  Flow CmdAnimeInit(const std::string&);
  Flow CmdAnimeSet(const std::string&);
  Flow CmdAnimeStart(const std::string&);
  Flow CmdAnimePause(const std::string&);
  Flow CmdAnimePlay(const std::string&);
  Flow CmdAnimeStop(const std::string&);
  Flow CmdAnimeLoad(const std::string&);
  Flow CmdEffectQuake(const std::string&);
  Flow CmdScreenEffect(const std::string&);
  // Sound and movie commands (commands_sound.cpp, commands_movie.cpp).
  Flow CmdSeLoad(const std::string&);
  Flow CmdSePlay(const std::string&);
  Flow CmdSeStop(const std::string&);
  Flow CmdSeVolume(const std::string&);
  Flow CmdSeFadeOut(const std::string&);
  Flow CmdBgmPlay(const std::string&);
  Flow CmdBgmStop(const std::string&);
  Flow CmdMovieLoad(const std::string&);
  Flow CmdMoviePlay(const std::string&);
  Flow CmdMovieStop(const std::string&);

 private:
  void RefreshSaveData();
  void PrepareVoices(std::string_view commandToken);
  bool OpenScriptForLoad(std::string_view name, std::string_view shownName);
  // After a restore: the mask of the record's clickable block, read again when it differs.
  void RestoreClickableMask();
  // Passes over the heads and entries of a clickable block that could not open.
  void SkipClickableBlock();

  CTextReader reader_;
  LabelIndex labels_;
  ScriptPorts ports_;
  ScriptState state_;
  SAVEDATA saveData_;
  RollbackHistory history_;
  ReadRecord reads_;
  const CPackFile* systemPackage_ = nullptr;
  ClickableRegions clickMask_;
  ClickableTables clickTables_;
  bool stepLimitReported_ = false;
  int statementLimit_ = kMaxStatementsPerStep;
};

}  // namespace advrun
