#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

// The lint's faults (race/LevelLint) of each level file, in the order given, each as
// "<file>: <object path>: <what is wrong>"; a file that does not load gives its content
// error. Runs in an engine of its own, so not while another engine exists.
std::vector<std::vector<std::string>> LintLevelFiles(const std::vector<std::string>& files,
                                                     const std::string& contentDir);

// `peloton levels lint`: the release collection's levels (or --collection's, or the files
// given) linted; prints each fault, then a verdict. 0 when there is none, else 1.
int RunLevelsLint(const CommandLine& cl);
