#pragma once

#include <string>

namespace platform {

// The content folder a run reads when none is named: an installed binary
// (<prefix>/bin/peloton or <prefix>/games/peloton) reads <prefix>/share/peloton/content, found
// from its own location, so a copied or unpacked install works wherever it lies; a binary
// with nothing there (the build tree) reads the source tree's content it was built from.
std::string DefaultContentDir();

// The same from a given binary's path, for tests; `fallback` when no installed content is
// beside it.
std::string ContentDirBeside(const std::string& binary, const std::string& fallback);

}  // namespace platform
