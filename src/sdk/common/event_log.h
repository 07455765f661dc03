#pragma once
// What the analytics and attribution stand-ins received: one JSON line per event appended to a
// file in the data folder (time, service, name, parameters in order), and the same events kept
// in memory for tests and the script driver's expect-event.
//
// Both are bounded, for runs of any length: memory keeps the last kMaxEvents events (and, for
// expect-event, which names and distinct name-and-parameter combinations were ever received, up
// to kMaxSignatures of them); the file is rotated to "<file>.1" once it passes kMaxFileBytes, so
// the two never hold more than twice that.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using EventValue = std::variant<std::string, double>;

struct LoggedEvent {
    std::string time;  // UTC, ISO 8601 with milliseconds
    std::string service;
    std::string name;
    std::vector<std::pair<std::string, EventValue>> parameters;
};

// A value as the expectations write it: text as it stands, numbers in their shortest exact form.
std::string ValueText(const EventValue& value);

class EventLog {
public:
    static constexpr std::size_t kMaxEvents = 10000;
    static constexpr std::size_t kMaxSignatures = 10000;
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    EventLog(std::string service, std::string fileName);

    // Keeps the event and appends its line to the file. A file that cannot be written is
    // reported as an error once per path; the event is still kept in memory.
    void Record(const std::string& name, std::vector<std::pair<std::string, EventValue>> parameters);

    // Whether an event of that name was received with these parameters in this order (values
    // compared as ValueText); its other parameters, before, between or after, do not matter, so
    // with no parameters given any event of that name counts.
    // `seen` tells what events of that name were received, for the failure message.
    bool Saw(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
             std::string& seen) const;

    // The most recent events, oldest first.
    const std::deque<LoggedEvent>& events() const { return events_; }
    void Clear();
    // The file in the current data folder.
    std::string filePath() const;

private:
    void Remember(const LoggedEvent& event);
    void Append(const std::string& line);

    std::string service_;
    std::string fileName_;
    std::deque<LoggedEvent> events_;
    std::unordered_set<std::string> names_;
    std::unordered_set<std::string> signatures_;
    std::string reportedPath_;
    std::string sizedPath_;  // the file whose size fileBytes_ is
    std::uintmax_t fileBytes_ = 0;
};

}  // namespace sdk
