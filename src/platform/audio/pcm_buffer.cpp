/*
 * Holds one sound as raw 8- or 16-bit PCM and mixes it into a float stereo accumulator at the
 * device rate. The play position cursor_ is 32.32 fixed point in frames. Under the buffer's mutex,
 * MixInto takes a plain copy path when the source rate equals the device rate and the cursor sits
 * on a whole frame. Otherwise it takes a resampling path that steps by the rate ratio with linear
 * interpolation. Both paths stop or wrap at the end and set the events of notification frames the
 * cursor passes; SetNotifications converts those frames from byte offsets.
 */
#include "platform/audio/pcm_buffer.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/audio/volume.h"

namespace advrun::audio {
namespace {

// 1.0 in the 32.32 fixed point used by cursor_ and by the resampling step.
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

std::size_t WholeFrames(const PcmFormat& format, std::size_t bytes) {
  const int align = format.BlockAlign();
  // A format with no block size yields zero frames, so the buffer holds no data.
  return align > 0 ? bytes / static_cast<std::size_t>(align) : 0;
}

template <int kBits>
inline float SampleAt(const std::uint8_t* p) {
  if constexpr (kBits == 8) {
    // 8-bit PCM is unsigned around 128; scaling by 256 brings it to the 16-bit range. Example: 255
    // becomes 32512 and 0 becomes -32768.
    return static_cast<float>((static_cast<int>(p[0]) - 128) * 256);
  } else {
    // 16-bit samples are little-endian; the cast to int16_t restores the sign.
    return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8)));
  }
}

}  // namespace

PcmBuffer::PcmBuffer(const PcmFormat& format, std::size_t bytes)
    : format_(format),
      frameCount_(WholeFrames(format, bytes)),
      data_(frameCount_ * static_cast<std::size_t>(std::max(format.BlockAlign(), 0)),
            format.bitsPerSample == 8 ? 0x80 : 0) {}

bool PcmBuffer::Write(std::size_t offset, const void* bytes, std::size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The test uses subtraction so that offset plus size cannot overflow; any range past the end is
  // refused whole.
  if (offset > data_.size() || size > data_.size() - offset) return false;
  if (size > 0) std::memcpy(data_.data() + offset, bytes, size);
  return true;
}

bool PcmBuffer::FillSilence(std::size_t offset, std::size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (offset > data_.size() || size > data_.size() - offset) return false;
  std::memset(data_.data() + offset, format_.bitsPerSample == 8 ? 0x80 : 0, size);
  return true;
}

void PcmBuffer::FillSilence() { FillSilence(0, data_.size()); }

void PcmBuffer::Play(bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  looping_ = loop;
  // looping_ is updated even while playing, so Play(false) on a looping buffer makes it stop at
  // its next end.
  if (playing_ || frameCount_ == 0) return;
  playing_ = true;
  // On a whole frame, a notification set at the start position fires now, because mixing signals
  // only the frames the cursor moves onto.
  if ((cursor_ & (kOne - 1)) == 0) {
    const std::size_t frame = static_cast<std::size_t>(cursor_ >> 32);
    for (const FrameNotification& n : notifications_) {
      if (n.frame == frame) n.event->Set();
    }
  }
}

void PcmBuffer::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

bool PcmBuffer::IsPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

bool PcmBuffer::IsLooping() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return looping_;
}

bool PcmBuffer::SetCurrentPosition(std::size_t byteOffset) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t frame = WholeFrames(format_, byteOffset);
  // Positions past the end are refused, and an empty buffer accepts only 0; the byte offset is
  // rounded down to a whole frame and any fraction is cleared.
  if (frame >= frameCount_ && !(frame == 0 && frameCount_ == 0)) return false;
  cursor_ = static_cast<std::uint64_t>(frame) << 32;
  return true;
}

std::size_t PcmBuffer::GetCurrentPosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Reports the whole frame in bytes; the fraction is dropped.
  return static_cast<std::size_t>(cursor_ >> 32) * static_cast<std::size_t>(format_.BlockAlign());
}

void PcmBuffer::SetVolume(long hundredthsDb) {
  const long clamped = ClampVolume(hundredthsDb);
  const float gain = GainFromVolume(clamped);
  std::lock_guard<std::mutex> lock(mutex_);
  volume_ = clamped;
  gain_ = gain;
}

long PcmBuffer::GetVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return volume_;
}

