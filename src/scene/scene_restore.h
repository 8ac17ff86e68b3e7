#pragma once
// The scene as a loaded save describes it: which pictures each background screen and character
// buffer holds, which screen and buffers are shown, where the characters stand. The story scene
// rebuilds itself from it (StoryScene::Restore). Values are already checked by whoever made it.
#include <array>
#include <string>

#include "scene/layers/scene_layers.h"

namespace advrun {

struct SceneRestore {
  struct Character {
    std::array<std::string, 2> pictures;  // package entries ("CHR\x.png"); empty: nothing
    int frontBuffer = 0;                  // 0 or 1
    int position = 0;                     // 0 .. kCharacterPositions - 1
    bool visible = false;
  };
  std::array<std::string, 2> backgrounds;  // package entries ("BG\x.png"); empty: nothing
  int shownBackground = 0;                 // 0 or 1
  std::array<Character, kCharacterSlots> characters;
  bool animationActive = false;
};

}  // namespace advrun
