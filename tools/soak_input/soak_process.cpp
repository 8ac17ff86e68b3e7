/*
 * Runs one child process for the soak. Argument and environment arrays are built before fork. The
 * child then points stdout and stderr at files in scratchDir and stdin at /dev/null before exec.
 * The parent polls wait4 every 10 ms until the child ends or the deadline passes, kills it on
 * timeout, and collects the status, resource usage and both output files into a ChildRun. Calls
 * made at the same time need different scratch folders, because the file names are fixed.
 */
#include "soak_input/soak_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace advrun::soak {
namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const std::string& scratchDir,
                  int timeoutSeconds, const std::string& workingDir) {
  ChildRun run;
  const std::string outPath = scratchDir + "/child.out", errPath = scratchDir + "/child.err";
  std::vector<std::string> args = argv;
  std::vector<char*> cargs;
  // The pointers refer into the local copy `args`, which outlives the execve below.
  for (std::string& arg : args) cargs.push_back(arg.data());
  cargs.push_back(nullptr);

  // The child's environment is made here: between fork and exec only async-signal-safe calls are
  // allowed, and the soak forks from two threads at once.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
        entry.starts_with("SDL_VIDEODRIVER=")) {
      continue;  // a headless run needs no display; with none it can never open a window
    }
    env.push_back(entry);
  }
  // Added after every inherited SDL_VIDEODRIVER entry was dropped, so the child sees only this
  // value.
  env.push_back("SDL_VIDEODRIVER=x11");
  std::vector<char*> cenv;
  for (std::string& entry : env) cenv.push_back(entry.data());
  cenv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    dup2(out, 1);
    dup2(err, 2);
    dup2(in, 0);
    // 126 for a failed chdir, which keeps it apart from 127 for a failed exec.
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
    execve(cargs[0], cargs.data(), cenv.data());
    // _exit skips the exit handlers and stream flushes copied from the parent.
    _exit(127);
  }
  // A failed fork leaves started false and exitCode -1.
  if (pid < 0) return run;
  run.started = true;
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  rusage usage{};
  for (;;) {
    // With WNOHANG, wait4 returns 0 while the child still runs; usage is filled only when it is
    // reaped.
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child and fills its resource usage.
      wait4(pid, &status, 0, &usage);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Includes up to one 10 ms poll interval beyond the child's real end.
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.maxRssKb = usage.ru_maxrss;
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  return run;
}

}  // namespace advrun::soak
