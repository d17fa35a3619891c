#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// The built game binary run as a player or CI runs it, for tests of the whole process.
struct ProcessResult {
  int status;       // the exit status, -1 when it did not exit normally
  std::string out;  // stdout and the log on stderr
};

// `prefix` goes before the binary on the shell line (an environment setting, a wrapper).
inline ProcessResult Peloton(const std::string& args, const std::string& prefix = "") {
  const std::string command = prefix + std::string(PELOTON_BINARY) + " " + args + " 2>&1";
  ProcessResult run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
