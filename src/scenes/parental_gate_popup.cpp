#include "scenes/parental_gate_popup.h"

#include "engagement/parental_gate.h"
#include "frame/ui/ui_manager.h"
#include "platform/canvas_group.h"
#include "scenes/content/content_error.h"
#include "scenes/content/json_file.h"
#include "scenes/scene_kit.h"

using namespace engine;
using namespace scene_kit;

namespace {
constexpr const char* kFile = "parental_gate.json";
constexpr int kButtons = 6;
const Color kInk = Color::FromBytes(40, 40, 90);
const Color kNumber = Color::FromBytes(120, 110, 220);
const Color kBack = Color::FromBytes(150, 150, 160);

struct GateTexts {
    std::string title, question, close;
    std::vector<std::string> numbers;
};

GateTexts ReadTexts(const std::filesystem::path& packRoot) {
    const nlohmann::json document = ReadJsonFile(packRoot, kFile);
    const nlohmann::json& root = RequireObject(document, kFile, "");
    GateTexts texts;
    texts.title = RequireString(root, "title", kFile, "title");
    texts.question = RequireString(root, "question", kFile, "question");
    if (texts.question.find("{0}") == std::string::npos) {
        throw ContentError(kFile, "question", "must hold {0} where the number's word goes");
    }
    texts.close = RequireString(root, "close", kFile, "close");
    const nlohmann::json& numbers = RequireArray(root, "numbers", kFile, "numbers");
    if (numbers.size() != 10)
        throw ContentError(kFile, "numbers", "must list the ten words for zero to nine");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!numbers[i].is_string() || numbers[i].get<std::string>().empty()) {
            throw ContentError(kFile, "numbers[" + std::to_string(i) + "]", "must be a word");
        }
        texts.numbers.push_back(numbers[i].get<std::string>());
    }
    return texts;
}
}  // namespace

void AddParentalGate(const std::filesystem::path& packRoot, UIManager* manager) {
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
    gate->numberWords = texts.numbers;

    auto* card = GameObject::CreateUI("ParentalGateCard", object->transform());
    At(card, {0.5f, 0.5f}, {0, 0}, {620, 640});
    AddPanel(card, Color::white());
    gate->content = card;
    auto* title = GameObject::CreateUI("ParentalGateTitle", card->transform());
    At(title, {0.5f, 1}, {0, -60}, {560, 70});
    AddLabel(title, texts.title, 36, kNumber);
    auto* question = GameObject::CreateUI("ParentalGateQuestion", card->transform());
    At(question, {0.5f, 1}, {0, -140}, {560, 80});
    gate->questionText = AddLabel(question, "", 42, kInk);
    for (int i = 0; i < kButtons; ++i) {
        auto* button = GameObject::CreateUI("GateNumber-" + std::to_string(i + 1), card->transform());
        const float x = static_cast<float>((i % 3 - 1) * 170);
        const float y = i < 3 ? 40.0f : -110.0f;
        At(button, {0.5f, 0.5f}, {x, y}, {140, 120});
        gate->numberButtons.emplace_back(AddButton(button, kNumber, "?"));
    }
    auto* close = GameObject::CreateUI("CloseParentalGate", card->transform());
    At(close, {0.5f, 0}, {0, 70}, {240, 90});
    gate->btnClose = AddButton(close, kBack, texts.close);
    if (!manager) manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->arrPopups.emplace_back(gate);
}
