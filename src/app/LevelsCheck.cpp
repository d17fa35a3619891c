/*
 * Races levels in child processes and judges the outcome as a table of passes and failures.
 * RunLevelsCheck picks the level files, lints them in this process, then starts one headless race
 * per level, seed and steering mode. ChildResult reads each race back from the child's printed
 * output, SummariseLevel boils a level's races down to one LevelCheck, and CheckCurve looks across
 * the levels of a whole collection. Every stage reports through the faults list of a LevelCheck:
 * an empty list is a pass, and one entry anywhere makes the exit status 1.
 */
#include "app/LevelsCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/ChildRuns.h"
#include "app/LevelsLint.h"

namespace {

namespace fs = std::filesystem;

// The difficulty curve of a collection, for a designer to read and tune. Levels are
// numbered from 1, as the level select shows them.
struct PeakRule {
  int byLevel;  // some level up to and including this one ...
  int cars;     // ... has a median peak of at least this many cars
};
// Each row is checked on its own against the best level so far: a median peak of 120 at level 2
// meets both the first and the second row.
constexpr PeakRule kPeakCurve[] = {
    {3, 30},
    {8, 100},
    {16, 300},
};
// Every level's median race time (the autopilot's won runs) lies in this range, in seconds.
constexpr double kShortestLevel = 20;
constexpr double kLongestLevel = 60;

// The race time after which a run counts as one that does not end.
constexpr float kTimeLimit = 120;
// An edge this far from the lead car, or farther, adds nothing to the difficulty.
constexpr float kRoomyMargin = 5;

// Takes the lower middle value of an even count, so the result is one that was measured: {3, 5, 8,
// 9} gives index (4 - 1) / 2 = 1, which is 5. An empty list gives zero, which callers must tell
// from a measured zero themselves.
template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

std::string Stem(const std::string& path) {
  return fs::path(path).stem().string();
}

// The child gets the same kTimeLimit that SummariseLevel later compares against, and --content
// only when the parent was given it, so both look for the level in the same place.
std::vector<std::string> RaceArgs(const CommandLine& cl, const std::string& level, int seed,
                                  bool autopilot) {
  std::vector<std::string> args{"--headless", "--race",
                                level,        autopilot ? "--autopilot" : "--no-input",
                                "--seed",     std::to_string(seed),
                                "--seconds",  std::to_string(static_cast<int>(kTimeLimit))};
  if (!cl.contentDir.empty()) args.insert(args.end(), {"--content", cl.contentDir});
  return args;
}

// The result in a child sandbox's output (its last summary line), or the reason there is
// none.
std::optional<RaceResult> ChildResult(const ChildRun& run, std::string& why) {
  std::optional<RaceResult> result;
  size_t at = 0;
  // The last line that parses wins, so other output before or after the summary does no harm. A
  // final line without a newline is read too.
  while (at < run.output.size()) {
    size_t end = run.output.find('\n', at);
    if (end == std::string::npos) end = run.output.size();
    const std::string line = run.output.substr(at, end - at);
    if (auto parsed = ParseRaceSummary(line)) result = parsed;
    at = end + 1;
  }
  // A summary alone is not enough: a child that printed one and then failed counts as not run.
  if (run.status == 0 && result) return result;
  std::string tail = run.output;
  while (!tail.empty() && tail.back() == '\n') tail.pop_back();
  if (const size_t nl = tail.rfind('\n'); nl != std::string::npos) tail = tail.substr(nl + 1);
  why = "the race did not run (exit status " + std::to_string(run.status) + "): " + tail;
  return std::nullopt;
}

// A figure of the table, or "-" where there was nothing to measure it on.
std::string Figure(bool known, const char* format, double value) {
  if (!known) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::vector<std::string> CollectionLevels(const std::string& file, const std::string& contentDir) {
  std::error_code ec;
  // A path that exists from the current folder wins over one of the same name in the content
  // folder.
  const fs::path path = fs::exists(file, ec) ? fs::path(file) : fs::path(contentDir) / file;
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot read the level collection");
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
  if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array())
    throw std::runtime_error(path.string() + ": a collection is {\"levels\": [...]}");
  std::vector<std::string> levels;
  for (size_t i = 0; i < json["levels"].size(); ++i) {
    const auto& entry = json["levels"][i];
    if (!entry.is_string())
      throw std::runtime_error(path.string() + ": levels[" + std::to_string(i) +
                               "] is not a file name");
    levels.push_back(entry.get<std::string>());
  }
  if (levels.empty()) throw std::runtime_error(path.string() + ": the collection lists no level");
  return levels;
}

int WinsNeeded(int seeds) {
  if (seeds < 20) return seeds;
  // The 1e-9 keeps a product that rounds to just above a whole number from being pushed up by one:
  // 20 seeds need 19 wins, not 20. 30 seeds give 28.5 and need 29.
  return static_cast<int>(std::ceil(0.95 * seeds - 1e-9));
}

// With kept 0.6 and margin 2, lost is 0.4 and close is 1 - 2 / 5 = 0.6, which makes 100 * (0.2 +
// 0.3) = 50. A negative margin means none was measured and adds nothing.
int Difficulty(float kept, float margin) {
  const float lost = std::clamp(1 - kept, 0.0f, 1.0f);
  const float close = margin < 0 ? 0 : std::clamp(1 - margin / kRoomyMargin, 0.0f, 1.0f);
  return static_cast<int>(std::lround(100 * (0.5f * lost + 0.5f * close)));
}

LevelCheck SummariseLevel(const std::string& name, int number,
                          const std::vector<RaceResult>& autopilot,
                          const std::vector<RaceResult>& unsteered, float timeLimit) {
  LevelCheck c;
  c.name = name;
  c.number = number;
  // Counts only the runs that gave a result. With none at all, the wins rule is met by 0 of 0, and
  // it is the fault RunLevelsCheck adds for a failed run that fails the level.
  c.seeds = static_cast<int>(autopilot.size());
  std::vector<int> finish, peaks, money;
  std::vector<double> times, lossTimes;
  std::vector<float> kept, margins;
  bool ranOut = false;
  for (const RaceResult& r : autopilot) {
    peaks.push_back(r.peak);
    money.push_back(r.money);
    // Negative marks a run without a margin; letting it in would pull the median down.
    if (r.edgeMargin >= 0) margins.push_back(r.edgeMargin);
    ranOut = ranOut || r.RanOut(timeLimit);
    // Peak, money and margin cover lost runs too; what follows describes wins only.
    if (!r.finished) continue;
    ++c.wins;
    finish.push_back(r.cars);
    times.push_back(r.time);
    kept.push_back(r.peak > 0 ? static_cast<float>(r.cars) / static_cast<float>(r.peak) : 0.0f);
  }
  for (const RaceResult& r : unsteered) {
    ranOut = ranOut || r.RanOut(timeLimit);
    if (r.finished) ++c.winsUnsteered;
    // An unfinished run that still has cars did not lose them all, so its time is left out.
    if (!r.finished && r.cars == 0) lossTimes.push_back(r.time);
  }
  c.finishMedian = Median(finish);
  c.finishLowest = finish.empty() ? 0 : *std::min_element(finish.begin(), finish.end());
  c.peak = Median(peaks);
  c.money = Median(money);
  c.time = Median(times);
  c.lossTime = Median(lossTimes);
  c.kept = Median(kept);
  // Kept apart from Median's zero, which would read as driving on the edge itself and add 50
  // points of difficulty.
  c.margin = margins.empty() ? -1 : Median(margins);
  c.difficulty = Difficulty(c.kept, c.margin);

  const int needed = WinsNeeded(c.seeds);
  if (c.wins < needed)
    c.faults.push_back("won on " + std::to_string(c.wins) + " of " + std::to_string(c.seeds) +
                       " seeds (needs " + std::to_string(needed) + ")");
  if (c.winsUnsteered > 0)
    c.faults.push_back("won without steering on " + std::to_string(c.winsUnsteered) + " of " +
                       std::to_string(unsteered.size()) + " seeds");
  if (ranOut) {
    char text[96];
    std::snprintf(text, sizeof text, "a race ran to the %.0f s time limit", timeLimit);
    c.faults.push_back(text);
  }
  return c;
}

void CheckCurve(std::vector<LevelCheck>& levels) {
  for (LevelCheck& c : levels) {
    if (c.wins == 0) continue;  // its time says nothing; the wins fault says enough
    char text[128];
    if (c.time < kShortestLevel || c.time > kLongestLevel) {
      std::snprintf(text, sizeof text, "takes %.1f s (a level takes %.0f to %.0f s)", c.time,
                    kShortestLevel, kLongestLevel);
      c.faults.push_back(text);
    }
  }
  for (const PeakRule& rule : kPeakCurve) {
    // A rule is tried only when the collection reaches its level: ten levels are held to the first
    // two rows.
    if (static_cast<int>(levels.size()) < rule.byLevel) continue;
    int best = 0;
    for (int i = 0; i < rule.byLevel; ++i)
      best = std::max(best, levels[static_cast<size_t>(i)].peak);
    if (best >= rule.cars) continue;
    // The fault lands on the last level of the span, the latest one that could have met the rule.
    levels[static_cast<size_t>(rule.byLevel - 1)].faults.push_back(
        "no level up to " + std::to_string(rule.byLevel) + " peaks at " +
        std::to_string(rule.cars) + " cars or more (the most is " + std::to_string(best) + ")");
  }
}

std::string FormatLevelTable(const std::vector<LevelCheck>& levels) {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%3s %-22s %7s %5s %5s %5s %6s %6s %9s %6s %5s %6s %4s  %s\n",
                "#", "level", "wins", "fin", "low", "peak", "money", "time", "unsteered", "lossat",
                "kept", "margin", "diff", "verdict");
  out += line;
  int failing = 0;
  for (const LevelCheck& c : levels) {
    char wins[16], unsteered[16];
    std::snprintf(wins, sizeof wins, "%d/%d", c.wins, c.seeds);
    std::snprintf(unsteered, sizeof unsteered, "won %d", c.winsUnsteered);
    const std::string time = Figure(c.wins > 0, "%.1f", c.time);
    const std::string lossAt = Figure(c.lossTime > 0, "%.1f", c.lossTime);
    const std::string kept = Figure(c.wins > 0, "%.0f%%", 100.0 * c.kept);
    const std::string margin = Figure(c.margin >= 0, "%.2f", c.margin);
    std::snprintf(line, sizeof line, "%3d %-22s %7s %5d %5d %5d %6d %6s %9s %6s %5s %6s %4d  %s\n",
                  c.number, c.name.c_str(), wins, c.finishMedian, c.finishLowest, c.peak, c.money,
                  time.c_str(), unsteered, lossAt.c_str(), kept.c_str(), margin.c_str(),
                  c.difficulty, c.faults.empty() ? "pass" : "FAIL");
    out += line;
    if (!c.faults.empty()) ++failing;
  }
  for (const LevelCheck& c : levels)
    for (const std::string& fault : c.faults)
      out += "  level " + std::to_string(c.number) + " " + c.name + ": " + fault + "\n";
  if (failing == 0) {
    out += "levels check: all " + std::to_string(levels.size()) + " levels pass\n";
  } else {
    out += "levels check: " + std::to_string(failing) + " of " + std::to_string(levels.size()) +
           " levels fail\n";
  }
  return out;
}

