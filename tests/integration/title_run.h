#pragma once
// Whole headless runs that start at the title, as a player does: a small game folder with plain
// title, caption, question and menu pictures whose colours a test can read back from a
// screenshot, SCP\startup.scp as the new game's script, and timed input from an --input file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/base/log.h"
#include "graphics/image.h"
#include "graphics/png_writer.h"
#include "integration/game_folder.h"
#include "platform/core/text/encoding.h"
#include "storage/system_data.h"

namespace advrun::testing {

inline constexpr std::uint32_t kTitleColour = 0xFF204080;
inline constexpr std::uint32_t kAutoOffColour = 0xFFFF0000;
inline constexpr std::uint32_t kAutoOnColour = 0xFF00FF00;

// A 256x256 sheet, transparent but for the given rectangles.
struct SheetFill {
  int x, y, w, h;
  std::uint32_t argb;
};

inline std::vector<std::uint8_t> SheetPng(const std::vector<SheetFill>& fills) {
  std::vector<std::uint32_t> pixels(256 * 256, 0);
  for (const SheetFill& f : fills) {
    for (int y = f.y; y < f.y + f.h; ++y) {
      for (int x = f.x; x < f.x + f.w; ++x) pixels[static_cast<std::size_t>(y) * 256 + x] = f.argb;
    }
  }
  return EncodePngArgb(256, 256, pixels.data(), true);
}

inline std::vector<std::uint8_t> FilledPng(int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
  return EncodePngArgb(w, h, pixels.data(), true);
}

struct RunOutcome {
  int exitCode = -1;
  std::vector<std::string> log;  // UTF-8
  bool readRecordWritten = false;
};

class TitleRun : public ::testing::Test {
 protected:
  void SetUp() override { cwd_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(cwd_); }

  // Plays `frames` frames from the start of the game with `startup` (UTF-8) as SCP\startup.scp.
  RunOutcome Play(const std::string& startup, const std::string& input, int frames,
                  const std::string& screenshot = "") {
    std::vector<PackSource> entries = {
        GameFolder::TextEntry("SCP\\startup.scp", startup),
        {"SYSTEM\\TITLE\\title.png", FilledPng(800, 600, kTitleColour)},
        {"SYSTEM\\blank.png", FilledPng(800, 600, 0xFF000000)},
        {"textbox\\textbox_bg1.png", FilledPng(256, 256, 0xFF3060C0)},
        {"textbox\\textbox_bg2.png", FilledPng(256, 256, 0xFF3060C0)},
        // The question box: a white tile, yes and no each dark (normal) and bright (highlighted).
        {"SYSTEM\\dialog_base1.png", SheetPng({{0, 0, 32, 32, 0xFFFFFFFF},
                                               {0, 64, 128, 32, 0xFF400000},
                                               {0, 96, 128, 32, 0xFFFF0000},
                                               {128, 64, 128, 32, 0xFF004000},
                                               {128, 96, 128, 32, 0xFF00FF00}})},
        // The story menu: auto and skip buttons red when off, green when on.
        {"SYSTEM\\menu.png", SheetPng({{128, 0, 64, 16, kAutoOffColour},
                                       {128, 16, 64, 16, kAutoOnColour},
                                       {192, 0, 64, 16, kAutoOffColour},
                                       {192, 16, 64, 16, kAutoOnColour}})},
    };
    for (int i = 0; i < 7; ++i) {
      entries.push_back(
          {"SYSTEM\\TITLE\\" + std::to_string(i) + ".png", FilledPng(256, 48, 0xFFFFFFFF)});
    }
    entries.insert(entries.end(), extraEntries.begin(), extraEntries.end());
    game_.WriteStandardPackages(entries);
    if (!backgrounds.empty()) game_.WritePackageFile("bg.pkd", backgrounds);
    for (const auto& [file, packageEntries] : extraPackages) {
      game_.WritePackageFile(file, packageEntries);
    }
    game_.Remove("text.dat");
    SYSTEMDATA settings;
    settings.textSpeed = 7;
    settings.autoSpeed = 0;  // a second
    settings.skipUnread = 1;
    EXPECT_TRUE(SystemData_Write(settings, game_.Path()));
    AppLog().Clear();
    const std::vector<std::string> args =
        game_.HeadlessRunArgs(frames, input, extraArgs, screenshot);
    RunOutcome outcome;
    outcome.exitCode = RunApplication(args);
    std::filesystem::current_path(cwd_);
    for (const std::string& line : AppLog().Lines()) outcome.log.push_back(Cp932ToUtf8(line));
    outcome.readRecordWritten = std::filesystem::exists(game_.File("text.dat"));
    return outcome;
  }

  std::uint32_t ScreenshotPixel(const std::string& name, int x, int y) {
    const auto png = game_.ReadBytes(name);
    CImage image;
    if (image.LoadPngFromMemory(png.data(), png.size(), name) != 0) return 0;
    return image.Pixel(x, y);
  }

  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  // Pictures the runs find in bg.pkd ("BG\\x.png").
  std::vector<PackSource> backgrounds;
  // Options added to every run (for example --script).
  std::vector<std::string> extraArgs;
  // More entries of system.pkd, and whole packages (bg.pkd, thumb.pkd) in place of the standard
  // ones.
  std::vector<PackSource> extraEntries;
  std::vector<std::pair<std::string, std::vector<PackSource>>> extraPackages;
  GameFolder game_;
  std::filesystem::path cwd_;
};

}  // namespace advrun::testing
