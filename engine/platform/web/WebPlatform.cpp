/*
 * Runs the game inside a web page: Create binds to the canvas and its WebGL context, then Run
 * hands Frame to the page's loop, which calls back into RunFrame. A frame works out its length,
 * fits the canvas, turns the page's input records into events, publishes the screen, calls the
 * game and reports its end. A fixed frame time replaces real timing, page input and page metrics
 * together, so that a replay does not depend on the page. The event list is refilled every frame,
 * while touch and mouse positions are kept across frames to give deltas.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>
#include <GLES3/gl3.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int MaxRecordsPerFrame = 1024;  // the rest waits for the next frame, in order

// KeyboardEvent.code names places on the keyboard, so WASD stays WASD on any layout.
Key KeyOf(std::string_view code) {
    // The letter is reached by its offset, so Key::A to Key::Z must be consecutive and in order:
    // "KeyD" gives A + 3. The digits and F1 to F12 below rely on the same.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        // "F5" gives 5 and "F12" gives 1 * 10 + 2 = 12. The range check turns away "F0" and "F13",
        // which have no Key here.
        const int number = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (number >= 1 && number <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
        return Key::Unknown;
    }
    static constexpr std::pair<std::string_view, Key> Named[] = {
        {"Escape", Key::Escape},     {"Enter", Key::Enter},         {"NumpadEnter", Key::Enter},
        {"Space", Key::Space},       {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
        {"Delete", Key::Delete},     {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},        {"ArrowDown", Key::Down},      {"Home", Key::Home},
        {"End", Key::End},           {"PageUp", Key::PageUp},       {"PageDown", Key::PageDown},
        {"ShiftLeft", Key::LeftShift}, {"ShiftRight", Key::RightShift}, {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl}, {"AltLeft", Key::LeftAlt}, {"AltRight", Key::RightAlt},
    };
    for (const auto& [name, key] : Named)
        if (name == code) return key;
    return Key::Unknown;
}

MouseButton ButtonOf(int32_t domButton) {
    switch (domButton) {
        case 0: return MouseButton::Left;
        case 1: return MouseButton::Middle;
        case 2: return MouseButton::Right;
        // Further buttons, such as back and forward, still reach the game as events, with None as
        // their button.
        default: return MouseButton::None;
    }
}

KeyModifiers ModifiersOf(int32_t flags) {
    return KeyModifiers{(flags & web::Shift) != 0, (flags & web::Control) != 0, (flags & web::Alt) != 0};
}

PlatformEvent Make(PlatformEventType type) {
    PlatformEvent event;
    event.type = type;
    return event;
}

// "TouchDown id=3 x=200.0 y=400.0": what the recording hook keeps of an event.
std::string EventLine(const PlatformEvent& event) {
    char line[160];
    // A line longer than 159 characters is cut and still terminated. The cast makes the id match
    // %lld whatever its integer type.
    std::snprintf(line, sizeof line, "%s id=%lld x=%.1f y=%.1f button=%d fromTouch=%d key=%s",
                  EnumName(event.type).c_str(),
                  static_cast<long long>(event.touchId), event.position.x, event.position.y,
                  static_cast<int>(event.button), event.fromTouch ? 1 : 0,
                  EnumName(event.key).c_str());
    return line;
}

std::string GlString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(const std::string& canvasSelector, const Settings& settings,
                                                 std::string* error) {
    if (!downrush_web_open(canvasSelector.c_str())) {
        if (error) *error = "the page has no canvas " + canvasSelector;
        return nullptr;
    }
    // The page has made the canvas's context with these attributes already, checking for WebGL 2
    // (web/index.html): keep the two alike.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;  // smooth edges where the browser can
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    // A valid handle is positive; zero and the negative error codes both mean failure.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context <= 0) {
        if (error) *error = "this browser offers no WebGL 2 context";
        return nullptr;
    }
    // GL calls act on the current context, so this has to come before any drawing and before
    // Describe asks for the driver's strings.
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebPlatform> platform(new WebPlatform());
    platform->settings = settings;
    platform->context = context;
    // Sized rather than only reserved, because the page writes straight into this storage and
    // size() is the capacity it is told.
    platform->records.resize(MaxRecordsPerFrame);
    // Fitted and published here so that code running between Create and Run already reads the real
    // screen, not the defaults. The result is dropped, so this first fit raises no Resized event.
    platform->FitCanvas();
    platform->PublishScreen();
    return platform;
}

WebPlatform::~WebPlatform() {
    if (context > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context));
}

std::string WebPlatform::Describe() const { return "browser, " + GlString(GL_RENDERER) + ", " + GlString(GL_VERSION); }

void WebPlatform::SetFullscreen(bool on) { downrush_web_set_fullscreen(on ? 1 : 0); }

bool WebPlatform::IsFullscreen() const { return downrush_web_is_fullscreen() != 0; }

void WebPlatform::SetTextInput(bool on) { downrush_web_set_text_input(on ? 1 : 0); }

void WebPlatform::EndProgram(int exitCode) { downrush_web_exit_after_frames(exitCode); }

void WebPlatform::SetInterruptible(bool on) { downrush_web_set_interruptible(on ? 1 : 0); }

uint64_t WebPlatform::ContextGeneration() const { return static_cast<uint64_t>(downrush_web_context_generation()); }

bool WebPlatform::FitCanvas() {
    web::CanvasFit fitted{};
    const bool changed = Fixed() ? downrush_web_fit_canvas(&fitted, settings.width, settings.height) != 0
                                 : downrush_web_fit_canvas(&fitted, 0, 0) != 0;
    width = fitted.width;
    height = fitted.height;
    // A replay sees the headless run's screen, whatever the page's density, notch or points.
    dotsPerInch = Fixed() ? Screen::DefaultDotsPerInch : fitted.dotsPerInch;
    pixelsPerPoint = Fixed() ? 0.0f : fitted.pixelsPerPoint;
    const ScreenInsets insets{fitted.left, fitted.top, fitted.right, fitted.bottom};
    const ScreenInsets fittedArea = Fixed() ? ScreenInsets{} : insets;
    // This runs every frame, so the comparison keeps the log to real changes. In a fixed run the
    // area stays empty and nothing is logged.
    if (fittedArea != safeArea) {
        safeArea = fittedArea;
        char line[160];
        std::snprintf(line, sizeof line, "Screen: safe area %.0f %.0f %.0f %.0f pixels in from the left, top, right, bottom",
                      safeArea.left, safeArea.top, safeArea.right, safeArea.bottom);
        Log::Info(line);
    }
    return changed;
}

void WebPlatform::PublishScreen() const {
    // Fullscreen is reported as false in a replay, whatever state the page is in.
    Screen::Set(width, height, dotsPerInch, !Fixed() && IsFullscreen());
    Screen::SetSafeArea(safeArea);
    Screen::SetPixelsPerPoint(pixelsPerPoint);
}

// A record carries no text itself: index is its place in the batch just taken, and with it the
// page is asked for the key's code or the typed text.
void WebPlatform::Translate(const web::InputRecord& record, int index) {
    const glm::vec2 at(record.x, record.y);
    const bool primary = (record.flags & web::Primary) != 0;
    auto mouseEvent = [&](PlatformEventType type, bool fromTouch) {
        PlatformEvent out = Make(type);
        out.position = at;
        // The first event has no earlier position. Without mouseSeen, a first event at (200, 400)
        // would report a movement of (200, 400) from the origin. A real mouse and the primary
        // finger share this remembered position.
        out.delta = mouseSeen ? at - mouse : glm::vec2(0.0f);
        // A move names no button, even while one is held, and a finger always counts as the left
        // one.
        out.button = type == PlatformEventType::MouseMove ? MouseButton::None
                     : fromTouch                            ? MouseButton::Left
                                                            : ButtonOf(record.button);
        out.modifiers = ModifiersOf(record.flags);
        out.fromTouch = fromTouch;
        mouse = at;
        mouseSeen = true;
        events.push_back(std::move(out));
    };
    // Reads the finger's old position but leaves the map alone; the caller updates it afterwards,
    // or each delta would be zero. A finger going from (100, 200) to (110, 195) gives (10, -5).
    auto touchEvent = [&](PlatformEventType type) {
        PlatformEvent out = Make(type);
        out.touchId = record.id;
        out.position = at;
        const auto last = touches.find(record.id);
        out.delta = last != touches.end() ? at - last->second : glm::vec2(0.0f);
        events.push_back(std::move(out));
    };
    switch (record.kind) {
        case web::Down:
        case web::Move:
        case web::Up: {
            const PlatformEventType mouseType = record.kind == web::Down ? PlatformEventType::MouseDown
                                                : record.kind == web::Up ? PlatformEventType::MouseUp
                                                                         : PlatformEventType::MouseMove;
            if (record.device == web::Mouse) {
                mouseEvent(mouseType, false);
                return;
            }
            // Looked up before the map changes, since a Down adds the finger and an Up removes it.
            const bool known = touches.count(record.id) != 0;
            if (record.kind == web::Down) {
                touchEvent(PlatformEventType::TouchDown);
                touches[record.id] = at;
            } else if (known) {  // a finger that went down outside the canvas is not ours
                touchEvent(record.kind == web::Up ? PlatformEventType::TouchUp : PlatformEventType::TouchMove);
                if (record.kind == web::Up)
                    touches.erase(record.id);
                else
                    touches[record.id] = at;
            } else {
                return;
            }
            // The primary finger's mouse copy follows its touch event in the same frame. Moves and
            // releases of unknown fingers have returned by now, so they make no mouse event
            // either.
            if (primary) mouseEvent(mouseType, true);
            return;
        }
        case web::KeyDown:
        case web::KeyUp: {
            // The longest name KeyOf knows, "ControlRight", has 12 letters and fits easily. A key
            // it does not know is still sent, as Key::Unknown.
            std::array<char, 32> code{};
            downrush_web_event_text(index, code.data(), static_cast<int>(code.size()));
            PlatformEvent out = Make(record.kind == web::KeyDown ? PlatformEventType::KeyDown : PlatformEventType::KeyUp);
            out.key = KeyOf(code.data());
            out.repeat = (record.flags & web::Repeat) != 0;
            out.modifiers = ModifiersOf(record.flags);
            events.push_back(std::move(out));
            return;
        }
        case web::Text: {
            std::array<char, 1024> text{};
            downrush_web_event_text(index, text.data(), static_cast<int>(text.size()));
            PlatformEvent out = Make(PlatformEventType::TextInput);
            out.text = text.data();
            events.push_back(std::move(out));
            return;
        }
        case web::Wheel: {
            PlatformEvent out = Make(PlatformEventType::MouseWheel);
            // The wheel is placed where the pointer was last seen, not at the record's own
            // position; before any pointer event that is (0, 0).
            out.position = mouse;
            out.delta = glm::vec2(record.dx, record.dy);
            events.push_back(std::move(out));
            return;
        }
        case web::FocusLost: events.push_back(Make(PlatformEventType::FocusLost)); return;
        case web::FocusGained: events.push_back(Make(PlatformEventType::FocusGained)); return;
        default: return;
    }
}

void WebPlatform::CollectEvents() {
    events.clear();
    // Resized goes in first, so the game learns the new size before it meets positions measured in
    // it.
    if (FitCanvas()) {
        PlatformEvent resized = Make(PlatformEventType::Resized);
        resized.position = glm::vec2(static_cast<float>(width), static_cast<float>(height));
        events.push_back(std::move(resized));
    }
    // Taken in a fixed run too, where the records are then ignored, so page input does not pile up
    // waiting.
    const int count = downrush_web_take_events(records.data(), static_cast<int>(records.size()));
    // A replay's input is its script and its autopilot only, as headless: a touch on the page
    // or the page losing the focus must not change the run.
    if (!Fixed())
        for (int i = 0; i < count; ++i) Translate(records[static_cast<size_t>(i)], i);
    // Called in both modes and before the recording step, so whatever it puts into the list is
    // recorded along with the page's input.
    TakeQueued(events);
    if (downrush_web_recording_input()) {
        for (const PlatformEvent& event : events) downrush_web_record_input(EventLine(event).c_str());
    }
}

bool WebPlatform::RunFrame(bool shown) {
    if (stopped) return false;
    const double now = emscripten_get_now();
    // Back from a pause (a hidden page, a lost context): the absence is no part of the game.
    if (const int count = downrush_web_pauses(); count != pauses) {
        pauses = count;
        // Moving the last time to just before now makes the delta below come out at 1/60 s: after
        // a minute away with now at 90000 ms, it becomes about 89983.3 instead of 30000. Before
        // the first frame there is nothing to move.
        if (lastFrameMilliseconds > 0.0) lastFrameMilliseconds = now - 1000.0 * ResumeFrameTime;
    }
    // Zero means no frame has run since Run began, so the first one lasts 0 seconds. Later, 1000
    // ms to 1016 ms gives 0.016.
    float delta = lastFrameMilliseconds > 0.0 ? static_cast<float>((now - lastFrameMilliseconds) / 1000.0) : 0.0f;
    lastFrameMilliseconds = now;
    // Comes last so that it overrides both the measured time and the resume rule.
    if (Fixed()) delta = settings.fixedFrameTime;
    // Collecting also fits the canvas, so it must precede PublishScreen; the other way round the
    // game would get a Resized event while Screen still held the old size.
    CollectEvents();
    PublishScreen();
    // The frame draws into the canvas's back buffer; the browser shows it when the callback returns.
    const FrameAction action = onFrame(FrameInput{delta, events, shown});
    // Reported for the stopping frame as well, since the action is looked at only afterwards.
    downrush_web_end_frame(shown ? 1 : 0, Time::UnscaledTime());
    stopped = action == FrameAction::Stop;
    return !stopped;
}

// The page's loop takes a plain function and a pointer, so the platform travels as that pointer. 1
// asks for another frame, 0 ends the loop.
int WebPlatform::Frame(void* platform, int shown) {
    return static_cast<WebPlatform*>(platform)->RunFrame(shown != 0) ? 1 : 0;
}

void WebPlatform::Run(const FrameCallback& callback) {
    // Kept in a member because Frame is handed only the platform pointer and finds the callback
    // through it.
    onFrame = callback;
    // Cleared so that the first frame is not charged with time from before this run.
    lastFrameMilliseconds = 0.0;
    // The frames run below this one on the stack, so whatever the caller keeps there lives on.
    constexpr uintptr_t Margin = 256;
    // The stack grows downwards, so the frames start at least 256 bytes below the current
    // position, rounded down to a multiple of 16 to keep the stack aligned: 70008 - 256 = 69752
    // becomes 69744.
    const uintptr_t stackTop = (emscripten_stack_get_current() - Margin) & ~uintptr_t{15};
    downrush_web_run_frames(&WebPlatform::Frame, this, stackTop, settings.fixedFrameTime);
}

}  // namespace engine
