/*
 * Turns the program's arguments into Options, or into a ParseError at the first thing found wrong.
 * The Parse helpers check one value each; ParseCommandLine walks the arguments once, hands each
 * flag its values, and only then checks the flags against each other, since they may come in any
 * order. Those last checks end with RunOf, which reduces the options to one Run bit, and
 * FlagOutOfPlace, which looks that bit up in a table of what goes with what. Nothing here opens a
 * file or starts a run: the result is plain data for the caller.
 */
#include "app/CommandLine.h"

#include "engine/core/Enum.h"
#include "toolkit/EventsIds.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12ab" converts to 12 but leaves ptr short of the end and fails. Empty text, a leading space or
// "+", and a number beyond 64 bits fail as well. "12ab" has by then written 12 to `out`, so a
// caller must not use `out` after a false.
bool ParseInt(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// `used` is how many characters std::stof took: for "0.5s" it is 3 of 4, so the text is refused.
// stof also reads "nan" and "inf"; isfinite turns them away, since NaN would slip through range
// checks made with < and >.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        // stof throws when the text does not start with a number ("abc", or empty) and when the
        // number is beyond a float ("1e99"). To the caller both are simply text that does not
        // parse.
        return false;
    }
}

// A lone "-" and an empty text are not flags, so both can be taken as values; the flags that need
// a file or folder name test for empty themselves.
bool LooksLikeFlag(const std::string& text) { return text.size() > 1 && text[0] == '-'; }

