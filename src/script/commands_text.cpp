// Text commands: pages (@text), the speaker table (@def_text) and the text window switches.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {
namespace {

// Three lines per page. Further lines are logged and dropped.
constexpr int kMaxPageLines = 3;

}  // namespace

// A page snapshot: what a save taken while this page is shown must restore. The read position
// points back at the text command itself, so a restored story shows the page again.
void ScriptEngine::RefreshSaveData() {
  const SceneSnapshot scene = ports_.scene->Snapshot();
  saveData_.bgShown = scene.bgShown;
  // Three character slots are copied, each with its buffer, position, visibility and two alpha
  // values.
  for (int slot = 0; slot < 3; ++slot) {
    saveData_.chrFrontBuffer[slot] = scene.chrFrontBuffer[slot];
    saveData_.chrPosition[slot] = scene.chrPosition[slot];
    saveData_.chrVisible[slot] = scene.chrVisible[slot] ? 1 : 0;
    saveData_.chrAlpha[slot][0] = scene.chrAlpha[slot][0];
    saveData_.chrAlpha[slot][1] = scene.chrAlpha[slot][1];
  }
  saveData_.animeActive = scene.animeActive ? 1 : 0;
  StoreFixedText(saveData_.scriptName, reader_.GetFileName());
  // The whole speaker table goes into the save, so a restore shows the same names and colours.
  std::copy(state_.charNameTable.begin(), state_.charNameTable.end(), saveData_.charNames);
  saveData_.nameWindow = ports_.textWindow->IsNameWindowShown() ? 1 : 0;
  saveData_.readPosition = reader_.Position() - 1;
  saveData_.clickActive = state_.clickableScope ? 1 : 0;
  // The clickable tables are stored together with the active flag, so a save taken inside a block
  // can restore it.
  clickTables_.StoreInto(saveData_);
  StoreFixedText(saveData_.bgmName, state_.bgmName);
  saveData_.bgmPlaying = state_.bgmPlaying ? 1 : 0;
  saveData_.bgmLoop = state_.bgmLoop ? 1 : 0;
  for (int i = 0; i < kSoundEffectChannels; ++i) {
    StoreFixedText(saveData_.seNames[i], state_.seNames[i]);
    saveData_.sePlaying[i] = state_.sePlaying[i] ? 1 : 0;
    saveData_.seLooping[i] = state_.seLooping[i] ? 1 : 0;
  }
  saveData_.rollbackEnabled = state_.rollbackEnabled ? 1 : 0;
}

// "@text,N[,voice,voice...]": N is the speaker number, the rest the voices spoken in turn.
void ScriptEngine::PrepareVoices(std::string_view commandToken) {
  // The voices are queued for playback and recorded on the history entry. This needs
  // state_.page.historyIndex to be set already, as CmdText does before calling it.
  std::vector<std::string> names;
  for (std::string_view name : TextCommandVoices(commandToken)) names.emplace_back(name);
  ports_.sound->QueueVoices(names);
  history_.SetVoices(state_.page.historyIndex, std::move(names));
}

