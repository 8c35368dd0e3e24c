/*
 * Turns a recorded race into lines of text and back. Write puts a header of fixed order first and
 * then the frames: "t" and "s" lines set the frame time and the screen for the frames after them,
 * and event lines belong to the next "f" line, which closes the frame. Parse walks the same order
 * through Lines and stops at the first thing that does not fit, with a message that names the file
 * and mostly the line. The two must be changed together, along with WriteEvent and ParseEvent,
 * which are each other's reverse.
 */
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "engine/core/Enum.h"
#include "engine/core/FloatBits.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Text.h"
#include "toolkit/StorageIds.h"
#include "app/SavedText.h"

namespace app {
namespace {

using engine::PlatformEvent;
using saved_text::Hex64;
using saved_text::Whole;
using saved_text::Words;
using engine::PlatformEventType;

constexpr float MaxPointerCoordinate = 1e6f;  // pixels; far beyond any screen, still a number
// Counted in bytes of the typed text; in the file each byte takes two hex digits, so up to 512.
constexpr size_t MaxTextBytes = 256;

std::string Number(float value) { return engine::ShortestFloatText(value); }

std::optional<uint64_t> Bits64(std::string_view text) {
    // A number that lost a digit would still read as a number, so the length must be exact.
    if (text.size() != 16) return std::nullopt;
    return Whole<uint64_t>(text, 16);
}

// The range test rests on Car01 to Car60 standing together and in order in the enum. A name that
// belongs to a storage id outside them is known to the enum but refused here.
bool IsCar(std::string_view name) {
    const auto id = engine::EnumFromName<toolkit::StorageIds>(name);
    return id && *id >= toolkit::StorageIds::Car01 && *id <= toolkit::StorageIds::Car60;
}

void WriteEvent(std::string& out, const PlatformEvent& e) {
    const std::string at = Number(e.position.x) + " " + Number(e.position.y);
    switch (e.type) {
        case PlatformEventType::TouchDown: out += "td " + std::to_string(e.touchId) + " " + at; break;
        case PlatformEventType::TouchMove: out += "tm " + std::to_string(e.touchId) + " " + at; break;
        case PlatformEventType::TouchUp: out += "tu " + std::to_string(e.touchId) + " " + at; break;
        case PlatformEventType::MouseDown: out += "md " + std::to_string(static_cast<int>(e.button)) + " " + at; break;
        case PlatformEventType::MouseMove: out += "mm " + at; break;
        case PlatformEventType::MouseUp: out += "mu " + std::to_string(static_cast<int>(e.button)) + " " + at; break;
        case PlatformEventType::KeyDown:
            out += "kd " + engine::EnumName(e.key);
            // ParseEvent takes the flags in this order only: r, s, c, a.
            if (e.repeat) out += " r";
            if (e.modifiers.shift) out += " s";
            if (e.modifiers.control) out += " c";
            if (e.modifiers.alt) out += " a";
            break;
        case PlatformEventType::KeyUp: out += "ku " + engine::EnumName(e.key); break;
        case PlatformEventType::TextInput: {
            out += "tx ";
            char byte[3];
            // Typed text may hold spaces or newlines, which would break the format of lines and
            // words, so it goes out as hex: "é" is written c3a9. The unsigned type keeps bytes
            // above 7f from being widened to negative numbers, which would print as more than two
            // digits.
            for (const unsigned char c : e.text) {
                std::snprintf(byte, sizeof byte, "%02x", c);
                out += byte;
            }
            break;
        }
        case PlatformEventType::FocusLost: out += "fl"; break;
        // Returns before the newline is added, so an event without a line of its own leaves no
        // trace in the text.
        default: return;
    }
    out += '\n';
}

// Reads the lines of a replay one by one, with their numbers, for the messages.
class Lines {
public:
    Lines(std::string_view text, const std::string& name) : text(text), name(name) {}

