#pragma once

// Registers the prototype tools (the blob, the polygon display, the draggable body, the
// circle mover) for content.
void RegisterPrototypeComponents();