// "-3", "-0.5": a value given to a numeric flag, not the next flag.
bool LooksLikeNegativeNumber(const std::string& text) {
    // The cast matters because isdigit is undefined for negative values, which the bytes of
    // non-ASCII text are where char is signed.
    return text.size() > 1 && text[0] == '-' && (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.');
}

// "540x960": two whole numbers of pixels, each from 16 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "540x960" the cross is at 3, which gives "540" and "960". A second "x", as in
    // "540x960x2", leaves "960x2" for the height, and "540x" leaves an empty text; ParseInt
    // refuses both.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    int64_t w = 0, h = 0;
    if (!ParseInt(text.substr(0, cross), w) || !ParseInt(text.substr(cross + 1), h)) return false;
    // The range is checked while the numbers are still 64 bits wide, so the casts below cut
    // nothing off, and width and height are written only when both are good.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Serves every count that starts at 1: levels, races (--levels), car numbers and both ends of a
// report. Reading into 64 bits first lets 2147483648 be refused instead of being squeezed into 32
// bits, and `out` keeps its old value on failure.
bool ParseLevel(const std::string& text, int32_t& out) {
    int64_t value = 0;
    if (!ParseInt(text, value) || value < 1 || value > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(value);
    return true;
}

std::string NotALevel(const std::string& flag, const std::string& text) {
    return flag + ": \"" + text + "\" is not a level number (a whole number from 1 to 2147483647)";
}

// What kind of run the options make, for the check of the flags that go with it.
enum Run : unsigned {
    // Each run has a bit of its own, so a rule can join several with | and one & tells whether a
    // run is among them. A new run needs an unused bit (8192 is the next), a case in RunOf and in
    // RunName, and a place in Frames or Content if it plays frames or reads the content.
    Game = 1, Drive = 2, CourseView = 4, CourseText = 8, CourseMap = 16, CarSheet = 32, Check = 64,
    Fingerprint = 128, Timing = 256, ReplayRun = 512, Report = 1024, Lock = 2048, LevelPrints = 4096,
    Frames = Game | Drive | CourseView | CarSheet,  // the runs that play frames (RunScene)
    // Fingerprint and Timing are the two runs left out, so --content is refused with either of
    // them.
    Content = Frames | CourseText | CourseMap | Check | ReplayRun | Report | Lock | LevelPrints,
};

// Needs the options as they stand after the whole command line is read: Mode::Drive is set only at
// the end, and --screenshot may be typed after --course.
Run RunOf(const Options& options) {
    switch (options.mode) {
        case Mode::Play: return Game;
        case Mode::Drive: return Drive;
        // One mode, two runs: "--course 5" prints text, while "--course 5 --screenshot a.png"
        // plays frames and so takes flags such as --size, which the printing run refuses.
        case Mode::Course: return options.screenshot.empty() ? CourseText : CourseView;
        case Mode::CourseMap: return CourseMap;
        case Mode::CarSheet: return CarSheet;
        case Mode::CheckContent: return Check;
        case Mode::PhysicsFingerprint: return Fingerprint;
        case Mode::PhysicsTiming: return Timing;
        case Mode::Replay: return ReplayRun;
        case Mode::Report: return Report;
        case Mode::LockLevels: return Lock;
        case Mode::LevelFingerprints: return LevelPrints;
        // ParseCommandLine returns before it asks for the run of Help, so the Game below only
        // gives the function a value for that mode.
        case Mode::Help: break;
    }
    return Game;
}

// Takes a single run, as RunOf returns it; the joined masks Frames and Content have no name and
// fall to the default.
std::string RunName(Run run) {
    switch (run) {
        case Game: return "the game";
        case Drive: return "--drive";
        case CourseView: return "--course N --screenshot";
        case CourseText: return "--course N (which prints the course)";
        case CourseMap: return "--course-map";
        case CarSheet: return "--car-sheet";
        case Check: return "--check-content";
        case Fingerprint: return "--physics-fingerprint";
        case Timing: return "--physics-timing";
        case ReplayRun: return "--replay";
        case Report: return "--report";
        case Lock: return "--lock-levels";
        case LevelPrints: return "--level-fingerprints";
        default: return "";
    }
}

// Null when `flag` goes with the run `options` make; else the line that says with what it goes.
// The flags checked elsewhere (--autopilot, --levels, --drive's own) and those that go with
// every run (--help, --quiet, --headless: each run is windowless or may be) are not listed.
std::optional<std::string> FlagOutOfPlace(const std::string& flag, const Options& options) {
    struct Rule {
        const char* flag;
        // A mask of Run bits. It is unsigned because joining enumerators with | gives a number,
        // not a Run.
        unsigned runs;
        const char* goesWith;
    };
    // --car-sheet is not among the runs for --screenshot although it fills options.screenshot: the
    // rules look at the flags as typed, not at the fields they set.
    static const Rule rules[] = {
        {"--frames", Frames, "runs that play frames: the game, --drive, --car-sheet, --course N --screenshot"},
        {"--frame-time", Frames, "runs that play frames: the game, --drive, --car-sheet, --course N --screenshot"},
        {"--input", Frames, "runs that play frames: the game, --drive, --car-sheet, --course N --screenshot"},
        {"--stats", Frames | ReplayRun, "runs that draw: the game, --drive, --replay, --car-sheet, --course N --screenshot"},
        {"--size", Frames, "runs that draw: the game, --drive, --car-sheet, --course N --screenshot"},
        {"--fixed-step", Game | Drive | ReplayRun, "the game, --drive and --replay"},
        {"--jobs", Report, "--report"},
        {"--attempts", Report, "--report"},
        {"--data-dir", Game | Drive, "the game and --drive, which keep saves"},
        {"--screenshot", Game | Drive | CourseView, "the game, --drive and --course N"},
        {"--content", Content, "runs that read the content"},
        {"--event", Game, "the game"},
        {"--screens", Game, "the game"},
        {"--view", CourseView, "--course N --screenshot FILE"},
    };
    // With "--course 2 --view 3" the run is CourseText (8) and --view allows CourseView (4); 8 & 4
    // is 0, so the answer is "--view goes with --course N --screenshot FILE, not with --course N
    // (which prints the course)". Add --screenshot and the run becomes 4, which passes. A flag
    // without a row in the table passes too.
    const Run run = RunOf(options);
    for (const Rule& rule : rules)
        if (flag == rule.flag && !(rule.runs & run))
            return flag + " goes with " + rule.goesWith + ", not with " + RunName(run);
    return std::nullopt;
}

}  // namespace

// The numbers in this text are typed by hand: 600 and 30 frames, 500 steps and 3 attempts repeat
// values of Options, and limits such as 1000 attempts repeat checks in ParseCommandLine. A change
// there has to be made here as well. Adjacent literals join into one string, so each line carries
// its own \n.
std::string HelpText() {
    return "usage: downrush [flags]\n"
           "\n"
           "Plays Downrush. Without a display (or with --headless) it runs without a window or sound.\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --headless             run without a window or sound\n"
           "  --frames N             run N frames and exit (headless default: 600)\n"
           "  --frame-time SECONDS   fixed time of one headless frame (default 0.016667)\n"
           "  --fixed-step           in a window too, every frame lasts --frame-time, without sound, as fast as\n"
           "                         it goes: the headless run, drawn (in the browser the screen is also --size\n"
           "                         at 160 dpi; the page's ?run=... runs use it)\n"
           "  --data-dir DIR         keep saves in DIR instead of the platform's data folder\n"
           "  --content DIR          read the game's content from DIR\n"
           "  --check-content [DIR]  check every content file (in DIR, or the game's content) and exit:\n"
           "                         0 when all is well, 1 with one line per problem\n"
           "  --physics-fingerprint [STEPS]  run the fixed physics scene (bodies dropped and pushed, 500\n"
           "                         steps) and print its fingerprint line; the web build prints the same\n"
           "  --physics-timing       time a step of that scene (median of 5 runs) and print it in µs\n"
           "  --screenshot FILE.png  draw N frames offscreen (see --frames; default 30) and write the last\n"
           "                         one as a picture; exits 1 when no OpenGL ES 3 context can be made\n"
           "  --size WxH             window, picture and screen size in pixels (default 540x960)\n"
           "  --stats                show the frame statistics on screen (as F3 does) and, at the end, print\n"
           "                         what the renderer drew: draw calls, triangles, times\n"
           "  --course N             build level N's course without a window and print one line per chunk\n"
           "                         and its fingerprint (the generator's log goes to stderr)\n"
           "  --course-map N FILE    draw level N's course from above into the PNG file FILE\n"
           "  --input FILE           play the pointer events of FILE, one a line: frame, down/move/up,\n"
           "                         pointer id (0-9), x and y in pixels from the top left corner, e.g.\n"
           "                         \"12 down 0 270 600\"; # starts a comment. A bad line: exit 2. Runs\n"
           "                         that play frames take it: the game, --drive, --car-sheet, --course N\n"
           "                         --screenshot\n"
           "  --drive [--course N]   the test drive: the car alone on level N's course (default 1), steered\n"
           "                         by dragging; ends at the finish or a fall with a line giving the car's\n"
           "                         position, speed and distance along the course (headless: runs until\n"
           "                         then unless --frames says otherwise)\n"
           "  --stunt                with --drive: every jump starts a barrel roll, held through the air\n"
           "  --car N                with --drive: wear car model N (1 to 60, in the collection's order)\n"
           "  --car-sheet FILE.png   draw every car model side by side, labelled, into FILE.png (offscreen;\n"
           "                         --size sets the picture, default 2000x1320)\n"
           "  --view K               with --course N and --screenshot: draw the course at its chunk K (as\n"
           "                         --course lists them, from 0) instead of from behind the grid\n"
           "  --joystick             with --drive: steer with the on-screen joystick, not the swipe stick\n"
           "  --screens              the game's screens alone, on a stage with a car (content/screens/preview.json)\n"
           "  --event NAME           raise the game event NAME once the scene is set up (again for more),\n"
           "                         e.g. --event ShowShop; the names are those of the scene data\n"
           "  --autopilot            a built-in driver plays: it touches to start, drags to steer and\n"
           "                         presses the win and lose buttons, as a finger would\n"
           "  --levels N             with --autopilot: play N races in a row, print one line per race\n"
           "                         (level, place, race time, outcome, coins) and a summary, and exit\n"
           "                         (with --screenshot, once the last race's panel has shown)\n"
           "  --seed N               with --autopilot: drive as a player would on attempt N (reaction\n"
           "                         time, lines, when to spin), the same for the same seed; the N-th race\n"
           "                         of the run takes seed N + its number - 1. Without: one way, always\n"
           "  --replay FILE          play a replay again (the saves keep the last race as last.replay),\n"
           "                         in the window or, headless, printing the race's line, which must be\n"
           "                         the one printed when it was raced (else exit 1); a replay of other\n"
           "                         content, another course or a newer version is refused (exit 1)\n"
           "  --report FIRST-LAST FILE.html  let the autopilot race levels FIRST to LAST (--attempts K\n"
           "                         races each, default 3, a seed each) and write the designers'\n"
           "                         difficulty report: one page, charts and a row per level\n"
           "  --jobs N               with --report: race on N processes (default: one per core); the\n"
           "                         report is the same\n"
           "  --attempts K           with --report: races per level (1 to 1000)\n"
           "  --lock-levels [DIR]    write the course fingerprints of levels 1-1000 into levels.lock of\n"
           "                         the content (or DIR), which --check-content compares, and say how many\n"
           "                         levels changed\n"
           "  --level-fingerprints   print levels.lock as the content makes it now\n"
           "  --quiet                print errors only\n"
           "\n"
           "A flag that does not go with the run asked for, or a value that does not parse, is named and\n"
           "the program exits 2.\n"
           "\n"
           "In the window: F3 shows the frame statistics, F11 (or Alt+Enter) switches full screen,\n"
           "Escape quits.\n";
}

// `args` must not include the program's name: reading starts at index 0, where a name would be
// reported as an unexpected argument. A flag given twice overwrites its earlier value, except
// --event, which adds to a list.
std::variant<Options, ParseError> ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    // --drive is kept apart from options.mode because --course writes the mode too and, typed
    // later, would overwrite it; this way "--drive --course 7" and "--course 7 --drive" both end
    // as Mode::Drive on level 7. carGiven is needed because carNumber starts at 1, which is also
    // what "--car 1" gives.
    bool drive = false, carGiven = false;
    // Takes the word after the flag by moving the loop's own index, so the loop does not read that
    // word again as a flag. If there is none, or it looks like a flag, the index stays:
    // "--data-dir --quiet" is told that a folder is needed rather than getting one named
    // "--quiet".
    auto needValue = [&](size_t& i) -> std::optional<std::string> {
        if (i + 1 >= args.size() || LooksLikeFlag(args[i + 1])) return std::nullopt;
        return args[++i];
    };
    // Lets "--frames -3" reach the number check, which can say that -3 is negative; needValue
    // alone would take -3 for a flag and report that no number was given.
    auto needNumber = [&](size_t& i) -> std::optional<std::string> {
        if (i + 1 < args.size() && LooksLikeNegativeNumber(args[i + 1])) return args[++i];
        return needValue(i);
    };
    std::vector<std::string> given;  // the flags, each once, for the check of what goes with what
    for (size_t i = 0; i < args.size(); ++i) {
        // Refers to the element of `args`, not to position i, so it still names the flag after a
        // value has moved i on.
        const std::string& arg = args[i];
        if (std::find(given.begin(), given.end(), arg) == given.end()) given.push_back(arg);
        if (arg == "--help" || arg == "-h") {
            options.mode = Mode::Help;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--frames") {
            auto value = needNumber(i);
            if (!value) return ParseError{"--frames needs a number of frames"};
            if (!ParseInt(*value, options.frames))
                return ParseError{"--frames: \"" + *value + "\" is not a whole number of frames (0 or more)"};
            // -1 in options.frames stands for "not given", so a typed -1 has to be stopped here or
            // it would pass for the default.
            if (options.frames < 0)
                return ParseError{"--frames: " + *value + " is negative; the number of frames must be 0 or more"};
        } else if (arg == "--frame-time") {
            auto value = needNumber(i);
            if (!value) return ParseError{"--frame-time needs a number of seconds"};
            // 1.5 and "abc" get this message; 0 and -0.5 pass on to the next check, which says
            // that the time must be positive.
            if (!ParseFloat(*value, options.frameTime) || options.frameTime > 1.0f)
                return ParseError{"--frame-time: \"" + *value + "\" is not a number of seconds in (0, 1]"};
            if (options.frameTime <= 0.0f)
                return ParseError{"--frame-time: " + *value + " is not positive; a frame must last more than 0 s (at most 1)"};
        } else if (arg == "--fixed-step") {
            options.fixedStep = true;
        } else if (arg == "--data-dir") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--data-dir needs a folder"};
            options.dataDir = *value;
        } else if (arg == "--content") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--content needs a folder"};
            options.contentDir = *value;
        } else if (arg == "--screenshot") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--screenshot needs a file name (a .png picture)"};
            options.screenshot = *value;
        } else if (arg == "--size") {
            auto value = needNumber(i);
            if (!value) return ParseError{"--size needs a size, such as 540x960"};
            if (!ParseSize(*value, options.width, options.height))
                return ParseError{"--size: \"" + *value + "\" is not WIDTHxHEIGHT in pixels, each 16 to 8192"};
            // Keeps a typed size apart from the default even when the two are equal.
            options.sizeGiven = true;
        } else if (arg == "--input") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--input needs a file of pointer events"};
            options.inputScript = *value;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--autopilot") {
            options.autopilot = true;
        } else if (arg == "--levels") {
            auto value = needNumber(i);
            if (!value) return ParseError{"--levels needs a number of races"};
            if (!ParseLevel(*value, options.levels))
                return ParseError{"--levels: \"" + *value + "\" is not a number of races (1 or more)"};
        } else if (arg == "--seed") {
            auto value = needNumber(i);
            int64_t seed = 0;
            if (!value) return ParseError{"--seed needs a number"};
            // Read as 64 bits so that -1 and 4294967296 are refused; converted straight to
            // uint32_t they would become 4294967295 and 0.
            if (!ParseInt(*value, seed) || seed < 0 || seed > std::numeric_limits<uint32_t>::max())
                return ParseError{"--seed: \"" + *value + "\" is not a seed (a whole number from 0 to 4294967295)"};
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--replay") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--replay needs a replay file (such as last.replay in the saves)"};
            options.mode = Mode::Replay;
            options.replayFile = *value;
        } else if (arg == "--report") {
            auto range = needValue(i);
            if (!range) return ParseError{"--report needs levels FIRST-LAST and an HTML file"};
            const size_t dash = range->find('-');
            // "1-100" splits at the first dash into "1" and "100". The tests run from left to
            // right, so the ends are compared only once both have been read. "5", "1-" and "9-3"
            // all fail here.
            if (dash == std::string::npos || !ParseLevel(range->substr(0, dash), options.reportFirst) ||
                !ParseLevel(range->substr(dash + 1), options.reportLast) || options.reportLast < options.reportFirst)
                return ParseError{"--report: \"" + *range + "\" is not levels FIRST-LAST (such as 1-100, first not after last)"};
            // Both ends are at least 1 and in order by now, so the subtraction cannot overflow.
            // Both ends count: 1-100000 gives a difference of 99999 and passes as exactly 100000
            // levels.
            if (options.reportLast - options.reportFirst >= 100000)
                return ParseError{"--report: " + *range + " is more than 100000 levels"};
            // Goes on from where the range left the index, so the file must follow the range
            // directly.
            auto file = needValue(i);
            if (!file || file->empty()) return ParseError{"--report needs an HTML file after the levels"};
            options.mode = Mode::Report;
            options.reportFile = *file;
        } else if (arg == "--jobs" || arg == "--attempts") {
            auto value = needNumber(i);
            int64_t n = 0;
            if (!value) return ParseError{arg + " needs a number"};
            // The lower end of 1 keeps 0 free for its meaning in options.jobs, one process per
            // core. The two flags differ only in their upper limit and in the field written.
            if (!ParseInt(*value, n) || n < 1 || n > (arg == "--jobs" ? 1024 : 1000))
                return ParseError{arg + ": \"" + *value + "\" is not a number from 1 to " + (arg == "--jobs" ? "1024" : "1000")};
            (arg == "--jobs" ? options.jobs : options.attempts) = static_cast<int32_t>(n);
        } else if (arg == "--lock-levels") {
            options.mode = Mode::LockLevels;
            // The folder is optional: a next word that looks like a flag is left for the loop, so
            // "--lock-levels --quiet" keeps the contentDir already set.
            if (i + 1 < args.size() && !LooksLikeFlag(args[i + 1])) options.contentDir = args[++i];
        } else if (arg == "--level-fingerprints") {
            options.mode = Mode::LevelFingerprints;
        } else if (arg == "--drive") {
            drive = true;
        } else if (arg == "--screens") {
            options.screens = true;
        } else if (arg == "--event") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--event needs the name of a game event, such as ShowShop"};
            const auto event = engine::EnumFromName<toolkit::EventsIds>(*value);
            // The member with value 0 is refused like an unknown name, and the list of names in
            // the message leaves it out as well.
            if (!event || static_cast<int>(*event) == 0) {
                std::string names;
                for (const engine::EnumMember& member : engine::EnumMembers<toolkit::EventsIds>())
                    if (member.value != 0) names += (names.empty() ? "" : ", ") + std::string(member.name);
                return ParseError{"--event: \"" + *value + "\" is not a game event; the events are " + names};
            }
            options.events.push_back(*value);
        } else if (arg == "--stunt") {
            options.stunt = true;
        } else if (arg == "--physics-timing") {
            options.mode = Mode::PhysicsTiming;
        } else if (arg == "--physics-fingerprint") {
            options.mode = Mode::PhysicsFingerprint;
            if (i + 1 < args.size() && !LooksLikeFlag(args[i + 1])) {
                const std::string& steps = args[++i];
                int64_t value = 0;
                if (!ParseInt(steps, value) || value < 1 || value > 1000000)
                    return ParseError{"--physics-fingerprint: \"" + steps + "\" is not a number of steps from 1 to 1000000"};
                options.fingerprintSteps = static_cast<int>(value);
            }
        } else if (arg == "--car") {
            auto value = needNumber(i);
            if (!value) return ParseError{"--car needs a car number"};
            if (!ParseLevel(*value, options.carNumber))
                return ParseError{"--car: \"" + *value + "\" is not a car number (a whole number from 1 up)"};
            carGiven = true;
        } else if (arg == "--car-sheet") {
            auto value = needValue(i);
            if (!value || value->empty()) return ParseError{"--car-sheet needs a file name (a .png picture)"};
            options.mode = Mode::CarSheet;
            // Shares the field of --screenshot; RunOf tells the two apart by the mode, not by this
            // name.
            options.screenshot = *value;
        } else if (arg == "--joystick") {
            options.joystick = true;
        } else if (arg == "--check-content") {
            options.mode = Mode::CheckContent;
            if (i + 1 < args.size() && !LooksLikeFlag(args[i + 1])) options.contentDir = args[++i];
        } else if (arg == "--view") {
            auto value = needNumber(i);
            if (!value) return ParseError{"--view needs the number of a chunk of the course (0 is the start)"};
            int64_t chunk = 0;
            // A negative number has to be refused before the cast to size_t, where -1 would become
            // a huge index.
            if (!ParseInt(*value, chunk) || chunk < 0 || chunk > 100000)
                return ParseError{"--view: \"" + *value + "\" is not the number of a chunk (a whole number from 0)"};
            options.viewChunk = static_cast<size_t>(chunk);
        } else if (arg == "--course" || arg == "--course-map") {
            const bool map = arg == "--course-map";
            options.mode = map ? Mode::CourseMap : Mode::Course;
            auto value = needNumber(i);
            if (!value) return ParseError{arg + (map ? " needs a level number and a PNG file" : " needs a level number")};
            if (!ParseLevel(*value, options.courseLevel)) return ParseError{NotALevel(arg, *value)};
            if (map) {
                auto file = needValue(i);
                if (!file || file->empty()) return ParseError{"--course-map needs a PNG file after the level number"};
                options.mapFile = *file;
            }
        } else {
            // "-x" is called an unknown flag; "track.txt" or a lone "-" is an unexpected argument.
            return ParseError{LooksLikeFlag(arg) ? "unknown flag " + arg : "unexpected argument \"" + arg + "\""};
        }
    }
    // Such pairs can be judged only after the loop, since --stunt may be typed before --drive.
    if (options.stunt && !drive) return ParseError{"--stunt goes with --drive"};
    if (carGiven && !drive) return ParseError{"--car goes with --drive"};
    if (options.joystick && !drive) return ParseError{"--joystick goes with --drive"};
    // 0 can mean "not given" here because ParseLevel accepts nothing below 1. For the seed 0 is a
    // real value, so the next test asks whether the optional holds one, not whether it is nonzero.
    if (options.levels > 0 && !options.autopilot) return ParseError{"--levels goes with --autopilot"};
    if (options.seed && !options.autopilot) return ParseError{"--seed goes with --autopilot"};
    // `drive` is tested beside the mode because Mode::Drive is set only further down: "--autopilot
    // --drive" still has Mode::Play at this point.
    if (options.autopilot && (drive || options.mode != Mode::Play) && options.mode != Mode::Help)
        return ParseError{"--autopilot plays the game; it does not go with --drive, --course, --replay, --report or --check-content"};
    if (drive) {
        // --course N names the course driven.
        if (options.mode != Mode::Play && options.mode != Mode::Course && options.mode != Mode::Help)
            return ParseError{"--drive goes with --course N only, not with --check-content or --course-map"};
        if (options.mode != Mode::Help) options.mode = Mode::Drive;
    }
    // Help has to leave before the rules below: RunOf counts it as the game, so "--help --jobs 4"
    // would be refused instead of showing the text.
    if (options.mode == Mode::Help) return options;
    // Needs the final mode, so it comes last. `given` keeps the typed order, which makes the first
    // misplaced flag the one that is named.
    for (const std::string& flag : given)
        if (std::optional<std::string> problem = FlagOutOfPlace(flag, options)) return ParseError{*problem};
    return options;
}

}  // namespace app
