/*
 * Turns each recorded event into a JSON line on disk and a copy in memory, and answers whether a
 * matching event was received. Record builds the event once, feeds the name and signature sets,
 * then the bounded deque, and comes to the file last, so a file that cannot be written does not
 * cost the memory copy. Saw searches the deque first and falls back to the sets. Both routes
 * compare values through ValueText, so they agree on how a number is written.
 */
#include "sdk/common/event_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/data_file.h"
#include "platform/console.h"
#include "platform/engine/application.h"

namespace sdk {

namespace {
std::string NowText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // strftime has no field for fractions of a second, so the milliseconds are worked out apart:
    // 1700000000123 ms since the epoch leaves 123. The %03d below keeps the width fixed, so 7 ms
    // is written as .007.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(millis));
    return full;
}

nlohmann::ordered_json AsJson(const EventValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::get<double>(value);
}

// The name and parameters as expect-event compares them.
std::string Signature(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& params) {
    std::string signature = name;
    // The 0x1f control character marks where each parameter starts; without it the name "ab" with
    // key "c" would give the same text as the name "a" with key "bc".
    for (const auto& [key, value] : params) signature += "\x1f" + key + "=" + value;
    return signature;
}

std::string Describe(const LoggedEvent& event) {
    std::string text = event.name + "(";
    bool first = true;
    for (const auto& [name, value] : event.parameters) {
        text += (first ? "" : ", ") + name + "=" + ValueText(value);
        first = false;
    }
    return text + ")";
}

// The given parameters in their order; parameters between them are not asked about.
bool Matches(const LoggedEvent& event, const std::vector<std::pair<std::string, std::string>>& params) {
    // Index of the next wanted parameter, so one pass checks for an ordered subsequence. For an
    // event a=1, b=2, c=3 and wanted a=1, c=3 it goes 1, 1, 2 and matches; wanted c=3, a=1 ends at
    // 1 and does not. An empty list matches at once.
    std::size_t matched = 0;
    for (const auto& [key, value] : event.parameters) {
        if (matched < params.size() && key == params[matched].first &&
            ValueText(value) == params[matched].second) {
            ++matched;
        }
    }
    return matched == params.size();
}
}  // namespace

std::string ValueText(const EventValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // The number is held as a double, so a whole one keeps its fraction: 3 reads "3.0", and an
    // expectation has to write it that way.
    return nlohmann::json(std::get<double>(value)).dump();
}

EventLog::EventLog(std::string service, std::string fileName)
    : service_(std::move(service)), fileName_(std::move(fileName)) {}

std::string EventLog::filePath() const {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName_).string();
}

void EventLog::Record(const std::string& name, std::vector<std::pair<std::string, EventValue>> parameters) {
    LoggedEvent event{NowText(), service_, name, std::move(parameters)};
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["service"] = event.service;
    line["name"] = event.name;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) line["parameters"][key] = AsJson(value);
    // Has to come before the move below, after which the event's name and parameters can no longer
    // be relied on.
    Remember(event);
    events_.push_back(std::move(event));
    if (events_.size() > kMaxEvents) events_.pop_front();

    // Without a data folder (a bare test world) the events stay in memory.
    if (engine::Application::persistentDataPath().empty()) return;
    Append(line.dump() + '\n');
}

void EventLog::Remember(const LoggedEvent& event) {
    // Each set stops taking new entries at its limit and keeps those it has. The name goes in
    // before the signature limit is tested, so a full signature set does not keep new names out.
    if (names_.size() < kMaxSignatures) names_.insert(event.name);
    if (signatures_.size() >= kMaxSignatures) return;
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto& [key, value] : event.parameters) params.emplace_back(key, ValueText(value));
    signatures_.insert(Signature(event.name, params));
}

void EventLog::Append(const std::string& line) {
    const std::string path = filePath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The size is read from disk only when the path changes, as it does with another data folder;
    // after that it is counted here. A file that does not exist yet counts as 0.
    if (sizedPath_ != path) {
        sizedPath_ = path;
        const auto size = std::filesystem::file_size(path, ignored);
        fileBytes_ = ignored ? 0 : size;
    }
    // Tested before writing: with 4194200 bytes in the file, a 150-byte line would pass the limit
    // of 4194304, so the file is moved aside first, replacing an earlier ".1", and the line starts
    // a new one.
    if (fileBytes_ + line.size() > kMaxFileBytes) {
        std::filesystem::rename(path, path + ".1", ignored);
        fileBytes_ = 0;
    }
    std::string problem;
    const bool appended = engine::DataFile::Append(path, line, problem);
    if (appended) fileBytes_ += line.size();
    if (!appended && reportedPath_ != path) {
        reportedPath_ = path;
        engine::Debug::LogError(service_ + " stand-in: " + problem + "; events are kept in memory only");
    }
}

// The file and its byte count are left alone, since fileBytes_ must go on describing what is on
// disk.
void EventLog::Clear() {
    events_.clear();
    names_.clear();
    signatures_.clear();
}

bool EventLog::Saw(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                   std::string& seen) const {
    seen.clear();
    bool found = false;
    for (const auto& event : events_) {
        if (event.name != name) continue;
        seen += (seen.empty() ? "" : "; ") + Describe(event);
        // The loop goes on after a match so that `seen` lists every remembered event of that name.
        if (!found) found = Matches(event, params);
    }
    if (seen.empty()) seen = "no " + service_ + " event named " + name;
    if (found) return true;
    // Events that left the memory window are still known by name and exact parameters.
    return params.empty() ? names_.count(name) > 0 : signatures_.count(Signature(name, params)) > 0;
}

}  // namespace sdk
