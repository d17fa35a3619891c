#pragma once

// Registers the components that make the race read at a glance: FogSettings, SpawnBounce and
// CameraSmoothing.
void RegisterLookComponents();
