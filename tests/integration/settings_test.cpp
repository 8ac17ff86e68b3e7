// The settings screen in whole headless runs: entered from the title and from the story menu,
// changed by mouse and by keys, left by back, right click and Escape. A probe reads, every frame,
// the game mode, the levels the mixer's buffers play at, the window state and the bytes of
// system.dat on disk; screenshots show the pages.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/base/game_modes.h"
#include "app/base/log.h"
#include "app/cadv.h"
#include "app/game_sound.h"
#include "graphics/display/direct_x9.h"
#include "graphics/image.h"
#include "graphics/png_writer.h"
#include "integration/game_folder.h"
#include "sound/sound_volume.h"
#include "sound/wav_file.h"
#include "storage/system_data.h"
#include "tools/ogg_encoder/ogg_encoder.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kBackdrop = 0xFF305070;
constexpr std::uint32_t kTabIdle = 0xFF0000FF;
constexpr std::uint32_t kTabLit = 0xFF00FF00;

std::vector<std::uint8_t> Filled(int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
  return EncodePngArgb(w, h, pixels.data(), true);
}

// The tab pieces: column 0 idle, column 32 lit; the three captions white, 16 x 96 from x 64.
std::vector<std::uint8_t> OptionParts() {
  std::vector<std::uint32_t> pixels(256 * 256, 0);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 112; ++x) {
      pixels[static_cast<std::size_t>(y) * 256 + x] =
          x < 32 ? kTabIdle : (x < 64 ? kTabLit : 0xFFFFFFFF);
    }
  }
  return EncodePngArgb(256, 256, pixels.data(), true);
}

std::vector<std::int16_t> Tone(int frames, int channels) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>((i / channels) % 100 < 50 ? 6000 : -6000);
  }
  return samples;
}

struct FrameSample {
  int mode = 0;
  long musicLevel = 0;    // attenuation the music stream's mixer buffer plays at
  long okSoundLevel = 0;  // the same for the ok sound (system effect 0)
  float voiceVolume = 0;
  int windowMode = -1;
  bool windowed = true;
  std::vector<std::uint8_t> systemDat;  // on disk at the start of the frame
};

class SettingsRun : public ::testing::Test {
 protected:
  void SetUp() override { cwd_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(cwd_); }

  // Plays from the start of the game; `frames` samples are kept, one per frame.
  int Play(const std::string& input, int frames, const std::string& screenshot = "",
           const std::vector<std::string>& extra = {}) {
    const std::string startup = "@text,0 {\nあいう\n}\n@wait 100000\n";
    std::vector<PackSource> entries = {
        GameFolder::TextEntry("SCP\\startup.scp", startup),
        {"SYSTEM\\TITLE\\title.png", Filled(800, 600, 0xFF204080)},
        {"SYSTEM\\blank.png", Filled(800, 600, 0xFF000000)},
        {"textbox\\textbox_bg1.png", Filled(256, 256, 0xFF3060C0)},
        {"textbox\\textbox_bg2.png", Filled(256, 256, 0xFF3060C0)},
        {"CONFIG\\OPTION.png", Filled(800, 600, kBackdrop)},
        {"SYSTEM\\option_parts.png", OptionParts()},
    };
    for (int i = 0; i < 7; ++i) {
      entries.push_back({"SYSTEM\\TITLE\\" + std::to_string(i) + ".png", Filled(256, 48, ~0u)});
    }
    game_.WriteStandardPackages(entries);
    std::filesystem::create_directories(game_.Path() / "SOUND" / "BGM");
    std::filesystem::create_directories(game_.Path() / "SOUND" / "SE" / "SYSTEM");
    game_.WriteBytes("SOUND/BGM/title.ogg", EncodeOggVorbis(Tone(44100, 2), 2, 44100));
    game_.WriteBytes("SOUND/SE/SYSTEM/ok.wav", EncodeWav16(1, 22050, Tone(22050, 1)));
    game_.WriteBytes("SOUND/SE/SYSTEM/cancel.wav", EncodeWav16(1, 22050, Tone(2205, 1)));
    EXPECT_TRUE(SystemData_Write(SYSTEMDATA{}, game_.Path()));
    AppLog().Clear();
    const std::vector<std::string> args = game_.HeadlessRunArgs(frames, input, extra, screenshot);
    samples.clear();
    const int code = RunApplication(args, [this](CADV& adv) {
      auto* sound = dynamic_cast<GameSound*>(adv.GetSoundStarter());
      ASSERT_NE(sound, nullptr);
      adv.AddFrameStep([this, &adv, sound](std::uint32_t) {
        FrameSample s;
        s.mode = adv.frame.GameMode;
        s.musicLevel = sound->Channels().music().attenuation();
        s.okSoundLevel = sound->Channels().systemEffect(0).attenuation();
        s.voiceVolume = sound->Channels().voice(0).volume();
        s.windowMode = adv.systemData.windowMode;
        s.windowed = gDirectX9.Windowed();
        std::ifstream file("system.dat", std::ios::binary);
        s.systemDat.assign(std::istreambuf_iterator<char>(file), {});
        samples.push_back(std::move(s));
      });
    });
    std::filesystem::current_path(cwd_);
    return code;
  }

