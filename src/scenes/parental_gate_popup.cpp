/*
 * Reads the gate's texts from the pack and builds its popup: a dark full-screen layer with two
 * cards, one holding the question and the number keys, the other shown while the gate rests. The
 * texts are read before any object is made, so a bad file leaves no half-built popup. The cards
 * are then connected through ParentalGate's public fields, and the finished gate is added to a
 * UIManager's popups.
 */
#include "scenes/parental_gate_popup.h"

#include "engagement/parental_gate.h"
#include "frame/ui/ui_manager.h"
#include "platform/canvas_group.h"
#include "scenes/content/content_error.h"
#include "scenes/content/json_file.h"
#include "scenes/game_scene_icons.h"
#include "scenes/scene_kit.h"

using namespace engine;
using namespace scene_kit;

namespace {
constexpr const char* kFile = "parental_gate.json";
const Color kInk = Color::FromBytes(40, 40, 90);
const Color kNumber = Color::FromBytes(120, 110, 220);
const Color kBack = Color::FromBytes(110, 110, 125);
const Color kMark = Color::FromBytes(215, 215, 225);
const Vector2 kCard{680, 900};
const Vector2 kKey{130, 120};
constexpr float kKeyGap = 20;

struct GateTexts {
    std::string title, question, then, close;
    std::vector<std::string> numbers;
};

// Returns only when every check has passed; otherwise a ContentError names the field at fault, and
// the caller gets no partly filled texts.
GateTexts ReadTexts(const std::filesystem::path& packRoot) {
    const nlohmann::json document = ReadJsonFile(packRoot, kFile);
    const nlohmann::json& root = RequireObject(document, kFile, "");
    GateTexts texts;
    texts.title = RequireString(root, "title", kFile, "title");
    texts.question = RequireString(root, "question", kFile, "question");
    // Without the placeholder the question could not tell the grown-up which digits to press.
    if (texts.question.find("{0}") == std::string::npos) {
        throw ContentError(kFile, "question", "must hold {0} where the digits' words go");
    }
    texts.then = RequireString(root, "then", kFile, "then");
    texts.close = RequireString(root, "close", kFile, "close");
    const nlohmann::json& numbers = RequireArray(root, "numbers", kFile, "numbers");
    // A word's index is its digit, so numbers[3] has to be the word for three. A list of another
    // length would leave digits without words or hold words that belong to none.
    if (numbers.size() != 10)
        throw ContentError(kFile, "numbers", "must list the ten words for zero to nine");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The type is tested before get, which throws the JSON library's own error on a
        // non-string. AddParentalGate catches only ContentError, so that error would escape it.
        if (!numbers[i].is_string() || numbers[i].get<std::string>().empty()) {
            throw ContentError(kFile, "numbers[" + std::to_string(i) + "]", "must be a word");
        }
        texts.numbers.push_back(numbers[i].get<std::string>());
    }
    return texts;
}

// Ten keys, four to a row, the last row of two centred.
Vector2 KeyPlace(int key) {
    // Key 5 is in row 1 at column 1 - 1.5 = -0.5, which puts it at x -75, y -30. Key 8 opens the
    // last row: with two keys there its column is 0 - 0.5, so it lands at x -75, y -170, and key 9
    // mirrors it at x 75.
    const int row = key / 4;
    const int inRow = row < 2 ? 4 : 2;
    const float column = static_cast<float>(key % 4) - (static_cast<float>(inRow) - 1) / 2;
    return {column * (kKey.x + kKeyGap), 110 - static_cast<float>(row) * (kKey.y + kKeyGap)};
}

GameObject* AddCard(const std::string& name, GameObject* parent) {
    auto* card = GameObject::CreateUI(name, parent->transform());
    At(card, {0.5f, 0.5f}, {0, 0}, kCard);
    AddPanel(card, Color::white());
    return card;
}

