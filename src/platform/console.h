#pragma once
// The engine's console: log, warning and error lines (exceptions arrive at the error level with
// their own type), a global on/off switch, and capture for tests.

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

const char* ToString(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
};

// One console per process. Lines may be written from any thread (ad SDK callbacks log from
// their own threads), so the console serialises writers itself.
class Console {
public:
    static Console& Instance();

    void Write(LogType type, std::string message);

    // The global switch: while off, nothing is written, printed or captured.
    void SetEnabled(bool enabled);
    bool Enabled() const;

    // Printing to standard error (on by default; tests turn it off and read the capture).
    void SetEcho(bool echo);

    // Capture keeps every written line until cleared.
    void SetCapture(bool capture);
    void ClearCaptured();
    std::vector<LogEntry> Captured() const;
    bool HasLine(LogType type, std::string_view text) const;    // exact message
    bool ContainsText(std::string_view fragment) const;         // any level, substring
    int CountLines(LogType type, std::string_view text) const;  // exact message

    // Extra listener, e.g. the script driver's log expectations. Empty to remove.
    void SetListener(std::function<void(const LogEntry&)> listener);

private:
    mutable std::mutex mutex_;
    bool enabled_ = true;
    bool echo_ = true;
    bool capture_ = false;
    std::vector<LogEntry> captured_;
    std::function<void(const LogEntry&)> listener_;
};

namespace Debug {
void Log(std::string message);
void LogWarning(std::string message);
void LogError(std::string message);
// Logs the exception's message at the exception level.
void LogException(const std::exception& e);
void LogException(std::exception_ptr e);
}  // namespace Debug

}  // namespace engine
