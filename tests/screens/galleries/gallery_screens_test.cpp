// The three gallery screens on the real input path (scripted events through CInput into the
// frame), the CPU renderer and the sound channels on the virtual-time sink: which cells react,
// what a decision starts, the page tabs, and the sound room's player.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "screens/galleries/cg_gallery_screen.h"
#include "screens/galleries/recollection_screen.h"
#include "screens/galleries/sound_room_screen.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"
#include "storage/temp_dir.h"
#include "tools/ogg_encoder/ogg_encoder.h"

namespace advrun::testing {
namespace {

namespace layout = gallery_layout;

// A point inside cell k of the grid.
std::string AtCell(int cell) {
  return std::to_string(layout::CellX(cell) + 20) + " " + std::to_string(layout::CellY(cell) + 20);
}

class GalleryRun : public ::testing::Test {
 protected:
  GalleryRun() {
    soundDevice_.Create(SoundOutput::kVirtual);
    channels_.Attach(soundDevice_);
    frame_.windowActive = true;
    AppLog().Clear();
  }

  // Plays `frames` frames of `events` (an --input text) on the screen, 16 ms each.
  void Play(Screen& screen, const std::string& events, int frames) {
    std::vector<ScriptedInputEvent> parsed;
    std::string error;
    ASSERT_TRUE(ParseInputScript(events, parsed, &error)) << error;
    source_ = ScriptedInputSource(std::move(parsed));
    input_.Init(&source_);
    for (int f = 0; f < frames; ++f) {
      source_.BeginFrame(f);
      input_.UpdateKeyboard();
      input_.UpdateMouse();
      frame_.cursorPos = input_.Pointer();
      frame_.cursorInside = frame_.PointerInGameArea();
      frame_.leftClick = input_.MouseClicked(0);
      frame_.rightClick = input_.MouseClicked(1);
      frame_.elapsedMs = 16;
      screen.Update();
      screen.Draw();
    }
  }