  SYSTEMDATA OnDisk() {
    SYSTEMDATA data;
    const auto bytes = game_.ReadBytes("system.dat");
    EXPECT_EQ(bytes.size(), sizeof data);
    if (bytes.size() == sizeof data) std::memcpy(&data, bytes.data(), sizeof data);
    return data;
  }

  std::uint32_t Pixel(const std::string& name, int x, int y) {
    const auto png = game_.ReadBytes(name);
    CImage image;
    if (image.LoadPngFromMemory(png.data(), png.size(), name) != 0) return 0;
    return image.Pixel(x, y);
  }

  std::vector<FrameSample> samples;
  GameFolder game_;
  std::filesystem::path cwd_;
};

// The title's settings item (row 5), the back button, the second page's tab.
const std::string kOpenFromTitle = "5 click 100 410\n";
const std::string kBack = "click 760 560\n";

TEST_F(SettingsRun, ChangedByMouseFromTheTitleTakeEffectAtOnceAndReachTheFileOnLeaving) {
  const std::string input = kOpenFromTitle +
                            "10 click 230 130\n"  // text speed "3"
                            "13 click 560 196\n"  // 縁取り
                            "16 click 230 516\n"  // effect speed なし
                            "19 click 740 200\n"  // the sound page
                            "22 click 280 68\n"   // music level 3
                            "25 click 60 132\n"   // effects ＯＦＦ
                            "28 click 420 196\n"  // voices 5
                            "31 click 560 324\n"  // movie resolution: low
                            "34 " +
                            kBack;
  ASSERT_EQ(Play(input, 40), 0);
  ASSERT_EQ(samples.size(), 40u);
  EXPECT_EQ(samples[4].mode, GM_TITLE);
  EXPECT_EQ(samples[7].mode, GM_OPTION);
  EXPECT_EQ(samples[34].mode, GM_OPTION);
  EXPECT_EQ(samples[36].mode, GM_TITLE);

  // Nothing reaches the file while the screen is open; leaving writes all of it.
  EXPECT_EQ(samples[34].systemDat, samples[0].systemDat);
  EXPECT_NE(samples[36].systemDat, samples[0].systemDat);
  const SYSTEMDATA saved = OnDisk();
  EXPECT_EQ(saved.textSpeed, 2);
  EXPECT_EQ(saved.textStyle, 2);
  EXPECT_EQ(saved.effectSpeed, 2);
  EXPECT_EQ(saved.bgmLevel, 3);
  EXPECT_EQ(saved.seLevel, 0);
  EXPECT_EQ(saved.voiceLevel, 5);
  EXPECT_EQ(saved.movieResolution, 0);
  EXPECT_EQ(saved.autoSpeed, 3);  // untouched rows keep their values
  EXPECT_EQ(saved.overwriteConfirm, 1);

  // The title music plays at level 8 until the music row changes, then at level 3, and goes on
  // playing on the title.
  EXPECT_EQ(samples[20].musicLevel, AttenuationFromPercent(MusicVolumeForLevel(8) + 1));
  EXPECT_EQ(samples[24].musicLevel, AttenuationFromPercent(MusicVolumeForLevel(3) + 1));
  EXPECT_EQ(samples[39].musicLevel, AttenuationFromPercent(MusicVolumeForLevel(3) + 1));
  // The ok sound of the effects row plays at the new, quietest level at once.
  EXPECT_EQ(samples[23].okSoundLevel, AttenuationFromPercent(EffectVolumeForLevel(8) + 1));
  EXPECT_EQ(samples[26].okSoundLevel, AttenuationFromPercent(EffectVolumeForLevel(0) + 1));
  EXPECT_EQ(samples[27].voiceVolume, static_cast<float>(VoiceVolumeForLevel(8) + 1));
  EXPECT_EQ(samples[29].voiceVolume, static_cast<float>(VoiceVolumeForLevel(5) + 1));
}

