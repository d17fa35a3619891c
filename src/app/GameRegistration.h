#pragma once

// Defines the project's layers and registers every component type the content may name.
// Safe to call more than once.
void RegisterGameComponents();
