/*
 * Races the autopilot over a range of levels on forked worker processes and gathers the results
 * into one HTML page. RunReport gives each worker a pipe; Work drives its share of the races
 * through RaceOnce and sends each back as a line made by ReportRace::Write. The parent polls the
 * pipes, rebuilds the races with ReportRace::Parse and files them by level and attempt. Only when
 * every race is in and every worker has exited cleanly does it render the page, which is written
 * beside its destination and then renamed over it.
 */
#include "app/tools/DifficultyReport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/ContentVersion.h"
#include "app/CourseFingerprints.h"
#include "app/Game.h"
#include "app/RaceLog.h"
#include "app/tools/Autopilot.h"
#include "app/tools/ReportPage.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// The fields of a race line are parted by spaces, so an outcome such as "lost at finish" must
// travel as one word for Parse to read it. Parse turns every underscore back into a space, so an
// outcome with an underscore of its own would not survive the trip.
std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

#ifndef __EMSCRIPTEN__
// The races run on processes of their own: a desktop tool (no fork in the browser).
// One attempt: the autopilot's race on `level` from fresh saves at it, on its seed.
ReportRace RaceOnce(const Options& base, int32_t level, int32_t attempt) {
    ReportRace race;
    race.level = level;
    race.attempt = attempt;
    race.seed = ReportSeed(level, attempt);
    // Stands until the autopilot hands over a race, so the early return below and a run that calls
    // nothing back both report it.
    race.outcome = "no race";
    std::error_code problem;
    // mkdtemp replaces the six X's in place, which is why the string must be writable. A folder
    // for each race keeps workers running side by side out of each other's saves.
    std::string pattern = (std::filesystem::temp_directory_path(problem) / "downrush-report-XXXXXX").string();
    if (problem || !::mkdtemp(pattern.data())) return race;
    const std::string saves = pattern;
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the autopilot starts.
    std::ofstream(saves + "/bucketsList") << R"(["default"])";
    std::ofstream(saves + "/default") << R"({"Car01":"1","SelectedCar":"\"Car01\"","CurrentLevelNumber":")" << level
                                      << R"(","Coins":"0"})";
    Options run;
    run.contentDir = base.contentDir;
    run.headless = true;
    run.quiet = true;
    run.autopilot = true;
    run.levels = 1;
    run.seed = race.seed;
    run.dataDir = saves;
    // The callback copies what it needs out of the last record, since the log is only borrowed for
    // the call.
    RunAutopilot(run, [&race](const RaceLog& races) {
        const RaceRecord& record = races.Records().back();
        race.place = record.place;
        race.seconds = record.seconds;
        race.outcome = record.outcome;
        race.gate = record.gate;
        race.stunts = record.stunts;
        race.tally = record.tally;
    });
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return race;
}

// A worker: races number `index`, `index` + `step`, ... of the report, one line each on `out`.
[[noreturn]] void Work(const Options& options, int index, int step, int out) {
    // What the races print is theirs; the report speaks for them.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    // Races are numbered level by level. With levels 5 to 7 and 4 attempts there are 12; number 7
    // is level 5 + 7 / 4 = 6, attempt 7 % 4 = 3. Of 4 workers, the one with index 3 takes numbers
    // 3, 7 and 11.
    const int32_t levels = options.reportLast - options.reportFirst + 1;
    const int64_t total = static_cast<int64_t>(levels) * options.attempts;
    for (int64_t n = index; n < total; n += step) {
        const ReportRace race = RaceOnce(options, options.reportFirst + static_cast<int32_t>(n / options.attempts),
                                         static_cast<int32_t>(n % options.attempts));
        const std::string line = race.Write() + "\n";
        size_t written = 0;
        // A pipe may accept only part of a line, so the rest is sent until none is left. Giving up
        // exits with 1, which RunReport counts as a failed worker.
        while (written < line.size()) {
            const ssize_t w = ::write(out, line.data() + written, line.size() - written);
            if (w <= 0) std::_Exit(1);
            written += static_cast<size_t>(w);
        }
    }
    // Leaves without running the exit handlers and static destructors inherited from the parent by
    // fork.
    std::_Exit(0);
}

void ShowProgress(int64_t done, int64_t total, double seconds, bool terminal) {
    constexpr int Width = 40;
    // A line is due when done * 4 / total steps up: of 8 races, the 2nd moves it from 0 to 1, and
    // so do the 4th, 6th and 8th in turn.
    if (!terminal) {
        // Not a terminal: a line at each quarter.
        if (done == total || (done * 4 / total) != ((done - 1) * 4 / total))
            std::fprintf(stderr, "downrush: report: %" PRId64 " of %" PRId64 " races, %.0f s\n", done, total, seconds);
        return;
    }
    // Multiplied before dividing, as whole numbers: 5 of 20 races fill 5 * 40 / 20 = 10 of the 40
    // cells.
    const int filled = static_cast<int>(done * Width / std::max<int64_t>(total, 1));
    std::fprintf(stderr, "\rdownrush: report [%s%s] %" PRId64 "/%" PRId64 " races, %.0f s", std::string(filled, '#').c_str(),
                 std::string(Width - filled, '.').c_str(), done, total, seconds);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

#endif

}  // namespace

