/*
 * Runs the advrun executable as a forked child whose stdout and stderr go to files in a private
 * temporary directory, so a test can poll its output, signal it and collect how it ended. The
 * constructor forks and execs; WaitForStderr, Signal and Wait may then be called in any order, all
 * sharing the reaped flag and exit status kept by Reap. The destructor kills a child still running
 * and removes the directory.
 */
#include "integration/advrun_child.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace advrun::testing {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

AdvrunChild::AdvrunChild(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  dir_ = (std::filesystem::temp_directory_path() / "advrun-child-XXXXXX").string();
  // If the directory cannot be made, pid_ stays -1, so Started is false and Wait returns an empty
  // result.
  if (!mkdtemp(dir_.data())) return;
  const std::string outPath = dir_ + "/out", errPath = dir_ + "/err";
  std::vector<std::string> argv = {ADVRUN_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  // These pointers refer into argv, which lives until execv in the child.
  for (std::string& arg : argv) cargs.push_back(arg.data());
  cargs.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    // stdout and stderr go to the files WaitForStderr and Wait read; stdin is /dev/null so the
    // child never waits for input.
    dup2(out, 1);
    dup2(err, 2);
    dup2(in, 0);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Test-given variables are set last, so they can override the display settings above.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // The test runner may have left these ignored or blocked; the child must see them as a shell
    // would deliver them.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
    execv(cargs[0], cargs.data());
    // Reached only when execv fails; Wait then reports exit code 127.
    _exit(127);
  }
}

AdvrunChild::~AdvrunChild() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool AdvrunChild::Reap(bool block) {
  if (reaped_) return true;
  // Once reaped, the status is kept and waitpid is never called again for this pid.
  if (waitpid(pid_, &status_, block ? 0 : WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

bool AdvrunChild::WaitForStderr(const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadAll(dir_ + "/err").find(text) != std::string::npos) return true;
    // A child that has ended cannot write the text any more.
    if (Reap(false)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void AdvrunChild::Signal(int signal) {
  if (pid_ > 0 && !reaped_) kill(pid_, signal);
}

RunResult AdvrunChild::Wait(int timeoutSeconds) {
  RunResult result;
  if (pid_ <= 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (!Reap(false)) {
    // On timeout the child is killed and reaped, so the status below describes the kill.
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      Reap(true);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status_)) result.exitCode = WEXITSTATUS(status_);
  if (WIFSIGNALED(status_)) result.signal = WTERMSIG(status_);
  result.out = ReadAll(dir_ + "/out");
  result.err = ReadAll(dir_ + "/err");
  return result;
}

}  // namespace advrun::testing
