/*
 * Creates the window and GL context, then drives the game's frames. Create sets up the video
 * subsystem, window, context and swap interval in that order, and a failure on the way drops the
 * half-built object, whose destructor undoes just what exists. Run then loops: collect events,
 * refresh Screen, time the frame, call the game, swap buffers, and wait if nothing else paces it.
 * Sizes and density are asked of SDL afresh, and UpdateScreen passes them on to Screen.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlSubsystem.h"

namespace engine {
namespace {

constexpr double MinFrameSeconds = 1.0 / 60.0;
constexpr float FallbackDotsPerInch = 96.0f;  // what desktops assume when they say nothing

// The platform links no GL library of its own: the one GL query it makes goes through SDL.
const char* GlString(unsigned int name) {
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString needs a current context, which SDL_GL_CreateContext leaves behind. A missing
    // function or a null answer becomes "?", so callers can build strings without a null check.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "?";
}

constexpr unsigned int GlRenderer = 0x1F01;  // GL_RENDERER
constexpr unsigned int GlVersion = 0x1F02;   // GL_VERSION

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Settings& settings, std::string* error) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->settings = settings;
    platform->video = SdlSubsystem::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    if (!platform->video) {
        if (error) *error = "cannot start the video system: " + *error;
        return nullptr;
    }
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlPlatform> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;  // the destructor gives back what was made
    };
    // SDL reads these attributes when it makes the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Smooth edges (4× multisampling) where the driver has them; plain pixels where it has not.
    // A hidden window is never looked at: pictures have their own multisampled target.
    for (int samples : {settings.hidden ? 0 : 4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        platform->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            settings.width, settings.height, flags);
        if (platform->window) platform->context = SDL_GL_CreateContext(platform->window);
        if (platform->context) break;
        // Zero samples is the last resort. Breaking here keeps a window that has no context, so
        // the checks below can tell which of the two failed; it also gives a hidden window a
        // single try.
        if (samples == 0) break;
        // Multisampling is settled when a window is made, so the retry needs a new one.
        if (platform->window) SDL_DestroyWindow(platform->window);
        platform->window = nullptr;
    }
    if (!platform->window) return fail("cannot open a window");
    if (!platform->context) return fail("cannot create an OpenGL ES 3 context");
    // Compares the first 11 characters: "OpenGL ES 3.2" passes, while a desktop "4.6.0" or the "?"
    // fallback fails.
    if (std::strncmp(GlString(GlVersion), "OpenGL ES 3", 11) != 0) {
        if (error) *error = std::string("the GL context is not OpenGL ES 3 but ") + GlString(GlVersion);
        return nullptr;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (settings.vsync && settings.fixedFrameTime <= 0.0f)
        platform->vsyncOn = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    // Typed text only while a text field wants it (SDL starts with it on).
    SDL_StopTextInput();
    platform->UpdateScreen();
    return platform;
}

// The context goes before its window, and both before the video handle, whose release may shut SDL
// down.
SdlPlatform::~SdlPlatform() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    video.reset();
}

std::string SdlPlatform::Describe() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string(driver ? driver : "?") + ", " + GlString(GlRenderer) + ", " + GlString(GlVersion);
}

int SdlPlatform::DrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window, &width, nullptr);
    return width;
}

int SdlPlatform::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &height);
    return height;
}

float SdlPlatform::DotsPerInch() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) return dpi;
    int points = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    // With no display density to go by, the fallback grows with the pixels per point: 1080 pixels
    // over 540 points is scale 2, so 192. A zero-width window counts as scale 1, avoiding a
    // division by zero.
    const float scale = points > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(points) : 1.0f;
    return FallbackDotsPerInch * scale;
}

void SdlPlatform::UpdateScreen() const { Screen::Set(DrawableWidth(), DrawableHeight(), DotsPerInch(), IsFullscreen()); }

void SdlPlatform::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreen();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so testing for any shared
// bit reports both kinds of fullscreen.
bool SdlPlatform::IsFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlPlatform::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlPlatform::CollectEvents(bool& quit) {
    events.clear();
    int points = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    const glm::vec2 drawable(static_cast<float>(DrawableWidth()), static_cast<float>(DrawableHeight()));
    const float pixelScale = points > 0 ? drawable.x / static_cast<float>(points) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The quit event is translated as well, so the game gets it in this frame's events before
        // Run returns.
        if (event.type == SDL_QUIT) quit = true;
        if (auto translated = TranslateSdlEvent(event, pixelScale, drawable)) events.push_back(std::move(*translated));
    }
    TakeQueued(events);
}

void SdlPlatform::Run(const FrameCallback& onFrame) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    for (;;) {
        bool quit = false;
        CollectEvents(quit);
        // Comes after the events, so a resize they brought is in Screen before the game runs.
        UpdateScreen();
        const uint64_t now = SDL_GetPerformanceCounter();
        // The clock was first read just before the loop, so the first real delta is close to zero
        // rather than the time since start-up.
        const float realDelta = settings.fixedFrameTime > 0.0f
                                    ? settings.fixedFrameTime
                                    : static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        // The frame draws (the renderer, in the scene's render step); then it is shown.
        const FrameAction action = onFrame(FrameInput{realDelta, events});
        // Swapping comes before the stop check, so the final frame is shown too.
        SDL_GL_SwapWindow(window);
        if (action == FrameAction::Stop || quit) return;

        // Without vsync (the offscreen driver has none) keep to about 60 frames a second
        // rather than spin; fixed-time runs (pictures) go as fast as they can.
        if (settings.fixedFrameTime > 0.0f || vsyncOn) continue;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        // The time spent counts from after the events, so it covers the game's work and the swap.
        // With 10 ms spent, about 6.67 ms remain and the cast cuts that to a 6 ms sleep.
        if (spent < MinFrameSeconds) SDL_Delay(static_cast<Uint32>((MinFrameSeconds - spent) * 1000.0));
    }
}

}  // namespace engine
