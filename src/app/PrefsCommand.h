#pragma once

#include <filesystem>
#include <ostream>

// Command-line tools over the preference store in a data folder. Both return a process exit
// code: 0 on success, 1 after writing the error to stderr. Neither creates a store (or the
// folder) that does not exist yet.

// Prints `key = value` for every stored key, sorted by key. Ints print as decimals, floats
// always with a decimal point or exponent (3.0, 1.5e-07), strings in double quotes with
// backslash escapes; control characters in keys are escaped too, so every entry is one
// line. A missing store (or data folder) prints nothing. Anything it cannot read fails with
// status 1 and a message naming the path and what to do, and is left as it is: a data folder
// that is a file, a store path that is a folder, an unreadable store; a row the game never
// writes is named on stderr after the other rows are printed.
int RunPrefsDump(const std::filesystem::path& dataDir, std::ostream& out);

// Prints `removing key = value` for every stored key (`removing key holds <what>` for a row
// the game never writes), or "nothing to remove", then empties the store. An unreadable
// store is moved aside with a warning, as the game would do, and a fresh one started. What
// keeps it from resetting (a read-only store, a folder in the store's place, a store that
// another process keeps locked) fails with status 1 and says so.
int RunPrefsReset(const std::filesystem::path& dataDir, std::ostream& out);
