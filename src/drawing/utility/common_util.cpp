/*
 * Turns numbers, stars and text into the types the screens use, finds and switches child or tagged
 * objects, resizes rects and plays single sounds. No function keeps state between calls, and a
 * missing parent or rect gives an empty or null result, or no action. A colour string goes through
 * Split, then through ParseChannel for each channel, whose exceptions StringRGBAToColor catches.
 */
#include "drawing/utility/common_util.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/engine/float_chars.h"
#include "platform/screen.h"

using namespace engine;

namespace Quillon::Pictura::Utility {

namespace {
// Empty pieces are kept, so "1,,0" gives "1", "" and "0": a missing channel then fails in
// ParseChannel instead of shifting the later ones.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The whole piece must be a number (surrounding blanks allowed); the app feeds '.' decimals.
float ParseChannel(const std::string& piece) {
    const auto first = piece.find_first_not_of(" \t");
    const auto last = piece.find_last_not_of(" \t");
    if (first == std::string::npos)
        throw std::invalid_argument("Input string was not in a correct format: empty");
    const char* begin = piece.data() + first;
    const char* end = piece.data() + last + 1;
    float value = 0;
    const auto [stop, error] = engine::FloatFromChars(begin, end, value);
    // Parsing must stop exactly at the trimmed end, so "0.5 " is read as 0.5 while "0.5x" is
    // refused.
    if (error != std::errc() || stop != end) {
        throw std::invalid_argument("Input string was not in a correct format: " + piece);
    }
    return value;
}
}  // namespace

int CommonUtil::TrueFalseBoolToZeroOne(bool value) { return value ? 1 : 0; }

// Just 1 counts as true; 2 or -1 gives false, unlike a plain cast to bool.
bool CommonUtil::ZeroOneToTrueFalseBool(int value) { return value == 1; }

int CommonUtil::ShapeStarsNumberEnumToIntNumber(StarsNumber starsNumber) {
    using Stars = StarsNumber;
    switch (starsNumber) {
        case Stars::ZERO:
            return 0;
        case Stars::ONE:
            return 1;
        case Stars::TWO:
            return 2;
        case Stars::THREE:
            return 3;
    }
    // Reached only by a value cast from outside the enum.
    return -1;
}

StarsNumber CommonUtil::IntNumberToShapeStarsNumberEnum(int starsNumber) {
    using Stars = StarsNumber;
    switch (starsNumber) {
        case 1:
            return Stars::ONE;
        case 2:
            return Stars::TWO;
        case 3:
            return Stars::THREE;
        default:
            // 0 and anything out of range, such as 4 or the -1 of the opposite conversion, become
            // no stars.
            return Stars::ZERO;
    }
}

void CommonUtil::SetSize(RectTransform* trans, Vector2 newSize) {
    if (!trans) return;
    const Vector2 oldSize = trans->rect().size();
    // The growth is split between the edges by the pivot, so the pivot point stays put. With pivot
    // x 0.5, going from 100 to 140 wide moves both side edges out by 20; with pivot x 0 the right
    // edge takes all 40. It is worked out before either offset moves, as both need the old size.
    const Vector2 delta = newSize - oldSize;
    const Vector2 pivot = trans->pivot;
    trans->SetOffsetMin(trans->offsetMin() - Vector2(delta.x * pivot.x, delta.y * pivot.y));
    trans->SetOffsetMax(trans->offsetMax() + Vector2(delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)));
}

Rect CommonUtil::RectTransformToScreenSpace(RectTransform* transform) {
    if (!transform) return {};
    const Vector3 position = transform->position();
    const Vector3 scale = transform->lossyScale();
    const Vector2 size = transform->rect().size();
    // The y axis is flipped: a position at y 200 on a screen 1080 high becomes 880.
    return {position.x, static_cast<float>(Screen::height()) - position.y, size.x * scale.x,
            size.y * scale.y};
}

std::vector<GameObject*> CommonUtil::FindObjectsOfTag(const std::string& tag) {
    auto found = GameObject::FindGameObjectsWithTag(tag);
    // Names are compared character by character, so "Item10" comes before "Item2"; equal names
    // keep the order they were found in.
    std::stable_sort(found.begin(), found.end(),
                     [](const GameObject* a, const GameObject* b) { return CompareObjects(a, b) < 0; });
    return found;
}

// Looks at direct children only, not at deeper ones, and returns the first match in child order.
Transform* CommonUtil::FindChildByTag(Transform* theParent, const std::string& childTag) {
    if (childTag.empty() || !theParent) return nullptr;
    for (int i = 0; i < theParent->childCount(); ++i) {
        Transform* child = theParent->GetChild(i);
        if (child->CompareTag(childTag)) return child;
    }
    return nullptr;
}

std::vector<Transform*> CommonUtil::FindChildrenByTag(Transform* theParent, const std::string& childTag) {
    std::vector<Transform*> found;
    if (childTag.empty() || !theParent) return found;
    for (int i = 0; i < theParent->childCount(); ++i) {
        Transform* child = theParent->GetChild(i);
        if (child->CompareTag(childTag)) found.push_back(child);
    }
    return found;
}

int CommonUtil::CompareObjects(const GameObject* first, const GameObject* second) {
    const int order = first->name.compare(second->name);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CommonUtil::EnableChildern(Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(true);
}

void CommonUtil::DisableChildern(Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(false);
}

Color CommonUtil::StringRGBAToColor(const std::string& rgba) {
    // No text means transparent without a log entry; malformed text gives the same colour but is
    // logged.
    if (rgba.empty()) return Color(0, 0, 0, 0);
    try {
        const auto pieces = Split(rgba, ',');
        if (pieces.size() < 4) {
            throw std::out_of_range("Index was outside the bounds of the array: " + rgba + " has " +
                                    std::to_string(pieces.size()) + " of 4 channels");
        }
        return Color(ParseChannel(pieces[0]), ParseChannel(pieces[1]), ParseChannel(pieces[2]),
                     ParseChannel(pieces[3]));
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return Color(0, 0, 0, 0);
    }
}

std::string CommonUtil::IntToString(int value) {
    const std::string digits = std::to_string(value);
    // Pads to two digits: 7 becomes "07", 12 stays "12".
    return value <= 9 ? "0" + digits : digits;
}

void CommonUtil::PlayOneShotClipAt(std::shared_ptr<AudioClip> audioClip, Vector3 postion, float volume) {
    if (volume == 0 || !audioClip) return;
    auto* object = GameObject::Create("one shot audio");
    object->transform()->SetPosition(postion);
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = audioClip;
    source->volume = volume;
    source->loop = false;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->Play();
    // The delay is the clip's length, so the temporary object outlives its sound and then goes by
    // itself.
    Object::Destroy(object, audioClip->length());
}

Color CommonUtil::GetRandomColor() {
    auto channel = [] { return static_cast<float>(Random::Range(0, 255)) / 255.0f; };
    // Drawn in separate statements because C++ leaves the order of evaluating arguments open; this
    // way red, green and blue take the random numbers in a fixed order.
    const float r = channel();
    const float g = channel();
    const float b = channel();
    return Color(r, g, b, 1);
}

}  // namespace Quillon::Pictura::Utility
