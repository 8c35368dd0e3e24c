// TextInput: a one-line text field. A click while interactable gives it the keyboard (the
// platform's text input is on while it has it: a phone raises its keyboard); typed text is
// added at the end, Backspace takes back the last character, Enter submits, Escape or a
// press elsewhere ends the editing. It shows its text in its text label, with a blinking
// caret while it edits, and its placeholder while the text is empty.
//
// contentType keeps out what a number cannot hold (IntegerNumber: digits and a leading
// minus; DecimalNumber: also one decimal point, a comma typed as one); characterLimit caps
// the length in characters (0: no cap).
//
// Events, each to the listeners authored in content and then those added in code, with the
// text: onValueChanged on every change (typing or SetText), onSubmit on Enter, onEndEdit
// when the editing ends by any way. Typing reaches it at the frame's input moment.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Enum.h"
#include "engine/core/Handler.h"
#include "engine/core/TypeName.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#define ENGINE_TEXT_CONTENT_TYPES(X) X(Standard, 0) X(IntegerNumber, 1) X(DecimalNumber, 2)

namespace engine {

enum class TextContentType : int32_t { ENGINE_TEXT_CONTENT_TYPES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, TextContentType, ENGINE_TEXT_CONTENT_TYPES)

namespace engine {

class TextInput final : public Selectable, public PointerClickHandler {
public:
    DOWNRUSH_TYPE(TextInput)
    using TextHandler = BasicHandler<const std::string&>;

    void Reflect(Reflector& r) override {
        Selectable::Reflect(r);
        r.Field("text", text);
        r.Field("textComponent", textComponent, {.tooltip = "the label that shows the text"});
        r.Field("placeholder", placeholder, {.tooltip = "shown while the text is empty"});
        r.Field("characterLimit", characterLimit, {.tooltip = "characters; 0 for no limit"});
        r.Field("contentType", contentType);
        r.Field("onValueChanged", onValueChanged);
        r.Field("onSubmit", onSubmit);
        r.Field("onEndEdit", onEndEdit);
        r.Method<&TextInput::SetText>("SetText", this);
    }
    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& event) override;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // Gives it the keyboard / takes it away (ending the editing).
    void Focus();
    void EndEdit();
    bool IsFocused() const { return focused; }

    // This frame's typing (KeyDown and TextInput events, in order), while it has the keyboard.
    void HandleKeyboard(std::span<const PlatformEvent> events);

    void AddValueChangedListener(const TextHandler& listener) { changeListeners.Add(listener); }
    void RemoveValueChangedListener(const TextHandler& listener) { changeListeners.RemoveLast(listener); }
    void AddSubmitListener(const TextHandler& listener) { submitListeners.Add(listener); }
    void RemoveSubmitListener(const TextHandler& listener) { submitListeners.RemoveLast(listener); }

    std::string text;
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    int32_t characterLimit = 0;
    TextContentType contentType = TextContentType::Standard;
    AuthoredEvent<std::string> onValueChanged;
    AuthoredEvent<std::string> onSubmit;
    AuthoredEvent<std::string> onEndEdit;

private:
    friend class UISystem;
    // The UI system's side of the keyboard's coming and going.
    void Focused();
    void Unfocused();

    void Change(const std::string& value, bool notify);
    void ShowText();
    bool Accepts(uint32_t codePoint, const std::string& sofar) const;

    bool focused = false;
    BasicHandlerList<const std::string&> changeListeners;
    BasicHandlerList<const std::string&> submitListeners;
};

}  // namespace engine
