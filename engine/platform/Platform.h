// Platform: what drives the game's frames on one kind of machine — a desktop window (SDL2),
// headless runs with a fixed frame time, the browser. Each one delivers the same things:
//
//   - frames: Run(onFrame) calls onFrame once per frame with the real time since the last one
//     and the events that arrived meanwhile, until onFrame returns FrameAction::Stop or the
//     user closes the window. On the desktop Run returns then. In the browser the page calls
//     one frame per animation frame, so Run may return before the first frame or never: keep
//     the game's state in objects the callback owns, and do end-of-run work when it stops.
//   - events: every input and window event, in order, none dropped (PlatformEvent.h);
//     QueueEvent adds made-up ones (scripted input) to the next frame's list.
//   - the screen: drawable size and dots per inch in Screen, updated before each frame.
//   - a graphics surface when it has one (an OpenGL ES 3 / WebGL 2 context): the renderer
//     draws into it during the frame; the platform presents it after onFrame returns.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

class GraphicsSurface;

struct FrameInput {
    float realDeltaTime = 0.0f;  // seconds since the previous frame (the fixed frame time headless)
    std::span<const PlatformEvent> events;
    // False for a frame the platform will not show (a run going faster than the screen): it
    // need not be drawn on the GPU.
    bool shown = true;
};

enum class FrameAction { Continue, Stop };

using FrameCallback = std::function<FrameAction(const FrameInput&)>;

class Platform {
public:
    virtual ~Platform() = default;

    // One line for the start-up log: the backend and, with a surface, the GL driver.
    virtual std::string Describe() const = 0;
    // The surface the renderer draws into; null when there is none (headless).
    virtual GraphicsSurface* Surface() { return nullptr; }
    virtual void Run(const FrameCallback& onFrame) = 0;

    // Window controls; platforms without a window ignore them.
    virtual void SetFullscreen(bool) {}
    virtual bool IsFullscreen() const { return false; }
    // Typed text arrives as TextInput events only while this is on (it may raise a phone's keyboard).
    virtual void SetTextInput(bool) {}
    // Whether the player may end the program from the game (Escape). A page cannot: it ends
    // when its tab closes, and a stray key must not leave the player a dead canvas.
    virtual bool CanQuit() const { return true; }

    // Whether the player is where an interruption costs nothing: between races, not in one.
    // The page offers a new version of the game only then; other platforms ignore it.
    virtual void SetInterruptible(bool) {}

    // The run is over and the program ends with `exitCode`. Where Run returns (desktop,
    // headless) the caller returns the code from main; the browser's Run never returns, so its
    // platform ends the program itself after the current frame (the page gets the status).
    virtual void EndProgram(int /*exitCode*/) {}

    // Delivered with the next frame, after the events the backend collected for it.
    void QueueEvent(PlatformEvent event) { queued.push_back(std::move(event)); }

protected:
    // Moves the queued events to the end of `events`.
    void TakeQueued(std::vector<PlatformEvent>& events);

private:
    std::vector<PlatformEvent> queued;
};

// A drawable with a current OpenGL ES 3.0 (or WebGL 2) context. The context is current on the
// main thread for as long as the surface lives; free GPU objects before destroying it.
class GraphicsSurface {
public:
    virtual ~GraphicsSurface() = default;
    // Drawable pixels of the default framebuffer (larger than the window on high-DPI screens).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    virtual float DotsPerInch() const = 0;
    // The GL renderer's own description ("llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa").
    virtual std::string Describe() const = 0;
    // How many times the context was lost and given back empty (a browser drops a page's WebGL
    // context when it is short of memory or backgrounded). A renderer that sees the count move
    // forgets every GL name it had and makes its objects again; no frame runs while it is lost.
    virtual uint64_t ContextGeneration() const { return 0; }
};

}  // namespace engine
