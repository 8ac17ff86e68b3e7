#include "screens/story/story.h"

#include "app/base/log.h"

namespace advrun {
namespace {

constexpr int kWindowX = 0;
constexpr int kWindowY = 444;

}  // namespace

Story::Story(const Services& services)
    : services_(services),
      sound_(services.channels, services.settings),
      scene_(services.packages, services.nowMs),
      sceneAdapter_(scene_, services.frame),
      systemData_(services.settings),
      unlocks_(services.unlocks),
      host_(services.frame, [this] { Leave(); }),
      controls_(services.frame),
      stage_(services.graphics, textBox_, scene_, [this] { Leave(); }),
      engine_(&services.packages.system, Ports()),
      storyMode_(StoryMode::Ports{&engine_, &controls_, &stage_, &sound_, &choices_,
                                  &services.settings}),
      screen_(services.frame, storyMode_) {}

ScriptPorts Story::Ports() {
  ScriptPorts ports;
  ports.scene = &sceneAdapter_;
  ports.sound = &sound_;
  ports.movie = &movie_;
  ports.textWindow = &textWindow_;
  ports.systemData = &systemData_;
  ports.unlocks = &unlocks_;
  ports.host = &host_;
  return ports;
}

void Story::CreateTextWindow() {
  textBox_.Create(services_.graphics, &services_.packages.system);
  textBox_.SetPosition(kWindowX, kWindowY);
  textBox_.SetTextStyle(services_.settings.textStyle);
  stage_.Init();
  resourcesReady_ = true;
}

void Story::CreateSceneLayers() { scene_.Create(services_.graphics); }

void Story::CreateChoices() { choices_.Init(services_.graphics, &services_.packages.system); }

void Story::ResetTextWindow() {
  textBox_.Advance(-1);
  textBox_.SetAlpha(255);
}

void Story::LoadReadRecord() { engine_.Reads().LoadReadRecord(); }

void Story::ReleaseResources() {
  if (!resourcesReady_) return;
  choices_.Release();
  textBox_.Release();
  scene_.Release();
  if (services_.channels.IsAttached()) services_.channels.StopStorySounds();
  resourcesReady_ = false;
}

bool Story::Start(std::string_view name) {
  ScriptState& state = engine_.State();
  state.skipMode = false;
  state.autoMode = false;
  state.endingMode = false;
  state.windowHiddenByScript = false;
  state.windowHiddenByUser = false;
  state.textWindowAlpha = 255.0f;
  textBox_.Advance(-1);
  textBox_.SetAlpha(255);
  textBox_.ShowNameWindow(false);
  textBox_.ShowWaitMarker(false);
  storyMode_.Reset();
  services_.frame.GameMode = GM_STORY;
  return engine_.StartScript(name);
}

void Story::Leave() {
  LogLine(kLogInfo, "The story has ended.");
  SaveReadRecord();
  services_.frame.quitRequested = true;
}

}  // namespace advrun
