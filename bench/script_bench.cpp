// Interpreter speed: statements of a long generated story per second, and the cost of a jump to a
// label at the far end of a 20,000-line script (label index against the token scan of the reader).
#include <benchmark/benchmark.h>

#include <string>

#include "app/base/log.h"
#include "app/base/text_reader.h"
#include "support/recording/recording_port_set.h"
#include "support/recording/recording_scene.h"
#include "script/script_engine.h"

namespace advrun {
namespace {

// A story of `pages` pages, each with scene, sound and variable commands around it, CR LF lines.
std::string GeneratedStory(int pages) {
  std::string script = "@def_text {\r\n1 A FFFF on\r\n}\r\n";
  for (int page = 0; page < pages; ++page) {
    const std::string n = std::to_string(page);
    script += "label" + n + ":\r\n";
    script += "@bg_load bg" + std::to_string(page % 7) + ".png\r\n";
    script += "@chr_load A,chr" + std::to_string(page % 5) + ".png\r\n";
    script += "@chr_setpos A,2\r\n@chr_show A\r\n";
    script += "$[" + std::to_string(page % 100) + "]++\r\n";
    script += "if( $[1] > 3 ){\r\n$[2] = 1\r\n}else{\r\n$[2] = 2\r\n}\r\n";
    script += "@se_load 1,se.wav\r\n@se_play 1\r\n";
    script += "@text,1\r\n{\r\nline one of page " + n + "\r\nline two\r\n}\r\n";
  }
  return script;
}

// One iteration is one interpreter step (RunScript until a command ends it).
void BM_InterpreterSteps(benchmark::State& state) {
  RecordingPortSet ports;
  ScriptEngine engine(nullptr, ports.Ports());
  const std::string story = GeneratedStory(2000);
  engine.OpenScriptBytes("SCP\\bench.scp", story);
  std::int64_t statements = 0;
  for (auto _ : state) {
    ScriptState& s = engine.State();
    s.scriptWait = kWaitNone;
    s.sceneBusy = false;
    engine.RunScript();
    if (engine.Reader().Position() > engine.Reader().TokenCount()) engine.SeekScript(0);
    if (++statements % 4096 == 0) AppLog().Clear();
  }
  AppLog().Clear();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpreterSteps);

std::string LongScript(int lines) {
  std::string script;
  for (int i = 0; i < lines - 1; ++i) {
    script += i % 3 == 0   ? "@bg_load a.png\r\n"
              : i % 3 == 1 ? "$[1]++\r\n"
                           : "other" + std::to_string(i) + ":\r\n";
  }
  script += "target:\r\n";
  return script;
}

void BM_JumpToFarLabel(benchmark::State& state) {
  RecordingPortSet ports;
  ScriptEngine engine(nullptr, ports.Ports());
  engine.OpenScriptBytes("SCP\\bench.scp", LongScript(20000));
  for (auto _ : state) {
    engine.SeekScript(0);
    benchmark::DoNotOptimize(engine.FindLabel("*target"));
  }
}
BENCHMARK(BM_JumpToFarLabel);

// The reader's token scan, for comparison.
void BM_JumpToFarLabelByScan(benchmark::State& state) {
  CTextReader reader;
  reader.OpenBytes("SCP\\bench.scp", LongScript(20000));
  for (auto _ : state) {
    reader.Seek(0);
    benchmark::DoNotOptimize(reader.FindLabel("*target", false));
  }
}
BENCHMARK(BM_JumpToFarLabelByScan);

// Opening the long script, label index included.
void BM_OpenLongScript(benchmark::State& state) {
  RecordingPortSet ports;
  ScriptEngine engine(nullptr, ports.Ports());
  const std::string script = LongScript(20000);
  for (auto _ : state) engine.OpenScriptBytes("SCP\\bench.scp", script);
}
BENCHMARK(BM_OpenLongScript);

}  // namespace
}  // namespace advrun

BENCHMARK_MAIN();
