// Color and Gradient of platform/math.h.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/float_chars.h"
#include "platform/math.h"

namespace engine {

namespace {

// Gives -1 for anything that is not a hex digit; TryParseHtml tests for that before it combines
// two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendFixed3(std::string& out, float value) {
    // The longest finite float needs 44 characters here: a sign, 39 digits, the point and three
    // decimals.
    char buffer[64];
    const auto result = FloatToFixedChars(buffer, buffer + sizeof buffer, value, 3);
    out.append(buffer, result.ptr);
}

// Value of keyed channel `value(key)` at t (keys sorted by time, at least one key).
template <typename Key, typename Value>
auto EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value value) {
    // First key at or after t.
    const auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    // No key is at or after t, so the last key's value holds to the end.
    if (next == keys.end()) return value(keys.back());
    // Fixed mode takes the key ahead, not the one behind: with keys at 0.25 and 0.75, t = 0.5
    // gives the value at 0.75. The begin() test must also come before std::prev, which has nothing
    // to step back to there.
    if (next == keys.begin() || mode == GradientMode::Fixed || next->time == t) return value(*next);
    const auto previous = std::prev(next);  // previous->time < t < next->time
    // The divisor cannot be zero, because t lies strictly between the two times.
    const float u = (t - previous->time) / (next->time - previous->time);
    return value(*previous) + (value(*next) - value(*previous)) * u;
}

}  // namespace

// ---- Color -----------------------------------------------------------------------------------

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// t is not limited, so it can leave the range of the inputs: channels 0.2 and 0.5 at t = 2 give
// 0.8.
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
            Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t)};
}

Color Color::FromBytes(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) {
    return {r_ / 255.0f, g_ / 255.0f, b_ / 255.0f, a_ / 255.0f};
}

// Accepts '#' with six or eight hex digits, in either case. `out` is written only after every
// digit has parsed, so a failed call leaves it as it was.
bool Color::TryParseHtml(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        // i steps over digit pairs, so i / 2 is the channel: in "#FF8000", i = 2 reads "80" and
        // stores 8 * 16 + 0 = 128 as green.
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string Color::ToString() const {
    std::string text = "RGBA(";
    AppendFixed3(text, r);
    text += ", ";
    AppendFixed3(text, g);
    text += ", ";
    AppendFixed3(text, b);
    text += ", ";
    AppendFixed3(text, a);
    text += ')';
    return text;
}

// Equal means closer than about 1e-5 in RGBA space. This is not transitive, and a color with a NaN
// channel is not equal even to itself.
bool operator==(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// ---- Gradient --------------------------------------------------------------------------------

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // EvaluateKeys needs sorted keys. Stability keeps keys of equal time in the caller's order, so
    // two at one time form a hard step: the first ends the ramp before it, the last starts the
    // ramp after it.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // The counter is shared by all gradients, and being atomic it hands each SetKeys call a
    // different id, even across threads. The first id is 1.
    static std::atomic<std::uint64_t> nextKeysId{0};
    keysId_ = ++nextKeysId;
}

// Color and alpha come from separate key lists, so their times need not match. An empty list
// leaves its channels at those of white, and the alpha of a color key is ignored.
Color Gradient::Evaluate(float time) const {
    // Clamp01 would let NaN through, and no key time compares >= NaN, so the last key would be
    // picked; NaN is read as time 0 instead.
    const float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
    Color result = Color::white();
    if (!colorKeys_.empty()) {
        const Color c = EvaluateKeys(colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; });
        result.r = c.r;
        result.g = c.g;
        result.b = c.b;
    }
    if (!alphaKeys_.empty())
        result.a = EvaluateKeys(alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return result;
}

}  // namespace engine
