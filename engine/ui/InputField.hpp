#pragma once
#include <string>

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace hearth::ui {

class Text;

// An editable line of text. It shows `text` in textComponent and the
// placeholder while the text is empty. A press focuses it, a press elsewhere
// or Return ends the edit; while focused, keys typed on the keyboard edit it.
class InputField : public Behaviour<InputField, Selectable> {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    std::string text;
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    EventListOf<std::string> onValueChanged;
    EventListOf<std::string> onEndEdit;

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* Focused();

    // Copies text into the shown widgets; runs every frame and before drawing.
    void Sync();

    void Update() override;
    void LateUpdate() override { Sync(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool Accepts(char c) const;
    void Type(char c);
};

}  // namespace hearth::ui