ScriptEngine::Flow ScriptEngine::CmdText(const std::string& token) {
  // The snapshot is taken before the push, so the history entry holds the state from before this
  // page's lines are read.
  RefreshSaveData();
  const int historyIndex = history_.Push(saveData_);
  state_.page = TextPage{};
  state_.page.historyIndex = historyIndex;
  PrepareVoices(token);
  ScriptTextWindow& window = *ports_.textWindow;
  window.Advance(-1);

  int number = TextCommandSpeaker(token);
  // An out-of-range speaker, for example 128 or -1, is logged and falls back to entry 0.
  if (number < 0 || number >= kCharNameCount) {
    static const std::string kRange =
        Sjis("@text: errror %s(%d行): キャラ名番号が(0-127)の範囲にありません");
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), kRange.c_str(), FileName().c_str(), LineNumber());
    LogShort(kLogError, buffer);
    number = 0;
  }
  const CharNameEntry& speaker = state_.charNameTable[number];
  const std::string_view name = FixedText(speaker.name);
  window.SetTextColor(speaker.color);
  window.Advance(-1);
  window.SetName(name);
  window.ShowNameWindow(speaker.nameWindow != 0);
  history_.SetName(historyIndex, name, speaker.nameWindow != 0);
  state_.page.nameNumber = number;
  state_.page.name = std::string(name);

  // If the block cannot be found, the name is already shown but the page has no lines and is not
  // marked complete.
  if (!FindBlockStart("@text")) return Flow::kEndStep;
  while (true) {
    const std::string line = reader_.ReadToken();
    if (line == "\n") continue;
    if (line == "EOF") {
      LogShort(kLogError, "nor found } in @text");
      return Flow::kEndStep;
    }
    // "}" waits at the end of the page, while "},nowait" sets textNoWait to 1.
    if (line == "}" || line == "},nowait") {
      state_.textNoWait = line == "}" ? 0 : 1;
      break;
    }
    const int lineIndex = static_cast<int>(state_.page.lines.size());
    // A fourth line and any after it are logged and skipped, and reading goes on to the closing
    // brace.
    if (lineIndex >= kMaxPageLines) {
      static const std::string kTooMany = Sjis("テキストが3行以上設定されています。");
      LogScript(kLogError, kTooMany);
      continue;
    }
    window.SetLine(lineIndex, line);
    history_.SetLine(historyIndex, lineIndex, line);
    state_.page.lines.push_back(line);
  }
  // Only a closed block reaches here. The EOF path above leaves the page incomplete.
  state_.page.complete = true;
  ++state_.textCount;
  state_.scriptWait = kWaitTyping;
  // The setting is clamped to 0-7 before indexing the table, so a setting of 9 uses entry 7.
  const int speed = std::clamp(ports_.systemData->TextSpeedSetting(), 0, 7);
  state_.textSpeed = kTextSpeedTable[speed];
  // The line is marked read after the block, at the reader's current line.
  reads_.RecordReadLine(reader_.GetFileName(), reader_.GetLineNumber());
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdDefText(const std::string&) {
  // The table is reset to defaults first, so numbers missing from the block lose their earlier
  // names.
  state_.charNameTable.fill(DefaultCharName());
  if (!FindBlockStart("@def_text")) return Flow::kEndStep;
  while (true) {
    // Each entry takes four tokens in order: number, name, colour and window flag.
    const std::string numberToken = reader_.ReadToken();
    if (numberToken == "\n") continue;
    if (numberToken == "}") break;
    // At EOF the loop breaks instead of returning, so the entries read so far still reach the save
    // data.
    if (numberToken == "EOF") {
      LogShort(kLogError, "not found } in @def_text");
      break;
    }
    const std::string name = reader_.ReadToken();
    const std::string color = reader_.ReadToken();
    const std::string flag = reader_.ReadToken();
    int number = PlainDecimal(numberToken);
    if (number < 0 || number >= kCharNameCount) {
      static const std::string kRange =
          Sjis("@def_text: errror %s(%d行): キャラ名番号が(0-127)の範囲にありません");
      char buffer[1024];
      std::snprintf(buffer, sizeof(buffer), kRange.c_str(), FileName().c_str(), LineNumber());
      LogShort(kLogError, buffer);
      number = 0;
    }
    CharNameEntry& entry = state_.charNameTable[number];
    StoreFixedText(entry.name, name);
    // The colour is read as hex, so "7FFF" gives 0x7FFF. strtoul stops at the first non-hex
    // character, and the cast keeps only the low 16 bits.
    entry.color = static_cast<std::uint16_t>(std::strtoul(color.c_str(), nullptr, 16));
    // Only "on", "ON" and "On" turn the name window on.
    entry.nameWindow = (flag == "on" || flag == "ON" || flag == "On") ? 1 : 0;
    entry.spare = 0;
  }
  // The save data gets the new table at once, not only at the next page.
  std::copy(state_.charNameTable.begin(), state_.charNameTable.end(), saveData_.charNames);
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdTextWindowFast(const std::string&) {
  // Only "show" and "hide" act. The alpha changes at once with no wait state, and any other word
  // only ends the step.
  const std::string word = reader_.ReadToken();
  ScriptTextWindow& window = *ports_.textWindow;
  if (word == "show") {
    state_.windowHiddenByScript = false;
    state_.windowHiddenByUser = false;
    window.SetAlpha(255);
    ports_.host->ClearPendingClicks();
  } else if (word == "hide") {
    window.SetAlpha(0);
    state_.windowHiddenByScript = true;
    state_.windowHiddenByUser = false;
    window.Advance(-1);
    window.ShowNameWindow(false);
  }
  return Flow::kEndStep;
}

namespace {

// These are the effect mode numbers passed to StartWindowEffect for show and for hide.
struct WindowEffectModes {
  int show;
  int hide;
};

}  // namespace

// Shared by the two effect commands, it works through the engine's public token and port
// accessors. Show clears both hidden flags. Hide clears only the user flag and sets a wait that
// lasts while the effect runs.
static ScriptEngine::Flow WindowEffect(ScriptEngine& engine, ScriptState& state,
                                       WindowEffectModes modes) {
  const std::string word = engine.NextToken();
  const ScriptPorts& ports = engine.Ports();
  if (word == "show") {
    state.windowHiddenByScript = false;
    state.windowHiddenByUser = false;
    ports.textWindow->StartWindowEffect(modes.show);
    state.scriptWait = kWaitWindowFxShow;
    ports.host->ClearPendingClicks();
  } else if (word == "hide") {
    state.windowHiddenByUser = false;
    ports.textWindow->StartWindowEffect(modes.hide);
    state.scriptWait = kWaitWindowFxHide;
  }
  return ScriptEngine::Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdTextWindowFx1(const std::string&) {
  // The first effect uses mode 1 to show and mode 0 to hide.
  return WindowEffect(*this, state_, {1, 0});
}

ScriptEngine::Flow ScriptEngine::CmdTextWindowFx2(const std::string&) {
  // The second effect uses mode 3 to show and mode 2 to hide.
  return WindowEffect(*this, state_, {3, 2});
}

ScriptEngine::Flow ScriptEngine::CmdTextWindow(const std::string&) {
  const std::string word = reader_.ReadToken();
  if (word == "show") {
    state_.windowHiddenByScript = false;
    state_.windowHiddenByUser = false;
    state_.scriptWait = kWaitWindowShow;
    // Show starts the fade from alpha 0 and hide from 255. The wait states drive the fade from
    // these values.
    state_.textWindowAlpha = 0.0f;
  } else if (word == "hide") {
    state_.scriptWait = kWaitWindowHide;
    state_.textWindowAlpha = 255.0f;
  }
  // savedWait is cleared for any word, including one that is neither "show" nor "hide".
  state_.savedWait = 0;
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdTextCls(const std::string&) {
  ports_.textWindow->Advance(-1);
  ports_.textWindow->ShowNameWindow(false);
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdFontLoad(const std::string&) {
  const std::string file = reader_.ReadToken();
  // Glyph files are looked up under the "textbox\" folder.
  if (ports_.textWindow->LoadSpecialGlyphs("textbox\\" + file)) {
    LogShort(kLogInfo, "@font_load. : " + file);
  } else {
    LogShort(kLogError, "@font_load. failed. : " + file);
  }
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdCharNameWindow(const std::string&) {
  const std::string word = reader_.ReadToken();
  if (word == "show") ports_.textWindow->ShowNameWindow(true);
  if (word == "hide") ports_.textWindow->ShowNameWindow(false);
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdTextClear(const std::string&) {
  ScriptTextWindow& window = *ports_.textWindow;
  window.Advance(-1);
  // All three lines are blanked between the two Advance calls.
  for (int line = 0; line < kMaxPageLines; ++line) window.SetLine(line, "");
  window.Advance(1);
  return Flow::kEndStep;
}

}  // namespace advrun
