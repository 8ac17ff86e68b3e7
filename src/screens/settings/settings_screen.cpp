// The settings screen: resources, entry and input (OPTION_Proc).
#include "screens/settings/settings_screen.h"

#include "graphics/graphics_context.h"
#include "platform/core/text/encoding.h"
#include "screens/settings/option_layout.h"
#include "sound/sound_channels.h"
#include "sound/system_sounds.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"

namespace advrun {

namespace layout = option_layout;

SettingsScreen::SettingsScreen(const Services& services, Ports ports)
    : services_(services), ports_(std::move(ports)), input_(services.frame, layout::kPointerBox) {}

void SettingsScreen::Init(const CPackFile& systemPackage) {
  GraphicsContext& graphics = services_.graphics;
  backdrop_.Load(graphics, systemPackage, "CONFIG\\OPTION.png");
  parts_.Load(graphics, systemPackage, layout::kPartsPicture);
  boxes_.Init(&services_.systex2);
  separator_.Init(0, 0, layout::kSeparatorW, layout::kSeparatorH);
  labels_.assign(kOptionPageCount, {});
  captions_.assign(kOptionPageCount, {});
  for (int page = 0; page < kOptionPageCount; ++page) {
    for (const OptionRow& row : OptionRowsOfPage(page)) {
      labels_[page].push_back(Sjis(row.label));
      std::vector<std::string> captions;
      for (const std::string& caption : row.captions) captions.push_back(Sjis(caption));
      captions_[page].push_back(std::move(captions));
    }
  }
  ready_ = true;
}

void SettingsScreen::CreateDeviceResources() {
  const std::string face = Sjis("ＭＳ Ｐゴシック");
  labelFont_.Create(services_.graphics, 16, false, true, face);
  captionFont_.Create(services_.graphics, 16, false, false, face);
}

void SettingsScreen::ReleaseDeviceResources() {
  labelFont_.Release();
  captionFont_.Release();
}

void SettingsScreen::Release() {
  ReleaseDeviceResources();
  backdrop_.Release();
  parts_.Release();
  pictureSource_ = nullptr;
  ready_ = false;
}

void SettingsScreen::Open(GameModeValue returnMode, std::function<void()> returned) {
  if (!ready_ && pictureSource_) Init(*pictureSource_);
  state_.optionReturnMode = returnMode;
  state_.hoveredRow = -1;
  state_.hoveredTab = -1;
  returned_ = std::move(returned);
  services_.frame.GameMode = GM_OPTION;
  // The click that opened the screen must not also decide whatever lies under it here.
  input_.ForgetHits();
}

void SettingsScreen::Update() {
  if (!ready_) return;
  GameFrame& frame = services_.frame;
  if (frame.confirmOpen) {
    input_.ForgetHits();
    return;
  }
  HitTest();
  if (!frame.AltEnterHeld() && input_.Cancelled()) {
    input_.ForgetHits();
    Leave();
    return;
  }
  if (input_.Decided()) Decide();
}

void SettingsScreen::HitTest() {
  state_.hoveredTab = -1;
  for (int tab = 0; tab < kOptionPageCount; ++tab) {
    if (input_.Hits(layout::TabHit(tab))) {
      state_.hoveredTab = tab;
      state_.hoveredOption = 0;
    }
  }
  state_.hoveredRow = -1;
  if (input_.Hits(layout::kBackButton)) state_.hoveredOption = -1;
  // The first option under the pointer wins. Nothing else resets the hovered option, so with the
  // pointer on nothing the keys act only when the back button was the last item pointed at.
  const std::vector<OptionRow>& rows = OptionRowsOfPage(state_.optionPage);
  for (int r = 0; r < static_cast<int>(rows.size()) && state_.hoveredRow < 0; ++r) {
    const int options = static_cast<int>(rows[r].captions.size());
    for (int j = 0; j < options; ++j) {
      if (input_.Hits(OptionHitRect(rows[r], r, j))) {
        state_.hoveredRow = r;
        state_.hoveredOption = j;
        break;
      }
    }
  }
}

void SettingsScreen::Decide() {
  if (state_.hoveredTab >= 0) {
    services_.channels.PlaySystemSound(kSystemSoundOk);
    state_.optionPage = state_.hoveredTab;
    return;
  }
  if (state_.hoveredRow < 0) {
    if (state_.hoveredOption == -1) Leave();
    return;
  }
  const std::vector<OptionRow>& rows = OptionRowsOfPage(state_.optionPage);
  services_.channels.PlaySystemSound(kSystemSoundOk);
  Choose(rows[static_cast<std::size_t>(state_.hoveredRow)], state_.hoveredOption);
}

void SettingsScreen::Choose(const OptionRow& row, int option) {
  SYSTEMDATA& settings = services_.settings;
  if (row.field == OptionField::kWindowMode) {
    // Only the other mode switches; the dispatcher carries it out at the end of the frame.
    const bool windowed = ports_.windowed ? ports_.windowed() : settings.windowMode != 0;
    const bool wantWindowed = option == 0;
    if (wantWindowed != windowed) services_.frame.windowSwitchRequested = true;
    return;
  }
  if (!StoreOption(row, option, settings)) return;
  CSoundChannels& channels = services_.channels;
  switch (row.field) {
    case OptionField::kTextStyle:
      if (ports_.setTextStyle) ports_.setTextStyle(settings.textStyle);
      break;
    case OptionField::kMusicLevel:
      channels.SetMusicLevel(settings.bgmLevel);
      break;
    case OptionField::kEffectLevel:
      channels.SetEffectLevel(settings.seLevel);
      break;
    case OptionField::kVoiceLevel:
      channels.SetVoiceLevel(settings.voiceLevel);
      break;
    default:
      break;  // read where it is used: the story frame, the next movie, the next voice
  }
}

void SettingsScreen::Leave() {
  services_.channels.PlaySystemSound(kSystemSoundCancel);
  GameFrame& frame = services_.frame;
  frame.GameMode = state_.optionReturnMode;
  SystemData_Write(services_.settings);
  // The screen returned to runs its drawing step in this same frame; the click that left this
  // one must not act there too (a right click would hide the story's text window).
  frame.leftClick = false;
  frame.rightClick = false;
  if (returned_) returned_();
}

}  // namespace advrun
