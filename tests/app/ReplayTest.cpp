// Replays: a race the game kept as last.replay played again headless to the same end line,
// and replays that do not fit this game refused with the reason, before anything is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Replay.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app::testing {
namespace {

// The race line the game printed ("downrush: race 2: level 2, ..."), without "downrush: ".
std::string LastRaceLine(const std::string& output) {
    std::string line;
    for (size_t at = output.find("downrush: race "); at != std::string::npos; at = output.find("downrush: race ", at + 1))
        line = output.substr(at + 10, output.find('\n', at) - at - 10);
    return line;
}

struct Recorded {
    testsupport::TemporaryFolder saves;
    std::string raceLine;
    std::string replay;  // last.replay's text
};

// The autopilot's first `races` races from a fresh start; the last is kept.
void Record(int races, Recorded& recorded) {
    const RunResult run = RunDownrush("--headless --autopilot --quiet --frame-time 0.02 --levels " + std::to_string(races) +
                                      " --data-dir " + Quote(recorded.saves.Path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    recorded.raceLine = LastRaceLine(run.output);
    recorded.replay = recorded.saves.Read(Replay::LastFileName);
}

const Recorded& SecondRace() {
    static Recorded recorded;
    static const bool made = (Record(2, recorded), true);
    (void)made;
    return recorded;
}

// The first race of a run (its set-up while the scene is built) and one after a race (set up
// in a frame of the run, on a clock already going).
TEST(Replay, ARecordedRacePlaysAgainToTheLineItEndedWith) {
    for (int races : {1, 2}) {
        SCOPED_TRACE(races);
        Recorded first;
        if (races == 1) Record(1, first);
        const Recorded& recorded = races == 1 ? first : SecondRace();
        ASSERT_FALSE(recorded.raceLine.empty());
        ASSERT_NE(recorded.replay.find("\nend " + recorded.raceLine + "\n"), std::string::npos);
        const RunResult replay =
            RunDownrush("--headless --quiet --replay " + Quote(recorded.saves.File(Replay::LastFileName)));
        EXPECT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_EQ(LastRaceLine(replay.output), recorded.raceLine) << replay.output;
    }
}

// A replay edited one way or another: each is refused with the reason, and nothing is raced.
TEST(Replay, AReplayThatDoesNotFitIsRefusedWithTheReason) {
    const std::string& good = SecondRace().replay;
    ASSERT_FALSE(good.empty());
    auto withLine = [&](const std::string& key, const std::string& line) {
        const size_t at = good.find("\n" + key + " ") + 1;
        return good.substr(0, at) + line + good.substr(good.find('\n', at));
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"another course", withLine("course", "course 0123456789abcdef"),
         "course is not the one this replay was raced on (course 0123456789abcdef then"},
        {"other content", withLine("content", "content 0123456789abcdef"), "raced with other content (content 0123456789abcdef then"},
        {"a newer format", "downrush replay 2" + good.substr(good.find('\n')),
         ":1: a replay of format 2, made by a newer version of the game"},
        {"cut short in its frames", good.substr(0, good.find('\n', good.size() / 2) + 1), ": cut short: it holds "},
        {"cut in a line", good.substr(0, good.size() / 2), ": cut short: it ends in the middle of line "},
        {"cut short in its header", good.substr(0, good.find("\nclock ") + 1), ": cut short: it ends before its \"clock\" line"},
        {"not a replay", "PNG...", ": not a replay"},
        {"a damaged line", withLine("level", "level twelve"), ":2: level \"twelve\" is not a level number"},
    };
    testsupport::TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("x.replay", c.text);
        const RunResult run = RunDownrush("--headless --quiet --replay " + Quote(folder.File("x.replay")));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("downrush: race "), std::string::npos) << run.output;
    }
}

// What a window or a page gives and the autopilot never does (keys, typing, the mouse, the
// screen turned) comes back exactly from the text.
TEST(Replay, EveryKindOfInputKeptReadsBackAsItWasWritten) {
    Replay replay;
    replay.level = 7;
    replay.car = "Car12";
    replay.joystick = true;
    replay.screen = {540, 960, 160.0f};
    replay.clock.fixedDeltaTime = 1.0f / 60.0f;
    replay.clock.scaledTime = 12.345678901234;
    replay.end = "race 1: level 7, place 3, 40.00 s, lost at finish, 0 coins";
    using engine::PlatformEvent;
    using engine::PlatformEventType;
    auto event = [](PlatformEventType type, glm::vec2 at = {}) {
        PlatformEvent e;
        e.type = type;
        e.position = at;
        return e;
    };
    PlatformEvent down = event(PlatformEventType::TouchDown, {0.1f, 959.9f});
    down.touchId = 3;
    PlatformEvent key = event(PlatformEventType::KeyDown);
    key.key = engine::Key::Escape;
    key.repeat = true;
    key.modifiers.shift = true;
    key.modifiers.alt = true;
    PlatformEvent mouse = event(PlatformEventType::MouseUp, {10.5f, 20.25f});
    mouse.button = engine::MouseButton::Right;
    PlatformEvent text = event(PlatformEventType::TextInput);
    text.text = "é ok";
    replay.frames = {{0.016666668f, replay.screen, {down, key}, 1},
                     {0.016666668f, replay.screen, {}, 40},
                     {0.033333335f, {960, 540, 160.0f}, {mouse, text, event(PlatformEventType::FocusLost)}, 1}};

    std::string error;
    const std::optional<Replay> read = Replay::Parse(replay.Write(), "x.replay", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Write(), replay.Write());
    EXPECT_EQ(read->clock.scaledTime, replay.clock.scaledTime);
    ASSERT_EQ(read->frames.size(), 3u);
    EXPECT_EQ(read->frames[1].count, 40);
    EXPECT_EQ(read->frames[2].screen, (ReplayScreen{960, 540, 160.0f}));
    const PlatformEvent& k = read->frames[0].events[1];
    EXPECT_TRUE(k.key == engine::Key::Escape && k.repeat && k.modifiers.shift && !k.modifiers.control && k.modifiers.alt);
    EXPECT_EQ(read->frames[2].events[1].text, "é ok");
    EXPECT_EQ(read->frames[0].events[0].position, down.position);
}

}  // namespace
}  // namespace app::testing
