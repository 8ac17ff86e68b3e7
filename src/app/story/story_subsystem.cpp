#include "app/story/story_subsystem.h"

#include "app/base/log.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"

namespace advrun {
namespace {

constexpr int kWindowX = 0;
constexpr int kWindowY = 444;

}  // namespace

// sound_ receives the game's settings, so voice levels follow systemData.
StorySubsystem::StorySubsystem(CADV& adv, const GamePackages& packages, GameSound& sound)
    : adv_(adv), packages_(packages), sound_(sound, adv.systemData) {
  // Stand-ins of the subsystems still to come say in the log what the story asked of them.
  scene_.SetLogCalls(true);
  movie_.SetLogCalls(true);
  unlocks_.SetLogCalls(true);
  ScriptPorts ports;
  ports.scene = &scene_;
  ports.sound = &sound_;
  ports.movie = &movie_;
  ports.textWindow = &textBox_;
  ports.systemData = this;
  ports.unlocks = &unlocks_;
  ports.host = this;
  // The ports hold addresses of members and of this object. engine_ and story_ are declared after
  // those members, so they are destroyed before them.
  engine_ = std::make_unique<ScriptEngine>(&packages_.system, ports);
  // The story mode is built after the engine because it takes the engine's pointer.
  story_ = std::make_unique<StoryMode>(
      StoryMode::Ports{engine_.get(), this, this, &sound_, &choices_, &adv_.systemData});
}

StorySubsystem::~StorySubsystem() = default;

void StorySubsystem::Register() {
  adv_.SetScreen(GM_STORY, this);
  adv_.SetScreen(GM_OPENING, &opening_);
  adv_.SetStoryStarter(this);
  adv_.SetStoryCursorState(this);
  adv_.SetReadTextRecord(this);
  adv_.AddInitStep(InitStep::kTextWindow, [this](render::Renderer& r) { InitResources(r); });
  adv_.AddInitStep(InitStep::kChoices,
                   [this](render::Renderer&) { choices_.Init(context_, &packages_.system); });
  adv_.AddInitStep(InitStep::kTextWindowReset, [this](render::Renderer&) {
    // Advance(-1) and full alpha return the text window to the same state StartStory gives it.
    textBox_.Advance(-1);
    textBox_.SetAlpha(255);
  });
  adv_.AddInitStep(InitStep::kReadTextRecord,
                   [this](render::Renderer&) { engine_->Reads().LoadReadRecord(); });
  adv_.AddInitStep(InitStep::kSpriteDepth,
                   [this](render::Renderer&) { context_.spriteDepth = 0.9f; });
  // The shutdown step is harmless if the resources were never made, because ReleaseResources
  // checks resourcesReady_.
  adv_.AddShutdownStep([this] { ReleaseResources(); });
}

void StorySubsystem::InitResources(render::Renderer& renderer) {
  // The renderer must be set on the context before the text box is created through it.
  context_.SetRenderer(&renderer);
  textBox_.Create(context_, &packages_.system);
  textBox_.SetPosition(kWindowX, kWindowY);
  textBox_.SetTextStyle(adv_.systemData.textStyle);
  // The fade sprite covers the whole 800x600 frame in black, and DrawFade sets its alpha on each
  // call.
  fade_.Init(0, 0, 800, 600);
  fade_.SetColor(0x000000);
  resourcesReady_ = true;
}

void StorySubsystem::ReleaseResources() {
  // This guard makes a second call, or a call before InitResources, do nothing.
  if (!resourcesReady_) return;
  choices_.Release();
  textBox_.Release();
  sound_.Release();
  resourcesReady_ = false;
}

StoryFrameInput StorySubsystem::FrameInput() const {
  const GameFrame& f = adv_.frame;
  StoryFrameInput in;
  in.elapsedMs = static_cast<int>(f.elapsedMs);
  in.frameTime = f.frameTime;
  in.cursorX = f.cursorPos.x;
  in.cursorY = f.cursorPos.y;
  in.cursorInside = f.cursorInside;
  in.leftClick = f.leftClick;
  in.rightClick = f.rightClick;
  in.windowActive = f.windowActive;
  in.confirmOpen = f.confirmOpen;
  in.altEnter = f.AltEnterHeld();
  return in;
}

void StorySubsystem::Update() {
  story_->ScriptStep(FrameInput());
}

void StorySubsystem::Draw() {
  // Before InitResources nothing is drawn, although Update still steps the script.
  if (!resourcesReady_) return;
  // Other screens draw through their own contexts: nothing is known to be bound any more.
  context_.UnbindTexture();
  story_->StoryFrame(FrameInput());
}

bool StorySubsystem::StartStory(const std::string& scriptName) {
  std::string name = scriptName;
  static const std::string kFolder = "SCP\\";
  // A leading "SCP\" is cut, so "SCP\start.scp" becomes "start.scp". A name without the prefix
  // passes through unchanged.
  if (name.compare(0, kFolder.size(), kFolder) == 0) name.erase(0, kFolder.size());
  ScriptState& state = engine_->State();
  // Skip, auto and ending modes and both window-hidden flags are cleared so a new story does not
  // inherit the previous one's state.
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
  story_->Reset();
  // The game mode switches to story before the script starts, even if StartScript then fails.
  adv_.frame.GameMode = GM_STORY;
  return engine_->StartScript(name);
}

bool StorySubsystem::IsTriggered(int kind, const TriggerRect* rect) {
  return adv_.frame.IsTriggered(kind, rect);
}

bool StorySubsystem::KeyDown(int keyCode) const { return adv_.frame.Input().KeyDown(keyCode); }

bool StorySubsystem::KeyPressed(int keyCode) { return adv_.frame.Input().KeyPressed(keyCode); }

void StorySubsystem::ClearPendingClicks() {
  CInput& input = adv_.frame.Input();
  // MouseClicked is called for buttons 0 and 1, and the frame's own copies of both clicks are
  // cleared.
  input.MouseClicked(0);
  input.MouseClicked(1);
  adv_.frame.leftClick = false;
  adv_.frame.rightClick = false;
}

void StorySubsystem::DrawScene(int) {
  // The scene layers (backgrounds and characters) are drawn here once they exist; until then the
  // story shows on the cleared frame.
}

void StorySubsystem::DrawTextWindow(int elapsedMs) { textBox_.Draw(elapsedMs); }

void StorySubsystem::DrawFade(int alpha) {
  fade_.SetAlpha(alpha);
  fade_.SetBlendMode(0);
  fade_.Draw(context_, 0, 0, 800, 600);
}

SceneEffectEvents StorySubsystem::UpdateSceneEffects(int elapsedMs, bool) {
  // The stand-in scene ends its timed operations itself (sceneBusy) after their duration.
  scene_.Update(elapsedMs, engine_->State());
  // No scene events are reported, so the result is always empty.
  return {};
}

void StorySubsystem::EndStory() {
  // No title screen yet: the story's end closes the game cleanly (the read-text record is saved
  // on the way out).
  LogLine(kLogInfo, "The story has ended.");
  // The record is saved before the quit is requested.
  engine_->Reads().SaveReadRecord();
  adv_.frame.quitRequested = true;
}

// A return to a gallery ends the story the same way, and its mode and fade arguments are ignored.
void StorySubsystem::ReturnToGallery(int, bool) { EndStory(); }

int StorySubsystem::GetSysVar(int index) const {
  // An index that GetSysVar cannot read yields 0.
  return ::advrun::GetSysVar(adv_.systemData, index).value_or(0);
}

void StorySubsystem::SetSysVar(int index, int value) {
  ::advrun::SetSysVar(adv_.systemData, index, value);
}

// Each update asks the game object to start the "startup" script.
void StorySubsystem::OpeningFallback::Update() { owner_.adv_.StartScript("startup"); }

std::unique_ptr<StorySubsystem> ComposeStory(CADV& adv, const GamePackages& packages,
                                             GameSound& sound) {
  auto story = std::make_unique<StorySubsystem>(adv, packages, sound);
  // Register stores pointers to the object in the game object, so the caller must keep the result
  // alive for the whole run.
  story->Register();
  return story;
}

}  // namespace advrun
