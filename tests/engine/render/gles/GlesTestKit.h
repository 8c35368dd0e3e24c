// A GL context for picture tests: SDL's offscreen driver on Mesa, no display needed, one
// context for the whole test program; pictures are drawn into a small offscreen target and
// read back.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gles/GlesRenderBackend.h"

namespace engine::testing {

class GlesTest : public ::testing::Test {
public:
    static constexpr int Size = 64;

    static void SetUpTestSuite() {
        // Mesa unloads its driver at shut-down, before the leak check runs, so what the
        // driver keeps for the process would show as leaks of an unknown module. Keeping the
        // driver loaded lets the check see those blocks as still reachable, and ours stay checked.
        for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlPlatform::Settings settings;
        settings.width = settings.height = Size;
        settings.hidden = true;
        settings.fixedFrameTime = 1.0f / 60.0f;
        std::string error;
        platform = SdlPlatform::Create(settings, &error).release();
        ASSERT_NE(platform, nullptr) << "no OpenGL ES 3 context: " << error;
        backend = GlesRenderBackend::Create(*platform, &error).release();
        ASSERT_NE(backend, nullptr) << error;
        backend->SetOffscreenTarget(Size, Size, 0);
    }
    static void TearDownTestSuite() {
        delete backend;
        delete platform;
        backend = nullptr;
        platform = nullptr;
    }

protected:
    void SetUp() override {
        ASSERT_NE(backend, nullptr);
        ShaderGlobals::Clear();
        Screen::Set(Size, Size, Screen::DefaultDotsPerInch);
        RenderWorld::Of(scene).SetBackend(backend);
    }
    void TearDown() override { ShaderGlobals::Clear(); }

    // Runs `frames` frames of 1/60 s and reads the last one back.
    Image Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(1.0f / 60.0f);
        Image image;
        EXPECT_TRUE(backend->ReadPixels(image));
        return image;
    }

    static inline SdlPlatform* platform = nullptr;
    static inline GlesRenderBackend* backend = nullptr;
    Scene scene;
};

}  // namespace engine::testing
