#pragma once

// Registers the settings screen's components for content.
void RegisterSettingsComponents();
