// Save slot files as the game folder holds them: sound records, and the damaged, short, foreign
// and missing files that must show as empty slots and never load; the thumbnail's file layout.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/sprite.h"
#include "screens/save_load/save_files.h"
#include "screens/save_load/save_slot_table.h"
#include "screens/save_load/save_thumbnail.h"

namespace advrun {
namespace {

namespace fsys = std::filesystem;

// A fresh game folder as the current directory for the length of a test.
class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fsys::current_path();
    folder_ = fsys::temp_directory_path() /
              ("advrun_save_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fsys::remove_all(folder_);
    fsys::create_directories(folder_ / "SAVE");
    fsys::current_path(folder_);
    AppLog().Clear();
  }
  void TearDown() override {
    fsys::current_path(previous_);
    fsys::remove_all(folder_);
  }

  static void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> Bytes(const SAVEDATA& record) {
    std::vector<std::uint8_t> bytes(sizeof(record));
    std::memcpy(bytes.data(), &record, sizeof(record));
    return bytes;
  }

  fsys::path previous_;
  fsys::path folder_;
};

SAVEDATA Commented(const char* comment) {
  SAVEDATA record = MakeSaveData();
  StoreFixedText(record.saveComment, comment);
  record.localVar[3] = 42;
  return record;
}

TEST_F(SaveFolder, OnlyAWholeRecordOfThisVersionIsRead) {
  const SAVEDATA good = Commented("ok");
  std::vector<std::uint8_t> wrongVersion = Bytes(good);
  wrongVersion[0] = 0xE7;  // 999
  std::vector<std::uint8_t> shorter = Bytes(good);
  shorter.pop_back();
  std::vector<std::uint8_t> longer = Bytes(good);
  longer.push_back(0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    SaveReadResult expected;
  };
  const Case cases[] = {
      {"sound", Bytes(good), SaveReadResult::kOk},
      {"empty", {}, SaveReadResult::kWrongSize},
      {"short", shorter, SaveReadResult::kWrongSize},
      {"one byte longer", longer, SaveReadResult::kWrongSize},
      {"another version", wrongVersion, SaveReadResult::kWrongVersion},
      {"garbage", std::vector<std::uint8_t>(sizeof(SAVEDATA), 0xAB), SaveReadResult::kWrongVersion},
  };
  for (const Case& c : cases) {
    Write("SAVE/4.dat", c.bytes);
    SAVEDATA read = MakeSaveData();
    read.localVar[3] = -1;
    EXPECT_EQ(ReadSaveRecord(4, &read), c.expected) << c.what;
    // A refused file leaves the record untouched.
    EXPECT_EQ(read.localVar[3], c.expected == SaveReadResult::kOk ? 42 : -1) << c.what;
  }
  SAVEDATA unused;
  EXPECT_EQ(ReadSaveRecord(5, &unused), SaveReadResult::kMissing);
}

TEST_F(SaveFolder, AWriteReplacesTheRecordWholeAndCreatesTheFolder) {
  fsys::remove_all("SAVE");
  ASSERT_TRUE(WriteSaveRecord(7, Commented("first")));
  ASSERT_TRUE(WriteSaveRecord(7, Commented("second")));
  EXPECT_EQ(fsys::file_size("SAVE/7.dat"), sizeof(SAVEDATA));
  SAVEDATA read;
  ASSERT_EQ(ReadSaveRecord(7, &read), SaveReadResult::kOk);
  EXPECT_EQ(FixedText(read.saveComment), "second");
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : fsys::directory_iterator("SAVE")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

class SlotTableTest : public SaveFolder {
 protected:
  void SetUp() override {
    SaveFolder::SetUp();
    renderer_ = render::CreateSoftRenderer();
    context_.SetRenderer(renderer_.get());
    ASSERT_TRUE(table_.Create(context_));
  }
  void TearDown() override {
    table_.Release();
    SaveFolder::TearDown();
  }

  // The slot's thumbnail as the screen draws it, at (j, k).
  std::uint32_t ShownThumbnailPixel(int slot, int j, int k) {
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
    CSprite thumb;
    thumb.Setup(0, 0, 160, 120, 0, 0, 160.0f / 256, 120.0f / 256, &table_.Slot(slot).texture);
    thumb.Draw(context_, 0, 0, 160, 120);
    std::vector<std::uint32_t> frame;
    renderer_->ReadFrame(frame);
    renderer_->EndFrame();
    return frame.empty() ? 0 : frame[static_cast<std::size_t>(k) * 800 + j];
  }

  std::unique_ptr<render::Renderer> renderer_;
  GraphicsContext context_;
  SaveSlotTable table_;
};

TEST_F(SlotTableTest, DamagedForeignAndMissingFilesShowAsEmptySlots) {
  Write("SAVE/0.dat", Bytes(Commented("kept")));
  Write("SAVE/1.dat", std::vector<std::uint8_t>(10, 1));                // short
  Write("SAVE/2.dat", std::vector<std::uint8_t>(sizeof(SAVEDATA), 9));  // garbage
  Write("SAVE/24.dat", Bytes(Commented("last page")));                  // the fifth page is used
  table_.Scan();
  EXPECT_TRUE(table_.Slot(0).present);
  EXPECT_NE(table_.Slot(0).modified, 0);
  EXPECT_NE(table_.Slot(0).label.find("\n\nkept"), std::string::npos);
  for (int slot : {1, 2, 3}) {
    EXPECT_FALSE(table_.Slot(slot).present) << slot;
    EXPECT_EQ(table_.Slot(slot).modified, 0) << slot;
  }
  EXPECT_TRUE(table_.Slot(24).present);

  // A slot whose file turns bad or goes away shows as empty on the next scan.
  Write("SAVE/0.dat", std::vector<std::uint8_t>(3, 0));
  fsys::remove("SAVE/24.dat");
  table_.Scan();
  EXPECT_FALSE(table_.Slot(0).present);
  EXPECT_EQ(table_.Slot(0).modified, 0);
  EXPECT_FALSE(table_.Slot(24).present);
}

// A frame whose pixel (x, y) tells where it came from.
std::vector<std::uint32_t> CodedFrame() {
  std::vector<std::uint32_t> frame(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      frame[static_cast<std::size_t>(y) * 800 + x] =
          0xFF000000u | static_cast<std::uint32_t>(x / 5) << 8 | static_cast<std::uint32_t>(y / 5);
    }
  }
  return frame;
}

TEST(SaveThumbnail, EveryFifthPixelInStoredRowOrderReadsBackUpright) {
  CDIB canvas;
  CaptureThumbnail(CodedFrame(), &canvas);
  const std::vector<std::uint8_t> file = canvas.EncodeBMP();
  ASSERT_EQ(file.size(), 57u + 160u * 120u * 4u);
  // Stored row 0 (the file's first pixel row) is the frame's top row, as the game writes it.
  EXPECT_EQ(file[57 + 4 * 3 + 1], 3);  // pixel (3, 0): green = x / 5 = 3, blue = 0
  EXPECT_EQ(file[57 + 4 * 3], 0);
  CDIB read;
  ASSERT_TRUE(read.DecodeBMP(file));
  const std::vector<std::uint32_t> texture = ThumbnailTexturePixels(read);
  ASSERT_EQ(texture.size(), 256u * 256u);
  for (const auto& [j, k] : {std::pair{0, 0}, {159, 0}, {17, 93}, {159, 119}}) {
    EXPECT_EQ(texture[static_cast<std::size_t>(k) * 256 + j],
              static_cast<std::uint32_t>(j) << 8 | static_cast<std::uint32_t>(k));
  }
  EXPECT_EQ(texture[120 * 256], 0u);  // below the thumbnail stays black

  // Without a frame the thumbnail is black; a BMP of another size is not taken for one.
  CaptureThumbnail({}, &canvas);
  EXPECT_EQ(canvas.StoredPixel(80, 60), 0u);
  CDIB other;
  other.CreateCanvas(16, 16);
  EXPECT_TRUE(ThumbnailTexturePixels(other).empty());
}

TEST_F(SlotTableTest, AMissingOrForeignThumbnailKeepsThePicture) {
  Write("SAVE/0.dat", Bytes(Commented("")));
  CDIB canvas;
  CaptureThumbnail(CodedFrame(), &canvas);
  ASSERT_TRUE(canvas.SaveBMP("SAVE\\0.bmp"));
  table_.Scan();
  EXPECT_TRUE(table_.Slot(0).present);
  EXPECT_TRUE(table_.Slot(0).label.ends_with("\n\n"));  // an empty comment
  EXPECT_EQ(ShownThumbnailPixel(0, 17, 93), 0xFF000000u | 17u << 8 | 93u);
  // A foreign picture in its place is logged and not shown; the scan goes on.
  CDIB foreign;
  foreign.CreateCanvas(8, 300);
  ASSERT_TRUE(foreign.SaveBMP("SAVE\\0.bmp"));
  Write("SAVE/1.bmp", {'B', 'M', 1, 2});
  table_.Scan();
  EXPECT_TRUE(table_.Slot(0).present);
  bool logged = false;
  for (const std::string& line : AppLog().Lines()) {
    logged = logged || line.find("SAVE\\0.bmp is not a 160x120 thumbnail") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  EXPECT_EQ(ShownThumbnailPixel(0, 17, 93), 0xFF000000u | 17u << 8 | 93u);
}

}  // namespace
}  // namespace advrun
