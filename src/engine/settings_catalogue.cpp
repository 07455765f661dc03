// Every setting, once: the key, its type, its default, what it may be, and what it is for.

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/console.h"
#include "platform/engine/float_chars.h"
#include "platform/settings.h"

namespace engine::Settings {

namespace {
using T = SettingType;
// High bound of a number without an upper limit. Accepts needs no special case for it, since every
// finite number is below infinity, while Allowed looks for it to choose its wording. Choice
// entries pass 0 and kAny merely to reach the choices argument behind them; neither bound is read
// for that type.
constexpr double kAny = std::numeric_limits<double>::infinity();

// Sorted by key; the families profile and the README name these keys.
constexpr std::array kCatalogue{
    SettingInfo{"ads.app_open_ads", T::Switch, "true", "app-open ads at all (off: none is loaded or shown)"},
    SettingInfo{"ads.app_open_unit", T::Text, "", "unit identifier of the app-open ad (per build)"},
    SettingInfo{"ads.auto_close_seconds", T::Number, "5",
                "headless: seconds an ad stays up before it closes itself", 0, kAny},
    SettingInfo{"ads.banner_unit", T::Text, "", "unit identifier of the banner (per build)"},
    SettingInfo{"ads.child_directed", T::Switch, "false",
                "tag every ad request as coming from an app directed at children"},
    SettingInfo{"ads.close_event", T::Choice, "normal", "how the ad network reports an ad closed", 0, kAny,
                "normal,late,twice,never"},
    SettingInfo{"ads.close_late_seconds", T::Number, "3", "delay of a late close event, in seconds", 0, kAny},
    SettingInfo{"ads.display_failure", T::Number, "0", "share of ads that fail to show", 0, 1},
    SettingInfo{"ads.event_thread", T::Choice, "main", "which thread delivers the ad network's events", 0,
                kAny, "main,worker,mixed"},
    SettingInfo{"ads.fallback_interstitial_unit", T::Text, "",
                "unit identifier of the second network's interstitial (per build)"},
    SettingInfo{"ads.fill.app_open", T::Number, "1", "share of app-open ad requests that fill", 0, 1},
    SettingInfo{"ads.fill.banner", T::Number, "1", "share of banner requests that fill", 0, 1},
    SettingInfo{"ads.fill.fallback_interstitial", T::Number, "1",
                "share of second-network interstitial requests that fill", 0, 1},
    SettingInfo{"ads.fill.interstitial", T::Number, "1", "share of interstitial requests that fill", 0, 1},
    SettingInfo{"ads.fill.mrec", T::Number, "1", "share of medium-rectangle requests that fill", 0, 1},
    SettingInfo{"ads.fill.rewarded", T::Number, "1", "share of rewarded-ad requests that fill", 0, 1},
    SettingInfo{"ads.init_latency", T::Number, "0.5", "seconds the mediation SDK takes to start", 0, kAny},
    SettingInfo{"ads.interstitial_first_minutes", T::Number, "0",
                "minutes after start before the first interstitial", 0, kAny},
    SettingInfo{"ads.interstitial_min_minutes", T::Number, "0", "least minutes between two interstitials", 0,
                kAny},
    SettingInfo{"ads.interstitial_unit", T::Text, "", "unit identifier of the interstitial (per build)"},
    SettingInfo{"ads.interstitials_on_drawing", T::Switch, "true",
                "interstitials on the colouring book's own steps"},
    SettingInfo{"ads.label_ads", T::Switch, "false", "label each ad panel with its kind"},
    SettingInfo{"ads.load_latency", T::Number, "1", "seconds an ad takes to load", 0, kAny},
    SettingInfo{"ads.mrec_unit", T::Text, "", "unit identifier of the medium rectangle (per build)"},
    SettingInfo{"ads.network_name", T::Text, "LocalNetwork", "the ad network's name in ad events"},
    SettingInfo{"ads.revenue", T::Number, "0.002", "revenue reported per ad shown", 0, kAny},
    SettingInfo{"ads.rewarded_unit", T::Text, "", "unit identifier of the rewarded ad (per build)"},
    SettingInfo{"ads.sdk_key", T::Text, "", "the mediation SDK key (per build, never logged)"},
    SettingInfo{"ads.seed", T::Number, "1", "seed of the ad network's fill and failure draws", 0,
                4294967295.0},
    SettingInfo{"ads.step_mode", T::Switch, "false", "the ad network waits to be stepped (tests)"},
    SettingInfo{"ads.watchdog.max_on_screen_seconds", T::Number, "90",
                "seconds an ad may stay up without a sign of life", 0, kAny},
    SettingInfo{"ads.watchdog.resume_grace_seconds", T::Number, "2",
                "seconds after the app resumes before a missing close is given up", 0, kAny},
    SettingInfo{"analytics.dependency", T::Choice, "available",
                "what the analytics services' dependency check reports", 0, kAny,
                "available,disabled,invalid,missing,permission,updating,updaterequired,other"},
    SettingInfo{"analytics.dependency_latency", T::Number, "0.1", "seconds the dependency check takes", 0,
                kAny},
    SettingInfo{"analytics.dependency_start_error", T::Switch, "false",
                "the dependency check fails to start"},
    SettingInfo{"analytics.fail", T::Switch, "false", "the analytics sink refuses every event"},
    SettingInfo{"app.colouring_open_first_visit", T::Switch, "false",
                "the colouring book is open on the first visit"},
    SettingInfo{"app.package_id", T::Text, "", "the app's package identifier (per build)"},
    SettingInfo{"app.parental_gate", T::Switch, "false",
                "a grown-up's question guards links, the store and settings"},
    SettingInfo{"app.parental_gate_rest_seconds", T::Number, "5",
                "seconds the parental gate rests after a miss", 0, 3600},
    SettingInfo{"app.product_name", T::Text, "Lexibo", "the app's name as the device shows it"},
    SettingInfo{"attribution.enabled", T::Switch, "true", "install attribution at all"},
    SettingInfo{"attribution.fail", T::Switch, "false", "the attribution sink refuses every event"},
    SettingInfo{"device.launch", T::Choice, "auto",
                "whether links and settings really open (auto: only with a display)", 0, kAny,
                "auto,always,never"},
    SettingInfo{"device.link_schemes", T::Text, "https http market",
                "the link schemes the app may open, separated by spaces"},
    SettingInfo{"device.network", T::Choice, "none", "network reachability (declared with the machine's own)",
                0, kAny, "reachable,carrier,none"},
    SettingInfo{"device.opener", T::Text, "xdg-open", "the program that opens links"},
    SettingInfo{"device.toast_seconds", T::Number, "2", "seconds a toast message stays up", 0, kAny},
    SettingInfo{"device.wifi_command", T::Text, "gnome-control-center wifi",
                "the command that opens the Wi-Fi settings"},
    SettingInfo{"engagement.offline_prompt", T::Choice, "block",
                "without a network: block with a prompt, or only notice", 0, kAny, "block,notice"},
    SettingInfo{"engagement.rating_prompt", T::Switch, "true", "the rating prompt at all"},
    SettingInfo{"notifications.clock", T::Text, "", "the notification clock's time (empty: the machine's)"},
    SettingInfo{"notifications.create", T::Choice, "ok", "whether scheduling a notification succeeds", 0,
                kAny, "ok,fail"},
    SettingInfo{"notifications.engagement", T::Switch, "true", "the monthly engagement notifications at all"},
    SettingInfo{"notifications.opened_from", T::Text, "none", "the notification the app was opened from"},
    SettingInfo{"notifications.permission", T::Choice, "granted", "the notification permission", 0, kAny,
                "granted,denied"},
    SettingInfo{"remote_config.failure", T::Choice, "none", "how the remote-configuration fetch fails", 0,
                kAny, "none,error,cancel,pending"},
    SettingInfo{"remote_config.file", T::Text, "", "JSON file the remote-configuration server serves"},
    SettingInfo{"remote_config.latency", T::Number, "0.3", "seconds a remote-configuration fetch takes", 0,
                kAny},
    SettingInfo{"remote_config.throttle_seconds", T::Number, "0",
                "seconds within which a second fetch is throttled", 0, kAny},
    SettingInfo{"store.app_details_link", T::Text, "", "the store page of this app (per build)"},
    SettingInfo{"store.more_apps_link", T::Text, "", "the store page of the publisher's apps (per build)"},
    SettingInfo{"store_review.launch", T::Choice, "ok", "whether the store's review flow launches", 0, kAny,
                "ok,fail"},
    SettingInfo{"store_review.latency_seconds", T::Number, "0.3", "seconds the review flow takes", 0, kAny},
    SettingInfo{"store_review.request", T::Choice, "ok", "whether the review request succeeds", 0, kAny,
                "ok,fail"},
};

// Writes a bound for the sentences Allowed builds. The characters are not null-terminated, so the
// string is made from the start and the end pointer. If the conversion reports an error,
// std::to_string steps in, with six decimals: 1 would then read 1.000000.
std::string Number(double value) {
    std::array<char, 32> text{};
    // The catalogue's bounds are few digits, which the shortest float text gives exactly.
    auto [end, error] = FloatToChars(text.data(), text.data() + text.size(), static_cast<float>(value));
    return error == std::errc() ? std::string(text.data(), end) : std::to_string(value);
}

// Whether value is one whole word of a comma-separated list. Case counts and spaces are not
// trimmed, so lists are written without spaces. For "ok,fail" and "fail", the first round compares
// "ok" and drops three characters, and the second compares the remaining "fail" and matches; "fai"
// would match neither. An empty list holds no word at all.
bool InChoices(std::string_view choices, std::string_view value) {
    while (!choices.empty()) {
        const auto comma = choices.find(',');
        // On the last word comma is npos, and substr then takes all that is left.
        if (choices.substr(0, comma) == value) return true;
        // Without this stop the last word would be tried forever: npos + 1 wraps round to 0, so
        // remove_prefix would remove nothing.
        if (comma == std::string_view::npos) break;
        choices.remove_prefix(comma + 1);
    }
    return false;
}
}  // namespace

// A view of the constant table, in the table's order. It stays valid for the whole run, and so do
// the pointers Find returns.
std::span<const SettingInfo> Catalogue() { return kCatalogue; }

// Compares the exact key with one entry after another, so the lookup itself does not depend on the
// table being sorted. Null means the key is not listed, and callers use that as the test:
// SetOverride declares a key on demand when it is found here.
const SettingInfo* Find(std::string_view key) {
    // By reference, because the address of the element is returned; the address of a copy would
    // dangle.
    for (const auto& setting : kCatalogue) {
        if (setting.key == key) return &setting;
    }
    return nullptr;
}

// Puts into words the rule that Accepts applies, for telling a person what a setting takes. The
// two switch over the same types, so a change to what one says or admits belongs in the other as
// well.
std::string Allowed(const SettingInfo& setting) {
    switch (setting.type) {
        case SettingType::Text:
            return "any text";
        case SettingType::Switch:
            // Names the plain pair; Accepts also takes 1, 0, yes, no, on and off.
            return "true or false";
        case SettingType::Choice: {
            std::string words(setting.choices);
            // The replacement keeps the comma at the same place and puts a space after it, so the
            // search goes on two characters further; starting at the comma again would find it
            // forever. "ok,fail" has its comma at 2, becomes "ok, fail", and the next search
            // starts at 4.
            for (auto at = words.find(','); at != std::string::npos; at = words.find(',', at + 2))
                words.replace(at, 1, ", ");
            return "one of " + words;
        }
        case SettingType::Number:
            // An infinite bound is left out of the sentence: a latency from 0 to kAny reads "a
            // number of at least 0", a share from 0 to 1 reads "a number from 0 to 1".
            if (std::isinf(setting.high)) return "a number of at least " + Number(setting.low);
            return "a number from " + Number(setting.low) + " to " + Number(setting.high);
    }
    // Each listed type has returned by now. As the switch has no default, a compiler can warn when
    // a new SettingType is not handled.
    return {};
}

// Checks a text against the setting's type and bounds without storing or converting it.
// SetFromFile and SetOverride do not call this themselves, so a caller who wants the rule applied
// asks here first.
bool Accepts(const SettingInfo& setting, std::string_view value) {
    switch (setting.type) {
        case SettingType::Text:
            return true;
        case SettingType::Switch: {
            std::string lower(value);
            // The cast matters: std::tolower is undefined for negative values, which a plain char
            // outside ASCII can have.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The same eight words GetBool understands, also in any case; keep both lists alike,
            // or a value accepted here would read as no answer there.
            return InChoices("true,false,1,0,yes,no,on,off", lower);
        }
        case SettingType::Choice:
            // Unlike a switch, a choice is compared as written: "late" is accepted for
            // ads.close_event, "Late" is not.
            return InChoices(setting.choices, value);
        case SettingType::Number: {
            double number = 0;
            auto [end, error] = FloatFromChars(value.data(), value.data() + value.size(), number);
            // The number has to use up the whole text, so "5s" is refused although it starts with
            // a 5. Both bounds are included: a share may be 0 or 1, but not 1.5. A value that is
            // not a number fails both comparisons and is refused too.
            return error == std::errc() && end == value.data() + value.size() && number >= setting.low &&
                   number <= setting.high;
        }
    }
    return false;
}

// Declares a key with the catalogue's default, so the code that reads a setting does not state a
// second one. Declare ends by notifying, so onChange can already run before this returns, with the
// value then in force.
void DeclareListed(const std::string& key, std::function<void(const std::string&)> onChange) {
    const auto* setting = Find(key);
    // An unlisted key is reported but still declared, with an empty default; its callback is
    // attached and later overrides of it are taken.
    if (!setting) Debug::LogError("setting " + key + " is not in the settings catalogue");
    Declare(key, setting ? std::string(setting->defaultValue) : std::string(), std::move(onChange));
}

// The default in the table, whatever the environment, the settings file or an override say:
// ads.load_latency gives "1" here even while it is overridden with "3". An unlisted key and a
// setting whose default is empty give the same result; Find tells them apart.
std::string DefaultOf(std::string_view key) {
    const auto* setting = Find(key);
    return setting ? std::string(setting->defaultValue) : std::string();
}

}  // namespace engine::Settings
