// Settings are a leaf that flow uses: the game-layer check must refuse this.
#include "flow/EntryReload.h"
