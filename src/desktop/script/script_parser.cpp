#include "desktop/script/script_parser.h"

#include <charconv>
#include <optional>

namespace desktop {

namespace {

// Argument kinds: n = number, i = integer, w = one word, t = the rest of the line (text),
// k = key=value pairs (zero or more).
struct Signature {
    std::string_view name;
    std::string_view args;
    std::string_view usage;
};

constexpr Signature kCommands[] = {
    {"load-scene", "w", "load-scene NAME|INDEX"},
    {"wait", "n", "wait SECONDS"},
    {"frames", "i", "frames N"},
    {"tap", "w", "tap NAME"},
    {"press", "nn", "press X Y"},
    {"move", "nn", "move X Y"},
    {"release", "nn", "release X Y"},
    {"drag", "nnnnn", "drag X1 Y1 X2 Y2 SECONDS"},
    {"touch-begin", "inn", "touch-begin ID X Y"},
    {"touch-move", "inn", "touch-move ID X Y"},
    {"touch-end", "inn", "touch-end ID X Y"},
    {"key", "w", "key NAME"},
    {"scroll", "n", "scroll DY"},
    {"pause", "", "pause"},
    {"resume", "", "resume"},
    {"set", "wt", "set KEY VALUE"},
    {"screenshot", "w", "screenshot FILE"},
    {"expect-log", "t", "expect-log TEXT"},
    {"expect-no-log", "t", "expect-no-log TEXT"},
    {"expect-pref", "wt", "expect-pref KEY VALUE"},
    {"expect-no-pref", "w", "expect-no-pref KEY"},
    {"expect-active", "w", "expect-active NAME"},
    {"expect-inactive", "w", "expect-inactive NAME"},
    {"expect-text", "wt", "expect-text NAME TEXT"},
    {"expect-event", "wk", "expect-event NAME [key=value ...]"},
    {"expect-scene", "w", "expect-scene NAME"},
};

const Signature* FindCommand(std::string_view name) {
    for (const auto& command : kCommands) {
        if (command.name == name) return &command;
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
            if (rest.front() == '\\' && rest.size() > 1) rest.remove_prefix(1);
            word += rest.front();
            rest.remove_prefix(1);
        }
        if (rest.empty()) return std::nullopt;
        rest.remove_prefix(1);
        return word;
    }
    while (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        word += rest.front();
        rest.remove_prefix(1);
    }
    return word;
}

bool IsNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsInteger(const std::string& text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Strips a comment that starts outside quotes.
std::string_view StripComment(std::string_view line) {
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

std::optional<std::string> ParseArguments(const Signature& signature, std::string_view rest, std::vector<std::string>& out) {
    for (char kind : signature.args) {
        rest = TrimLeft(rest);
        if (kind == 't') {
            const std::string_view text = TrimRight(rest);
            if (text.empty()) return "missing text";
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
                if (pair->find('=') == std::string::npos || pair->front() == '=') return "'" + *pair + "' is not key=value";
                out.push_back(*pair);
            }
            return std::nullopt;
        }
        if (rest.empty()) return "missing argument";
        auto word = TakeWord(rest);
        if (!word) return "unterminated quote";
        if (kind == 'n' && !IsNumber(*word)) return "'" + *word + "' is not a number";
        if (kind == 'i' && !IsInteger(*word)) return "'" + *word + "' is not a whole number";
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
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        line = TrimRight(TrimLeft(StripComment(line)));
        if (line.empty()) continue;

        std::string_view rest = line;
        const std::string name = *TakeWord(rest);
        const Signature* signature = FindCommand(name);
        if (!signature) return ScriptError{lineNumber, "unknown command '" + name + "'"};
        ScriptCommand command{lineNumber, name, {}};
        if (auto problem = ParseArguments(*signature, rest, command.args)) {
            return ScriptError{lineNumber, *problem + " (usage: " + std::string(signature->usage) + ")"};
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::string_view ScriptCommandSummary() {
    static const std::string summary = [] {
        std::string all;
        for (const auto& command : kCommands) {
            all += "  ";
            all += command.usage;
            all += '\n';
        }
        return all;
    }();
    return summary;
}

}  // namespace desktop
