#pragma once
// The opening (GM_OPENING), the first screen after start-up. Until movies are decoded there is no
// opening to show, which the game treats as a missing opening movie: it goes straight on to what
// follows the opening.
#include <functional>
#include <utility>

#include "screens/screen.h"

namespace advrun {

class OpeningScreen final : public Screen {
 public:
  explicit OpeningScreen(std::function<void()> afterOpening)
      : afterOpening_(std::move(afterOpening)) {}

  void Update() override {
    if (afterOpening_) afterOpening_();
  }

 private:
  std::function<void()> afterOpening_;
};

}  // namespace advrun