struct KeyCase {
  const char* name;
  const char* input;  // after the screen opened at frame 5
  int textSpeed;      // in system.dat at the end (5 = unchanged)
  int modeAtEnd;
};

class SettingsKeys : public SettingsRun, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SettingsKeys, KeysActOnTheItemLastPointedAt) {
  const KeyCase& c = GetParam();
  ASSERT_EQ(Play(kOpenFromTitle + c.input, 30), 0);
  EXPECT_EQ(samples.back().mode, c.modeAtEnd);
  // system.dat is written only when the screen is left.
  SYSTEMDATA onDisk;
  std::memcpy(&onDisk, samples.back().systemDat.data(), sizeof onDisk);
  EXPECT_EQ(onDisk.textSpeed, c.modeAtEnd == GM_TITLE ? c.textSpeed : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsKeys,
    ::testing::Values(
        // Enter on the pointed option chooses it; Escape leaves and writes the file.
        KeyCase{"EnterChoosesThePointedOption", "10 move 70 130\n12 key enter\n15 key esc\n", 0,
                GM_TITLE},
        KeyCase{"SpaceChoosesThePointedOption", "10 move 630 130\n12 key space\n15 key esc\n", 7,
                GM_TITLE},
        // Pointed at an option, then at nothing: the keys do nothing.
        KeyCase{"OffTheOptionsKeysDoNothing", "10 move 630 130\n12 move 400 570\n14 key enter\n", 5,
                GM_OPTION},
        // Pointed at the back button, then at nothing: Enter still means back.
        KeyCase{"BackStaysPointedAfterThePointerLeaves",
                "10 move 760 560\n12 move 400 570\n14 key enter\n", 5, GM_TITLE},
        KeyCase{"RightClickLeaves", "10 move 230 130\n12 key enter\n15 rclick 400 300\n", 2,
                GM_TITLE},
        // Alt held with Enter is the window switch, never a decision.
        KeyCase{"AltEnterDecidesNothing",
                "10 move 760 560\n12 down lalt\n13 key enter\n16 up lalt\n", 5, GM_OPTION}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(SettingsRun, TheWindowRowSwitchesLikeAltEnterOnlyToTheOtherMode) {
  const std::string input = kOpenFromTitle +
                            "10 click 560 68\n"  // フルスクリーン
                            "14 click 560 68\n"  // again: already full screen
                            "18 click 400 68\n"  // ウィンドウモード
                            "22 click 560 68\n"  // フルスクリーン
                            "26 " +
                            kBack;
  ASSERT_EQ(Play(input, 30), 0);
  EXPECT_TRUE(samples[10].windowed);
  EXPECT_FALSE(samples[12].windowed);
  EXPECT_EQ(samples[12].windowMode, 0);
  EXPECT_FALSE(samples[16].windowed);
  EXPECT_TRUE(samples[20].windowed);
  EXPECT_EQ(samples[20].windowMode, 1);
  EXPECT_FALSE(samples[24].windowed);
  // The file keeps the window mode the player left the screen in.
  EXPECT_EQ(OnDisk().windowMode, 0);
}

TEST_F(SettingsRun, FromTheStoryMenuAndBackTheMenuIsStillOpen) {
  // The menu button, then the settings item once the items have slid in.
  const std::string input =
      "5 click 760 420\n"
      "40 click 550 428\n"
      "45 click 560 196\n"   // 縁取り
      "48 rclick 400 300\n"  // back to the story
      "52 click 550 428\n";  // the menu is still open: settings again
  ASSERT_EQ(Play(input, 58, "", {"--script", "startup"}), 0);
  EXPECT_EQ(samples[40].mode, GM_STORY);
  EXPECT_EQ(samples[42].mode, GM_OPTION);
  EXPECT_EQ(samples[50].mode, GM_STORY);
  EXPECT_EQ(samples[54].mode, GM_OPTION);
  EXPECT_EQ(OnDisk().textStyle, 2);
}

// The text style reaches the story's text window at once: the same page drawn without decoration
// and with an outline differs around the glyphs.
TEST_F(SettingsRun, TheTextStyleRowRestylesTheStoryText) {
  const std::string open = "5 click 760 420\n40 click 550 428\n";
  const auto textArea = [this](const std::string& name) {
    const auto png = game_.ReadBytes(name);
    CImage image;
    EXPECT_EQ(image.LoadPngFromMemory(png.data(), png.size(), name), 0);
    std::vector<std::uint32_t> pixels;
    for (int y = 450; y < 540; ++y) {
      for (int x = 0; x < 400; ++x) pixels.push_back(image.Pixel(x, y));
    }
    return pixels;
  };
  ASSERT_EQ(Play(open + "45 click 230 196\n48 rclick 400 300\n", 52, "plain.png",
                 {"--script", "startup"}),
            0);
  EXPECT_EQ(OnDisk().textStyle, 0);
  ASSERT_EQ(Play(open + "45 click 560 196\n48 rclick 400 300\n", 52, "outlined.png",
                 {"--script", "startup"}),
            0);
  EXPECT_EQ(OnDisk().textStyle, 2);
  const auto plain = textArea("plain.png");
  const auto outlined = textArea("outlined.png");
  int differing = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) differing += plain[i] != outlined[i] ? 1 : 0;
  EXPECT_GT(differing, 20);
}

TEST_F(SettingsRun, PagesShowTheCurrentValuesAndTheCurrentTab) {
  // Page 0 with the defaults: text speed 5 (option "6") lit, option "1" grey.
  ASSERT_EQ(Play(kOpenFromTitle, 10, "page0.png"), 0);
  EXPECT_EQ(Pixel("page0.png", 452, 136), 0xFFFFB060u);
  EXPECT_EQ(Pixel("page0.png", 60, 136), 0xFF8F8F8Fu);
  // Effect speed "通常" is the default: its box lit, "なし" grey.
  EXPECT_EQ(Pixel("page0.png", 380, 520), 0xFFFFB060u);
  EXPECT_EQ(Pixel("page0.png", 220, 520), 0xFF8F8F8Fu);
  // The picture shows between the frame and the tabs; the frame darkens it.
  EXPECT_EQ(Pixel("page0.png", 710, 300), kBackdrop);
  const std::uint32_t framed = Pixel("page0.png", 690, 300);
  EXPECT_NEAR(static_cast<int>((framed >> 16) & 0xFF), (0x23 * 128 + 0x30 * 127) / 255, 2);
  EXPECT_NEAR(static_cast<int>(framed & 0xFF), (0x06 * 128 + 0x70 * 127) / 255, 2);
  // Tab 0 is lit with its caption bright; tab 1 idle with a faint caption.
  EXPECT_EQ(Pixel("page0.png", 722, 100), kTabLit);
  EXPECT_EQ(Pixel("page0.png", 736, 100), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel("page0.png", 722, 250), kTabIdle);
  const std::uint32_t faint = Pixel("page0.png", 736, 230);
  EXPECT_NEAR(static_cast<int>(faint & 0xFF), 255, 2);
  EXPECT_NEAR(static_cast<int>((faint >> 8) & 0xFF), 64, 2);

  // The sound page: music level 8 lit, ＯＦＦ grey; tab 1 lit.
  ASSERT_EQ(Play(kOpenFromTitle + "10 click 740 200\n", 14, "page1.png"), 0);
  EXPECT_EQ(Pixel("page1.png", 630, 72), 0xFFFFB060u);
  EXPECT_EQ(Pixel("page1.png", 50, 72), 0xFF8F8F8Fu);
  EXPECT_EQ(Pixel("page1.png", 722, 250), kTabLit);
  EXPECT_EQ(Pixel("page1.png", 722, 100), kTabIdle);
}

}  // namespace
}  // namespace advrun::testing
