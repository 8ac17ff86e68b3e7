// Start-up: from process start to the first title frame in a window (advrun --quit-at-title, the
// opening skipped by Escape on its first frame as a returning player does) against a bare SDL
// window with the same OpenGL context presenting its first frame (bare_gl_window). Each iteration
// starts the program afresh; the time runs until the program's "shown" line reaches the pipe.
// Needs a display (run under xvfb-run); the game runs on a private copy of the demo folder, so its
// records never touch the build's game.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 20000;

// Runs `args` and returns the seconds until a line starting with `marker` arrives on its stdout,
// or a negative number when the program ends without it or takes too long. The program is then
// waited for (it ends on its own; one that hangs is killed).
double SecondsToLine(const std::vector<std::string>& args, const std::string& marker) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  double seconds = -1;
  std::string text;
  for (;;) {
    pollfd wait{out[0], POLLIN, 0};
    const auto waited = std::chrono::steady_clock::now() - start;
    const int left =
        kTimeoutMs - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
    if (left <= 0 || poll(&wait, 1, left) <= 0) break;
    char chunk[256];
    const ssize_t n = read(out[0], chunk, sizeof(chunk));
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    if (text.find(marker) != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  close(out[0]);
  if (seconds < 0) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return seconds;
}

// The demo folder copied once into a temporary folder, with the input that skips the opening.
struct PrivateGame {
  std::filesystem::path folder;
  std::filesystem::path input;
  bool ready = false;

  PrivateGame() {
    std::error_code ec;
    char pattern[] = "/tmp/advrun-startup-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder = std::filesystem::path(pattern) / "game";
    std::filesystem::copy(ADVRUN_DEMO_GAME_DIR, folder, std::filesystem::copy_options::recursive,
                          ec);
    if (ec) return;
    input = std::filesystem::path(pattern) / "skip_opening.txt";
    std::ofstream(input) << "0 key esc\n";
    ready = true;
  }
  ~PrivateGame() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder.parent_path(), ec);
  }
};

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
  state.SkipWithError("no display: run under xvfb-run");
  return false;
}

// CPU seconds (user and system) of every child waited for so far.
double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The iteration time is the wall time to the line; the program's own CPU time (to its end, on all
// its threads) is reported beside it, since the benchmark's CPU column is only the harness's.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args,
              const std::string& marker) {
  const double cpuBefore = ChildCpuSeconds();
  for (auto _ : state) {
    const double seconds = SecondsToLine(args, marker);
    if (seconds < 0) {
      state.SkipWithError(("no '" + marker + "' line from " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["program_cpu_ms"] = benchmark::Counter(
      (ChildCpuSeconds() - cpuBefore) * 1000.0, benchmark::Counter::kAvgIterations);
}

void BM_StartupBareGlWindow(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  TimeRuns(state, {ADVRUN_BARE_GL_WINDOW}, "first frame");
}
BENCHMARK(BM_StartupBareGlWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupToTitle(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  static PrivateGame game;
  if (!game.ready) {
    state.SkipWithError("the demo game could not be copied");
    return;
  }
  TimeRuns(state,
           {ADVRUN_BINARY, "--game", game.folder.string(), "--input", game.input.string(),
            "--quit-at-title"},
           "title shown");
}
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Prints advrun's time over the bare window's: wall time to the first frame, and the programs' own
// CPU time (the CPU column of the table is only the harness's, which waits).
class StartupRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the mean stands for a benchmark (not the spread aggregates after it).
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      const auto cpu = run.counters.find("program_cpu_ms");
      times_[run.run_name.function_name] = {
          run.GetAdjustedRealTime(), cpu == run.counters.end() ? 0.0 : cpu->second.value};
    }
  }
  void PrintRatio() const {
    const auto game = times_.find("BM_StartupToTitle");
    const auto bare = times_.find("BM_StartupBareGlWindow");
    if (game == times_.end() || bare == times_.end() || bare->second.first <= 0 ||
        bare->second.second <= 0) {
      return;
    }
    std::printf("start-up to the first title frame / bare GL window: %.2f (real time), "
                "%.2f (the programs' CPU)\n",
                game->second.first / bare->second.first, game->second.second / bare->second.second);
  }

 private:
  std::map<std::string, std::pair<double, double>> times_;  // wall, program CPU
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  StartupRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
