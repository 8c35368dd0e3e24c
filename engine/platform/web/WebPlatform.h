// The browser platform: a canvas with a WebGL 2 context (the GLES 3 renderer draws into it
// unchanged), one frame per animation frame, and every pointer, key and text event of the page
// as PlatformEvents, in the desktop's terms so the game's input code runs unchanged:
//   - touches come as TouchDown/Move/Up with the browser's pointer id per finger, and the
//     first finger also as a left mouse button flagged fromTouch (as SDL does on the desktop);
//   - the mouse comes as itself; keys by their place on the keyboard (KeyboardEvent.code);
//   - typed text only while SetTextInput is on (a hidden field raises a phone's keyboard).
// Positions are drawable pixels: the page's CSS pixels times the screen's density. The canvas
// is sized by the page (it fills a portrait page); each frame its pixels are fitted to its size
// on the page, so resizes and rotation reach the game as Resized events and in Screen.
//
// Run never returns: the browser calls the frames (one per animation frame), and the caller's
// stack stays as it was, so objects the frame callback refers to on it stay alive. After the
// callback returns Stop no further frame runs; EndProgram in the last frame then exits the
// program with its code. At the end of a frame that wrote to the saves folder, the folder is
// flushed to IndexedDB (WebSaves).
//
// With a fixed frame time (the page's scripted runs, a replay of the headless run) every frame
// lasts that time, the screen is the given size at the default density (the canvas shows it
// scaled to fit the page), the page's own input is not the game's, and frames run as fast as
// the browser allows: several per animation frame, only the last of them shown (FrameInput::
// shown), or none shown when the page says not to draw (then between batches the page gets
// the main thread back). The page may ask instead for the game's own pace (Module.downrushPace
// 'real'): as many fixed frames as the clock owes, one shown per animation frame.
//
// No frame runs while the page is hidden or its WebGL context is lost, so no game time passes
// and the sound is suspended; the first frame after lasts one ordinary frame (ResumeFrameTime),
// however long the absence. A context given back empty moves ContextGeneration, and the
// renderer makes its objects again before it draws. The canvas's part of the page's safe area
// and the page's CSS pixel reach the game in Screen (not in a replay, which sees the headless
// screen).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/web/WebBrowser.h"

namespace engine {

class WebPlatform final : public Platform, public GraphicsSurface {
public:
    struct Settings {
        float fixedFrameTime = 0.0f;  // 0: frames last the real time between animation frames
        int width = Screen::DefaultWidth;   // with a fixed frame time: the screen the game sees
        int height = Screen::DefaultHeight;
    };

    // Null, with `error` set, when the page has no such canvas or the browser no WebGL 2.
    static std::unique_ptr<WebPlatform> Create(const std::string& canvasSelector, const Settings& settings,
                                               std::string* error);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // How long the first frame after a pause lasts, in seconds.
    static constexpr float ResumeFrameTime = 1.0f / 60.0f;

    // Platform
    std::string Describe() const override;
    GraphicsSurface* Surface() override { return this; }
    void Run(const FrameCallback& onFrame) override;
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override;
    void SetTextInput(bool on) override;
    bool CanQuit() const override { return false; }  // the tab closes the page
    void SetInterruptible(bool on) override;
    void EndProgram(int exitCode) override;

    // GraphicsSurface
    int DrawableWidth() const override { return width; }
    int DrawableHeight() const override { return height; }
    float DotsPerInch() const override { return dotsPerInch; }
    uint64_t ContextGeneration() const override;

private:
    WebPlatform() = default;
    bool Fixed() const { return settings.fixedFrameTime > 0.0f; }
    static int Frame(void* platform, int shown);
    bool RunFrame(bool shown);
    // Fits the canvas to the page; true when its size changed.
    bool FitCanvas();
    void PublishScreen() const;
    void CollectEvents();
    void Translate(const web::InputRecord& record, int index);

    Settings settings;
    intptr_t context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dotsPerInch = Screen::DefaultDotsPerInch;
    float pixelsPerPoint = 0.0f;
    ScreenInsets safeArea;
    FrameCallback onFrame;
    int pauses = 0;  // the page's count when the last frame ran
    double lastFrameMilliseconds = 0.0;
    bool stopped = false;
    std::vector<web::InputRecord> records;  // reserved once
    std::vector<PlatformEvent> events;
    std::map<int32_t, glm::vec2> touches;  // last position of each finger down
    glm::vec2 mouse{0.0f};
    bool mouseSeen = false;
};

}  // namespace engine
