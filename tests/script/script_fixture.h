#pragma once
// An interpreter wired to recording ports, fed with a script written as UTF-8 text, and the log
// lines it produced, in UTF-8, for assertions.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "support/recording/recording_port_set.h"
#include "script/script_engine.h"

namespace advrun::testing {

// A script as the game stores it: CP932 with CR LF line ends.
inline std::string GameText(std::string_view utf8) {
  std::string text;
  for (char c : utf8) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return Sjis(text);
}

// A row of the script tables: a script, the value it leaves in local variable 9, and a text the
// log must contain ("" for none).
struct ScriptOutcomeCase {
  const char* script;
  int expected9;
  const char* logged;
};

// The recording ports come first (a base class), so they exist before the engine is built on them.
class ScriptFixture : public ::testing::Test, protected RecordingPortSet {
 protected:
  ScriptFixture() : engine(nullptr, Ports()) { AppLog().Clear(); }
  ~ScriptFixture() override { AppLog().Clear(); }

  // Opens the UTF-8 text (converted to CP932 with CR LF line ends) as SCP\test.scp.
  void Load(std::string_view utf8) { engine.OpenScriptBytes("SCP\\test.scp", GameText(utf8)); }
  // Runs `steps` interpreter steps, each from wait state 0 as the story frame would.
  void Run(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      state().scriptWait = kWaitNone;
      engine.RunScript();
    }
  }
  ScriptState& state() { return engine.State(); }
  int& local(int i) { return engine.SaveData().localVar[i]; }

  // Log lines in UTF-8 without their line feed.
  static std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const auto& line : AppLog().Lines()) {
      std::string utf8 = Cp932ToUtf8(line);
      while (!utf8.empty() && utf8.back() == '\n') utf8.pop_back();
      lines.push_back(utf8);
    }
    return lines;
  }
  static int CountLog(std::string_view text) {
    int count = 0;
    for (const auto& line : Log()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  static bool Logged(std::string_view text) { return CountLog(text) > 0; }

  ScriptEngine engine;
};

}  // namespace advrun::testing
