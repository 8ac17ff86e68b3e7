// Arbitrary bytes as a save slot: the file checks, the thumbnail reader, the label, and for bytes
// made into a record of this version the restore of the scene (on the CPU renderer, with empty
// packages, so every picture the record names is missing), of the sound state and of the
// interpreter, which then runs from the restored position in a script made of the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <span>
#include <string_view>

#include "app/base/log.h"
#include "graphics/cdib.h"
#include "graphics/graphics_context.h"
#include "scene/story_scene.h"
#include "screens/save_load/save_files.h"
#include "screens/save_load/save_slot_label.h"
#include "screens/save_load/save_thumbnail.h"
#include "screens/story/save_record_restore.h"
#include "script/script_engine.h"
#include "storage/pack_file.h"
#include "support/recording/recording_port_set.h"

namespace {

using namespace advrun;

constexpr int kSteps = 40;

// The scene lives across inputs: making its layers is far slower than one restore.
struct SceneFixture {
  SceneFixture() : renderer(render::CreateSoftRenderer()), context(renderer.get()),
                   scene(packages, [] { return std::uint64_t{0}; }) {
    scene.Create(context);
  }
  GamePackages packages;
  std::unique_ptr<render::Renderer> renderer;
  GraphicsContext context;
  StoryScene scene;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SceneFixture* fixture = new SceneFixture();
  const std::span<const std::uint8_t> bytes(data, size);

  CDIB thumbnail;
  if (thumbnail.DecodeBMP(bytes)) ThumbnailTexturePixels(thumbnail);

  SAVEDATA record = MakeSaveData();
  if (DecodeSaveRecord(bytes, &record) != SaveReadResult::kOk) {
    // Make the bytes a record of this version anyway, so the restore sees arbitrary fields.
    std::memcpy(&record, data, std::min(size, sizeof(record)));
    record.version = kSaveDataVersion;
  }
  std::tm when{};
  when.tm_wday = data[0 % std::max<std::size_t>(size, 1)] % 9;  // out-of-range weekdays too
  FormatSlotLabel(when, FixedText(record.saveComment));

  fixture->scene.Restore(SceneRestoreFromRecord(record));
  SoundStateFromRecord(record);

  RecordingPortSet ports;
  ScriptEngine engine(nullptr, ports.Ports());
  engine.SetStatementLimit(256);
  engine.RestoreFromRecord(record);  // the named script cannot be opened without packages
  const std::size_t tail = std::min(size, sizeof(record));
  engine.OpenScriptBytes("SCP\\fuzz.scp", std::string_view(reinterpret_cast<const char*>(data) + tail,
                                                          size - tail));
  engine.SeekScript(std::max(record.readPosition, 0));
  for (int step = 0; step < kSteps; ++step) {
    ScriptState& state = engine.State();
    state.scriptWait = kWaitNone;
    state.sceneBusy = false;
    state.waitActive = false;
    engine.RunScript();
  }
  AppLog().Clear();
  return 0;
}
