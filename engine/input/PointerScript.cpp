/*
 * Turns the text of an input script into a checked list of touch events and feeds them to the
 * platform as the run reaches their frames. Load reads the file and hands its text to Parse, which
 * stops at the first bad line and gives back an error instead of a partial script. Parse follows
 * each finger's state from line to line, so an accepted script has its frames in order and each
 * finger's steps in a legal order. Play relies on that and walks the list with a cursor that moves
 * forward only.
 */
#include "engine/input/PointerScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cctype>

#include "engine/core/RegularFile.h"
#include "engine/core/Text.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Whitespace-separated words of one line, up to `#`.
std::vector<std::string_view> Words(std::string_view line) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole text must be used up by the number, so "12" gives 12 while "12a", "1.5", "+3" and a
// value too large for int64_t all give null.
std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Whole pixels without a decimal point ("540"), others as short as they read back.
std::string Pixels(float value) {
    // The size limit keeps the cast to int64_t in range.
    if (value == std::round(value) && std::abs(value) < 1e7f) return std::to_string(static_cast<int64_t>(value));
    return ShortestFloatText(value);
}

}  // namespace

std::optional<PointerScript> PointerScript::Parse(std::string_view text, const std::string& fileName,
                                                  glm::vec2 screenSize, std::string& error) {
    PointerScript script;
    // The line each finger went down on, or 0 while it is up.
    std::array<int, MaxPointerId + 1> downSince{};
    // Read for moves and ups only; the check that the finger is down means its slot has been
    // written by then.
    std::array<glm::vec2, MaxPointerId + 1> lastPosition{};
    int lineNumber = 0;
    size_t start = 0;
    // Returns nullopt so a check can report and leave Parse in one statement. The line number is
    // captured by reference, so the message names the line being read.
    auto fail = [&](const std::string& message) {
        error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    // With `<=` a last line without a newline is still read, and text ending in a newline yields
    // one more empty line, which is skipped below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        // Blank and comment lines are skipped after being counted, so reported numbers match the
        // file.
        if (words.empty()) continue;
        if (words.size() != 5)
            return fail("expected 5 fields (frame, down/move/up, pointer id, x, y), found " +
                        std::to_string(words.size()));

        const std::optional<int64_t> frame = WholeNumber(words[0]);
        if (!frame || *frame < 1) return fail("frame " + QuotedText(words[0]) + " is not a whole number of 1 or more");
        // Equal frames are accepted, so several fingers, or a down and its up, can share a frame.
        // Play needs this order because it stops at the first later frame.
        if (!script.lines.empty() && *frame < script.lines.back().frame)
            return fail("frame " + std::to_string(*frame) + " comes after frame " +
                        std::to_string(script.lines.back().frame) + " (line " +
                        std::to_string(script.lines.back().line) + "); lines go in frame order");

        PlatformEvent event;
        if (words[1] == "down")
            event.type = PlatformEventType::TouchDown;
        else if (words[1] == "move")
            event.type = PlatformEventType::TouchMove;
        else if (words[1] == "up")
            event.type = PlatformEventType::TouchUp;
        else
            return fail(QuotedText(words[1]) + " is not down, move or up");

        const std::optional<int64_t> pointer = WholeNumber(words[2]);
        if (!pointer || *pointer < 0 || *pointer > MaxPointerId)
            return fail("pointer id " + QuotedText(words[2]) + " is not a whole number from 0 to " +
                        std::to_string(MaxPointerId));
        const auto id = static_cast<size_t>(*pointer);

        glm::vec2 position{0.0f};
        const char* axes[2] = {"x", "y"};
        for (int axis = 0; axis < 2; ++axis) {
            const std::optional<float> value = FloatFromText(words[3 + axis]);
            if (!value || !std::isfinite(*value))
                return fail(std::string(axes[axis]) + " " + QuotedText(words[3 + axis]) + " is not a number of pixels");
            // Both edges count as on the screen: on a width of 1080, x may be 1080 but not 1080.5.
            if (*value < 0.0f || *value > screenSize[axis])
                return fail(std::string(axes[axis]) + " " + Pixels(*value) + " is off the screen (0 to " +
                            Pixels(screenSize[axis]) + " pixels)");
            position[axis] = *value;
        }

        if (event.type == PlatformEventType::TouchDown && downSince[id] != 0)
            return fail("pointer " + std::to_string(id) + " is already down (since line " +
                        std::to_string(downSince[id]) + ")");
        if (event.type != PlatformEventType::TouchDown && downSince[id] == 0)
            return fail("pointer " + std::to_string(id) + " is not down; a " + std::string(words[1]) +
                        " needs a down before it");
        downSince[id] = event.type == PlatformEventType::TouchUp ? 0 : (downSince[id] ? downSince[id] : lineNumber);

        event.touchId = static_cast<int64_t>(id);
        event.position = position;
        // A move from (270, 600) to (300, 600) gets the delta (30, 0). This must come before
        // lastPosition is overwritten, or each delta would be zero.
        if (event.type != PlatformEventType::TouchDown) event.delta = position - lastPosition[id];
        lastPosition[id] = position;
        script.lines.push_back(Line{*frame, lineNumber, std::move(event)});
    }
    // A finger still down at the end of the text is accepted, and no up is added for it.
    return script;
}

std::optional<PointerScript> PointerScript::Load(const std::string& path, glm::vec2 screenSize, std::string& error) {
    const std::optional<std::string> text = ReadRegularFile(path, MaxFileBytes, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, screenSize, error);
}

// Frames that were passed over are caught up: with events on 12, 13 and 20, a first call for 13
// queues the first two. The cursor is not rewound, so each event is queued once per script object.
void PointerScript::Play(int64_t frame, Platform& platform) {
    while (next < lines.size() && lines[next].frame <= frame) platform.QueueEvent(lines[next++].event);
}

}  // namespace engine