void AddQuestionCard(ParentalGate& gate, GameObject* object, const GateTexts& texts) {
    auto* card = AddCard("ParentalGateCard", object);
    gate.content = card;
    auto* title = GameObject::CreateUI("ParentalGateTitle", card->transform());
    At(title, {0.5f, 1}, {0, -60}, {620, 70});
    AddLabel(title, texts.title, 36, kNumber);
    auto* question = GameObject::CreateUI("ParentalGateQuestion", card->transform());
    At(question, {0.5f, 1}, {0, -150}, {640, 100});
    gate.questionText = AddLabel(question, "", 34, kInk);
    for (int i = 0; i < ParentalGate::kDigitsAsked; ++i) {
        auto* mark = GameObject::CreateUI("ParentalGateMark-" + std::to_string(i + 1), card->transform());
        // The first three marks stand at -64, 0 and 64, so the row is centred for three digits.
        // Another count would need a different middle than 1.
        At(mark, {0.5f, 1}, {static_cast<float>(i - 1) * 64, -230}, {40, 40});
        gate.progressMarks.emplace_back(AddPanel(mark, kMark, game_icons::Disc()));
    }
    for (int i = 0; i < ParentalGate::kKeys; ++i) {
        const std::string name = "GateNumber-" + std::to_string(i + 1);
        auto* key = GameObject::CreateUI(name, card->transform());
        At(key, {0.5f, 0.5f}, KeyPlace(i), kKey);
        // The question mark is a placeholder, but it must not be empty: AddButton would then make
        // no label for the lookup below to find.
        gate.numberButtons.emplace_back(AddButton(key, kNumber, "?"));
        auto* label = key->transform()->Find(name + "Label");
        // The name follows AddButton's rule of object name plus "Label". A null is stored when
        // nothing is found, so labels and buttons keep the same indexes.
        gate.numberLabels.emplace_back(label ? label->gameObject()->GetComponent<Text>() : nullptr);
    }
    auto* close = GameObject::CreateUI("CloseParentalGate", card->transform());
    At(close, {0.5f, 0}, {0, 70}, {260, 120});
    gate.btnClose = AddButton(close, kBack, texts.close);
}

// While the gate rests after a wrong answer: a sleeping moon, nothing to read or count.
void AddRestCard(ParentalGate& gate, GameObject* object, const GateTexts& texts) {
    auto* card = AddCard("ParentalGateRest", object);
    card->SetActive(false);
    gate.restCard = card;
    auto* moon = GameObject::CreateUI("ParentalGateRestPicture", card->transform());
    At(moon, {0.5f, 0.5f}, {0, 80}, {360, 360});
    AddPanel(moon, Color::white(), game_icons::StampIcon(game_icons::StampPicture::Moon));
    auto* close = GameObject::CreateUI("CloseParentalGateRest", card->transform());
    // Same anchor, place and size as the question card's close button, so it does not jump when
    // one card takes the other's place.
    At(close, {0.5f, 0}, {0, 70}, {260, 120});
    gate.btnCloseRest = AddButton(close, kBack, texts.close);
}
}  // namespace

void AddParentalGate(const std::filesystem::path& packRoot, UIManager* manager) {
    // With the gate off, the texts are not read and no manager is created.
    if (!ParentalGate::IsOn()) return;
    GateTexts texts;
    try {
        texts = ReadTexts(packRoot);
    } catch (const ContentError& e) {
        Debug::LogError(std::string("Parental gate: ") + e.what() + "; the scene's links stay closed");
        return;
    }
    // Above every other panel of the app (the ad network's own panels are higher still).
    auto* canvas = AddCanvas("ParentalGateCanvas", 40);
    auto* object = GameObject::CreateUI("ParentalGate", canvas->transform());
    Stretch(object);
    AddPanel(object, Color(0, 0, 0, 0.6f));
    auto* gate = object->AddComponent<ParentalGate>();
    gate->canvasGroup = object->AddComponent<CanvasGroup>();
    gate->questionFormat = texts.question;
    gate->thenWord = texts.then;
    gate->numberWords = texts.numbers;
    AddQuestionCard(*gate, object, texts);
    AddRestCard(*gate, object, texts);
    if (!manager) manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Registered last, once both cards and all the texts are in the gate's fields.
    manager->arrPopups.emplace_back(gate);
}
