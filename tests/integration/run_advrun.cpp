/*
 * Runs the built executable in a child process inside a fresh scratch directory, copies its exit
 * status, signal, timeout flag and captured output into a RunResult, then deletes the directory;
 * Lines splits captured text at line feeds.
 */
#include "integration/run_advrun.h"

#include <stdlib.h>

#include <filesystem>
#include <utility>

#include "soak_input/soak_process.h"

namespace advrun::testing {

RunResult RunAdvrun(const std::vector<std::string>& args, const std::string& workingDir,
                    int timeoutSeconds) {
  RunResult result;
  std::string scratch = (std::filesystem::temp_directory_path() / "advrun-run-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in the string itself; if it fails, the default RunResult returns
  // with exitCode -1.
  if (!mkdtemp(scratch.data())) return result;
  std::vector<std::string> argv = {ADVRUN_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  // No display for the child: a run that wants a window must fail loudly, not open one.
  soak::ChildRun run = soak::RunChild(argv, scratch, timeoutSeconds, workingDir);
  result.exitCode = run.exitCode;
  result.signal = run.signal;
  result.timedOut = run.timedOut;
  result.out = std::move(run.out);
  result.err = std::move(run.err);
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  std::filesystem::remove_all(scratch, ec);
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line feed adds no empty line: "a\n\nb\n" gives "a", "", "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace advrun::testing
