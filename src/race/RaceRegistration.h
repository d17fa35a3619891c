#pragma once

// Registers the race components (and the gate) for content files and copying, and the
// loader of level collections.
void RegisterRaceComponents();
