#include "platform/window/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace advrun {
namespace {

constexpr char kRaiseMessage[] = "raise\n";

std::string KeyHash(std::string_view key) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a: a stable name for any title bytes
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string LockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return runtime;
  return "/tmp";
}

// An abstract socket address (Linux): no file to clean up after a crash.
socklen_t MakeAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 2);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool AskOtherToRaise(const std::string& socketName) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  socklen_t length = MakeAddress(socketName, address);
  bool sent = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
    sent = send(fd, kRaiseMessage, sizeof(kRaiseMessage) - 1, MSG_NOSIGNAL) > 0;
  }
  close(fd);
  return sent;
}

}  // namespace

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::Result SingleInstance::Acquire(std::string_view key, const std::string& directory) {
  Release();
  const std::string name = "advrun-" + std::to_string(getuid()) + "-" + KeyHash(key);
  lockPath_ = (directory.empty() ? LockDirectory() : directory) + "/" + name + ".lock";
  socketName_ = name + "-" + std::to_string(std::hash<std::string>{}(lockPath_));
  // O_NOFOLLOW: in a shared /tmp another user must not redirect our lock through a link.
  int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::kFirst;  // no lock possible: never keep the game from starting
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    if (ftruncate(fd, 0) == 0) {
      std::string pid = std::to_string(getpid()) + "\n";
      if (write(fd, pid.data(), pid.size()) < 0) {
        // the pid is only informative
      }
    }
    return Result::kFirst;
  }
  close(fd);
  return AskOtherToRaise(socketName_) ? Result::kRaisedOther : Result::kOtherNoWindow;
}

bool SingleInstance::Listen() {
  if (lockFd_ < 0 || listenFd_ >= 0) return listenFd_ >= 0;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  socklen_t length = MakeAddress(socketName_, address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return false;
  }
  listenFd_ = fd;
  return true;
}

bool SingleInstance::TakeRaiseRequest() {
  if (listenFd_ < 0) return false;
  bool raised = false;
  for (;;) {
    int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    // Any connection asks for the window: the message is only read so the sender is not reset.
    char buffer[16];
    (void)!recv(client, buffer, sizeof(buffer), MSG_DONTWAIT);
    close(client);
    raised = true;
  }
  return raised;
}

void SingleInstance::Release() {
  if (listenFd_ >= 0) close(listenFd_);
  listenFd_ = -1;
  if (lockFd_ >= 0) {
    flock(lockFd_, LOCK_UN);
    close(lockFd_);
  }
  lockFd_ = -1;
}

}  // namespace advrun
