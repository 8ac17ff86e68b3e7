/*
 * Streams the movie's PCM into a looping mixer buffer and turns the buffer's play cursor into a
 * running count of played frames. Create sizes the ring at kBufferMs of frames, and Start rewinds
 * it and plays it. On each frame the player calls UpdatePlayed and then TopUp, which asks the
 * decoder for frames from written_ onward and writes them at their absolute position modulo the
 * ring. played_ and written_ are absolute frame counts since Start, shared by the two calls.
 */
#include "movie/movie_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/volume.h"

namespace advrun {

long MovieAttenuation(int volumePercent) {
  // Example: 50 percent gives volume 51, and 2000 x ln(0.51) is about -1346.7, truncated to -1346;
  // 99 percent or more gives ln(1) = 0, which is full volume.
  const int volume = std::clamp(volumePercent, 0, 99) + 1;
  return audio::ClampVolume(static_cast<long>(std::trunc(2000.0 * std::log(volume * 0.01))));
}

bool MovieSound::Create(audio::AudioDevice& device, int sampleRate, int channels,
                        long attenuation) {
  Release();
  audio::PcmFormat format;
  format.channels = channels;
  format.sampleRate = sampleRate;
  format.bitsPerSample = 16;
  // At 44100 Hz the ring holds 88200 frames; the byte size is that count times the 16-bit block
  // align.
  ringFrames_ = static_cast<std::int64_t>(sampleRate) * kBufferMs / 1000;
  buffer_ = device.mixer().CreateBuffer(
      format, static_cast<std::size_t>(ringFrames_) * static_cast<std::size_t>(format.BlockAlign()));
  if (!buffer_) return false;
  // device_ is set only when the buffer exists, so the check in Release for both pointers matches
  // a successful Create.
  device_ = &device;
  rate_ = sampleRate;
  channels_ = channels;
  buffer_->SetVolume(attenuation);
  return true;
}

void MovieSound::Release() {
  if (buffer_ && device_) {
    buffer_->Stop();
    device_->mixer().ReleaseBuffer(buffer_);
  }
  buffer_.reset();
  device_ = nullptr;
}

void MovieSound::Start() {
  if (!buffer_) return;
  buffer_->Stop();
  buffer_->FillSilence();
  buffer_->SetCurrentPosition(0);
  played_ = written_ = 0;
  lastCursor_ = 0;
  lastNowMs_ = device_->NowMs();
  buffer_->Play(true);
}

std::int64_t MovieSound::UpdatePlayed() {
  if (!buffer_) return played_;
  // Bytes become frames at two bytes per 16-bit sample per channel.
  const std::size_t cursor = buffer_->GetCurrentPosition() / static_cast<std::size_t>(2 * channels_);
  std::int64_t delta = static_cast<std::int64_t>(cursor) - static_cast<std::int64_t>(lastCursor_);
  // A negative step means the cursor wrapped once. Example: last at 88000, now at 200, in an
  // 88200-frame ring gives 400 frames.
  if (delta < 0) delta += ringFrames_;
  // Whole wraps the cursor made unseen (a stall longer than the buffer) show in the device clock.
  const std::uint64_t now = device_->NowMs();
  const double elapsedFrames = static_cast<double>(now - lastNowMs_) * rate_ / 1000.0;
  // Example: at 44100 Hz, 2100 ms since the last read is 92610 frames; a cursor delta of 4410
  // leaves 88200, one full ring, so one unseen wrap is added. Rounding keeps small clock jitter
  // from adding a wrap.
  const std::int64_t wraps = std::max<std::int64_t>(
      0, std::llround((elapsedFrames - static_cast<double>(delta)) / static_cast<double>(ringFrames_)));
  played_ += delta + wraps * ringFrames_;
  lastCursor_ = cursor;
  lastNowMs_ = now;
  return played_;
}

void MovieSound::TopUp(media::MovieDecoder& decoder, std::int64_t untilFrame, bool wait) {
  if (!buffer_) return;
  // Sound the cursor already passed is skipped, so the rest stays in place.
  written_ = std::max(written_, played_);
  // Capping at played_ plus kLeadMs, with the guard after it, keeps every write within 1000 ms of
  // the cursor, inside the 2000 ms ring, so sound not yet played is never overwritten.
  const std::int64_t limit = std::min(untilFrame, played_ + rate_ * kLeadMs / 1000);
  if (limit > written_) {
    const std::int64_t frames = limit - written_;
    scratch_.resize(static_cast<std::size_t>(frames) * channels_);
    const std::size_t final =
        decoder.ReadAudio(written_, static_cast<std::size_t>(frames), wait, scratch_.data());
    // Only the frames the decoder returned are written and counted, so a short read is filled in
    // later from the same position.
    WriteRing(written_, scratch_.data(), static_cast<std::int64_t>(final));
    written_ += static_cast<std::int64_t>(final);
  }
  // The guard of silence after what is written.
  const std::int64_t guard = static_cast<std::int64_t>(rate_) * kGuardMs / 1000;
  // The guard is written again after each top-up, so the cursor runs into silence rather than old
  // sound if the top-ups stop.
  scratch_.assign(static_cast<std::size_t>(guard) * channels_, 0);
  WriteRing(written_, scratch_.data(), guard);
}

void MovieSound::WriteRing(std::int64_t frame, const std::int16_t* samples, std::int64_t frames) {
  const std::size_t blockAlign = static_cast<std::size_t>(2 * channels_);
  while (frames > 0) {
    // The modulo places an absolute frame in the ring, and a write that crosses the end is split.
    // Example: 200 frames from frame 88100 in an 88200 ring write 100 at 88100 and then 100 at 0.
    const std::int64_t at = frame % ringFrames_;
    const std::int64_t run = std::min(frames, ringFrames_ - at);
    buffer_->Write(static_cast<std::size_t>(at) * blockAlign, samples,
                   static_cast<std::size_t>(run) * blockAlign);
    samples += run * channels_;
    frame += run;
    frames -= run;
  }
}

}  // namespace advrun
