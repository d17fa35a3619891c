#pragma once

namespace platform {

// The three kinds of feedback the game asks for; how strong and how long each one is, is
// the backend's choice.
enum class HapticImpact { Light, Medium, Heavy };

// "light", "medium" or "heavy" (logs, tests).
const char* HapticImpactName(HapticImpact impact);

}  // namespace platform
