#pragma once

#include <stdexcept>
#include <string>

// Level files are named by their path under content/; a path to the file on disk that lies
// inside the content folder is taken too ("content/levels/x.json" from the project folder),
// and one elsewhere on disk is named by its full path.
std::string LevelContentPath(const std::string& level, const std::string& contentDir);

class MissingLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws MissingLevelError naming `level` and the folders searched (the content folder, then
// the current folder) when neither holds it: a level named on the command line that is not
// there stops the game before it starts instead of showing an error screen.
void CheckLevelFile(const std::string& level, const std::string& contentDir);
