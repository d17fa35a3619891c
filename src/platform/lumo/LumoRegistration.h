#pragma once

namespace platform {

// Makes the widget toolkit's components and enumerations loadable from content.
void RegisterLumoComponents();

}  // namespace platform
