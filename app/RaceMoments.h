// RaceMoments: whether a race is being run, from the game's own events — racing from
// StartRace until GameOver or LevelWon (or the next StartLevel). The platform hears it once a
// frame (Platform::SetInterruptible): a page offers a new version of the game only between
// races. Subscribes on the scene's event bus while it lives; make it after the scene is built
// and let it go before the scene.
#pragma once

namespace engine {
class Platform;
}

namespace app {

class RaceMoments {
public:
    RaceMoments();
    ~RaceMoments();
    RaceMoments(const RaceMoments&) = delete;
    RaceMoments& operator=(const RaceMoments&) = delete;

    bool Racing() const { return racing; }
    // Tells the platform when it changed (and the first time).
    void AfterFrame(engine::Platform& platform);

private:
    void Started() { racing = true; }
    void Ended() { racing = false; }

    bool racing = false;
    int told = -1;  // what the platform was told last: -1 nothing yet
};

}  // namespace app