void PcmBuffer::SetNotifications(std::vector<Notification> notifications) {
  std::vector<FrameNotification> frames;
  for (Notification& n : notifications) {
    // Missing events and offsets past the data are dropped; an offset inside a frame rounds down
    // to that frame.
    if (!n.event || n.offset >= data_.size()) continue;
    frames.push_back({WholeFrames(format_, n.offset), std::move(n.event)});
  }
  std::lock_guard<std::mutex> lock(mutex_);
  notifications_ = std::move(frames);
}

void PcmBuffer::SignalCrossed(std::size_t fromFrame, std::size_t toFrame, bool wrapped) {
  for (const FrameNotification& n : notifications_) {
    // Example in a 100-frame ring: moving from 98 to 2 wraps and signals frames 99, 0, 1 and 2;
    // moving from 10 to 12 without a wrap signals 11 and 12. The start frame is never signalled.
    const bool crossed = wrapped ? (n.frame > fromFrame || n.frame <= toFrame)
                                 : (n.frame > fromFrame && n.frame <= toFrame);
    if (crossed) n.event->Set();
  }
}

template <int kChannels, int kBits>
void PcmBuffer::MixFrames(float* stereo, std::size_t frames, std::uint64_t step) {
  constexpr std::size_t kBytesPerSample = kBits / 8;
  constexpr std::size_t kAlign = kChannels * kBytesPerSample;
  const std::uint8_t* base = data_.data();
  const float gain = gain_;
  const bool notify = !notifications_.empty();
  // The end in fixed point: reaching it means the cursor has left the last frame.
  const std::uint64_t end = static_cast<std::uint64_t>(frameCount_) << 32;

  for (std::size_t i = 0; i < frames; ++i) {
    const std::size_t pos = static_cast<std::size_t>(cursor_ >> 32);
    const std::uint32_t frac = static_cast<std::uint32_t>(cursor_);
    const std::uint8_t* p0 = base + pos * kAlign;
    float left = SampleAt<kBits>(p0);
    float right = kChannels == 2 ? SampleAt<kBits>(p0 + kBytesPerSample) : left;
    // Example: a frac of 2^31 gives t = 0.5, so the output is the average of this frame and the
    // next.
    if (frac != 0) {
      // Linear interpolation towards the next frame (the first one again when looping).
      std::size_t next = pos + 1;
      // Past the last frame, a non-looping sound repeats that frame instead of reading past the
      // data.
      if (next >= frameCount_) next = looping_ ? 0 : pos;
      const std::uint8_t* p1 = base + next * kAlign;
      const float t = static_cast<float>(frac) * (1.0f / 4294967296.0f);
      const float left1 = SampleAt<kBits>(p1);
      const float right1 = kChannels == 2 ? SampleAt<kBits>(p1 + kBytesPerSample) : left1;
      left += (left1 - left) * t;
      right += (right1 - right) * t;
    }
    stereo[2 * i] += left * gain;
    stereo[2 * i + 1] += right * gain;

    cursor_ += step;
    bool wrapped = false;
    if (cursor_ >= end) {
      if (!looping_) {
        // A non-looping buffer stops with its cursor at 0, so the next Play starts from the
        // beginning; the rest of this call adds nothing.
        playing_ = false;
        cursor_ = 0;
        return;
      }
      // The modulo keeps the fraction, so resampling carries on across the loop point.
      cursor_ %= end;
      wrapped = true;
    }
    if (notify) {
      const std::size_t newPos = static_cast<std::size_t>(cursor_ >> 32);
      // A signal is sent only when a whole frame was crossed, because the step can be less than
      // one frame.
      if (newPos != pos || wrapped) SignalCrossed(pos, newPos, wrapped);
    }
  }
}

// Adds `frames` frames of 16-bit samples at `p` (stereo, or mono heard on both sides), times
// `gain`, into `stereo`, and returns how many it did: the whole runs of its SIMD step (the caller
// mixes the rest one by one). The same products and sums as one by one, in the same order.
template <int kChannels>
std::size_t MixSixteenBitRuns(const std::uint8_t* p, float* stereo, std::size_t frames,
                              float gain) {
#if defined(__SSE2__)
  const __m128 g = _mm_set1_ps(gain);
  auto add = [&](float* at, __m128i samples32) {
    _mm_storeu_ps(at, _mm_add_ps(_mm_loadu_ps(at), _mm_mul_ps(_mm_cvtepi32_ps(samples32), g)));
  };
  // Sign-extends the low or high four 16-bit lanes to 32 bits.
  auto low = [](__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); };
  auto high = [](__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); };
  // Sixteen bytes hold four stereo frames or eight mono ones; each 16-bit sample becomes one
  // accumulator float, in order.
  constexpr std::size_t kStep = kChannels == 2 ? 4 : 8;  // frames per 16 bytes
  std::size_t i = 0;
  for (; i + kStep <= frames; i += kStep, p += 16) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    float* out = stereo + 2 * i;
    if constexpr (kChannels == 2) {
      add(out, low(s));
      add(out + 4, high(s));
    } else {
      const __m128i lowPairs = _mm_unpacklo_epi16(s, s);  // s0 s0 s1 s1 s2 s2 s3 s3
      const __m128i highPairs = _mm_unpackhi_epi16(s, s);
      add(out, low(lowPairs));
      add(out + 4, high(lowPairs));
      add(out + 8, low(highPairs));
      add(out + 12, high(highPairs));
    }
  }
  return i;
