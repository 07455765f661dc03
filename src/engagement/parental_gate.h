#pragma once
// The parental gate: before the app opens anything outside itself (a store page, the Wi-Fi
// settings), an adult answers what a pre-reader cannot: "Tap the number seven", the number
// written as a word, over buttons with numerals in a random order. The right button runs the
// action once; a wrong one, the close button or the back key go back without leaving the app.
// It asks only while the setting app.parental_gate is true (false by default: the action runs
// at once, as in a build not made for children).
//
// Scene: an object "ParentalGate" with this component, a popup of the scene's UIManager (set
// `canvasGroup` from PopupBase), above every other panel; under it the card `content` with
// `questionText`, the number buttons "GateNumber-1".. in `numberButtons` (each with a Text
// child) and `btnClose` ("CloseParentalGate"). Its texts come from the content pack: `questionFormat`, where
// "{0}" stands for the number's word, and `numberWords`, the words for 0 to 9.

#include <functional>
#include <string>
#include <vector>

#include "frame/ui/popup_base.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class ParentalGate : public PopupBase {
public:
    // The card with the question and the buttons: active only while the gate asks, so a script
    // or a test sees whether it is up.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> questionText;
    std::vector<engine::Ref<engine::Button>> numberButtons;
    engine::Ref<engine::Button> btnClose;
    std::string questionFormat;
    std::vector<std::string> numberWords;
    // The number asked for, and the numbers on the buttons in their order.
    int answer = -1;
    std::vector<int> shownNumbers;

    // Runs `action` at once when the gate is off; otherwise asks the scene's gate, which runs
    // it once passed. A scene without a gate opens nothing.
    static void Guard(std::function<void()> action);
    static bool IsOn();

    void Start() override;
    void Ask(std::function<void()> action);
    void OnNumber(int button);
    void OnShow() override;
    void OnHide() override;
    bool OnBack() override;
    bool isShowing() const { return showing_; }

private:
    void Close(const std::string& why);

    std::function<void()> pending_;
    bool showing_ = false;
};
