// Rebuilding the scene from a loaded save.
#include "scene/scene_restore.h"
#include "scene/story_scene.h"

namespace advrun {
namespace {

std::string BaseName(const std::string& entry) {
  const std::size_t slash = entry.rfind('\\');
  return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

}  // namespace

void StoryScene::ForgetLoadedNames() {
  layers_.background.lastLoaded = {};
  for (CharacterSlot& slot : layers_.characters) slot.lastLoaded = {};
}

void StoryScene::Restore(const SceneRestore& scene) {
  // Whatever ran or covered the frame belongs to the story that is being left.
  StopTransitions();
  screenEffect_.reset();
  cover_ = Cover::kNone;
  if (!scene.animationActive && animation_.Active()) animation_.Stop();
  // Every picture below is really read, never taken for one already in place.
  ForgetLoadedNames();

  BackgroundScreens& bg = layers_.background;
  for (int b = 0; b < 2; ++b) {
    const std::string& entry = scene.backgrounds[static_cast<std::size_t>(b)];
    if (entry.empty()) continue;
    if (loader_.SubBGLoadFromPNG(layers_, b, entry, true)) {
      bg.savedName[static_cast<std::size_t>(b)] = BaseName(entry);
    }
  }
  bg.currentScreen = scene.shownBackground == 1 ? 1 : 0;
  layers_.SetBackgroundAlpha(bg.currentScreen == 1 ? 255 : 0);

  for (int p = 0; p < kCharacterSlots; ++p) {
    const SceneRestore::Character& saved = scene.characters[static_cast<std::size_t>(p)];
    CharacterSlot& slot = layers_.characters[static_cast<std::size_t>(p)];
    for (int b = 0; b < 2; ++b) {
      const std::string& entry = saved.pictures[static_cast<std::size_t>(b)];
      // A buffer the save names nothing for must not show a picture of the story left behind.
      if (entry.empty()) {
        layers_.ClearCharacterImage(p, b);
        slot.savedName[static_cast<std::size_t>(b)].clear();
      } else if (loader_.SubChrLoadFromPNG(layers_, p, b, entry)) {
        slot.savedName[static_cast<std::size_t>(b)] = BaseName(entry);
      }
      layers_.SetCharacterAlpha(p, b, 255);
    }
    slot.currentBuffer = saved.frontBuffer == 1 ? 1 : 0;
    slot.positionIndex =
        saved.position >= 0 && saved.position < kCharacterPositions ? saved.position : 0;
    slot.visible = saved.visible;
    slot.fadeAlpha = 255;
  }
}

}  // namespace advrun
