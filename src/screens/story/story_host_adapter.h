#pragma once
// The way out of the story for the interpreter: the end of the story, @QUIT_TO_OP and the end of a
// gallery script all leave through the story (which saves the read-text record and hands over to
// the title or the gallery the script came from), and the clicks made before a window came back
// are dropped.
#include <functional>

#include "platform/input/game_frame.h"
#include "script/script_host.h"

namespace advrun {

class StoryHostAdapter final : public ScriptHost {
 public:
  StoryHostAdapter(GameFrame& frame, std::function<void()> leaveStory,
                   std::function<void(int gameMode)> returnToGallery)
      : frame_(frame),
        leaveStory_(std::move(leaveStory)),
        returnToGallery_(std::move(returnToGallery)) {}

  void ReturnToTitle() override { leaveStory_(); }
  void ReturnToGallery(int gameMode, bool) override { returnToGallery_(gameMode); }
  void ClearPendingClicks() override {
    frame_.Input().MouseClicked(0);
    frame_.Input().MouseClicked(1);
    frame_.leftClick = false;
    frame_.rightClick = false;
  }

 private:
  GameFrame& frame_;
  std::function<void()> leaveStory_;
  std::function<void(int)> returnToGallery_;
};

}  // namespace advrun
