/*
 * Records each port call as text through CallRecorder, and keeps enough state for the
 * interpreter's later queries to answer consistently. That state covers the loaded sound channels,
 * the text window's name, lines, alpha and colour, the unlock flags and the host's game mode.
 * Tests steer outcomes through public fields such as missing, cgList and glyphsLoad. The saves
 * counters go up on every call that would rewrite a record file, whether or not its index was
 * accepted.
 */
#include "support/recording/recording_ports.h"

namespace advrun {
namespace {

// Eight channels, matching the size of loaded_.
bool ValidChannel(int channel) { return channel >= 0 && channel < 8; }

}  // namespace

bool RecordingSound::LoadSoundEffect(int channel, std::string_view file, const ScriptOrigin&) {
  Record("LoadSoundEffect(" + std::to_string(channel) + "," + std::string(file) + ")");
  // A load fails only for a name listed in missing. An out-of-range channel is still recorded and
  // returns that result, but nothing is stored.
  const bool ok = !missing.contains(std::string(file));
  if (ValidChannel(channel)) loaded_[channel] = ok;
  return ok;
}

bool RecordingSound::PlaySoundEffect(int channel, bool loop, const ScriptOrigin&) {
  // std::to_string on a bool prints 1 or 0.
  Record("PlaySoundEffect(" + std::to_string(channel) + "," + std::to_string(loop) + ")");
  // Succeeds only on a valid channel whose most recent load succeeded; StopSoundEffect does not
  // clear that state.
  return ValidChannel(channel) && loaded_[channel];
}

void RecordingSound::StopSoundEffect(int channel, const ScriptOrigin&) {
  Record("StopSoundEffect(" + std::to_string(channel) + ")");
}

void RecordingSound::SetSoundEffectLevel(int channel, int level, const ScriptOrigin&) {
  Record("SetSoundEffectLevel(" + std::to_string(channel) + "," + std::to_string(level) + ")");
}

void RecordingSound::FadeOutSoundEffect(int channel, int type, bool skipping,
                                        const ScriptOrigin&) {
  Record("FadeOutSoundEffect(" + std::to_string(channel) + "," + std::to_string(type) + "," +
         std::to_string(skipping) + ")");
}

void RecordingSound::PlayMusic(std::string_view file, const ScriptOrigin&) {
  Record("PlayMusic(" + std::string(file) + ")");
}

void RecordingSound::StopMusic(int type, bool skipping) {
  Record("StopMusic(" + std::to_string(type) + "," + std::to_string(skipping) + ")");
}

void RecordingSound::QueueVoices(const std::vector<std::string>& names) {
  std::string call = "QueueVoices(";
  // Joins the names with commas, so {"a", "b"} records QueueVoices(a,b) and an empty list records
  // QueueVoices().
  for (std::size_t i = 0; i < names.size(); ++i) call += (i ? "," : "") + names[i];
  Record(call + ")");
}

void RecordingSound::StartCountdownSound() { Record("StartCountdownSound()"); }

void RecordingTextWindow::SetAlpha(int value) {
  Record("SetAlpha(" + std::to_string(value) + ")");
  alpha = value;
}

int RecordingTextWindow::Advance(int mode) {
  Record("Advance(" + std::to_string(mode) + ")");
  // A negative mode also clears the shown name and all three lines. Every mode reports 1.
  if (mode < 0) {
    name.clear();
    lines = {};
  }
  return 1;
}

void RecordingTextWindow::ShowNameWindow(bool show) {
  Record(std::string("ShowNameWindow(") + (show ? "1" : "0") + ")");
  nameWindow = show;
}

void RecordingTextWindow::SetName(std::string_view value) {
  Record("SetName(" + std::string(value) + ")");
  name = std::string(value);
}

void RecordingTextWindow::SetLine(int line, std::string_view text) {
  Record("SetLine(" + std::to_string(line) + "," + std::string(text) + ")");
  // Lines outside 0 to 2 are recorded but not stored.
  if (line >= 0 && line < 3) lines[line] = std::string(text);
}

void RecordingTextWindow::SetTextColor(std::uint16_t argb4444) {
  Record("SetTextColor(" + std::to_string(argb4444) + ")");
  color = argb4444;
}

void RecordingTextWindow::StartWindowEffect(int mode) {
  Record("StartWindowEffect(" + std::to_string(mode) + ")");
}

void RecordingTextWindow::ShowWaitMarker(bool show) {
  Record(std::string("ShowWaitMarker(") + (show ? "1" : "0") + ")");
}

bool RecordingTextWindow::LoadSpecialGlyphs(std::string_view path) {
  Record("LoadSpecialGlyphs(" + std::string(path) + ")");
  return glyphsLoad;
}

void RecordingSystemData::SetSysVar(int index, int value) {
  Record("SetSysVar(" + std::to_string(index) + "," + std::to_string(value) + ")");
  // at() throws std::out_of_range for an index outside the array instead of writing past it.
  sysVar.at(static_cast<size_t>(index)) = value;
  ++saves;
}

int RecordingUnlocks::CgIndex(std::string_view pictureName) const {
  // Only the first 100 names can match, since cgSeen has 100 entries; -1 means the name was not
  // found.
  for (size_t i = 0; i < cgList.size() && i < cgSeen.size(); ++i) {
    if (cgList[i] == pictureName) return static_cast<int>(i);
  }
  return -1;
}

bool RecordingUnlocks::IsCgSeen(int index) const {
  return index >= 0 && index < static_cast<int>(cgSeen.size()) && cgSeen[index];
}

void RecordingUnlocks::MarkCgSeen(int index) {
  Record("MarkCgSeen(" + std::to_string(index) + ")");
  if (index >= 0 && index < static_cast<int>(cgSeen.size())) cgSeen[index] = true;
  ++saves;
}

void RecordingUnlocks::SetOmoideFlag(int number) {
  Record("SetOmoideFlag(" + std::to_string(number) + ")");
  // Numbers 1 to 20 index omoideFlag directly, which leaves entry 0 unused.
  if (number >= 1 && number <= 20) omoideFlag[number] = true;
  ++saves;
}

void RecordingUnlocks::SetMovieFlag(int index) {
  Record("SetMovieFlag(" + std::to_string(index) + ")");
  if (index >= 0 && index < 9) movieFlag[index] = true;
  ++saves;
}

void RecordingHost::ReturnToTitle() {
  Record("ReturnToTitle()");
  gameMode = GM_TITLE;
}

void RecordingHost::ReturnToGallery(int mode, bool menuFade) {
  Record("ReturnToGallery(" + std::to_string(mode) + "," + std::to_string(menuFade) + ")");
  // The requested mode becomes the host's game mode as it is.
  gameMode = mode;
}

void RecordingHost::ClearPendingClicks() { Record("ClearPendingClicks()"); }

}  // namespace advrun
