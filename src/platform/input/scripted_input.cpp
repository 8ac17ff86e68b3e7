/*
 * Drives headless runs from a text script. ParseInputScript turns lines of frame, action and
 * arguments into events sorted by frame. ScriptedInputSource replays them: BeginFrame applies
 * every event due to its own key bytes, button bytes, pointer and wheel motion, and ReadKeyboard
 * and ReadMouse then hand those out. Each event is applied once, so BeginFrame must run before a
 * frame's reads, and a smaller frame number applies nothing new.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/input/key_codes.h"

namespace advrun {
namespace {

// Carriage returns count as blanks, so CRLF scripts parse like LF ones, and runs of blanks give no
// empty words.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseInt(std::string_view word, int& value) {
  // from_chars takes no '+', so it is stripped first; the rest must be all digits, so '12x' or an
  // out-of-range value fails.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<ScriptedInputEvent>& out,
                      std::string* error) {
  using Kind = ScriptedInputEvent::Kind;
  out.clear();
  int lineNumber = 0;
  // Any failure empties the output so no partial script is used, and the message names the 1-based
  // line.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    out.clear();
    return false;
  };
  std::size_t pos = 0;
  // The <= reads a last line that has no trailing newline; a text ending in a newline yields one
  // more empty line, which is skipped.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    std::vector<std::string_view> words = SplitWords(line);
    // Only a first word starting with '#' makes a comment; a '#' later on becomes an extra
    // argument and fails the line.
    if (words.empty() || words[0].front() == '#') continue;
    int frame = 0;
    // The last frame number is kept free: click and key put their release on the next frame.
    if (!ParseInt(words[0], frame) || frame < 0 || frame == std::numeric_limits<int>::max()) {
      return fail("bad frame number");
    }
    if (words.size() < 2) return fail("missing action");
    const std::string_view action = words[1];
    const std::size_t argCount = words.size() - 2;
    auto point = [&](int& x, int& y) {
      return argCount == 2 && ParseInt(words[2], x) && ParseInt(words[3], y);
    };
    ScriptedInputEvent event;
    event.frame = frame;
    // For example '30 click 100 200' gives a move and a left-button down at frame 30, and the
    // button up at frame 31.
    if (action == "move" || action == "click" || action == "rclick") {
      if (!point(event.x, event.y)) return fail("expected X Y after " + std::string(action));
      event.kind = Kind::kMove;
      out.push_back(event);
      if (action != "move") {
        ScriptedInputEvent press = event;
        press.kind = Kind::kButtonDown;
        press.code = action == "click" ? 0 : 1;
        out.push_back(press);
        press.kind = Kind::kButtonUp;
        press.frame = frame + 1;
        out.push_back(press);
      }
    } else if (action == "key" || action == "down" || action == "up") {
      if (argCount != 1) return fail("expected a key name after " + std::string(action));
      std::optional<std::uint8_t> code = KeyCodeFromName(words[2]);
      if (!code) return fail("unknown key name '" + std::string(words[2]) + "'");
      event.code = *code;
      // 'key' and 'down' both press; only 'key' adds the release one frame later.
      event.kind = action == "up" ? Kind::kKeyUp : Kind::kKeyDown;
      out.push_back(event);
      if (action == "key") {
        event.kind = Kind::kKeyUp;
        event.frame = frame + 1;
        out.push_back(event);
      }
    } else if (action == "wheel") {
      int direction = 0;
      if (argCount != 1 || !ParseInt(words[2], direction) || (direction != 1 && direction != -1)) {
        return fail("expected +1 or -1 after wheel");
      }
      event.kind = Kind::kWheel;
      event.code = direction;
      out.push_back(event);
    } else {
      return fail("unknown action '" + std::string(action) + "'");
    }
  }
  // Lines may come in any frame order; the stable sort keeps file order within a frame, so a
  // click's move comes before its press and same-frame key lines apply as written.
  std::stable_sort(
      out.begin(), out.end(),
      [](const ScriptedInputEvent& a, const ScriptedInputEvent& b) { return a.frame < b.frame; });
  return true;
}

ScriptedInputSource::ScriptedInputSource(std::vector<ScriptedInputEvent> events)
    : events_(std::move(events)) {}

void ScriptedInputSource::BeginFrame(int frame) {
  using Kind = ScriptedInputEvent::Kind;
  wheel_ = 0;  // wheel motion is relative: it lasts the one frame it happened in
  // Every event up to this frame is applied, so skipped frame numbers catch up; next_ only
  // advances, so no event replays.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const ScriptedInputEvent& event = events_[next_++];
    switch (event.kind) {
      case Kind::kMove:
        pointer_ = {event.x, event.y};
        break;
      case Kind::kButtonDown:
        buttons_[event.code] = 0x80;
        break;
      case Kind::kButtonUp:
        buttons_[event.code] = 0;
        break;
      case Kind::kKeyDown:
        keys_[event.code] = 0x80;
        break;
      case Kind::kKeyUp:
        keys_[event.code] = 0;
        break;
      case Kind::kWheel:
        // Two wheel lines on one frame add up to two notches of motion.
        wheel_ += event.code * kWheelUnitsPerNotch;
        break;
    }
  }
}

// Always succeeds, so CInput never asks this source to re-acquire.
bool ScriptedInputSource::ReadKeyboard(KeyboardDeviceState& out) {
  out = keys_;
  return true;
}

bool ScriptedInputSource::ReadMouse(MouseDeviceState& out) {
  // Relative pointer motion is always zero; only wheel motion and buttons are carried.
  out = MouseDeviceState{};
  out.lZ = wheel_;
  out.buttons = buttons_;
  return true;
}

}  // namespace advrun
