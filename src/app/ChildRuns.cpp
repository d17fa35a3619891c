/*
 * Runs copies of the running binary side by side and gathers what each one prints and how it ends.
 * Each child writes stdout and stderr into one pipe, and a single poll loop drains the pipes of
 * all running children. End of file on a pipe is the sign that its child is done: the child is
 * then reaped and its slot goes to the next run.
 */
#include "app/ChildRuns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Running {
  size_t run;  // index into the runs
  pid_t pid;
  int fd;  // the read end of the child's stdout and stderr
};

Running Start(std::vector<ChildRun>& runs, size_t index) {
  int pipeFds[2];
  // Close-on-exec keeps later children from inheriting this pipe; a sibling holding the write end
  // would delay end of file. The copies that dup2 makes lack the flag, so the child keeps its
  // output.
  if (pipe2(pipeFds, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  std::vector<std::string> argv{"peloton"};
  argv.insert(argv.end(), runs[index].args.begin(), runs[index].args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds the write end, its read can never return 0.
  close(pipeFds[1]);
  if (err != 0) {
    close(pipeFds[0]);
    throw std::runtime_error(std::string("cannot start a child process: ") + std::strerror(err));
  }
  return {index, pid, pipeFds[0]};
}

void Finish(std::vector<ChildRun>& runs, const Running& r) {
  close(r.fd);
  int status = 0;
  while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
  }
  runs[r.run].status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void RunChildren(std::vector<ChildRun>& runs, int jobs) {
  jobs = std::max(jobs, 1);
  std::vector<Running> running;
  size_t next = 0;
  char buffer[4096];
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < jobs)
      running.push_back(Start(runs, next++));
    std::vector<pollfd> fds;
    for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
    // An endless wait is fine: jobs is at least 1, so some child is running here.
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    }
    // Walking backwards lets erase shift only entries already visited, so fds[i] and running[i]
    // stay the same child.
    for (size_t i = fds.size(); i-- > 0;) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(running[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        runs[running[i].run].output.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        Finish(runs, running[i]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}
