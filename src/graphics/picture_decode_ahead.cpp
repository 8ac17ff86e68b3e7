#include "graphics/picture_decode_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "storage/pack_file.h"

namespace advrun {

PictureDecodeAhead& PictureDecodeAhead::Instance() {
  static PictureDecodeAhead ahead;
  return ahead;
}

PictureDecodeAhead::~PictureDecodeAhead() { Stop(); }

void PictureDecodeAhead::Start(const CPackFile& package, const std::vector<std::string>& entries) {
  Stop();
  std::lock_guard<std::mutex> lock(mutex_);
  package_ = &package;
  stop_ = false;
  for (const std::string& entry : entries) pictures_.push_back(Picture{entry, State::kQueued, {}});
  try {
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    pictures_.clear();  // no thread to be had: every loader decodes its own pictures
    return;
  }
#if defined(__linux__)
  // Only the time no other thread wants: the window's making must not wait for these. No loader
  // ever waits for the worker either (see Take), so its low priority can hold nobody up.
  sched_param idle{};
  pthread_setschedparam(worker_.native_handle(), SCHED_IDLE, &idle);
#endif
}

std::vector<std::string> PictureDecodeAhead::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> unused;
  for (const Picture& picture : pictures_) {
    if (picture.state != State::kTaken) unused.push_back(picture.entry);
  }
  pictures_.clear();
  package_ = nullptr;
  return unused;
}

void PictureDecodeAhead::WaitUntilDone() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] {
    return std::none_of(pictures_.begin(), pictures_.end(), [](const Picture& picture) {
      return picture.state == State::kQueued || picture.state == State::kDecoding;
    });
  });
}

PictureDecodeAhead::Picture* PictureDecodeAhead::Find(const CPackFile& package,
                                                      std::string_view entry) {
  if (&package != package_) return nullptr;
  for (Picture& picture : pictures_) {
    if (picture.entry == entry) return &picture;
  }
  return nullptr;
}

bool PictureDecodeAhead::Take(const CPackFile& package, std::string_view entry, CImage& image,
                              int& result) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pictures_.empty()) return false;
  Picture* picture = Find(package, entry);
  if (!picture) return false;
  const State state = picture->state;
  picture->state = State::kTaken;
  switch (state) {
    case State::kDecoded:
      image = std::move(picture->image);
      result = 0;
      return true;
    case State::kUnreadable:
      result = -1;
      return true;
    default:
      // Not reached yet or being decoded (the loader is quicker doing it than waiting, and the
      // worker's picture is dropped), failed (the loader decodes it again and says why), or handed
      // out already.
      return false;
  }
}

void PictureDecodeAhead::Run() {
  for (;;) {
    Picture* picture = nullptr;
    const CPackFile* package = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      for (Picture& queued : pictures_) {
        if (queued.state == State::kQueued) {
          picture = &queued;
          break;
        }
      }
      if (!picture) return;
      picture->state = State::kDecoding;
      package = package_;
    }
    std::vector<std::uint8_t> bytes;
    State outcome = State::kUnreadable;
    CImage image;
    if (package->ReadEntry(picture->entry, bytes)) {  // false for a missing entry too
      std::string error;
      outcome = image.DecodePngQuietly(bytes.data(), bytes.size(), picture->entry, error) == 0
                    ? State::kDecoded
                    : State::kFailed;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (picture->state == State::kDecoding) {  // not taken by its loader meanwhile
        picture->image = std::move(image);
        picture->state = outcome;
      }
    }
    changed_.notify_all();
  }
}

}  // namespace advrun
