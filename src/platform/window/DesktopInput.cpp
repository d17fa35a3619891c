#include "platform/window/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Full steering from rest in an eighth of a second: quick, but a tap of a key steers a
// little instead of jerking the peloton across the track.
constexpr float kKeyRampPerSecond = 8.0f;
// Sticks rest a little off centre; inside this they read as centred.
constexpr float kStickDeadZone = 0.2f;

float StickValue(Sint16 raw) {
  const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  const float magnitude = std::abs(v);
  if (magnitude <= kStickDeadZone) return 0;
  // Rescaled so the stick starts steering from zero at the dead zone's edge.
  return std::copysign((magnitude - kStickDeadZone) / (1 - kStickDeadZone), v);
}

// The keys tools read, by position; held keys repeat (a held arrow walks a list).
std::optional<Key> GamepadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Back;
    default:
      return std::nullopt;
  }
}

std::optional<Key> ToolKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_F1:
      return Key::F1;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    default:
      return std::nullopt;
  }
}

float MoveToward(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

}  // namespace

DesktopInput::~DesktopInput() {
  for (auto& [id, pad] : gamepads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
}

void DesktopInput::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  windowSize_ = glm::max(windowSize, glm::ivec2(1));
  drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 DesktopInput::MouseToPixels(int x, int y) const {
  // Mouse coordinates are in the window's units, which are not pixels on a high-density
  // display; y grows downward.
  const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
  return {x * scale.x, static_cast<float>(drawableSize_.y - 1) - y * scale.y};
}

glm::vec2 DesktopInput::TouchToPixels(float x, float y) const {
  const glm::vec2 last = glm::vec2(drawableSize_ - 1);
  return {x * last.x, (1 - y) * last.y};
}

void DesktopInput::Press(Owner owner, glm::vec2 at) {
  owner_ = owner;
  lastPosition_ = at;
  frame_.pointer.push_back({true, at});
}

void DesktopInput::Move(glm::vec2 at) {
  lastPosition_ = at;
  frame_.pointer.push_back({true, at});
}

void DesktopInput::Release(glm::vec2 at) {
  owner_ = Owner::None;
  lastPosition_ = at;
  frame_.pointer.push_back({false, at});
}

void DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      frame_.quit = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window);
      break;
    // SDL repeats every touch as a mouse event from the touch "mouse"; the finger events
    // already carry it, so those copies are dropped (and likewise mouse copies as touches).
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (owner_ == Owner::None) Press(Owner::Mouse, MouseToPixels(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) break;
      Move(MouseToPixels(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (owner_ == Owner::Mouse) Release(MouseToPixels(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) break;
      finger_ = event.tfinger.fingerId;
      Press(Owner::Finger, TouchToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger ||
          event.tfinger.fingerId != finger_)
        break;
      Move(TouchToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger ||
          event.tfinger.fingerId != finger_)
        break;
      Release(TouchToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      frame_.wheel += static_cast<float>(
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      AddGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = gamepads_.find(event.caxis.which);
      if (pad != gamepads_.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        pad->second.stickX = StickValue(event.caxis.value);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto pad = gamepads_.find(event.cbutton.which);
      if (pad == gamepads_.end()) break;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) pad->second.left = down;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) pad->second.right = down;
      // A gamepad's Start or Back button asks for the pause menu, as Escape does.
      if (down && (event.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
                   event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK))
        frame_.appEvents.push_back(AppEvent::EscapePressed);
      // The menus' keys: the d-pad moves the focus, A presses, B goes back.
      if (std::optional<Key> key = GamepadKey(event.cbutton.button); key && down)
        frame_.keys.push_back({*key, false});
      break;
    }
    default:
      break;
  }
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  if (key.keysym.scancode >= 0 && key.keysym.scancode < SDL_NUM_SCANCODES)
    keys_[key.keysym.scancode] = down;
  if (!down) return;
  // By key position, as the steering keys are: these keys sit in the same place on every
  // layout.
  const SDL_Scancode code = key.keysym.scancode;
  const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (std::optional<Key> tool = ToolKey(code); tool && !(enter && alt))
    frame_.keys.push_back({*tool, key.repeat != 0});
  if (key.repeat) return;
  if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK)
    frame_.appEvents.push_back(AppEvent::EscapePressed);
  if (code == SDL_SCANCODE_F11 || (enter && alt)) frame_.toggleFullscreen = true;
}

void DesktopInput::HandleWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      frame_.quit = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      frame_.sizeChanged = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      LoseFocus();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Window managers may repeat a focus event; the game hears of each change once.
      if (!focused_) frame_.appEvents.push_back(AppEvent::FocusGained);
      focused_ = true;
      break;
    default:
      break;
  }
}

void DesktopInput::LoseFocus() {
  // Keys and buttons released while another window has the focus never reach this one, so
  // nothing stays held across a focus change.
  if (owner_ != Owner::None) Release(lastPosition_);
  keys_.fill(false);
  keySteering_ = 0;
  for (auto& [id, pad] : gamepads_) pad = Gamepad{pad.controller};
  if (focused_) frame_.appEvents.push_back(AppEvent::FocusLost);
  focused_ = false;
}

void DesktopInput::AddGamepad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning("cannot open gamepad " + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  auto [pad, added] = gamepads_.try_emplace(id);
  if (!added) {
    // Already open (SDL announces the gamepads present at start-up once more).
    SDL_GameControllerClose(controller);
    return;
  }
  pad->second.controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void DesktopInput::RemoveGamepad(SDL_JoystickID id) {
  auto pad = gamepads_.find(id);
  if (pad == gamepads_.end()) return;
  if (pad->second.controller) SDL_GameControllerClose(pad->second.controller);
  gamepads_.erase(pad);
  Log::Info("gamepad disconnected");
}

DesktopFrame DesktopInput::TakeFrame() {
  DesktopFrame frame = std::move(frame_);
  frame_ = DesktopFrame{};
  return frame;
}

int DesktopInput::KeyDirection() const {
  bool left = keys_[SDL_SCANCODE_LEFT] || keys_[SDL_SCANCODE_A];
  bool right = keys_[SDL_SCANCODE_RIGHT] || keys_[SDL_SCANCODE_D];
  for (const auto& [id, pad] : gamepads_) {
    left = left || pad.left;
    right = right || pad.right;
  }
  return (right ? 1 : 0) - (left ? 1 : 0);
}

float DesktopInput::Steering(float dt) {
  if (dt > 0)
    keySteering_ =
        MoveToward(keySteering_, static_cast<float>(KeyDirection()), kKeyRampPerSecond * dt);
  float stick = 0;
  for (const auto& [id, pad] : gamepads_)
    if (std::abs(pad.stickX) > std::abs(stick)) stick = pad.stickX;
  return std::clamp(keySteering_ + stick, -1.0f, 1.0f);
}

}  // namespace platform
