#pragma once

#include <filesystem>
#include <ostream>

// Command-line tools over the preference store in a data folder. Both return a process exit
// code: 0 on success, 1 after writing the error to stderr. Neither creates a store (or the
// folder) that does not exist yet.

// Prints `key = value` for every stored key, sorted by key. Ints print as decimals, floats
// always with a decimal point or exponent (3.0, 1.5e-07), strings in double quotes with
// backslash escapes; control characters in keys are escaped too, so every entry is one
// line. A missing store prints nothing. An unreadable store is an error and is left as it is.
int RunPrefsDump(const std::filesystem::path& dataDir, std::ostream& out);

// Prints `removing key = value` for every stored key (or "nothing to remove"), then empties
// the store. An unreadable store is moved aside with a warning, as the game would do.
int RunPrefsReset(const std::filesystem::path& dataDir, std::ostream& out);
