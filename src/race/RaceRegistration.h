#pragma once

// Registers the race components (and the gate) for content files and copying.
void RegisterRaceComponents();
