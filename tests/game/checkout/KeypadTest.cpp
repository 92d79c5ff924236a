/*
 * Drives a price keypad through short key scripts and checks that three views of the amount agree:
 * the text in the input field, the integer value and the list of digits. The fixture builds a
 * fresh scene with the field wired to the keypad, and each test types through Press. The rules
 * covered are leading zeros, deletion, percentage raises, the upper limit of a 32-bit int, and the
 * reset on activation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/InputField.hpp"
#include "game/checkout/InputPriceManager.hpp"

using hearth::Engine;
using hearth::Log;
using Hearthline::InputPriceManager;

namespace {

class Keypad : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scene = hearth::SceneManager::CreateEmptyScene("counter");
        field = scene.CreateObject("InputValueLog")->AddComponent<hearth::ui::InputField>();
        object = scene.CreateObject("Keypad");
        keypad = object->AddComponent<InputPriceManager>();
        keypad->_PriceInputField = field;
        Log::ClearCapture();
    }
    void TearDown() override { Engine::Reset(); }

    // Digits as characters, 'd' delete, 'c' clear, '%' followed by the percentage up to ';'.
    void Press(const std::string& keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            char k = keys[i];
            if (k >= '0' && k <= '9')
                keypad->TakeTextInputFromKeyBoard(k - '0');
            else if (k == 'd')
                keypad->RemoveText();
            else if (k == 'c')
                keypad->ClearPrice();
            else if (k == '%') {
                // A '%' must have its closing ';', because the search result is used as the loop
                // position.
                size_t end = keys.find(';', i);
                keypad->IncresePriceByPercent(std::stoi(keys.substr(i + 1, end - i - 1)));
                // Landing on the ';' lets the loop's own increment step past it, so "%20;%50;"
                // runs as two raises.
                i = end;
            }
        }
    }

    hearth::ui::InputField* field = nullptr;
    hearth::SceneObject* object = nullptr;
    InputPriceManager* keypad = nullptr;
};

struct KeyCase {
    const char* keys;
    const char* shown;
    int value;
};

}  // namespace

TEST_F(Keypad, DigitsDeleteClearAndRaisesKeepTheFieldAndTheValueInStep) {
    const std::vector<KeyCase> cases = {
        {"250", "250", 250},
        {"05", "05", 5},
        {"0", "0", 0},
        {"d", "", 0},
        {"12d", "1", 1},
        {"12dd", "", 0},
        {"987c", "", 0},
        {"250%10;", "275", 275},
        {"0250%10;", "275", 275},  // a raise rewrites the digits of the value, dropping the zero
        {"9%10;", "9", 9},
        {"10%50;", "10", 10},  // 10 or below: nothing
        {"11%50;", "16", 16},  // truncated toward zero
        {"200%20;%50;", "360", 360},
        {"2147483647", "2147483647", 2147483647},
        {"21474836470", "2147483647", 2147483647},
        {"2147483648", "214748364", 214748364},
        {"000000000000000", "000000000000000", 0},
        {"2000000000%10;", "2000000000", 2000000000},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // All cases share one keypad, so both the amount and the shown text are emptied before the
        // next script.
        keypad->ClearPrice();
        field->text.clear();
        Press(c.keys);
        EXPECT_EQ(field->text, c.shown);
        EXPECT_EQ(keypad->_CurrentInputValue, c.value);
        // Rebuilds the amount from the digit list; "05" folds as 0 * 10 + 5 = 5, so a kept leading
        // zero does no harm.
        int fold = 0;
        for (int d : keypad->_PriceInputList) fold = fold * 10 + d;
        EXPECT_EQ(fold, c.value);
    }
}

TEST_F(Keypad, RefusedDigitsAndRaisesAreLoggedAndChangeNothing) {
    Press("2147483647");
    // The value already equals the largest int, so a further digit is refused and logged once.
    Press("5");
    EXPECT_EQ(Log::Count("InputPriceManager: the amount would pass 2147483647; the digit is refused"), 1);
    // A 10 percent raise of 1999999999 would give about 2199999998, above 2147483647, so the ten
    // digits stay as typed.
    Press("c1999999999%10;");
    EXPECT_EQ(field->text, "1999999999");
    EXPECT_EQ(keypad->_PriceInputList.size(), 10u);
    EXPECT_TRUE(Log::Contains("the raise is refused"));
}

TEST_F(Keypad, StartsEmptyWheneverItBecomesActive) {
    Engine::RunFrames(1);
    Press("4821");
    object->SetActive(false);
    // Switching the object off leaves the text alone; the reset comes with the next activation.
    EXPECT_EQ(field->text, "4821");
    object->SetActive(true);
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(keypad->_CurrentInputValue, 0);
    EXPECT_TRUE(keypad->_PriceInputList.empty());
}
