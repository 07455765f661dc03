/*
 * Writes messages to the engine's log, throws on failed assertions and fills numbered
 * placeholders. The header's templates turn their arguments into strings, pass them through Format
 * and then log or throw the result.
 */
#include "frame/events/common.h"

#include <charconv>

void Common::Log(const std::string& message) { engine::Debug::Log(message); }

void Common::LogWarning(const std::string& message, const engine::Object*) {
    engine::Debug::LogWarning(message);
}

void Common::Warning(bool condition, const std::string& message) {
    // The condition is what should hold: the warning appears when it is false.
    if (!condition) engine::Debug::LogWarning(message);
}

void Common::Warning(bool condition, const std::string& message, const engine::Object* context) {
    if (!condition) LogWarning(message, context);
}

void Common::Assert(bool condition) {
    if (!condition) throw AssertionException("");
}

void Common::Assert(bool condition, const std::string& message) {
    if (!condition) throw AssertionException(message);
}

// Works in one pass and does not rescan inserted values, so braces inside an argument come out
// unchanged.
std::string Common::Format(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested first, so "{{0}}" gives "{0}" and not the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::size_t index = 0;
                const char* first = format.data() + i + 1;
                const char* last = format.data() + close;
                const auto [end, error] = std::from_chars(first, last, index);
                // The whole text between the braces must be a number within range; otherwise the
                // brace is copied as plain text. With two arguments, "{2}" stays "{2}".
                if (error == std::errc() && end == last && index < values.size()) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
