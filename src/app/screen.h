#pragma once
// One screen of the game (story, title, save/load, settings, galleries, ...), run by the game
// object's dispatch when the game mode names it: the update phase (input) and then, after the
// frame time is taken, the draw phase. A screen that does everything in one step leaves Update
// empty. Screens are plugged into the mode table with CADV::SetScreen.
namespace advrun {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void Update() {}
  virtual void Draw() {}
};

}  // namespace advrun
