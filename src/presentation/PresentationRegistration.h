#pragma once

// Registers the presentation components with content: "ColorschemeController"
// (forceColorschemeForLevel, groundMaterial, objectsMaterial, skyboxMaterial, schemes).
void RegisterPresentationComponents();
