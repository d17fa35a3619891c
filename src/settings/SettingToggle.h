#pragma once

#include <string>

#include "platform/core/Component.h"

// The settings an on/off button switches.
enum class ToggledSetting { FULLSCREEN, MUTED, VIBRATION };

// An on/off button of the settings screen: the widget button on its object flips the
// setting, and the label on its object reads "<caption>: On" or "<caption>: Off". The label
// follows the setting every frame, since the window's own key can change fullscreen while
// the screen is shown.
class SettingToggle : public platform::Component {
 public:
  ToggledSetting setting = ToggledSetting::FULLSCREEN;
  std::string caption;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  static bool Read(ToggledSetting setting);
  void Flip() const;

 private:
  void ShowValue();
};