// Level 12, attempt 3 gives 12003. Seeds differ between levels as long as attempts stay below
// 1000.
uint32_t ReportSeed(int32_t level, int32_t attempt) {
    return static_cast<uint32_t>(level) * 1000u + static_cast<uint32_t>(attempt);
}

std::string ReportRace::Write() const {
    char line[320];
    // 17 significant digits bring a double back unchanged. The order of the fields must match the
    // reads in Parse.
    std::snprintf(line, sizeof line, "%d %d %u %d %.17g %s %d %d %d %d %.17g %.17g %d", level, attempt, seed, place, seconds,
                  Underscored(outcome).c_str(), gate, stunts, tally.falls, tally.knockOuts,
                  tally.firstFallSeconds, tally.winnerSeconds, tally.playerFinishedFirst ? 1 : 0);
    return line;
}

std::optional<ReportRace> ReportRace::Parse(const std::string& line) {
    std::istringstream in(line);
    ReportRace race;
    int first = 0;
    // One missing or malformed field rejects the whole line, so a half-filled race is not
    // returned.
    if (!(in >> race.level >> race.attempt >> race.seed >> race.place >> race.seconds >> race.outcome >> race.gate >> race.stunts >>
          race.tally.falls >> race.tally.knockOuts >> race.tally.firstFallSeconds >>
          race.tally.winnerSeconds >> first))
        return std::nullopt;
    std::replace(race.outcome.begin(), race.outcome.end(), '_', ' ');
    race.tally.playerFinishedFirst = first != 0;
    return race;
}

int32_t ReportLevel::Wins() const {
    return static_cast<int32_t>(std::count_if(races.begin(), races.end(), [](const ReportRace& r) { return r.Won(); }));
}

// Attempts without a finisher are left out of the median. Times of 40, 31, 35 and 33 sort to 31,
// 33, 35, 40 and give (33 + 35) / 2 = 34.
double ReportLevel::WinnerSeconds() const {
    std::vector<double> times;
    for (const ReportRace& race : races)
        if (race.tally.winnerSeconds >= 0.0) times.push_back(race.tally.winnerSeconds);
    if (times.empty()) return -1.0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
}

double ReportLevel::FirstFallSeconds() const {
    double first = -1.0;
    // A negative time means no fall, both in a race and in `first`, so the first real fall is
    // taken whatever its time.
    for (const ReportRace& race : races)
        if (race.tally.firstFallSeconds >= 0.0 && (first < 0.0 || race.tally.firstFallSeconds < first))
            first = race.tally.firstFallSeconds;
    return first;
}

std::vector<std::string> ReportLevel::Marks() const {
    std::vector<std::string> marks;
    // Compares neighbouring attempts and stops at the first failing pair, so the mark appears once
    // however long the losing run. A single attempt cannot earn it.
    for (size_t i = 1; i < races.size(); ++i)
        if (!races[i - 1].Won() && !races[i].Won()) {
            marks.push_back("the autopilot fails twice in a row");
            break;
        }
    const double winner = WinnerSeconds();
    char text[96];
    if (winner < 0.0) {
        marks.push_back("no car finishes");
    } else if (winner < FastestWinner || winner > SlowestWinner) {
        std::snprintf(text, sizeof text, "the winner's time, %.1f s, is outside %.0f-%.0f s", winner, FastestWinner,
                      SlowestWinner);
        marks.push_back(text);
    }
    return marks;
}

