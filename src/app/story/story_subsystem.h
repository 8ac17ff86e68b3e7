#pragma once
// The story in the running game: the GM_STORY screen of the mode table, the interpreter with its
// ports wired to the text window, the sound channels and the settings, the story frame, the choice
// pictures, and the start of the story (--script, or SCP\startup.scp when the opening is absent).
// Subsystems that have not arrived yet (scene layers, movies, galleries) are stood in for by the
// interpreter's recording ports, which log what they are asked.
#include <memory>
#include <string>

#include "app/cadv.h"
#include "app/story/choice_painter.h"
#include "app/story/story_sound.h"
#include "graphics/graphics_context.h"
#include "scene/text_window/text_box.h"
#include "script/recording/recording_ports.h"
#include "script/recording/recording_scene.h"
#include "script/script_engine.h"
#include "script/story/story_mode.h"

namespace advrun {

struct GamePackages;

class StorySubsystem final : public Screen,
                             public StoryStarter,
                             public StoryCursorState,
                             public ReadTextRecordStore,
                             private StoryControls,
                             private StoryView,
                             private ScriptSystemData,
                             private ScriptHost {
 public:
  StorySubsystem(CADV& adv, const GamePackages& packages, GameSound& sound);
  ~StorySubsystem() override;

  // Plugs the story into the game object: the mode table, the resource steps, the story start,
  // and the read-text record.
  void Register();

  // Screen (GM_STORY).
  void Update() override;
  void Draw() override;

  // StoryStarter: `scriptName` is "SCP\NAME.scp".
  bool StartStory(const std::string& scriptName) override;
  // StoryCursorState.
  int WaitState() const override { return engine_->State().scriptWait; }
  bool CursorFlag() const override { return false; }
  // ReadTextRecordStore.
  bool Save() override { return engine_->Reads().SaveReadRecord(); }

  ScriptEngine& Engine() { return *engine_; }
  CTEXTBOX& TextWindow() { return textBox_; }
  StoryMode& Story() { return *story_; }

 private:
  // The stand-in of the opening while no movie screen exists: the story starts at once.
  class OpeningFallback final : public Screen {
   public:
    explicit OpeningFallback(StorySubsystem& owner) : owner_(owner) {}
    void Update() override;

   private:
    StorySubsystem& owner_;
  };

  void InitResources(render::Renderer& renderer);
  void ReleaseResources();
  StoryFrameInput FrameInput() const;

  // StoryControls.
  bool IsTriggered(int kind, const TriggerRect* rect) override;
  bool KeyDown(int keyCode) const override;
  bool KeyPressed(int keyCode) override;
  void ClearPendingClicks() override;
  // StoryView.
  void DrawScene(int elapsedMs) override;
  void DrawTextWindow(int elapsedMs) override;
  void DrawFade(int alpha) override;
  bool IsWindowEffectActive() const override { return textBox_.IsWindowEffectActive(); }
  SceneEffectEvents UpdateSceneEffects(int elapsedMs, bool fast) override;
  void EndStory() override;
  // ScriptSystemData.
  int GetSysVar(int index) const override;
  void SetSysVar(int index, int value) override;
  int TextSpeedSetting() const override { return adv_.systemData.textSpeed; }
  bool AutoAtChoices() const override { return adv_.systemData.autoAtChoice != 0; }
  bool SkipAtChoices() const override { return adv_.systemData.skipAtChoice != 0; }
  bool HighQualityMovies() const override { return adv_.systemData.movieResolution != 0; }
  // ScriptHost.
  void ReturnToTitle() override { EndStory(); }
  void ReturnToGallery(int gameMode, bool menuFade) override;

  CADV& adv_;
  const GamePackages& packages_;
  GraphicsContext context_;
  CTEXTBOX textBox_;
  StorySoundSystem sound_;
  StoryChoicePainter choices_;
  RecordingScene scene_;
  RecordingMovie movie_;
  RecordingUnlocks unlocks_;
  std::unique_ptr<ScriptEngine> engine_;
  std::unique_ptr<StoryMode> story_;
  OpeningFallback opening_{*this};
  CSprite fade_;
  bool resourcesReady_ = false;
};

// Wires the story into the game object; the result lives as long as the run.
std::unique_ptr<StorySubsystem> ComposeStory(CADV& adv, const GamePackages& packages,
                                             GameSound& sound);

}  // namespace advrun
