#pragma once
// The parental gate: before the app opens anything outside itself (a store page, the Wi-Fi
// settings), an adult answers what a pre-reader cannot: "Tap seven, then two, then five", the
// digits written as words, on a keypad of the ten digits in shuffled places. The right digits
// in order run the action once. A wrong digit takes the question away, and the gate then rests
// (a sleeping moon in its place, no number to read) for a while that doubles with each miss
// (app.parental_gate_rest_seconds, 5 by default, then 10, 20 ...); a pass forgets the misses.
// Three digits on ten keys leave a child tapping at random one chance in a thousand per try.
// The close button or the back key go back without leaving the app.
// It asks only while the setting app.parental_gate is true (false by default: the action runs
// at once, as in a build not made for children).
//
// Scene: an object "ParentalGate" with this component, a popup of the scene's UIManager (set
// `canvasGroup` from PopupBase), above every other panel; under it the card `content` with
// `questionText`, the ten keys "GateNumber-1".."GateNumber-10" in `numberButtons` with their
// labels "GateNumber-1Label".. in `numberLabels`, the marks of the digits entered so far in
// `progressMarks`, and `btnClose` ("CloseParentalGate"); beside it the resting card `restCard`
// with its own close button. Its texts come from the content pack: `questionFormat`, where "{0}"
// stands for the digits' words joined by `thenWord`, and `numberWords`, the words for 0 to 9.

#include <functional>
#include <string>
#include <vector>

#include "frame/ui/popup_base.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ParentalGate : public PopupBase {
public:
    static constexpr int kKeys = 10;
    static constexpr int kDigitsAsked = 3;

    // The card with the question and the keys: active only while the gate asks, so a script
    // or a test sees whether it is up.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> questionText;
    std::vector<engine::Ref<engine::Button>> numberButtons;
    std::vector<engine::Ref<engine::Text>> numberLabels;
    std::vector<engine::Ref<engine::Image>> progressMarks;
    engine::Ref<engine::Button> btnClose;
    // Shown instead of the question while the gate rests after a wrong answer.
    engine::Ref<engine::GameObject> restCard;
    engine::Ref<engine::Button> btnCloseRest;
    std::string questionFormat;
    std::string thenWord = "then";
    std::vector<std::string> numberWords;
    // The digits asked for, in order, how many of them were entered, and the digits on the keys.
    std::vector<int> answer;
    int entered = 0;
    std::vector<int> shownNumbers;

    // Runs `action` at once when the gate is off; otherwise asks the scene's gate, which runs
    // it once passed. A scene without a gate opens nothing.
    static void Guard(std::function<void()> action);
    static bool IsOn();
    // Seconds the gate still rests after the last wrong answer (0 when it asks).
    static float RestingFor();
    // A new run of the app starts with no misses.
    static void ForgetMisses();

    void Start() override;
    void Ask(std::function<void()> action);
    void OnNumber(int button);
    void OnShow() override;
    void OnHide() override;
    bool OnBack() override;
    bool isShowing() const { return showing_; }
    bool isResting() const { return showing_ && resting_; }

private:
    void AskQuestion();
    void ShowRest();
    void Miss();
    void ShowProgress();
    void Close(const std::string& why);

    std::function<void()> pending_;
    bool showing_ = false;
    bool resting_ = false;

    static int misses_;
    static float restUntil_;
};
