// The functions of WebLibrary.js, the web platform's JS side, as C++ sees them. Internal to
// engine/platform/web; everything here runs on the main thread, inside a frame.
#pragma once

#include <cstdint>

namespace engine::web {

// One input record as WebLibrary.js writes it (9 words).
struct InputRecord {
    int32_t kind;
    int32_t device;
    int32_t button;  // the DOM's: 0 left, 1 middle, 2 right
    int32_t flags;
    int32_t id;      // the pointer's id (touches: one per finger)
    float x, y;      // drawable pixels
    float dx, dy;    // wheel
};

enum InputKind : int32_t { Down = 0, Move = 1, Up = 2, KeyDown = 3, KeyUp = 4, Text = 5, Wheel = 6, FocusLost = 7, FocusGained = 8 };
enum InputDevice : int32_t { Mouse = 0, Touch = 1 };
enum InputFlag : int32_t { Repeat = 1, Shift = 2, Control = 4, Alt = 8, Primary = 16 };

// What downrush_web_fit_canvas writes: drawable pixels, the density, and the canvas's part of
// the page's safe area (drawable pixels off each edge).
struct CanvasFit {
    int32_t width;
    int32_t height;
    float dotsPerInch;
    float pixelsPerPoint;  // drawable pixels per CSS pixel
    float left, top, right, bottom;
};

}  // namespace engine::web

extern "C" {
// fixedFrameTime 0: one frame per animation frame; else frames in batches (WebPlatform.h).
[[noreturn]] void downrush_web_run_frames(int (*frame)(void*, int shown), void* arg, uintptr_t stackTop,
                                          float fixedFrameTime);
// After the frames have stopped, the program exits with `code`.
void downrush_web_exit_after_frames(int code);
int downrush_web_open(const char* selector);
// fixedWidth 0: the canvas's pixels follow its size on the page; else they are fixed.
int downrush_web_fit_canvas(engine::web::CanvasFit* out, int fixedWidth, int fixedHeight);
// Times the WebGL context came back after a loss (no frame runs while it is lost).
int downrush_web_context_generation();
// Times the game was paused (page hidden, context lost): a new count means this frame resumes.
int downrush_web_pauses();
void downrush_web_set_interruptible(int on);
int downrush_web_take_events(engine::web::InputRecord* out, int capacity);
void downrush_web_event_text(int index, char* out, int size);
void downrush_web_set_text_input(int on);
void downrush_web_set_fullscreen(int on);
int downrush_web_is_fullscreen();
int downrush_web_audio_rate();
double downrush_web_audio_queued();
void downrush_web_audio_queue(const float* samples, int frames);
int downrush_web_can_vibrate();
void downrush_web_vibrate(int milliseconds);
int downrush_web_saves_persistent(char* out, int size);
// After each frame: `shown` when the page will show it; the game's clock, for the page.
void downrush_web_end_frame(int shown, double unscaledSeconds);
int downrush_web_recording_input();
void downrush_web_record_input(const char* line);
}
