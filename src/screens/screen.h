#pragma once
// One screen of the game (story, title, save/load, settings, history, galleries, opening), run by
// the game object's dispatch when the game mode names it. Each frame the dispatch calls Update,
// the game's `_Proc` step (input and state), then takes the frame time and calls Draw, the game's
// `_Flip` step (drawing into the frame). A screen that does everything in one step leaves Update
// empty. The composition plugs each screen into the mode table with CADV::SetScreen.
namespace advrun {

class Screen {
 public:
  virtual ~Screen() = default;
  // `_Proc`: read this frame's input and advance the screen's state.
  virtual void Update() {}
  // `_Flip`: draw the screen into the frame.
  virtual void Draw() {}
};

}  // namespace advrun
