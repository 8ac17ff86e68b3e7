#include "sound/ogg_stream.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/audio/volume.h"
#include "platform/core/fs/game_files.h"
#include "sound/game_file_name.h"
#include "sound/sound_volume.h"

namespace advrun {
namespace {

constexpr long kReadRequestBytes = 4096;
// After a refill the thread looks again at once. Otherwise it sleeps until the play cursor reaches
// the next half (every wake-up is a hand-over between threads, the dearest part of a stream), at
// most kMaxIdleSleepMs (half of a half) so that a cursor that moves by jumps (a sound card's
// callback) is looked at again in time; a fade ticks every kPollMs at most. Volume changes, fades
// and stops wake the thread at once.
constexpr std::uint32_t kPollMs = 8;
constexpr std::uint32_t kMaxIdleSleepMs = 500;
// A run of decoder holes this long is treated as a broken file rather than skipped forever.
constexpr int kMaxConsecutiveHoles = 64;
// Used when a stream reports no header.
constexpr audio::PcmFormat kFallbackFormat{2, 32000, 16};

struct FadeType {
  float step;
  std::uint32_t intervalMs;
};
constexpr FadeType kFadeTypes[4] = {{5.0f, 33}, {2.0f, 33}, {1.0f, 33}, {15.0f, 6}};

}  // namespace

COggStream::COggStream()
    : spareEvent_(std::make_shared<audio::SyncEvent>(audio::SyncEvent::ResetMode::kAuto)),
      firstHalfEvent_(std::make_shared<audio::SyncEvent>(audio::SyncEvent::ResetMode::kAuto)),
      secondHalfEvent_(std::make_shared<audio::SyncEvent>(audio::SyncEvent::ResetMode::kAuto)) {}

COggStream::~COggStream() {
  if (threadAlive_.load()) {
    {
      std::lock_guard<std::mutex> lock(controlMutex_);
      stopRequested_ = true;
    }
    timer_->Wake();
    stopped_.Wait(kHandOverTimeoutMs);
  }
  JoinThread();
  CloseDecoder();
  ReleaseBuffer();
}

int COggStream::Attach(audio::AudioDevice* device) {
  if (device == nullptr) return -1;
  device_ = device;
  buffer_.reset();
  std::lock_guard<std::mutex> lock(controlMutex_);
  volume_ = 99.0f;
  return 0;
}

int COggStream::Open(std::string_view gameName) {
  if (fileOpen_.load() && playing_.load()) return kOpenUnreadable;
  JoinThread();  // a stream that ended by itself leaves a finished thread behind
  CloseDecoder();
  ReleaseBuffer();
  playing_ = false;
  {
    std::lock_guard<std::mutex> lock(controlMutex_);
    fading_ = false;
    fadeStartPending_ = false;
    stopRequested_ = false;
    fade_.Reset();
  }
  path_ = std::string(gameName);
  title_.clear();

  const auto resolved = fs::ResolveGameFile(gameName);
  if (!resolved) return kOpenUnreadable;
  std::FILE* file = std::fopen(resolved->c_str(), "rb");
  if (file == nullptr) return kOpenUnreadable;
  if (ov_open(file, &vorbis_, nullptr, 0) != 0) {
    std::fclose(file);  // vorbisfile leaves the file to us when it refuses it
    return kOpenUnreadable;
  }
  fileOpen_ = true;  // from here ov_clear closes the file
  title_ = FileNamePart(gameName);

  const vorbis_info* info = ov_info(&vorbis_, -1);
  format_ = kFallbackFormat;
  if (info != nullptr) {
    format_.channels = info->channels;
    format_.sampleRate = info->rate > audio::PcmFormat::kMaxSampleRate || info->rate < 0
                             ? 0
                             : static_cast<int>(info->rate);
  }
  if (device_ == nullptr || !format_.IsSupported()) {
    CloseDecoder();
    return kOpenNoBuffer;
  }
  // Two seconds in two halves of one second each.
  const std::size_t half = static_cast<std::size_t>(format_.BytesPerSecond());
  buffer_ = device_->mixer().CreateBuffer(format_, 2 * half);
  if (!buffer_) {
    CloseDecoder();
    return kOpenNoBuffer;
  }
  buffer_->SetNotifications({{0, firstHalfEvent_}, {half, secondHalfEvent_}});
  return kOpenOk;
}

bool COggStream::Play(bool loop) {
  if (IsFading() || playing_.load() || !fileOpen_.load() || !buffer_) return false;
  JoinThread();
  loop_ = loop;
  playing_ = true;
  {
    std::lock_guard<std::mutex> lock(controlMutex_);
    attenuation_ = 0;
    fade_.Reset();
    fading_ = false;
    fadeStartPending_ = false;
    stopRequested_ = false;
    volumeDirty_ = true;
  }
  buffer_->Stop();
  buffer_->FillSilence();
  buffer_->SetCurrentPosition(0);
  spareEvent_->Reset();
  firstHalfEvent_->Reset();
  secondHalfEvent_->Reset();
  stopped_.Reset();
  threadStarted_.Reset();

  timer_ = device_->NewWorkerTimer();
  threadAlive_ = true;
  try {
    thread_ = std::thread(&COggStream::StreamThread, this);
  } catch (const std::system_error&) {
    // The game reports playback as started even then; the stream simply stays silent.
    threadAlive_ = false;
    timer_.reset();
    return true;
  }
  threadStarted_.Wait(kHandOverTimeoutMs);
  threadStarted_.Reset();
  return true;
}

void COggStream::Stop() {
  if (playing_.load() && threadAlive_.load()) {
    {
      std::lock_guard<std::mutex> lock(controlMutex_);
      // The next tick applies the last step of a fade and ends the stream; the thread takes the
      // request at once instead of waiting for that tick, which is inaudible at this level anyway.
      fade_.JumpTo(FadeSchedule::kSilent);
      if (!fading_) {
        fade_.SetStep(100.0f);
        fading_ = true;
      }
      stopRequested_ = true;
    }
    timer_->Wake();
    stopped_.Wait(kHandOverTimeoutMs);
    stopped_.Reset();
  }
  JoinThread();
  CloseDecoder();
  ReleaseBuffer();
  playing_ = false;
  loop_ = false;
  std::lock_guard<std::mutex> lock(controlMutex_);
  fading_ = false;
  fadeStartPending_ = false;
  stopRequested_ = false;
  attenuation_ = audio::kVolumeMin;
}

void COggStream::StartFade(int type) {
  if (type < 0 || type > 3 || !threadAlive_.load()) return;
  {
    std::lock_guard<std::mutex> lock(controlMutex_);
    if (fading_) return;
    fading_ = true;
    fade_.Set(kFadeTypes[type].step, kFadeTypes[type].intervalMs);
    fadeStartPending_ = true;
  }
  timer_->Wake();  // the fade's clock starts now, not at the thread's next poll
}

void COggStream::SetVolume(int percent) {
  const int clamped = std::max(percent, 0);
  {
    std::lock_guard<std::mutex> lock(controlMutex_);
    volume_ = clamped >= 100 ? 100.0f : static_cast<float>(clamped + 1);
    volumeDirty_ = true;
  }
  if (threadAlive_.load()) timer_->Wake();  // the thread may sleep until the next half
}

float COggStream::volume() const {
  std::lock_guard<std::mutex> lock(controlMutex_);
  return volume_;
}

long COggStream::attenuation() const {
  std::lock_guard<std::mutex> lock(controlMutex_);
  return attenuation_;
}

bool COggStream::IsFading() const {
  std::lock_guard<std::mutex> lock(controlMutex_);
  return fading_;
}

void COggStream::StreamThread() {
  // Room for a whole half plus what one more read can bring.
  std::vector<std::uint8_t> staging(buffer_->size());
  std::size_t carried = 0;
  int endHalf = -1;
  bool endPassed = false;
  int link = -1;
  int lastChosen = 0;
  bool first = true;
  threadStarted_.Set();

  for (;;) {
    bool stop = false;
    {
      std::lock_guard<std::mutex> lock(controlMutex_);
      if (fadeStartPending_) {
        fadeStartPending_ = false;
        fade_.StartClock(timer_->NowMs());
      }
      stop = stopRequested_;
    }
    if (stop) {
      EndStream(EndKind::kFadeEnd);
      return;
    }

    int target = -1;
    if (first) {
      target = 0;
    } else if (firstHalfEvent_->Poll()) {
      target = 1;  // the cursor entered the first half: the second is free
    } else if (secondHalfEvent_->Poll()) {
      target = 0;
    } else if (spareEvent_->Poll()) {
      target = lastChosen;
    }

    if (target >= 0) {
      lastChosen = target;
      if (target == endHalf) {
        // The half that held the end has been heard completely.
        EndStream(EndKind::kNaturalEnd);
        return;
      }
      RefillHalf(target, staging, carried, endHalf, endPassed, link);
      if (first) {
        {
          std::lock_guard<std::mutex> lock(controlMutex_);
          ApplyVolumeLocked();
        }
        buffer_->Play(true);
        first = false;
      }
      continue;
    }

    std::uint32_t sleepMs = MsUntilNextHalf();
    if (ServiceFadeAndVolume(sleepMs)) return;
    timer_->Sleep(sleepMs);
  }
}

void COggStream::RefillHalf(int half, std::vector<std::uint8_t>& staging, std::size_t& carried,
                            int& endHalf, bool& endPassed, int& link) {
  const std::size_t halfBytes = buffer_->size() / 2;
  const std::size_t offset = static_cast<std::size_t>(half) * halfBytes;
  if (endPassed || !playing_.load()) {
    buffer_->FillSilence(offset, halfBytes);
    return;
  }
  bool seekedWithoutData = false;
  int holes = 0;
  while (carried < halfBytes) {
    const long request =
        std::min<long>(kReadRequestBytes, static_cast<long>(staging.size() - carried));
    int bitstream = 0;
    const long got = ov_read(&vorbis_, reinterpret_cast<char*>(staging.data() + carried), request,
                             0 /* little-endian */, 2 /* 16-bit */, 1 /* signed */, &bitstream);
    if (got > 0) {
      if (bitstream != link) {
        // A chained file may change its format from one link to the next; the buffer cannot.
        const vorbis_info* info = ov_info(&vorbis_, bitstream);
        if (link != -1 && (info == nullptr || info->channels != format_.channels ||
                           info->rate != format_.sampleRate)) {
          break;
        }
        link = bitstream;
      }
      carried += static_cast<std::size_t>(got);
      seekedWithoutData = false;
      holes = 0;
      continue;
    }
    if (got == OV_HOLE && ++holes < kMaxConsecutiveHoles) continue;  // a gap in the data
    if (got == 0 && loop_.load() && !seekedWithoutData && ov_time_seek(&vorbis_, 0.0) == 0) {
      seekedWithoutData = true;  // a stream with nothing in it must not spin here
      continue;
    }
    break;  // the end of a non-looping stream, or a stream that cannot go on
  }
  if (carried < halfBytes) {
    std::memset(staging.data() + carried, 0, halfBytes - carried);
    carried = halfBytes;
    endHalf = half;
    endPassed = true;
  }
  buffer_->Write(offset, staging.data(), halfBytes);
  // What was decoded beyond the half starts the next refill.
  std::memmove(staging.data(), staging.data() + halfBytes, carried - halfBytes);
  carried -= halfBytes;
}

bool COggStream::ServiceFadeAndVolume(std::uint32_t& sleepMs) {
  const std::uint64_t now = timer_->NowMs();
  std::unique_lock<std::mutex> lock(controlMutex_);
  if (fading_) {
    if (fade_.TakeDueTick(now)) {
      // A stream applies the tick's level first and ends once the position has passed silence.
      attenuation_ = AttenuationFromPercent(volume_, fade_.Position());
      buffer_->SetVolume(attenuation_);
      volumeDirty_ = false;
      fade_.Advance();
      if (fade_.Complete()) {
        lock.unlock();
        EndStream(EndKind::kFadeEnd);
        return true;
      }
    }
    sleepMs = fade_.SleepMs(now, kPollMs);
  } else if (volumeDirty_) {
    ApplyVolumeLocked();
  }
  return false;
}

std::uint32_t COggStream::MsUntilNextHalf() const {
  const std::size_t half = buffer_->size() / 2;
  const std::size_t position = buffer_->GetCurrentPosition();
  const std::size_t boundary = position < half ? half : buffer_->size();
  const std::uint64_t bytesPerSecond = static_cast<std::uint64_t>(format_.BytesPerSecond());
  if (bytesPerSecond == 0) return kPollMs;
  // Rounded up: waking a moment early only costs one more short sleep, but the crossing itself is
  // signalled the moment the cursor reaches the boundary.
  const std::uint64_t ms = ((boundary - position) * 1000 + bytesPerSecond - 1) / bytesPerSecond;
  return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(ms, 1, kMaxIdleSleepMs));
}

