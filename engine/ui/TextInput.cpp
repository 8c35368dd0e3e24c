/*
 * Holds a line of text that is edited only at its end. The UI system decides which field has the
 * keyboard: Focus and EndEdit ask it, and Focused and Unfocused carry out the change here.
 * HandleKeyboard filters a batch of events through Accepts, and every text change then goes
 * through Change, which updates the label before calling listeners.
 */
#include "engine/ui/TextInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

size_t CodePointCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        NextCodePoint(text, i);
        ++count;
    }
    return count;
}

// Takes back the last character (not the last byte of it).
void EraseLast(std::string& text) {
    if (text.empty()) return;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop steps back to the character's
    // first byte. In "aé" (61 C3 A9) it goes from index 2 to 1, and "a" remains.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

void TextInput::Awake() {
    Selectable::Awake();
    ShowText();
}

// A field disabled during editing gives up the keyboard, and its onEndEdit listeners are still
// called.
void TextInput::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void TextInput::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Focus();
}

void TextInput::Focus() { UISystem::Of(GetScene()).SetFocus(this); }

void TextInput::EndEdit() {
    if (!focused) return;
    if (UISystem* system = UISystem::Find(GetScene())) system->SetFocus(nullptr);
    // If SetFocus already led to Unfocused, `focused` is false by now and onEndEdit is not called
    // twice.
    if (focused) Unfocused();  // no system to ask: let go here
}

void TextInput::Focused() {
    focused = true;
    if (Label* label = textComponent.Get()) label->ShowCaret(Time::UnscaledTime());
}

void TextInput::Unfocused() {
    // Cleared before the listeners run, so one that calls EndEdit returns at once.
    focused = false;
    if (Label* label = textComponent.Get()) label->ShowCaret(-1.0);
    onEndEdit.Invoke(text);
}

void TextInput::SetText(const std::string& value) { Change(value, true); }

void TextInput::SetTextWithoutNotify(const std::string& value) { Change(value, false); }

// Does not consult Accepts: text set from code may break the content type or the limit. An equal
// value calls nobody, which also ends the recursion when a listener sets the same text again.
void TextInput::Change(const std::string& value, bool notify) {
    if (value == text) return;
    text = value;
    ShowText();
    if (!notify) return;
    onValueChanged.Invoke(text);
    changeListeners.Invoke(text);
}

void TextInput::ShowText() {
    if (Label* label = textComponent.Get()) {
        label->SetText(text);
        // Typing restarts the caret's blink, so it shows while the player types.
        if (focused) label->ShowCaret(Time::UnscaledTime());
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

// Judges one character against the text before it, so unfinished numbers such as "-" or "1e" pass
// and readers of the text must expect them.
bool TextInput::Accepts(uint32_t c, const std::string& sofar) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (characterLimit > 0 && CodePointCount(sofar) >= static_cast<size_t>(characterLimit)) return false;
    const bool empty = sofar.empty();
    switch (contentType) {
        case TextContentType::Standard: return true;
        case TextContentType::IntegerNumber: return IsDigit(c) || (c == '-' && empty);
        // "-1.5e-3" passes character by character: a minus is allowed first or right after the
        // exponent letter, which itself needs an earlier digit. In "1e5." the point is refused, as
        // it follows an exponent.
        case TextContentType::DecimalNumber: {
            const bool hasExponent = sofar.find_first_of("eE") != std::string::npos;
            const bool hasDigit = sofar.find_first_of("0123456789") != std::string::npos;
            if (IsDigit(c)) return true;
            if (c == '-') return empty || sofar.back() == 'e' || sofar.back() == 'E';
            if (c == '.') return sofar.find('.') == std::string::npos && !hasExponent;
            if (c == 'e' || c == 'E') return hasDigit && !hasExponent;
            return false;
        }
    }
    return false;
}

void TextInput::HandleKeyboard(std::span<const PlatformEvent> events) {
    // Edits go to a copy, so a batch of events makes at most one change: "a" and "b" typed
    // together call the listeners once, with "ab".
    std::string edited = text;
    bool submit = false, stop = false;
    for (const PlatformEvent& event : events) {
        if (event.type == PlatformEventType::TextInput) {
            for (size_t i = 0; i < event.text.size();) {
                const size_t start = i;
                uint32_t c = NextCodePoint(event.text, i);
                std::string_view piece(event.text.data() + start, i - start);
                if (contentType == TextContentType::DecimalNumber && c == ',') {
                    c = '.';
                    piece = ".";
                }
                // A refused character is skipped and the rest go on: "1a2" in an IntegerNumber
                // field adds "12".
                if (Accepts(c, edited)) edited.append(piece);
            }
        } else if (event.type == PlatformEventType::KeyDown) {
            if (event.key == Key::Backspace) EraseLast(edited);
            // Key repeats are ignored, so holding Enter submits once.
            if (event.key == Key::Enter && !event.repeat) submit = stop = true;
            if (event.key == Key::Escape) stop = true;
        }
        // Events after Enter or Escape in the same batch are dropped.
        if (stop) break;
    }
    // Applied before submitting, so submit listeners get the final text. Escape also keeps what
    // was typed.
    SetText(edited);
    if (submit) {
        onSubmit.Invoke(text);
        submitListeners.Invoke(text);
    }
    if (stop) EndEdit();
}

}  // namespace engine