int RunReport(const Options& options) {
#ifdef __EMSCRIPTEN__
    (void)options;
    std::fprintf(stderr, "downrush: --report runs on the desktop (it races on several processes)\n");
    return 1;
#else
    const auto started = std::chrono::steady_clock::now();
    const int32_t levels = options.reportLast - options.reportFirst + 1;
    const int64_t total = static_cast<int64_t>(levels) * options.attempts;
    // No more workers than races: 6 races on 16 cores start 6. hardware_concurrency may return 0
    // when it cannot tell, hence the floor of 1.
    const int jobs = static_cast<int>(std::min<int64_t>(
        total, options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency())));
    // The page's folder takes files: said now, not after the races.
    const std::string temporary = options.reportFile + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream probe(temporary, std::ios::binary | std::ios::trunc);
        const bool writable = static_cast<bool>(probe);
        probe.close();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        if (!writable) {
            std::fprintf(stderr, "downrush: --report: %s cannot be written\n", options.reportFile.c_str());
            return 1;
        }
    }
    // The workers first, before this process loads anything they would inherit.
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    // Text still waiting in stdio buffers would otherwise be copied into each child.
    std::fflush(nullptr);
    for (int i = 0; i < jobs; ++i) {
        int ends[2];
        if (::pipe(ends) != 0) {
            std::fprintf(stderr, "downrush: --report: no pipe for a worker\n");
            return 1;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::fprintf(stderr, "downrush: --report: cannot start worker %d of %d\n", i + 1, jobs);
            return 1;
        }
        if (pid == 0) {
            ::close(ends[0]);
            // A child inherits the read ends opened for the workers before it. Holding them would
            // keep those workers from noticing that the parent has gone.
            for (int earlier : pipes) ::close(earlier);
            Work(options, i, jobs, ends[1]);
        }
        ::close(ends[1]);
        pipes.push_back(ends[0]);
        workers.push_back(pid);
    }

    // Meanwhile: the content, its version and the courses' lengths.
    GameContent content = LoadGameContentFrom(options.contentDir);
    if (!content.library) return 1;
    std::string error;
    const auto courses = BuildCourses(*content.library, options.reportFirst, options.reportLast, error);
    if (!courses) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    const std::optional<uint64_t> version = ContentVersion(content.directory, error);

    std::vector<ReportLevel> rows(static_cast<size_t>(levels));
    for (int32_t i = 0; i < levels; ++i) {
        rows[static_cast<size_t>(i)].level = options.reportFirst + i;
        rows[static_cast<size_t>(i)].length = (*courses)[static_cast<size_t>(i)].length;
        rows[static_cast<size_t>(i)].races.resize(static_cast<size_t>(options.attempts));
    }
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    // Text received from each worker but not yet ended by a newline, under the same index as its
    // pipe.
    std::vector<std::string> partial(pipes.size());
    int64_t done = 0;
    size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> polled;
        for (int fd : pipes)
            if (fd >= 0) polled.push_back({fd, POLLIN, 0});
        // An interrupted wait is simply tried again, with the list built afresh from the pipes
        // still open.
        if (::poll(polled.data(), polled.size(), -1) < 0) continue;
        for (const pollfd& p : polled) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const size_t w = static_cast<size_t>(std::find(pipes.begin(), pipes.end(), p.fd) - pipes.begin());
            char buffer[4096];
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            // End of file comes only after the worker's last bytes have been read, so a hang-up
            // does not cut off its final lines.
            if (n <= 0) {
                ::close(p.fd);
                // The slot is kept and set to -1 so that the other pipes keep their index into
                // `partial`.
                pipes[w] = -1;
                --open;
                continue;
            }
            partial[w].append(buffer, static_cast<size_t>(n));
            // One read can bring several lines or end in the middle of one; whole lines are taken
            // off the front and the tail waits for the next read.
            for (size_t end; (end = partial[w].find('\n')) != std::string::npos;) {
                const std::optional<ReportRace> race = ReportRace::Parse(partial[w].substr(0, end));
                partial[w].erase(0, end + 1);
                // A dropped line is not counted either, so `done` stays short of the total and the
                // report fails below instead of showing a blank race.
                if (!race || race->level < options.reportFirst || race->level > options.reportLast || race->attempt < 0 ||
                    race->attempt >= options.attempts)
                    continue;
                // Filed by level and attempt, so the order in which workers finish does not affect
                // the rows.
                rows[static_cast<size_t>(race->level - options.reportFirst)].races[static_cast<size_t>(race->attempt)] = *race;
                ++done;
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                ShowProgress(done, total, seconds, terminal);
            }
        }
    }
    int failedWorkers = 0;
    for (pid_t pid : workers) {
        int status = 0;
        // Counts workers that ended by a signal as well as those that exited with an error.
        if (::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
    }
    if (done < total || failedWorkers > 0) {
        std::fprintf(stderr, "downrush: --report: %" PRId64 " of %" PRId64 " races came back (%d of %d processes failed)\n",
                     done, total, failedWorkers, jobs);
        return 1;
    }

    ReportSummary summary;
    summary.first = options.reportFirst;
    summary.last = options.reportLast;
    summary.attempts = options.attempts;
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, version.value_or(0));
    summary.content = hex;
    const std::string page = ReportPage(summary, rows);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << page;
        // Flushed before the check, since a full disk may show only when the buffered text is
        // written out.
        out.flush();
        if (!out) {
            std::fprintf(stderr, "downrush: --report: %s cannot be written\n", options.reportFile.c_str());
            return 1;
        }
    }
    std::error_code problem;
    // An earlier page at this path stays whole until the new one is complete and takes its place.
    std::filesystem::rename(temporary, options.reportFile, problem);
    if (problem) {
        std::fprintf(stderr, "downrush: --report: %s cannot be written (%s)\n", options.reportFile.c_str(),
                     problem.message().c_str());
        return 1;
    }
    int marked = 0, wins = 0;
    for (const ReportLevel& row : rows) {
        // Counts levels, not marks: a level marked for two reasons adds 1.
        marked += row.Marks().empty() ? 0 : 1;
        wins += row.Wins();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("downrush: report of levels %d-%d written to %s: %" PRId64 " races on %d processes in %.1f s, %d won, %d "
                "levels marked\n",
                options.reportFirst, options.reportLast, options.reportFile.c_str(), total, jobs, seconds, wins, marked);
    return 0;
#endif
}

}  // namespace app
