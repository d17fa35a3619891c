#pragma once

// Registers "SaveFailureNotice" (label) with content.
void RegisterFlowSaveNotice();
