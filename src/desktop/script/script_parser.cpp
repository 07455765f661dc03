/*
 * Turns script text into commands, or into the first error with its line number. Each line loses
 * its comment and outer blanks, gives up its first word as the command name, and has the rest read
 * by the argument pattern that ScriptRunner's table holds for that name. The helpers consume a
 * string_view from the front, so what one leaves is where the next begins. The handlers that run
 * later rely on the argument counts and number ranges settled here.
 */
#include "desktop/script/script_parser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "desktop/script/script_runner.h"
#include "platform/engine/float_chars.h"

namespace desktop {

namespace {

// The argument kinds are listed with the command table (script_runner.cpp).
struct NumberRange {
    // The pattern letter this range belongs to. Letters without an entry, such as 'w', are not
    // read as numbers.
    char kind;
    bool whole;
    double min;
    double max;
    std::string_view what;
};

// Wide enough for any real script, narrow enough that every use (frame counts, float pixels,
// int touch ids) stays exact and in range.
constexpr NumberRange kRanges[] = {
    {'x', false, -100000, 100000, "a coordinate"},    {'s', false, 0, 86400, "seconds"},
    {'f', true, 0, 10000000, "a frame count"},        {'i', true, 0, 1000, "a touch id"},
    {'y', false, -100000, 100000, "a scroll amount"}, {'l', true, 0, 1000, "a scene index"},
};

// Null means the kind has no numeric check, and the caller then keeps the word as plain text.
const NumberRange* RangeOf(char kind) {
    for (const auto& range : kRanges) {
        if (range.kind == kind) return &range;
    }
    return nullptr;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Takes one word, or a double-quoted string (with \" and \\ escapes); nullopt on an open quote.
std::optional<std::string> TakeWord(std::string_view& rest) {
    rest = TrimLeft(rest);
    std::string word;
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() != '"') {
            // The backslash is dropped and the character after it is taken as it stands, so \"
            // does not close the string and \n yields a plain n.
            if (rest.front() == '\\' && rest.size() > 1) rest.remove_prefix(1);
            word += rest.front();
            rest.remove_prefix(1);
        }
        if (rest.empty()) return std::nullopt;
        rest.remove_prefix(1);
        return word;
    }
    // Outside quotes a backslash or a later quote is an ordinary character: a"b stays a"b.
    while (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        word += rest.front();
        rest.remove_prefix(1);
    }
    return word;
}

// Tells what is wrong with `text` as a number of that range; the number itself in `value`.
std::optional<std::string> ReadNumber(const std::string& text, const NumberRange& range, double& value) {
    // The reader may stop early, so the end is compared too: "12abc" parses as 12 but is refused
    // as incomplete.
    const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    const bool complete = end == text.data() + text.size();
    if (error == std::errc::invalid_argument || !complete) {
        return "'" + text + "' is not " + (range.whole ? "a whole number" : "a number");
    }
    // Reached with well-formed text. A number too large for a double, an infinity or a NaN is
    // reported as out of range.
    if (error != std::errc() || !std::isfinite(value) || value < range.min || value > range.max) {
        return "'" + text + "' is out of range for " + std::string(range.what) + " (" +
               std::to_string(static_cast<long long>(range.min)) + " to " +
               std::to_string(static_cast<long long>(range.max)) + ")";
    }
    if (range.whole && std::floor(value) != value) return "'" + text + "' is not a whole number";
    return std::nullopt;
}

// Strips a comment that starts outside quotes.
std::string_view StripComment(std::string_view line) {
    // Follows the quote and escape rules of TakeWord, so a # after an escaped quote is still
    // inside the string. Outside quotes a # cuts even in the middle of a word: "tap a#b" becomes
    // "tap a".
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Walks the pattern one letter per argument and returns a problem, or nullopt when the line fits.
// The kinds 't' and 'k' take all that remains and return at once, so they have to be last in a
// pattern.
std::optional<std::string> ParseArguments(const ScriptRunner::Command& signature, std::string_view rest,
                                          ScriptCommand& command) {
    auto& out = command.args;
    for (char kind : signature.args) {
        rest = TrimLeft(rest);
        if (kind == 't') {
            const std::string_view text = TrimRight(rest);
            if (text.empty()) return "missing text";
            // Text that does not open with a quote is kept as written, inner spaces and quotes
            // included. Quoted text must end the line.
            if (text.front() == '"') {
                std::string_view quoted = text;
                auto word = TakeWord(quoted);
                if (!word || !TrimLeft(quoted).empty()) return "unterminated or trailing quoted text";
                out.push_back(*word);
            } else {
                out.emplace_back(text);
            }
            return std::nullopt;
        }
        if (kind == 'k') {
            while (!TrimLeft(rest).empty()) {
                auto pair = TakeWord(rest);
                if (!pair) return "unterminated quote";
                // An empty value is allowed and an empty key is not: "a=" passes, "=b" fails.
                if (pair->find('=') == std::string::npos || pair->front() == '=')
                    return "'" + *pair + "' is not key=value";
                out.push_back(*pair);
            }
            return std::nullopt;
        }
        // Tested before TakeWord, which returns an empty word at the end of the line. A quoted ""
        // still passes here as a word.
        if (rest.empty()) return "missing argument";
        auto word = TakeWord(rest);
        if (!word) return "unterminated quote";
        // "3" is checked as a build index, while "Level3" is a name and skips the number check.
        const bool sceneName = kind == 'l' && word->find_first_not_of("0123456789") != std::string::npos;
        if (const NumberRange* range = sceneName ? nullptr : RangeOf(kind)) {
            double value = 0;
            if (auto problem = ReadNumber(*word, *range, value)) return problem;
            // Numbers are indexed apart from args, which also keeps the text of each number.
            command.numbers.push_back(value);
        }
        out.push_back(*word);
    }
    if (!TrimLeft(rest).empty()) return "unexpected '" + std::string(TrimRight(TrimLeft(rest))) + "'";
    return std::nullopt;
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The test for npos is needed: npos + 1 wraps to 0, which would return the same text and
        // loop forever.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        line = TrimRight(TrimLeft(StripComment(line)));
        // Blank and comment lines were already counted, so error lines match the file.
        if (line.empty()) continue;

        std::string_view rest = line;
        const auto name = TakeWord(rest);
        if (!name) return ScriptError{lineNumber, "unterminated quote"};
        const ScriptRunner::Command* signature = ScriptRunner::Find(*name);
        if (!signature) return ScriptError{lineNumber, "unknown command '" + *name + "'"};
        ScriptCommand command{lineNumber, *name, {}, {}};
        if (auto problem = ParseArguments(*signature, rest, command)) {
            return ScriptError{lineNumber, *problem + " (usage: " + std::string(signature->usage) + ")"};
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::string_view ScriptCommandSummary() {
    // Built on the first call and kept until the program ends, since the returned view points into
    // it.
    static const std::string summary = [] {
        std::string all;
        for (const auto& command : ScriptRunner::Commands()) {
            all += "  ";
            all += command.usage;
            if (!command.note.empty()) {
                all += "   (";
                all += command.note;
                all += ')';
            }
            all += '\n';
        }
        return all;
    }();
    return summary;
}

}  // namespace desktop