void COggStream::ApplyVolumeLocked() {
  attenuation_ = AttenuationFromPercent(volume_, fading_ ? fade_.Position() : 0.0f);
  buffer_->SetVolume(attenuation_);
  volumeDirty_ = false;
}

void COggStream::EndStream(EndKind kind) {
  buffer_->Stop();
  CloseDecoder();
  ReleaseBuffer();
  {
    std::lock_guard<std::mutex> lock(controlMutex_);
    fading_ = false;
    fadeStartPending_ = false;
    stopRequested_ = false;
    if (kind == EndKind::kFadeEnd) attenuation_ = audio::kVolumeMin;
  }
  // A faded stream is idle; one that ran to its end keeps its playing flag until Stop or Open.
  if (kind == EndKind::kFadeEnd) playing_ = false;
  threadAlive_ = false;
  timer_->Finish();
  // Signalled on every way out, so a later Stop never waits for a thread that is gone.
  stopped_.Set();
}

void COggStream::CloseDecoder() {
  if (fileOpen_.load()) {
    ov_clear(&vorbis_);
    fileOpen_ = false;
  }
}

void COggStream::ReleaseBuffer() {
  if (buffer_) {
    buffer_->Stop();
    if (device_ != nullptr) device_->mixer().ReleaseBuffer(buffer_);
    buffer_.reset();
  }
}

void COggStream::JoinThread() {
  if (thread_.joinable()) thread_.join();
  timer_.reset();
}

}  // namespace advrun
