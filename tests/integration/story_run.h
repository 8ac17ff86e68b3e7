#pragma once
// Whole headless story runs for the integration tests: a small game folder with a test script (and
// any pictures a test adds to bg.pkd and chr.pkd), timed input from an --input file, and the log
// and screenshots of the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/base/log.h"
#include "graphics/image.h"
#include "graphics/png_writer.h"
#include "integration/game_folder.h"
#include "platform/core/text/encoding.h"
#include "storage/system_data.h"

namespace advrun::testing {

inline constexpr std::uint32_t kWindowColour = 0xFF3060C0;

inline std::vector<std::uint8_t> PlainPng(int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
  return EncodePngArgb(w, h, pixels.data(), true);
}

class StoryRun : public ::testing::Test {
 protected:
  void SetUp() override { cwd_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(cwd_); }

  // Pictures the next runs find in bg.pkd and chr.pkd ("BG\\x.png", "CHR\\y.png").
  std::vector<PackSource> backgrounds;
  std::vector<PackSource> characters;
  // Further entries of system.pkd (screen pictures a test reads back).
  std::vector<PackSource> systemExtras;

  // Runs `script` (UTF-8) as SCP\test.scp for `frames` frames at text speed `speed`.
  std::vector<std::string> Run(const std::string& script, const std::string& input, int frames,
                               int speed, const std::string& screenshot = "") {
    std::vector<PackSource> system = {
        GameFolder::TextEntry("SCP\\test.scp", script),
        {"textbox\\textbox_bg1.png", PlainPng(256, 256, kWindowColour)},
        {"textbox\\textbox_bg2.png", PlainPng(256, 256, kWindowColour)},
        {"SYSTEM\\blank.png", PlainPng(800, 600, 0xFF000000)},
    };
    system.insert(system.end(), systemExtras.begin(), systemExtras.end());
    game_.WriteStandardPackages(system);
    if (!backgrounds.empty()) game_.WritePackageFile("bg.pkd", backgrounds);
    if (!characters.empty()) game_.WritePackageFile("chr.pkd", characters);
    SYSTEMDATA settings;
    settings.textSpeed = speed;
    EXPECT_TRUE(SystemData_Write(settings, game_.Path()));
    AppLog().Clear();
    const std::vector<std::string> args =
        game_.HeadlessRunArgs(frames, input, {"--script", "test"}, screenshot);
    EXPECT_EQ(RunApplication(args), 0);
    std::filesystem::current_path(cwd_);
    std::vector<std::string> lines;
    for (const std::string& line : AppLog().Lines()) lines.push_back(Cp932ToUtf8(line));
    return lines;
  }

  // The pixel (x, y) of a screenshot the run wrote, as 0xAARRGGBB.
  std::uint32_t ScreenshotPixel(const std::string& name, int x, int y) {
    const auto png = game_.ReadBytes(name);
    CImage image;
    if (image.LoadPngFromMemory(png.data(), png.size(), name) != 0) return 0;
    return image.Pixel(x, y);
  }

  // Pixels of two screenshots that differ by more than 1 in some channel (-1: one is unreadable).
  int DifferingPixels(const std::string& a, const std::string& b) {
    CImage first, second;
    const auto x = game_.ReadBytes(a), y = game_.ReadBytes(b);
    if (first.LoadPngFromMemory(x.data(), x.size(), a) != 0 ||
        second.LoadPngFromMemory(y.data(), y.size(), b) != 0) {
      return -1;
    }
    int differing = 0;
    for (int py = 0; py < 600; ++py) {
      for (int px = 0; px < 800; ++px) {
        const std::uint32_t p = first.Pixel(px, py), q = second.Pixel(px, py);
        for (int shift = 0; shift < 24; shift += 8) {
          if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                       static_cast<int>((q >> shift) & 0xFF)) > 1) {
            ++differing;
            break;
          }
        }
      }
    }
    return differing;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  GameFolder game_;
  std::filesystem::path cwd_;
};

// Marker n logs "$[n] (0) -> (1)" when the story reaches it.
inline std::string Marker(int n) { return "$[" + std::to_string(n) + "] = 1\n"; }
inline std::string Passed(int n) { return "$[" + std::to_string(n) + "] (0) -> (1)"; }

}  // namespace advrun::testing
