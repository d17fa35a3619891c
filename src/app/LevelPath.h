#pragma once

#include <string>

// Level files are named by their path under content/; a path to the file on disk that lies
// inside the content folder is taken too ("content/levels/x.json" from the project folder),
// and one elsewhere on disk is named by its full path.
std::string LevelContentPath(const std::string& level, const std::string& contentDir);
