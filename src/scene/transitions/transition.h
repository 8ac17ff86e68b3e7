#pragma once
// One running transition of the story scene (a background cross-fade, a character slide, a
// screen effect, ...): started with its parameters, advanced once a frame, drawn in its layer's
// place while it runs. When Advance reports the end, the transition has left the layers in their
// final state (current screen switched, buffers swapped, alphas set) and is dropped.
#include "scene/transitions/effect_step.h"

namespace advrun {

class GraphicsContext;

class Transition {
 public:
  virtual ~Transition() = default;
  // Moves on by one frame. True once it has ended.
  virtual bool Advance(const EffectStep& step) = 0;
  // Draws the layer it animates, as it stands this frame.
  virtual void Draw(GraphicsContext& context) const = 0;
};

}  // namespace advrun
