/*
 * Edits the text of the one focused field. Focus is a single handle shared by all fields, so
 * focusing one takes it from another. Each frame the focused field turns key presses into edits,
 * announces each change through onValueChanged, and copies the result to its widgets; ending the
 * edit announces the final text through onEndEdit.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace hearth::ui {
namespace {

Handle<InputField> g_focused;

}  // namespace

InputField* InputField::Focused() {
    return g_focused.Get();
}
bool InputField::isFocused() const {
    return g_focused.Get() == this;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) g_focused = this;
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before the event, so a listener that calls this again returns at once and one that
    // focuses a field is not undone.
    g_focused = nullptr;
    onEndEdit.Invoke(text);
}

void InputField::Sync() {
    if (textComponent) textComponent->text = text;
    if (placeholder) placeholder->SetEnabled(text.empty());
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEvent&) {
    ActivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    textComponent = map.Fix(textComponent);
    placeholder = map.Fix(placeholder);
}

// Judges the next character against the text so far, not the finished number: "-" and "1." both
// occur on the way, so listeners must cope with them.
bool InputField::Accepts(char c) const {
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && text.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && text.empty()) ||
                   (c == '.' && text.find('.') == std::string::npos);
        case ContentType::Standard:
            break;
    }
    return true;
}

void InputField::Type(char c) {
    if (!Accepts(c)) return;
    text += c;
    onValueChanged.Invoke(text);
}

void InputField::Update() {
    if (!isFocused()) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    bool shift = Input::GetKey(KeyCode::LeftShift);
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k)))
            Type(static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A))));
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k)))
            Type(static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    if (Input::GetKeyDown(KeyCode::Space)) Type(' ');
    // For the two bytes C3 A9 the cut steps back from A9 to C3 and both go.
    if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        // Drop a whole UTF-8 character.
        size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.erase(cut);
        onValueChanged.Invoke(text);
    }
    // Handled after the other keys, so onEndEdit gets this frame's typing too.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
    Sync();
}

}  // namespace hearth::ui
