/*
 * Plays one movie into a double-buffered texture, with sound in the mixer when a device is given.
 * Open and OpenBytes close any earlier movie, keep the file path or the bytes, and hand a byte
 * source to Start, which opens the decoder, the textures and the sound buffer. Run begins the
 * movie, or reopens the decoder at the start on a later call. Advance moves the movie clock and
 * shows the chosen picture, PollEnd stops playback once decoding is done and the clock has reached
 * the end, and Draw puts the display texture on screen. path_ and bytes_ are kept because a
 * restart needs a fresh decoder over the same data.
 */
#include "movie/movie_player.h"

#include <algorithm>

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"

namespace advrun {
namespace {

void LogRefused(const std::string& name, const std::string& why) {
  LogLine(kLogError, "movie " + name + " cannot be played: " + why);
}

}  // namespace

int CMoviePlayer::Open(GraphicsContext& graphics, std::string_view gameName, bool withAudio,
                       int volumePercent, const Output& output) {
  // Closing first means a failed open leaves nothing of the previous movie playing or holding
  // textures.
  Close();
  const std::string name(gameName);
  const auto path = fs::ResolveGameFile(gameName);
  if (!path) {
    LogRefused(name, "the file is missing");
    return -1;
  }
  auto source = media::OpenFileSource(*path);
  if (!source) {
    LogRefused(name, "the file cannot be read");
    return -1;
  }
  // Set only once the source has opened; an empty path_ is what later makes OpenDecoder read
  // bytes_ instead.
  path_ = path->string();
  return Start(graphics, std::move(source), name, withAudio, volumePercent, output);
}

int CMoviePlayer::OpenBytes(GraphicsContext& graphics, std::vector<std::uint8_t> bytes,
                            bool withAudio, int volumePercent, const Output& output) {
  Close();
  // The member holds the bytes so that OpenDecoder can reopen them on a restart, since it reads
  // bytes_ whenever path_ is empty.
  bytes_ = std::move(bytes);
  return Start(graphics, media::MemorySource(bytes_), "(memory)", withAudio, volumePercent,
               output);
}

int CMoviePlayer::Start(GraphicsContext& graphics, std::unique_ptr<media::ByteSource> source,
                        const std::string& name, bool withAudio, int volumePercent,
                        const Output& output) {
  name_ = name;
  // output_ must be set before the decoder opens, because DecoderThreading reads it.
  output_ = output;
  std::string error;
  decoder_ = media::MovieDecoder::Open(std::move(source), &error, DecoderThreading());
  if (!decoder_) {
    LogRefused(name_, error);
    // Close on failure also clears the path or bytes that Open stored.
    Close();
    return -1;
  }
  const media::MovieStreamInfo& info = decoder_->Info();
  if (!texture_.Create(graphics, info.width, info.height)) {
    LogRefused(name_, "no texture for the pictures");
    Close();
    return -1;
  }
  // Example: a 640x480 movie gets 1024x512 textures, so uMax = 0.625 and vMax = 0.9375; Draw uses
  // these as the far texture coordinates, so only the picture part is stretched over the frame.
  uMax = static_cast<float>(info.width) / static_cast<float>(texture_.textureWidth);
  vMax = static_cast<float>(info.height) / static_cast<float>(texture_.textureHeight);
  stopTimeSeconds_ = static_cast<double>(info.durationMs) / 1000.0;
  // Without audio the movie is silent, as the game always played it then.
  const long attenuation = withAudio ? MovieAttenuation(volumePercent) : -10000;
  // The sound buffer is made even when withAudio is false, so a device still gives the audio
  // clock; with no device the movie runs on elapsed game time.
  hasSound_ = output_.device != nullptr &&
              sound_.Create(*output_.device, info.sampleRate, info.channels, attenuation);
  // A refused sound buffer does not fail the open: hasSound_ stays false and Advance falls back to
  // game time.
  if (output_.device && !hasSound_) {
    LogLine(kLogError, "movie " + name_ + ": its sound cannot be played; the pictures go on");
  }
  return 0;
}

std::unique_ptr<media::MovieDecoder> CMoviePlayer::OpenDecoder() const {
  // An empty path_ means the movie came from OpenBytes.
  std::unique_ptr<media::ByteSource> source =
      path_.empty() ? media::MemorySource(bytes_) : media::OpenFileSource(path_);
  std::string error;
  auto decoder = media::MovieDecoder::Open(std::move(source), &error, DecoderThreading());
  // A null result goes back to Run, which then stops the movie.
  if (!decoder) LogRefused(name_, error);
  return decoder;
}

void CMoviePlayer::Run() {
  if (!decoder_) return;
  // The first Run uses the decoder that Start opened; later calls need a new one because the old
  // one has already moved on.
  if (started_) {
    // Back to the beginning: a fresh decoder of the same file.
    decoder_ = OpenDecoder();
    if (!decoder_) {
      running_ = false;
      return;
    }
  }
  started_ = true;
  running_ = true;
  nowMs_ = 0;
  // Start rewinds the buffer and zeroes the played count, so the audio clock restarts at 0
  // together with nowMs_.
  if (hasSound_) sound_.Start();
  // Advance(0) chooses and shows the picture for time 0 at once.
  Advance(0);
}

media::MovieDecoder::Threading CMoviePlayer::DecoderThreading() const {
  // A deterministic run waits for every picture: decoding ahead on a worker would only add a
  // hand-over between threads to each one.
  return output_.deterministic ? media::MovieDecoder::Threading::kOnRequest
                               : media::MovieDecoder::Threading::kWorker;
}

// A deterministic run with a device still fills the sound, but its clock runs on elapsed game
// time, so the pictures do not depend on the device's timing.
bool CMoviePlayer::PacedByAudio() const { return hasSound_ && !output_.deterministic; }

void CMoviePlayer::Advance(std::uint32_t elapsedMs) {
  if (!running_ || !decoder_) return;
  const bool wait = output_.deterministic;
  if (hasSound_) {
    // UpdatePlayed runs on every frame, even when the audio does not pace the movie, because TopUp
    // needs the fresh played count. Example: 44100 frames played at 44100 Hz give nowMs_ = 1000.
    const std::int64_t played = sound_.UpdatePlayed();
    if (PacedByAudio()) {
      nowMs_ = played * 1000 / sound_.SampleRate();
    } else {
      nowMs_ += elapsedMs;
    }
    const std::int64_t rate = sound_.SampleRate();
    // Example: nowMs_ 1000 at 44100 Hz gives until = 1500 x 44100 / 1000 = 66150 frames; TopUp
    // also caps this at the played count plus the lead.
    const std::int64_t until = (nowMs_ + MovieSound::kLeadMs) * rate / 1000;
    sound_.TopUp(*decoder_, until, wait);
  } else {
    nowMs_ += elapsedMs;
  }
  // When ChooseFrame reports no picture for this moment, the texture is left as it is.
  if (decoder_->ChooseFrame(nowMs_, wait)) {
    media::MovieDecoder& decoder = *decoder_;
    // The converter writes the chosen frame straight into the hidden texture; if it fails, the
    // picture on screen stays unchanged.
    texture_.ShowNext([&decoder](std::uint32_t* texels, int pitchBytes) {
      return decoder.ConvertChosenFrame(texels, pitchBytes);
    });
  }
}

int CMoviePlayer::PollEnd() {
  if (!running_ || !decoder_) return 0;
  // Both conditions must hold: the decoder must be done, and the clock must have reached the
  // stream's end time.
  if (!decoder_->DecodingFinished() || nowMs_ < decoder_->EndTimeMs()) return 0;
  running_ = false;
  // Release stops the looping buffer; once running_ is false, Advance no longer tops it up.
  sound_.Release();
  hasSound_ = false;
  return -1;
}

void CMoviePlayer::Draw(GraphicsContext& graphics) const {
  render::Renderer* renderer = graphics.Renderer();
  const CTexture* display = texture_.GetDisplayTexture();
  if (!renderer || !display->IsValid()) return;  // the quad is skipped for this frame
  graphics.BindTexture(display);
  graphics.SetBlendMode(0);
  const float left = -0.5f, top = -0.5f;
  const float right = render::kFrameWidth - 0.5f, bottom = render::kFrameHeight - 0.5f;
  const float z = graphics.spriteDepth;
  render::Quad quad = {
      {left, top, z, 1.0f, 0xFFFFFFFF, 0, 0.0f, 0.0f},
      {right, top, z, 1.0f, 0xFFFFFFFF, 0, uMax, 0.0f},
      {left, bottom, z, 1.0f, 0xFFFFFFFF, 0, 0.0f, vMax},
      {right, bottom, z, 1.0f, 0xFFFFFFFF, 0, uMax, vMax},
  };
  renderer->DrawQuad(quad);
}

void CMoviePlayer::Close() {
  decoder_.reset();
  sound_.Release();
  texture_.Release();
  hasSound_ = false;
  started_ = running_ = false;
  nowMs_ = 0;
  // After Close, Run has nothing to reopen, and it returns early anyway because decoder_ is null.
  path_.clear();
  bytes_.clear();
  uMax = vMax = 1.0f;
}

}  // namespace advrun