  std::unique_ptr<render::Renderer> renderer_ = render::CreateSoftRenderer();
  GraphicsContext graphics_{renderer_.get()};
  ScriptedInputSource source_;
  CInput input_;
  GameFrame frame_{input_};
  CSoundDevice soundDevice_;
  CSoundChannels channels_;
  GamePackages packages_;  // empty: every picture is reported missing and stays blank
  GalleryParts parts_;
  UNLOCKDATA unlocks_;
  SYSTEMDATA settings_;
  CTexture systex2_;
  std::vector<int> started_;
  int leaves_ = 0;
};

TEST_F(GalleryRun, CgGalleryOpensOnlyThumbnailsWhoseFirstPictureWasSeen) {
  std::string list = "p0a,p0b\r\n";
  for (int t = 1; t < 12; ++t) list += "p" + std::to_string(t) + "\r\n";
  CgList cg = ParseCgList(list + "EOF\r\n");
  unlocks_.cgFlags[cg.Find("p0b")] = 1;  // only the second picture of thumbnail 1
  unlocks_.cgFlags[cg.Find("p3")] = 1;
  unlocks_.cgFlags[cg.Find("p10")] = 1;
  CgGalleryScreen screen(
      CgGalleryScreen::Services{frame_, graphics_, packages_, channels_, parts_, cg, unlocks_},
      CgGalleryScreen::Exits{[this](int nn) { started_.push_back(nn); }, [this] { ++leaves_; }});
  screen.EnterFromTitle();
  EXPECT_EQ(cg.thumbnails[0].seenCount, 1);  // counted, though the thumbnail stays locked
  EXPECT_FALSE(screen.IsUnlocked(0));
  EXPECT_TRUE(screen.IsUnlocked(3));
  ASSERT_EQ(screen.TabCount(), 2);

  const Rect tab1 = layout::TabRect(2, 1);
  Play(screen,
       "2 click " + AtCell(0) + "\n"            // locked: nothing
       "6 click " + AtCell(3) + "\n"            // thumbnail 4
       "10 key enter\n"                          // the keys act on the cell last pointed at
       "14 click " + std::to_string(tab1.left + 8) + " " + std::to_string(tab1.top + 8) + "\n"
       "18 click " + AtCell(0) + "\n",          // page 2, first cell: thumbnail 11
       22);
  EXPECT_EQ(started_, (std::vector<int>{4, 4, 11}));
  EXPECT_EQ(screen.cgPage, 1);

  // The end of a viewing script comes back to the same page; the title starts at the first.
  screen.ReturnFromScript();
  EXPECT_EQ(screen.cgPage, 1);
  Play(screen, "2 rclick 400 300\n", 4);
  EXPECT_EQ(leaves_, 1);
  screen.EnterFromTitle();
  EXPECT_EQ(screen.cgPage, 0);
}

TEST_F(GalleryRun, RecollectionShowsPerPageScenesAndItsTabsLeadToScenes) {
  struct Case {
    int total, perPage, tabs;
  };
  for (const Case& c : {Case{8, 4, 2}, Case{9, 4, 3}, Case{4, 4, 0}, Case{3, 12, 0}, Case{20, 1, 20}}) {
    const RecollectionList list{c.total, c.perPage};
    RecollectionScreen screen(RecollectionScreen::Services{frame_, graphics_, packages_, channels_,
                                                           parts_, list, unlocks_},
                              {});
    EXPECT_EQ(screen.TabCount(), c.tabs) << c.total << "," << c.perPage;
    // Every tab lies inside the frame and left of the back button.
    if (c.tabs > 0) {
      EXPECT_GE(layout::TabRect(c.tabs, 0).left, 0);
      EXPECT_LE(layout::TabRect(c.tabs, c.tabs - 1).right, layout::kBackHit.left);
    }
  }

  const RecollectionList list{8, 4};
  unlocks_.sceneFlags[2 - 1] = 1;
  unlocks_.sceneFlags[5 - 1] = 1;  // scene 5: the first cell of page 2
  unlocks_.sceneFlags[6 - 1] = 1;
  RecollectionScreen screen(
      RecollectionScreen::Services{frame_, graphics_, packages_, channels_, parts_, list, unlocks_},
      RecollectionScreen::Exits{[this](int nn) { started_.push_back(nn); }, [this] { ++leaves_; }});
  screen.EnterFromTitle();
  const Rect tab1 = layout::TabRect(2, 1);
  Play(screen,
       "2 click " + AtCell(1) + "\n"   // scene 2
       "6 click " + AtCell(0) + "\n"   // scene 1: locked
       "10 click " + AtCell(4) + "\n"  // beyond perPage: never reacts, though the grid has room
       "14 click " + std::to_string(tab1.left + 8) + " " + std::to_string(tab1.top + 8) + "\n"
       "18 click " + AtCell(1) + "\n"  // scene 6
       "22 key esc\n",
       26);
  EXPECT_EQ(started_, (std::vector<int>{2, 6}));
  EXPECT_EQ(screen.omoidePage, 1);
  EXPECT_EQ(screen.SceneInCell(4), 0);
  EXPECT_EQ(leaves_, 1);
}

// The sound room over real Ogg files in SOUND\BGM\ of a game folder made for the test.
class SoundRoomRun : public GalleryRun {
 protected:
  SoundRoomRun() {
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir_.path() / "SOUND" / "BGM");
    std::vector<std::int16_t> tone(22050 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i) {
      tone[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
    }
    const std::vector<std::uint8_t> ogg = EncodeOggVorbis(tone, 1, 22050);
    for (const char* name : {"a.ogg", "c.ogg"}) {
      std::ofstream(dir_.path() / "SOUND" / "BGM" / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    }
    std::filesystem::current_path(dir_.path());
  }
  ~SoundRoomRun() override {
    channels_.StopMusic(0, false);
    std::filesystem::current_path(previous_);
  }

  static std::string Click(int x) { return "1 click " + std::to_string(x) + " 560\n"; }
  static constexpr int kPrevious = 288, kPlay = 350, kStop = 450, kNext = 512;

  TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(SoundRoomRun, ButtonsPlayStopAndMoveTheMarkWithWrapAround) {
  const SoundTrackList list = ParseSoundTrackList("A,a.ogg\r\nB,missing.ogg\r\nC,c.ogg\r\nEOF\r\n");
  SoundRoomScreen screen(SoundRoomScreen::Services{frame_, graphics_, packages_, channels_, settings_,
                                                   parts_, list, systex2_},
                         [this] { ++leaves_; });
  screen.Init();
  const struct Step {
    int x;
    int track;
    bool playing;
  } steps[] = {
      {kPlay, 0, true},      // a.ogg plays
      {kNext, 1, false},     // playing: the next track replaces it, but its file is missing
      {kNext, 2, false},     // silent: only the mark moves
      {kNext, 0, false},     // past the last track to the first, still silent
      {kPrevious, 2, false}, // before the first to the last
      {kPlay, 2, true},      // c.ogg
      {kPrevious, 1, false}, // playing, so the missing track is tried and the room falls silent
      {kNext, 2, false},
      {kPlay, 2, true},
      {kStop, 2, false},
      {kPlay, 2, true},
  };
  int n = 0;
  for (const Step& step : steps) {
    Play(screen, Click(step.x), 3);
    EXPECT_EQ(screen.soundTrack, step.track) << "step " << n;
    EXPECT_EQ(channels_.music().IsPlaying(), step.playing) << "step " << n;
    ++n;
  }
  // Leaving always stops the music, so that the title starts its own again.
  Play(screen, "1 rclick 400 300\n", 3);
  EXPECT_EQ(leaves_, 1);
  EXPECT_FALSE(channels_.music().IsPlaying());
}

TEST(SoundRoomPulse, TheMarkPulsesBetweenNoneAndThreeQuartersOverThreePointSixSeconds) {
  EXPECT_EQ(SoundRoomScreen::PulseAlpha(0), 96);
  EXPECT_EQ(SoundRoomScreen::PulseAlpha(900), 191);  // 96 + 96 x sin(pi/2), cut toward zero
  EXPECT_EQ(SoundRoomScreen::PulseAlpha(1800), 96);
  EXPECT_EQ(SoundRoomScreen::PulseAlpha(2700), 0);
}

}  // namespace
}  // namespace advrun::testing
