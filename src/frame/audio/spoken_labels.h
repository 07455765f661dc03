#pragma once
// Labels said aloud, for a child who cannot read: a long press on a control says what it is,
// and a dialog says its question as it opens. Each label is a recording in the narration voice,
// made at build time and found by the label's key (KeyOf); a label with no recording stays
// silent. Lives for the whole run on its own object.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui/selectable.h"

class SpokenLabels : public engine::Component {
public:
    static SpokenLabels* instance;

    engine::Ref<engine::AudioSource> source;
    float volume = 1;
    // The recording of a key, or null when there is none.
    std::function<std::shared_ptr<engine::AudioClip>(const std::string& key)> recordings;

    // A label's key: its letters and digits in lower case, each run of anything else one '-'
    // ("Do you like Lexibo?" is "do-you-like-lexibo"); empty when it has neither.
    static std::string KeyOf(const std::string& label);
    // What a control is called aloud: its label, or else the caption it shows.
    static std::string LabelOf(const engine::Selectable& control);

    // Says `label` in place of whatever this was saying; false when it has no recording.
    bool Say(const std::string& label);
    // Through the running instance; false when there is none.
    static bool SayAloud(const std::string& label);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, std::shared_ptr<engine::AudioClip>> found_;  // null: looked for, none
};

// Put on a dialog's question: says it each time the dialog shows it. The question is the text
// on the same object unless `question` is set.
class SpokenQuestion : public engine::Component {
public:
    std::string question;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool pending_ = false;
};
