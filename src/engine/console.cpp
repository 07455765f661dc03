/*
 * Takes log lines under one mutex and sends each to stderr, to a captured list and to a listener,
 * as switched on. The Debug functions are the usual way in and end in Write; the query methods
 * search the captured list, so they find a line only if capture was on when it came.
 */
#include "platform/console.h"

#include <cstdio>

namespace engine {

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log:
            return "log";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "log";
}

// A function-local static is built on first use, and only once even if several threads arrive
// together, so logging also works during static initialisation.
Console& Console::Instance() {
    static Console console;
    return console;
}

void Console::Write(LogType type, std::string message) {
    std::function<void(const LogEntry&)> listener;
    LogEntry entry{type, std::move(message)};
    {
        std::lock_guard lock(mutex_);
        // Turning the console off drops the line for the echo, the capture and the listener alike.
        if (!enabled_) return;
        if (echo_) std::fprintf(stderr, "[%s] %s\n", ToString(type), entry.message.c_str());
        if (capture_) captured_.push_back(entry);
        // A copy, so SetListener can swap the listener while this call still runs the old one.
        listener = listener_;
    }
    // Called outside the lock so a listener may log in turn.
    if (listener) listener(entry);
}

void Console::SetEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

bool Console::Enabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void Console::SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

void Console::SetCapture(bool capture) {
    std::lock_guard lock(mutex_);
    capture_ = capture;
}

void Console::ClearCaptured() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

std::vector<LogEntry> Console::Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

// Needs the type and the whole text to match, unlike ContainsText, which accepts a fragment in a
// line of any type.
bool Console::HasLine(LogType type, std::string_view text) const { return CountLines(type, text) > 0; }

bool Console::ContainsText(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : captured_) {
        if (entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int Console::CountLines(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& entry : captured_) {
        if (entry.type == type && entry.message == text) ++count;
    }
    return count;
}

void Console::SetListener(std::function<void(const LogEntry&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

namespace Debug {

void Log(std::string message) { Console::Instance().Write(LogType::Log, std::move(message)); }
void LogWarning(std::string message) { Console::Instance().Write(LogType::Warning, std::move(message)); }
void LogError(std::string message) { Console::Instance().Write(LogType::Error, std::move(message)); }
void LogException(const std::exception& e) { Console::Instance().Write(LogType::Exception, e.what()); }

// Rethrowing is the way to reach the exception behind the pointer. A null pointer logs nothing,
// and an object not derived from std::exception logs a fixed text.
void LogException(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Console::Instance().Write(LogType::Exception, "unknown exception");
    }
}

}  // namespace Debug

}  // namespace engine