    bool Next(std::string_view& line) {
        if (position >= text.size()) return false;
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(position, end - position);
        // Takes files whose lines end in a carriage return and a newline as well.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        position = end + 1;
        ++number;
        return true;
    }
    // Names the line read last. It returns nullopt so that a caller can fail in one statement,
    // whatever type its optional holds.
    std::nullopt_t Fail(std::string& error, const std::string& message) const {
        error = name + ":" + std::to_string(number) + ": " + message;
        return std::nullopt;
    }
    int Number() const { return number; }

private:
    std::string_view text;
    // A reference, and `text` is a view: both must outlive this object, as Parse's arguments do.
    const std::string& name;
    size_t position = 0;
    int number = 0;
};

std::optional<glm::vec2> Position(std::string_view x, std::string_view y) {
    const std::optional<float> px = engine::FloatFromText(x), py = engine::FloatFromText(y);
    // The finite test is needed beside the limits because a NaN compares false with everything and
    // would pass them.
    if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py) || std::abs(*px) > MaxPointerCoordinate ||
        std::abs(*py) > MaxPointerCoordinate)
        return std::nullopt;
    return glm::vec2(*px, *py);
}

// `first` is the index of the width. The number of words must be exact, so a further word on the
// line is refused as well as a missing one.
std::optional<ReplayScreen> Screen(const std::vector<std::string_view>& w, size_t first) {
    if (w.size() != first + 3) return std::nullopt;
    const auto width = Whole<int>(w[first]), height = Whole<int>(w[first + 1]);
    const auto dpi = engine::FloatFromText(w[first + 2]);
    if (!width || !height || !dpi || *width < 16 || *width > 8192 || *height < 16 || *height > 8192 ||
        !std::isfinite(*dpi) || *dpi <= 0.0f || *dpi > 10000.0f)
        return std::nullopt;
    return ReplayScreen{*width, *height, *dpi};
}

// Both ends are allowed: 0 and 10 seconds pass.
std::optional<float> FrameSeconds(std::string_view text) {
    const std::optional<float> seconds = engine::FloatFromText(text);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0f || *seconds > 10.0f) return std::nullopt;
    return seconds;
}

// One event line into `event`; an empty string, or what is wrong with it.
std::string ParseEvent(const std::vector<std::string_view>& w, PlatformEvent& event) {
    // The caller has made sure that `w` is not empty. Fields a line does not mention are left
    // alone, so `event` must come in fresh.
    const std::string_view kind = w[0];
    const bool touch = kind == "td" || kind == "tm" || kind == "tu";
    const bool mouseButton = kind == "md" || kind == "mu";
    if (touch || mouseButton) {
        if (w.size() != 4) return std::string(kind) + " takes 3 fields (" + (touch ? "finger" : "button") + ", x, y)";
        const std::optional<glm::vec2> at = Position(w[2], w[3]);
        if (!at) return "x and y are not numbers of pixels";
        event.position = *at;
        if (touch) {
            const auto id = Whole<int64_t>(w[1]);
            if (!id) return "finger " + engine::QuotedText(w[1]) + " is not a whole number";
            event.touchId = *id;
            event.type = kind == "td" ? PlatformEventType::TouchDown
                         : kind == "tm" ? PlatformEventType::TouchMove : PlatformEventType::TouchUp;
        } else {
            const auto button = Whole<int>(w[1]);
            // Tested before the cast, so no number outside the three buttons becomes a
            // MouseButton.
            if (!button || *button < 1 || *button > 3) return "button " + engine::QuotedText(w[1]) + " is not 1, 2 or 3";
            event.button = static_cast<engine::MouseButton>(*button);
            event.type = kind == "md" ? PlatformEventType::MouseDown : PlatformEventType::MouseUp;
        }
        return {};
    }
    if (kind == "mm") {
        if (w.size() != 3) return "mm takes 2 fields (x, y)";
        const std::optional<glm::vec2> at = Position(w[1], w[2]);
        if (!at) return "x and y are not numbers of pixels";
        event.type = PlatformEventType::MouseMove;
        event.position = *at;
        return {};
    }
    if (kind == "kd" || kind == "ku") {
        // Six words is the most: "kd", the key and four flags. "ku" takes the key and nothing
        // else.
        if (w.size() < 2 || (kind == "ku" && w.size() != 2) || w.size() > 6) return std::string(kind) + " takes a key name";
        const auto key = engine::EnumFromName<engine::Key>(w[1]);
        if (!key) return engine::QuotedText(w[1]) + " is not a key the game names";
        event.type = kind == "kd" ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
        event.key = *key;
        const char* flags = "rsca";
        size_t next = 0;
        // `next` only moves forward through "rsca", which enforces the order and refuses doubles.
        // For "r c" it matches r at 0, skips s and matches c at 2. For "c r" it stands at 3 after
        // the c, finds no r and reaches 4, which is the error.
        for (size_t i = 2; i < w.size(); ++i) {
            while (next < 4 && w[i] != std::string_view(&flags[next], 1)) ++next;
            if (next == 4) return "key flags are r, s, c and a, each once, in that order";
            if (flags[next] == 'r') event.repeat = true;
            if (flags[next] == 's') event.modifiers.shift = true;
            if (flags[next] == 'c') event.modifiers.control = true;
            if (flags[next] == 'a') event.modifiers.alt = true;
            ++next;
        }
        return {};
    }
    if (kind == "tx") {
        // An odd number of digits cannot be whole bytes. The length is tested before anything is
        // decoded.
        if (w.size() != 2 || w[1].size() % 2 != 0 || w[1].size() > 2 * MaxTextBytes) return "tx takes up to 256 bytes in hex";
        std::string text;
        for (size_t i = 0; i < w[1].size(); i += 2) {
            const auto byte = Whole<unsigned>(w[1].substr(i, 2), 16);
            if (!byte) return "tx takes bytes in hex";
            text += static_cast<char>(*byte);
        }
        // Checked on the whole text, since one character may span several bytes.
        if (!engine::IsValidUtf8(text)) return "typed text is not UTF-8";
        event.type = PlatformEventType::TextInput;
        event.text = std::move(text);
        return {};
    }
    if (kind == "fl") {
        if (w.size() != 1) return "fl takes nothing";
        event.type = PlatformEventType::FocusLost;
        return {};
    }
    return engine::QuotedText(kind) + " is not a line of a replay";
}

}  // namespace