#else
  (void)p;
  (void)stereo;
  (void)frames;
  (void)gain;
  // Without SSE2 no frames are done here, and the caller mixes them all one by one.
  return 0;
#endif
}

template <int kChannels, int kBits>
void PcmBuffer::MixFramesAtDeviceRate(float* stereo, std::size_t frames) {
  constexpr std::size_t kBytesPerSample = kBits / 8;
  constexpr std::size_t kAlign = kChannels * kBytesPerSample;
  const float gain = gain_;
  while (frames > 0) {
    const std::size_t pos = static_cast<std::size_t>(cursor_ >> 32);
    // A run stops at the end of the data, so each pass mixes up to the end and then wraps or
    // stops. Example: 1024 frames from position 88000 of 88200 mix 200, wrap, then mix 824 from 0.
    const std::size_t run = std::min(frames, frameCount_ - pos);
    const std::uint8_t* p = data_.data() + pos * kAlign;
    std::size_t i = 0;
    if constexpr (kBits == 16) {
      i = MixSixteenBitRuns<kChannels>(p, stereo, run, gain);
      // p moves past the frames the SIMD loop mixed, and the scalar loop continues from index i.
      p += i * kAlign;
    }
    for (; i < run; ++i, p += kAlign) {
      const float left = SampleAt<kBits>(p);
      const float right = kChannels == 2 ? SampleAt<kBits>(p + kBytesPerSample) : left;
      stereo[2 * i] += left * gain;
      stereo[2 * i + 1] += right * gain;
    }
    stereo += 2 * run;
    frames -= run;
    std::size_t newPos = pos + run;
    bool wrapped = false;
    // Reaching exactly frameCount_ is the only way off the end, because run never goes past it.
    if (newPos == frameCount_) {
      if (!looping_) {
        // As frame by frame: the positions passed are signalled, the step off the end is not.
        SignalCrossed(pos, newPos - 1, false);
        playing_ = false;
        cursor_ = 0;
        return;
      }
      newPos = 0;
      wrapped = true;
    }
    // This path runs only with no fraction, so the cursor is set to a whole frame.
    cursor_ = static_cast<std::uint64_t>(newPos) << 32;
    if (!notifications_.empty()) SignalCrossed(pos, newPos, wrapped);
  }
}

void PcmBuffer::MixInto(float* stereo, std::size_t frames, int deviceRate) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!playing_ || frameCount_ == 0 || deviceRate <= 0) return;
  // Example: 22050 Hz into 44100 Hz gives a step of 2^31, half a frame per output frame; equal
  // rates give kOne.
  const std::uint64_t step = (static_cast<std::uint64_t>(format_.sampleRate) << 32) /
                             static_cast<std::uint64_t>(deviceRate);
  // A source rate of 0 gives a step of 0, which would never move the cursor, so that buffer is
  // skipped.
  if (step == 0) return;
  const bool stereoSource = format_.channels == 2;
  // The copy path also needs a cursor with no fraction, because it reads whole frames only.
  if (step == kOne && static_cast<std::uint32_t>(cursor_) == 0) {
    if (format_.bitsPerSample == 16) {
      stereoSource ? MixFramesAtDeviceRate<2, 16>(stereo, frames)
                   : MixFramesAtDeviceRate<1, 16>(stereo, frames);
    } else {
      stereoSource ? MixFramesAtDeviceRate<2, 8>(stereo, frames)
                   : MixFramesAtDeviceRate<1, 8>(stereo, frames);
    }
    return;
  }
  if (format_.bitsPerSample == 16) {
    stereoSource ? MixFrames<2, 16>(stereo, frames, step) : MixFrames<1, 16>(stereo, frames, step);
  } else {
    stereoSource ? MixFrames<2, 8>(stereo, frames, step) : MixFrames<1, 8>(stereo, frames, step);
  }
}

}  // namespace advrun::audio
