#pragma once
// PictureDecodeAhead: decodes pictures of a package on a worker thread before the code that needs
// them asks. At start-up the main thread spends tens of milliseconds making the window and its GL
// context (mostly loading the driver); the title's pictures are decoded meanwhile on another core,
// and CImage::LoadPngFromPackage hands them out instead of decoding them again.
//
// Nothing changes for the caller but the time: a picture that cannot be decoded is decoded again
// by its loader, which logs why at the usual moment; a missing entry gives the loader's usual
// answer. A picture not asked for, or not finished by the worker, is decoded by the caller as
// before (a loader never waits for the worker, which runs only on otherwise idle processors), so
// a list that drifts from what the loaders read costs time, never a picture.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "graphics/image.h"

namespace advrun {

class CPackFile;

class PictureDecodeAhead {
 public:
  // The one the picture loaders consult.
  static PictureDecodeAhead& Instance();

  PictureDecodeAhead() = default;
  PictureDecodeAhead(const PictureDecodeAhead&) = delete;
  PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;
  ~PictureDecodeAhead();

  // Starts decoding `entries` of `package` (which outlives Stop) in order on a worker. Anything
  // from an earlier Start is dropped first.
  void Start(const CPackFile& package, const std::vector<std::string>& entries);

  // When the worker has decoded `entry` of `package`: gives the picture to `image` and 0 through
  // `result`; -1 for an entry that is missing or cannot be read (the package has logged a damaged
  // one). Never waits: false when the entry was not asked for, was handed out already, is not
  // done yet (it is dropped from the worker's list) or did not decode; the caller loads it itself.
  bool Take(const CPackFile& package, std::string_view entry, CImage& image, int& result);

  // Waits until the worker has been through its list.
  void WaitUntilDone();

  // Ends the worker and drops what was not handed out. Returns the entries asked for that no
  // loader took (a list that names a picture nobody reads).
  std::vector<std::string> Stop();

 private:
  enum class State { kQueued, kDecoding, kDecoded, kUnreadable, kFailed, kTaken };
  struct Picture {
    std::string entry;
    State state = State::kQueued;
    CImage image;
  };

  void Run();
  Picture* Find(const CPackFile& package, std::string_view entry);

  std::mutex mutex_;
  std::condition_variable changed_;
  const CPackFile* package_ = nullptr;
  std::deque<Picture> pictures_;  // a deque: the worker keeps a pointer while it decodes
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace advrun