int RunLevelsCheck(const CommandLine& cl) {
  const std::string contentDir = HeadlessEngineOptions(cl).contentDir;
  const bool collection = cl.checkLevels.empty();
  const std::vector<std::string> files =
      collection ? CollectionLevels(cl.checkCollection, contentDir) : cl.checkLevels;
  const int seeds = cl.checkSeeds;
  int jobs = cl.checkJobs;
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of one job.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // Before any race: the lint's engine is gone by the time the children start.
  const std::vector<std::vector<std::string>> lint = LintLevelFiles(files, cl.contentDir);

  // Per level: seeds 1..N with the autopilot, then the same seeds unsteered.
  std::vector<ChildRun> runs;
  // The reading loop below walks the results by a single running index, so its nesting must match
  // this one: file, then steering, then seed. With 2 seeds, the first level owns runs 0 to 3, the
  // unsteered ones being 2 and 3. The status starts at -1 so that a run never filled in cannot
  // pass for a success.
  for (const std::string& file : files)
    for (int unsteered = 0; unsteered < 2; ++unsteered)
      for (int seed = 1; seed <= seeds; ++seed)
        runs.push_back({RaceArgs(cl, file, seed, unsteered == 0), -1, ""});
  std::printf("levels check: %zu levels, %d seeds each, %zu races, %d at a time\n", files.size(),
              seeds, runs.size(), jobs);
  std::fflush(stdout);
  RunChildren(runs, jobs);

  std::vector<LevelCheck> levels;
  size_t at = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<RaceResult> results[2];
    std::vector<std::string> failures;
    for (int unsteered = 0; unsteered < 2; ++unsteered)
      for (int seed = 1; seed <= seeds; ++seed) {
        std::string why;
        if (auto r = ChildResult(runs[at++], why)) {
          results[unsteered].push_back(*r);
        } else {
          failures.push_back("seed " + std::to_string(seed) + (unsteered ? " unsteered: " : ": ") +
                             why);
        }
      }
    LevelCheck c =
        SummariseLevel(Stem(files[i]), static_cast<int>(i) + 1, results[0], results[1], kTimeLimit);
    // A run that failed to run is neither a win nor a loss, but the level does not pass.
    if (!failures.empty()) c.faults.insert(c.faults.begin(), failures.front());
    // LintLevelFiles returns one entry per file, in the same order, even for a file that fails to
    // load, so index i fits.
    c.faults.insert(c.faults.end(), lint[i].begin(), lint[i].end());
    levels.push_back(std::move(c));
  }
  if (collection) CheckCurve(levels);
  std::fputs(FormatLevelTable(levels).c_str(), stdout);
  std::fflush(stdout);
  for (const LevelCheck& c : levels)
    if (!c.faults.empty()) return 1;
  return 0;
}