// Decides what goes into a replay. Each type it lets through has a line in WriteEvent and a branch
// in ParseEvent; a type added here needs both.
bool Replay::Kept(const PlatformEvent& event) {
    switch (event.type) {
        case PlatformEventType::TouchDown:
        case PlatformEventType::TouchMove:
        case PlatformEventType::TouchUp:
        case PlatformEventType::KeyDown:
        case PlatformEventType::KeyUp:
        case PlatformEventType::TextInput:
        case PlatformEventType::FocusLost: return true;
        // The mouse events a finger makes are the finger's: the game takes the finger's own.
        case PlatformEventType::MouseDown:
        case PlatformEventType::MouseUp:
            // Other buttons are dropped: ParseEvent refuses a number outside 1 to 3, and one such
            // line would make the whole replay unreadable.
            return !event.fromTouch && event.button >= engine::MouseButton::Left && event.button <= engine::MouseButton::Right;
        case PlatformEventType::MouseMove: return !event.fromTouch;
        default: return false;
    }
}

// The order of the header lines is fixed, since Parse asks for them one after another by name.
std::string Replay::Write() const {
    std::string out = "downrush replay " + std::to_string(Format) + "\n";
    out += "level " + std::to_string(level) + "\n";
    out += "car " + car + "\n";
    out += std::string("steering ") + (joystick ? "joystick" : "swipe") + "\n";
    out += "coins " + std::to_string(coins) + "\n";
    out += "race " + std::to_string(race) + "\n";
    out += "screen " + std::to_string(screen.width) + " " + std::to_string(screen.height) + " " +
           Number(screen.dotsPerInch) + "\n";
    const engine::TimeState& c = clock;
    // The times go out as their bits, not as decimals, so they come back exactly as they were. The
    // line holds 5 doubles, 4 floats and 3 counts, the 12 values Parse asks for.
    out += "clock";
    // Appended piece by piece: gcc 12's optimiser warns on `" " + string` here.
    for (const double d : {c.scaledTime, c.unscaledTime, c.fixedTime, c.levelLoadTime, c.fixedAccumulator}) {
        out += ' ';
        out += Hex64(engine::BitCopy<uint64_t>(d));
    }
    for (const float f : {c.deltaTime, c.unscaledDeltaTime, c.fixedDeltaTime, c.timeScale}) {
        out += ' ';
        // Hex64 gives 16 digits and a float fills the lower 8: 1.0 is 000000003f800000, of which
        // 3f800000 is kept.
        out += Hex64(engine::FloatBits(f)).substr(8);
    }
    out += " " + std::to_string(c.levelLoadFrame) + " " + std::to_string(c.frameCount) + " " +
           std::to_string(c.stepCount) + "\n";
    out += "setup " + Number(setUpSeconds) + "\n";
    out += "course " + Hex64(course) + "\n";
    out += "content " + Hex64(content) + "\n";
    out += "end " + end + "\n";
    int64_t total = 0;
    // An entry can stand for several frames in a row, so the counts are added up: entries of 1, 3
    // and 1 give "frames 5", not 3.
    for (const ReplayFrame& frame : frames) total += frame.count;
    out += "frames " + std::to_string(total) + "\n";
    // No frame lasts -1 seconds, so the first frame gets a "t" line, which Parse requires before
    // the first "f".
    float seconds = -1.0f;
    ReplayScreen shown = screen;
    for (const ReplayFrame& frame : frames) {
        // Compared by bits, so even a change from 0.0 to -0.0 is written out.
        if (engine::FloatBits(frame.seconds) != engine::FloatBits(seconds)) {
            seconds = frame.seconds;
            out += "t " + Number(seconds) + "\n";
        }
        // The header's screen holds until a frame differs from it, so a race on one unchanging
        // screen has no "s" line.
        if (!(frame.screen == shown)) {
            shown = frame.screen;
            out += "s " + std::to_string(shown.width) + " " + std::to_string(shown.height) + " " +
                   Number(shown.dotsPerInch) + "\n";
        }
        // Events come before the "f" that closes their frame. A frame of 0.02 seconds with one
        // touch, counted 3 times, reads "t 0.02", "td 1 5 9", "f 3".
        for (const PlatformEvent& event : frame.events) WriteEvent(out, event);
        out += frame.count == 1 ? std::string("f\n") : "f " + std::to_string(frame.count) + "\n";
    }
    return out;
}

