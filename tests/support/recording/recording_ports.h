/*
 * Each class implements one script port interface and inherits CallRecorder. Every override that
 * changes state calls the protected Record under its own prefix, such as sound: or host:, which
 * tells the sources apart in a shared log. Public fields hold the state that tests set up
 * beforehand and inspect afterwards. The const queries only read these fields and record nothing,
 * so polling adds nothing to Calls().
 */
#pragma once
// Recording implementations of the sound, movie, text window, system data, unlock and host ports:
// tests assert on what they were asked; headless runs use them where a subsystem is not present.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "support/recording/call_recorder.h"
#include "script/script_host.h"
#include "script/script_movie.h"
#include "script/script_sound.h"
#include "script/script_system_data.h"
#include "script/script_text_window.h"
#include "script/script_unlocks.h"

namespace advrun {

class RecordingSound : public ScriptSound, public CallRecorder {
 public:
  RecordingSound() : CallRecorder("sound: ") {}
  std::set<std::string> missing;  // file names whose load fails

  bool LoadSoundEffect(int channel, std::string_view file, const ScriptOrigin& origin) override;
  bool PlaySoundEffect(int channel, bool loop, const ScriptOrigin& origin) override;
  void StopSoundEffect(int channel, const ScriptOrigin& origin) override;
  void SetSoundEffectLevel(int channel, int level, const ScriptOrigin& origin) override;
  void FadeOutSoundEffect(int channel, int type, bool skipping,
                          const ScriptOrigin& origin) override;
  void PlayMusic(std::string_view file, const ScriptOrigin& origin) override;
  void StopMusic(int type, bool skipping) override;
  void QueueVoices(const std::vector<std::string>& names) override;
  void StartCountdownSound() override;

 private:
  // Whether the last load on each of the eight channels succeeded; PlaySoundEffect reads it.
  std::array<bool, 8> loaded_ = {};
};

// A movie player that only records what it is asked; a name in `missing` fails to open.
class RecordingMovie : public ScriptMovie, public CallRecorder {
 public:
  RecordingMovie() : CallRecorder("movie: ") {}
  std::set<std::string> missing;

  bool Open(std::string_view path) override {
    Record("Open(" + std::string(path) + ")");
    // Opening resets playback, so Play must follow each Open before IsPlaying turns true.
    open_ = !missing.contains(std::string(path));
    playing_ = false;
    return open_;
  }
  bool IsOpen() const override { return open_; }
  bool IsPlaying() const override { return playing_; }
  void Play() override {
    Record("Play()");
    playing_ = true;
  }
  void Stop() override {
    Record("Stop()");
    // Stop closes the movie as well, so IsOpen stays false until the next successful Open.
    open_ = false;
    playing_ = false;
  }

 private:
  bool open_ = false;
  bool playing_ = false;
};

class RecordingTextWindow : public ScriptTextWindow, public CallRecorder {
 public:
  RecordingTextWindow() : CallRecorder("text: ") {}

  void SetAlpha(int alpha) override;
  int Advance(int mode) override;
  void ShowNameWindow(bool show) override;
  bool IsNameWindowShown() const override { return nameWindow; }
  void SetName(std::string_view name) override;
  void SetLine(int line, std::string_view text) override;
  void SetTextColor(std::uint16_t argb4444) override;
  void StartWindowEffect(int mode) override;
  // A recorded effect ends at once.
  bool IsWindowEffectActive() const override { return false; }
  void EndWindowEffect() override { Record("EndWindowEffect()"); }
  void ShowWaitMarker(bool show) override;
  bool LoadSpecialGlyphs(std::string_view path) override;

  std::string name;
  // Three text lines; SetLine ignores any other index.
  std::array<std::string, 3> lines;
  bool nameWindow = false;
  // alpha starts at 255 and color at 0xFFFF; they change only through SetAlpha and SetTextColor.
  int alpha = 255;
  std::uint16_t color = 0xFFFF;
  // The result every LoadSpecialGlyphs call returns; set it to false to exercise the failure path.
  bool glyphsLoad = true;
};

class RecordingSystemData : public ScriptSystemData, public CallRecorder {
 public:
  RecordingSystemData() : CallRecorder("system: ") {}

  // at() throws std::out_of_range for an index outside 0 to kSysVarCount - 1 instead of returning
  // a value.
  int GetSysVar(int index) const override { return sysVar.at(static_cast<size_t>(index)); }
  void SetSysVar(int index, int value) override;
  int TextSpeedSetting() const override { return textSpeed; }
  bool AutoAtChoices() const override { return autoAtChoices; }
  bool SkipAtChoices() const override { return skipAtChoices; }
  bool HighQualityMovies() const override { return highQualityMovies; }

  std::array<int, kSysVarCount> sysVar = {};
  int saves = 0;  // writes of system.dat
  // The value TextSpeedSetting reports; tests set it and the three flags below directly.
  int textSpeed = 5;
  bool autoAtChoices = false;
  bool skipAtChoices = false;
  bool highQualityMovies = true;
};

class RecordingUnlocks : public ScriptUnlocks, public CallRecorder {
 public:
  RecordingUnlocks() : CallRecorder("unlock: ") {}

  int CgIndex(std::string_view pictureName) const override;
  bool IsCgSeen(int index) const override;
  void MarkCgSeen(int index) override;
  void SetOmoideFlag(int number) override;
  void SetMovieFlag(int index) override;

  // Picture names in CG order; CgIndex searches at most the first 100.
  std::vector<std::string> cgList;
  std::array<bool, 100> cgSeen = {};
  // 21 entries, so flag numbers 1 to 20 index it directly.
  std::array<bool, 21> omoideFlag = {};
  std::array<bool, 9> movieFlag = {};
  int saves = 0;  // writes of data.dat
};

class RecordingHost : public ScriptHost, public CallRecorder {
 public:
  RecordingHost() : CallRecorder("host: ") {}

  void ReturnToTitle() override;
  void ReturnToGallery(int gameMode, bool menuFade) override;
  void ClearPendingClicks() override;

  int gameMode = 2;  // GM_STORY
};

}  // namespace advrun
