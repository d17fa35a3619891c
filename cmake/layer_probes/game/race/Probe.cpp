// The race may not look up at presentation: the game-layer check must refuse this.
#include "presentation/EasyEffects.h"
