#pragma once

namespace platform {

// Makes the engine UI's components and enumerations loadable from content.
void RegisterUiComponents();

}  // namespace platform
