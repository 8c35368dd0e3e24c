#include "engine/platform/sdl/SdlPlatform.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr double MinFrameSeconds = 1.0 / 60.0;
}  // namespace

struct SdlPlatform::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Settings& settings, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlPlatform> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string message = std::string("cannot start the video system: ") + SDL_GetError();
        SDL_Quit();
        if (error) *error = message;
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->window = std::make_unique<Window>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    platform->window->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                         settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!platform->window->window) return fail("cannot open a window");
    platform->window->context = SDL_GL_CreateContext(platform->window->window);
    if (!platform->window->context) return fail("cannot create an OpenGL ES 3 context");
    SDL_GL_SetSwapInterval(1);
    return platform;
}

SdlPlatform::~SdlPlatform() = default;

std::string SdlPlatform::Describe() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", " +
           (renderer ? renderer : "?") + ", " + (version ? version : "?");
}

void SdlPlatform::Run(Scene& scene, int64_t frames) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    for (int64_t frame = 0; frames < 0 || frame < frames; ++frame) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) quit = true;
        }
        if (quit) break;

        const uint64_t now = SDL_GetPerformanceCounter();
        const float realDelta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        scene.RunFrame(realDelta);

        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window->window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.55f, 0.78f, 0.95f, 1.0f);  // the sky, until the renderer draws the course
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window->window);

        // Without vsync (or offscreen) keep to about 60 frames a second rather than spin.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < MinFrameSeconds) SDL_Delay(static_cast<Uint32>((MinFrameSeconds - spent) * 1000.0));
    }
}

}  // namespace engine
