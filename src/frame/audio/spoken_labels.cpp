/*
 * Turns a label into a key, looks up its recording and plays it on one source. Long presses and
 * dialog questions both enter through SayAloud, which uses the instance set while a SpokenLabels
 * is enabled. SpokenQuestion only marks itself pending when enabled and speaks in its next Update.
 */
#include "frame/audio/spoken_labels.h"

#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

using namespace engine;

SpokenLabels* SpokenLabels::instance = nullptr;

std::string SpokenLabels::KeyOf(const std::string& label) {
    std::string key;
    bool gap = false;
    for (const unsigned char c : label) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) {
            // A gap counts only after the first letter and is written only before the next one, so
            // " Hi, Bob! " becomes "hi-bob" with no dash at either end. Bytes outside ASCII count
            // as gaps too.
            gap = !key.empty();
            continue;
        }
        if (gap) key += '-';
        gap = false;
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

std::string SpokenLabels::LabelOf(const Selectable& control) {
    // A label such as "+" has an empty key, so the search moves on to the captions.
    if (!KeyOf(control.label).empty()) return control.label;
    for (const Text* caption : control.GetComponentsInChildren<Text>()) {
        if (!KeyOf(caption->text).empty()) return caption->text;
    }
    return {};
}

bool SpokenLabels::Say(const std::string& label) {
    const std::string key = KeyOf(label);
    if (key.empty() || !source || !recordings) return false;
    auto found = found_.find(key);
    // A null answer is stored as well, so recordings is asked once per key.
    if (found == found_.end()) found = found_.emplace(key, recordings(key)).first;
    // Returning before Stop lets speech already under way finish.
    if (!found->second) return false;
    source->Stop();
    source->clip = found->second;
    source->volume = volume;
    source->Play();
    return true;
}

bool SpokenLabels::SayAloud(const std::string& label) { return instance && instance->Say(label); }

void SpokenLabels::OnEnable() {
    instance = this;
    if (auto* events = EventSystem::current()) {
        events->longPress = [](const Selectable& control) { SayAloud(LabelOf(control)); };
    }
}

void SpokenLabels::OnDisable() {
    // Another instance may have taken over since; its claim must stay.
    if (instance == this) instance = nullptr;
    if (auto* events = EventSystem::current()) events->longPress = nullptr;
}

// Said on the first frame it is up, so a dialog built hidden, or hidden in the frame it was
// built, says nothing.
void SpokenQuestion::OnEnable() { pending_ = true; }

void SpokenQuestion::OnDisable() { pending_ = false; }

void SpokenQuestion::Update() {
    if (!pending_) return;
    pending_ = false;
    if (!question.empty()) {
        SpokenLabels::SayAloud(question);
    } else if (const auto* text = GetComponent<Text>()) {
        SpokenLabels::SayAloud(text->text);
    }
}

namespace {
const engine::StaticReset spokenLabelsStatics = engine::ResetToInitial(SpokenLabels::instance);
}  // namespace