std::optional<Replay> Replay::Parse(std::string_view text, const std::string& name, std::string& error) {
    Lines lines(text, name);
    std::string_view line;
    if (!lines.Next(line) || !line.starts_with("downrush replay ")) {
        error = name + ": not a replay (its first line is not \"downrush replay N\")";
        return std::nullopt;
    }
    // "downrush replay " is 16 characters long, so this is what follows it.
    const auto format = Whole<int>(line.substr(16));
    if (!format || *format < 1) return lines.Fail(error, "\"" + std::string(line.substr(16)) + "\" is not a replay format");
    // Told apart from a damaged file and checked before anything else is read, as a newer format
    // may have other lines.
    if (*format > Format)
        return lines.Fail(error, "a replay of format " + std::to_string(*format) + ", made by a newer version of "
                                 "the game (this one plays format " + std::to_string(Format) + " and older)");

    // Every line the game writes ends with a newline: a file that does not was cut in a line.
    if (text.back() != '\n') {
        error = name + ": cut short: it ends in the middle of line " +
                std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
        return std::nullopt;
    }
    Replay replay;
    std::vector<std::string_view> w;
    // The header, field by field, in its order.
    bool ended = false;
    // Reads the next line into `line` and `w`. When it returns true with `values` above 0, w[1] to
    // w[values] exist, so the code below indexes them freely. A `values` of 0 leaves the number of
    // words open, for the "end" line, whose text has spaces.
    auto field = [&](const char* key, size_t values) {
        if (!lines.Next(line)) {
            ended = true;
            return false;
        }
        w = Words(line);
        return !w.empty() && w[0] == key && (values == 0 || w.size() == values + 1);
    };
    // A text that ran out has no line to point at, so that message names the missing field; a
    // wrong line is reported with its number.
    auto cut = [&](const char* key) -> std::nullopt_t {
        if (!ended) return lines.Fail(error, std::string("expected \"") + key + " ...\" here");
        error = name + ": cut short: it ends before its \"" + key + "\" line";
        return std::nullopt;
    };
    if (!field("level", 1)) return cut("level");
    if (const auto v = Whole<int32_t>(w[1]); v && *v >= 1) replay.level = *v;
    else return lines.Fail(error, "level " + engine::QuotedText(w[1]) + " is not a level number");
    if (!field("car", 1)) return cut("car");
    if (!IsCar(w[1])) return lines.Fail(error, engine::QuotedText(w[1]) + " is not a car (Car01 to Car60)");
    replay.car = std::string(w[1]);
    if (!field("steering", 1)) return cut("steering");
    if (w[1] != "swipe" && w[1] != "joystick") return lines.Fail(error, "steering is swipe or joystick");
    replay.joystick = w[1] == "joystick";
    if (!field("coins", 1)) return cut("coins");
    if (const auto v = Whole<int32_t>(w[1]); v && *v >= 0) replay.coins = *v;
    else return lines.Fail(error, "coins " + engine::QuotedText(w[1]) + " is not a number of coins");
    if (!field("race", 1)) return cut("race");
    if (const auto v = Whole<int32_t>(w[1]); v && *v >= 1) replay.race = *v;
    else return lines.Fail(error, "race " + engine::QuotedText(w[1]) + " is not a race's number");
    if (!field("screen", 3)) return cut("screen");
    if (const auto s = Screen(w, 1)) replay.screen = *s;
    else return lines.Fail(error, "the screen is WIDTH HEIGHT DPI, 16 to 8192 pixels a side");
    // The words are w[1] to w[5] for the doubles, w[6] to w[9] for the floats and w[10] to w[12]
    // for the counts.
    if (!field("clock", 12)) return cut("clock");
    {
        engine::TimeState& c = replay.clock;
        double* doubles[] = {&c.scaledTime, &c.unscaledTime, &c.fixedTime, &c.levelLoadTime, &c.fixedAccumulator};
        for (size_t i = 0; i < 5; ++i) {
            const auto bits = Bits64(w[1 + i]);
            if (!bits) return lines.Fail(error, "the clock's times are 16 hex digits each");
            *doubles[i] = engine::BitCopy<double>(*bits);
            // Sixteen good hex digits can still spell a NaN, an infinity or a negative time, so
            // the decoded value is tested too.
            if (!std::isfinite(*doubles[i]) || *doubles[i] < 0.0) return lines.Fail(error, "the clock holds a time that is not one");
        }
        float* floats[] = {&c.deltaTime, &c.unscaledDeltaTime, &c.fixedDeltaTime, &c.timeScale};
        for (size_t i = 0; i < 4; ++i) {
            const auto bits = w[6 + i].size() == 8 ? Whole<uint32_t>(w[6 + i], 16) : std::nullopt;
            if (!bits) return lines.Fail(error, "the clock's frame times are 8 hex digits each");
            *floats[i] = engine::BitCopy<float>(*bits);
            if (!std::isfinite(*floats[i]) || *floats[i] < 0.0f) return lines.Fail(error, "the clock holds a time that is not one");
        }
        // The loop above lets 0 and any large finite number through; the physics step has a range
        // of its own.
        if (c.fixedDeltaTime < engine::Time::MinFixedStep || c.fixedDeltaTime > 1.0f)
            return lines.Fail(error, "the clock's physics step is not one the game takes");
        int64_t* counts[] = {&c.levelLoadFrame, &c.frameCount, &c.stepCount};
        for (size_t i = 0; i < 3; ++i) {
            const auto v = Whole<int64_t>(w[10 + i]);
            if (!v || *v < 0) return lines.Fail(error, "the clock's counts are whole numbers");
            *counts[i] = *v;
        }
    }
    if (!field("setup", 1)) return cut("setup");
    if (const auto s = FrameSeconds(w[1])) replay.setUpSeconds = *s;
    else return lines.Fail(error, "the set-up frame's time is not seconds from 0 to 10");
    if (!field("course", 1)) return cut("course");
    if (const auto v = Bits64(w[1])) replay.course = *v;
    else return lines.Fail(error, "the course's fingerprint is 16 hex digits");
    if (!field("content", 1)) return cut("content");
    if (const auto v = Bits64(w[1])) replay.content = *v;
    else return lines.Fail(error, "the content's version is 16 hex digits");
    // "end " takes 4 characters, so 5 is the least with any text after it. The text is cut from
    // the line itself, not from the words, to keep its spacing.
    if (!field("end", 0) || line.size() < 5) return cut("end");
    replay.end = std::string(line.substr(4));
    if (replay.end.size() > 200 || !engine::IsValidUtf8(replay.end)) return lines.Fail(error, "the end line is not one the game prints");
    if (!field("frames", 1)) return cut("frames");
    const auto declared = Whole<int64_t>(w[1]);
    // Checked before any frame is read, since this number limits the sum of the counts below.
    if (!declared || *declared < 1 || *declared > MaxFrames)
        return lines.Fail(error, "frames " + engine::QuotedText(w[1]) + " is not a number of frames (1 to " +
                                     std::to_string(MaxFrames) + ")");

    // The frames.
    int64_t total = 0;
    // Below 0 means that no "t" line has come yet; FrameSeconds never returns a negative time.
    float seconds = -1.0f;
    ReplayScreen screen = replay.screen;
    // Collects events until an "f" line gives it a time, a screen and a count and moves it into
    // the replay.
    ReplayFrame pending;
    while (lines.Next(line)) {
        w = Words(line);
        if (w.empty()) return lines.Fail(error, "an empty line");
        if (w[0] == "f") {
            int64_t count = 1;
            if (w.size() > 2) return lines.Fail(error, "f takes a number of frames at most");
            if (w.size() == 2) {
                const auto n = Whole<int64_t>(w[1]);
                if (!n || *n < 1) return lines.Fail(error, "f " + engine::QuotedText(w[1]) + ": not a number of frames");
                count = *n;
            }
            if (seconds < 0.0f) return lines.Fail(error, "a frame before the first \"t SECONDS\" line");
            // `total` never exceeds `*declared`, so this subtraction cannot overflow, as total +
            // count could with a huge count. With 100 declared and 90 read, "f 10" passes and "f
            // 11" fails.
            if (count > *declared - total) return lines.Fail(error, "more frames than the " + std::to_string(*declared) + " declared");
            total += count;
            pending.seconds = seconds;
            pending.screen = screen;
            pending.count = count;
            replay.frames.push_back(std::move(pending));
            // A moved-from frame has no certain content, so the next one starts from a new object
            // without events.
            pending = ReplayFrame{};
        } else if (w[0] == "t") {
            const auto s = w.size() == 2 ? FrameSeconds(w[1]) : std::nullopt;
            if (!s) return lines.Fail(error, "t takes a frame's time, seconds from 0 to 10");
            // Stays in force for the frames that follow until another "t" line, as `screen` does
            // until another "s".
            seconds = *s;
        } else if (w[0] == "s") {
            const auto s = Screen(w, 1);
            if (!s) return lines.Fail(error, "the screen is WIDTH HEIGHT DPI, 16 to 8192 pixels a side");
            screen = *s;
        } else {
            // Tested before the event is parsed, so a frame cannot grow without end in memory.
            if (pending.events.size() >= MaxEventsPerFrame)
                return lines.Fail(error, "more than " + std::to_string(MaxEventsPerFrame) + " events in one frame");
            PlatformEvent event;
            if (const std::string problem = ParseEvent(w, event); !problem.empty()) return lines.Fail(error, problem);
            pending.events.push_back(std::move(event));
        }
    }
    // Too many frames were refused at their "f" line, so here the total is right or short. Events
    // after the last "f" belong to a frame that was never closed, which also counts as cut short.
    if (total < *declared || !pending.events.empty()) {
        error = name + ": cut short: it holds " + std::to_string(total) + " of its " + std::to_string(*declared) +
                " frames";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> Replay::Read(const std::string& path, std::string& error) {
    // The size limit applies before any parsing, and the path serves as the name in Parse's
    // messages.
    const std::optional<std::string> text = engine::ReadRegularFile(path, MaxFileBytes, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

}  // namespace app
