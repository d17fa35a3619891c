#pragma once

#include <string>
#include <vector>

// A run of this same binary as a child process: its argument vector (without the program
// name), and what came of it.
struct ChildRun {
  std::vector<std::string> args;
  int status = -1;     // the exit status; -1 when it did not exit normally (a signal)
  std::string output;  // its stdout and stderr, interleaved as written
};

// Runs every child, at most `jobs` at a time, each as /proc/self/exe spawned with its
// argument vector (no shell between), and collects their output. Returns when all are done.
// Throws when a child cannot be started.
void RunChildren(std::vector<ChildRun>& runs, int jobs);
