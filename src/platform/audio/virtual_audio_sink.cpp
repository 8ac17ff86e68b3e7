/*
 * Runs the sound workers on a virtual clock. Each timer handed out owns a Participant in a list
 * guarded by mutex_; Sleep records a wake-up time and blocks on workersCv_, and Advance waits on
 * advanceCv_ until all participants sleep or have finished, mixes up to the earliest wake-up,
 * moves the clock and releases those due. Mixing and capture take captureMutex_ instead.
 */
#include "platform/audio/virtual_audio_sink.h"

#include <algorithm>
#include <chrono>

namespace advrun::audio {

// Holds an iterator to its own participant, which stays valid while other timers' entries are
// erased.
class VirtualAudioSink::Timer final : public WorkerTimer {
 public:
  Timer(VirtualAudioSink& sink, std::list<Participant>::iterator self) : sink_(sink), self_(self) {}

  // Erasing the entry means a pending Advance no longer waits for this worker; the notify makes it
  // re-check.
  ~Timer() override {
    {
      std::lock_guard<std::mutex> lock(sink_.mutex_);
      sink_.participants_.erase(self_);
    }
    sink_.advanceCv_.notify_all();
  }

  std::uint64_t NowMs() const override { return sink_.NowMs(); }

  void Sleep(std::uint32_t ms) override {
    std::unique_lock<std::mutex> lock(sink_.mutex_);
    Participant& me = *self_;
    // A Wake that came while the worker was running ends this sleep before it starts.
    if (me.wakeRequested) {
      me.wakeRequested = false;
      return;
    }
    // At least 1 ms, so Sleep(0) still lets the clock move: at nowMs_ 100 it wakes at 101.
    me.wakeAtMs = sink_.nowMs_ + std::max<std::uint32_t>(ms, 1);
    me.sleeping = true;
    sink_.advanceCv_.notify_all();
    sink_.workersCv_.wait(lock, [&me] { return !me.sleeping; });
  }

  void Finish() override {
    {
      std::lock_guard<std::mutex> lock(sink_.mutex_);
      // A finished worker passes AllSleeping and is left out of the wake-up minimum, but its entry
      // stays until the timer is destroyed.
      self_->finished = true;
    }
    sink_.advanceCv_.notify_all();
  }

  void Wake() override {
    {
      std::lock_guard<std::mutex> lock(sink_.mutex_);
      Participant& me = *self_;
      if (me.sleeping) {
        me.sleeping = false;
      } else {
        // Kept for the next Sleep, which then returns at once.
        me.wakeRequested = true;
      }
    }
    sink_.workersCv_.notify_all();
  }

 private:
  VirtualAudioSink& sink_;
  const std::list<Participant>::iterator self_;
};

VirtualAudioSink::VirtualAudioSink(int sampleRate) : AudioDevice(sampleRate) {}

VirtualAudioSink::~VirtualAudioSink() = default;

std::unique_ptr<WorkerTimer> VirtualAudioSink::NewWorkerTimer() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Registered as running: the clock waits for the new worker's first sleep.
  auto it = participants_.insert(participants_.end(), Participant{});
  return std::make_unique<Timer>(*this, it);
}

std::uint64_t VirtualAudioSink::NowMs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return nowMs_;
}

bool VirtualAudioSink::AllSleeping() const {
  return std::all_of(participants_.begin(), participants_.end(),
                     [](const Participant& p) { return p.sleeping || p.finished; });
}

std::uint64_t VirtualAudioSink::FrameAt(std::uint64_t ms) const {
  // Frames up to a millisecond, rounded down: at 44100 Hz, 1 ms gives 44 and 3 ms gives 132, and
  // differences of these totals never drift.
  return ms * static_cast<std::uint64_t>(sampleRate()) / 1000;
}

void VirtualAudioSink::MixFrames(std::uint64_t frames) {
  std::lock_guard<std::mutex> lock(captureMutex_);
  constexpr std::uint64_t kBlock = 4096;
  scratch_.resize(kBlock * 2);
  while (frames > 0) {
    const std::uint64_t n = std::min(frames, kBlock);
    mixer().Mix(scratch_.data(), static_cast<std::size_t>(n));
    if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.begin() + n * 2);
    framesMixed_ += n;
    frames -= n;
  }
}

void VirtualAudioSink::Advance(std::uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::uint64_t target = nowMs_ + ms;
  for (;;) {
    // A worker still awake after kSettleTimeoutMs of real time is counted, and the clock goes on
    // without it.
    if (!advanceCv_.wait_for(lock, std::chrono::milliseconds(kSettleTimeoutMs),
                             [this] { return AllSleeping(); })) {
      ++settleTimeouts_;
    }
    // Checked after the settle, so workers released at the last step run before Advance returns.
    if (nowMs_ >= target) break;
    std::uint64_t next = target;
    for (const Participant& p : participants_) {
      if (p.sleeping && !p.finished) next = std::min(next, p.wakeAtMs);
    }
    // Moves at least 1 ms per step, even when a wake-up time is already past.
    next = std::max(next, nowMs_ + 1);
    // At 44100 Hz from 10 to 15 ms: FrameAt(15) is 661, FrameAt(10) is 441, so 220 frames.
    const std::uint64_t frames = FrameAt(next) - FrameAt(nowMs_);
    // Every worker sleeps now and only this thread wakes them, so mixing needs no clock lock.
    lock.unlock();
    MixFrames(frames);
    lock.lock();
    nowMs_ = next;
    // Only a worker whose time has come is woken: waking the others too would cost each of them
    // two trips through the scheduler on every frame, only to see it is not time yet.
    bool woke = false;
    for (Participant& p : participants_) {
      if (p.sleeping && p.wakeAtMs <= nowMs_) {
        p.sleeping = false;
        woke = true;
      }
    }
    if (woke) workersCv_.notify_all();
  }
}

void VirtualAudioSink::SetCapture(bool capture) {
  std::lock_guard<std::mutex> lock(captureMutex_);
  capture_ = capture;
}

std::vector<std::int16_t> VirtualAudioSink::TakeCaptured() {
  std::lock_guard<std::mutex> lock(captureMutex_);
  std::vector<std::int16_t> out;
  out.swap(captured_);
  return out;
}

std::uint64_t VirtualAudioSink::FramesMixed() const {
  std::lock_guard<std::mutex> lock(captureMutex_);
  return framesMixed_;
}

std::size_t VirtualAudioSink::WorkerCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::size_t>(std::count_if(participants_.begin(), participants_.end(),
                                                [](const Participant& p) { return !p.finished; }));
}

std::uint64_t VirtualAudioSink::SettleTimeouts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settleTimeouts_;
}

}  // namespace advrun::audio
