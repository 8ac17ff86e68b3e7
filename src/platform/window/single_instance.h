#pragma once
// Only one copy of the game runs per title and user. The first copy holds an exclusive lock on a
// file named after the title (in $XDG_RUNTIME_DIR, else /tmp) and, once its window exists, listens
// on a local socket of the same name. A second copy finds the lock taken, asks the first one over
// the socket to raise its window, and ends. The lock dies with its process, so a stale lock file of
// a crashed copy never blocks a start; a first copy that has no window yet does not answer, and the
// second then starts normally.
#include <string>
#include <string_view>

namespace advrun {

class SingleInstance {
 public:
  enum class Result {
    kFirst,          // this copy holds the lock
    kRaisedOther,    // another copy runs and was asked to raise its window: exit
    kOtherNoWindow,  // another copy runs but has no window yet: start anyway
  };

  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  // `key` is the title (CP932); `directory` overrides where the lock lives (tests).
  Result Acquire(std::string_view key, const std::string& directory = "");
  // Starts answering raise requests (called once the window exists).
  bool Listen();
  // True once for every raise request that arrived since the last call.
  bool TakeRaiseRequest();
  void Release();

  bool HoldsLock() const { return lockFd_ >= 0; }
  const std::string& LockPath() const { return lockPath_; }

 private:
  std::string lockPath_;
  std::string socketName_;
  int lockFd_ = -1;
  int listenFd_ = -1;
};

}  // namespace advrun
