#pragma once
// Conditional logging and assertions. Formats use numbered placeholders: "{0} of {1}"; "{{" and
// "}}" write braces. The console has no notion of a context object, so warnings "attached" to one
// carry the message alone.

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

// What a failed Assert raises.
class AssertionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Common {
public:
    static void Log(const std::string& message);
    template <class... Args>
    requires(sizeof...(Args) > 0) static void Log(std::string_view format, const Args&... args) {
        Log(Format(format, {Text(args)...}));
    }

    static void LogWarning(const std::string& message, const engine::Object* context);
    template <class... Args>
    static void LogWarning(const engine::Object* context, std::string_view format, const Args&... args) {
        LogWarning(Format(format, {Text(args)...}), context);
    }

    static void Warning(bool condition, const std::string& message);
    static void Warning(bool condition, const std::string& message, const engine::Object* context);
    template <class... Args>
    static void Warning(bool condition, const engine::Object* context, std::string_view format,
                        const Args&... args) {
        if (!condition) LogWarning(Format(format, {Text(args)...}), context);
    }

    static void Assert(bool condition);
    static void Assert(bool condition, const std::string& message);
    template <class... Args>
    requires(sizeof...(Args) > 0) static void Assert(bool condition, std::string_view format,
                                                     const Args&... args) {
        if (!condition) throw AssertionException(Format(format, {Text(args)...}));
    }

    // A placeholder without an argument stays as written.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

private:
    template <class T>
    static std::string Text(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};
