#include "platform/input/input.h"

namespace advrun {
namespace {

// One byte's edge bookkeeping, shared by keys and mouse buttons: a level that appears sets the
// pressed edge, one that disappears sets the released edge. An edge stays pending until somebody
// asks for it, but letting go of the key withdraws a press nobody took: the Enter of an Alt+Enter
// must not turn into a confirm once Alt is let go.
void TrackEdge(std::uint8_t now, std::uint8_t& previous, bool& pressed, bool& released) {
  const bool down = (now & 0x80) != 0;
  if (down && previous == 0) {
    previous = 0x80;
    pressed = true;
    released = false;
  } else if (!down && previous != 0) {
    pressed = false;
    released = true;
  }
  if (!down) previous = 0;
}

bool TakeFlag(bool& flag) {
  const bool was = flag;
  flag = false;
  return was;
}

}  // namespace

bool CInput::Init(InputSource* source) {
  source_ = source;
  controllerCount_ = source_ ? source_->OpenControllers() : 0;
  ClearWheel();
  return source_ != nullptr;
}

void CInput::UpdateKeyboard() {
  if (!source_) return;
  KeyboardDeviceState state;
  if (!source_->ReadKeyboard(state)) {
    source_->Acquire();
    return;
  }
  keys_ = state;
  for (int code = 0; code < kKeyCodeCount; ++code) {
    TrackEdge(keys_[code], previousKeys_[code], keyPressed_[code], keyReleased_[code]);
  }
}

void CInput::UpdateMouse() {
  if (wheelLock_ > 0) --wheelLock_;
  if (!source_) return;
  MouseDeviceState state;
  if (!source_->ReadMouse(state)) {
    source_->Acquire();
    return;
  }
  mouse_ = state;
  for (int button = 0; button < 3; ++button) {
    TrackEdge(mouse_.buttons[button], previousButtons_[button], mousePressed_[button],
              mouseReleased_[button]);
  }
  if (mouse_.lZ > kWheelThreshold && wheelLock_ == 0) {
    wheelForward_ = true;
    wheelBack_ = false;
  }
  if (mouse_.lZ < -kWheelThreshold && wheelLock_ == 0) {
    wheelForward_ = false;
    wheelBack_ = true;
  }
}

void CInput::UpdateControllers() {
  // Controllers come and go while the game runs, so polling does not depend on the count at start.
  if (source_) source_->PollControllers();
}

bool CInput::KeyDown(int keyCode) const {
  if (keyCode < 0 || keyCode >= kKeyCodeCount) return false;
  return (keys_[keyCode] & 0x80) != 0;
}

bool CInput::KeyPressed(int keyCode) {
  if (keyCode < 0 || keyCode >= kKeyCodeCount) return false;
  return TakeFlag(keyPressed_[keyCode]);
}

bool CInput::KeyReleased(int keyCode) {
  if (keyCode < 0 || keyCode >= kKeyCodeCount) return false;
  return TakeFlag(keyReleased_[keyCode]);
}

bool CInput::MouseDown(int button) const {
  if (button < 0 || button > 2) return false;
  return (mouse_.buttons[button] & 0x80) != 0;
}

bool CInput::MouseClicked(int button) {
  if (button < 0 || button > 2) return false;
  return TakeFlag(mousePressed_[button]);
}

bool CInput::MouseReleased(int button) {
  if (button < 0 || button > 2) return false;
  return TakeFlag(mouseReleased_[button]);
}

int CInput::GetWheel() {
  int step = 0;
  if (wheelForward_) {
    step = 1;
  } else if (wheelBack_) {
    step = -1;
  }
  if (step != 0) {
    ClearWheel();
    wheelLock_ = kWheelLockFrames;
  }
  return step;
}

void CInput::ClearWheel() {
  wheelBack_ = false;
  wheelForward_ = false;
}

void CInput::Reacquire() {
  if (source_) source_->Acquire();
}

void CInput::Release() {
  if (source_) source_->CloseControllers();
  controllerCount_ = 0;
  source_ = nullptr;
}

PointerPosition CInput::Pointer() const { return source_ ? source_->Pointer() : PointerPosition{}; }

void CInput::MovePointer(PointerPosition framePixel) {
  if (source_) source_->MovePointer(framePixel);
}

}  // namespace advrun
