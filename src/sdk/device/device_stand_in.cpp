/*
 * Answers the app's device requests from settings and from the state of this machine. Links and
 * the Wi-Fi settings both go through Launch, which decides by "device.launch" and the display
 * whether to start a program with StartDetached or only log the request. Toasts are drawn on one
 * overlay that is reused, and a generation counter decides which timer may hide it. The
 * constructor declares the settings the methods read, and they are looked up again at each call,
 * so a changed setting takes effect on the next one.
 */
#include "sdk/device/device_stand_in.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/links/link_scheme.h"
#include "engine/world.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "sdk/common/settings_values.h"

namespace sdk {

namespace {
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

std::string MachineNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "none";
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may be listed without an address, so the null test must precede the look at
        // its family. The first interface that fits ends the loop.
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK) &&
             (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    }
    freeifaddrs(list);
    return up ? "reachable" : "none";
}

// Learns whether exec worked through a close-on-exec pipe. A successful exec closes the write end,
// so the parent reads end of file (0 bytes); a failed one sends its errno as one whole int, which
// becomes the error text. The caller therefore waits only until the program has started or failed,
// not until it ends.
bool StartDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    // Everything the children touch is made before fork: only exec and _exit run after it.
    std::vector<char*> args;
    // execvp wants non-const pointers but does not change the strings; they stay owned by argv,
    // which outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // A second fork hands the program to init, so nobody has to reap it.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            const int failed = errno;
            [[maybe_unused]] const auto written = write(report[1], &failed, sizeof failed);
            _exit(127);
        }
        // The middle process leaves at once, and its exit status tells the parent whether the
        // second fork worked.
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent's own write end must be closed before the read below, which would otherwise never
    // see end of file.
    close(report[1]);
    int status = 0;
    // Reaps the middle process, which would otherwise stay a zombie; a wait broken off by a signal
    // is repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failed = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &failed, sizeof failed);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // Looked at before the byte count, because a failed second fork also leaves the pipe empty and
    // would pass for a successful start.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "could not fork";
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof failed)) {
        error = std::strerror(failed);
        return false;
    }
    return true;
}

DeviceStandIn::DeviceStandIn() { DeclareSettings(); }

void DeviceStandIn::DeclareSettings() {
    // The one default that is not in the catalogue: the machine's own state.
    if (!engine::Settings::IsDeclared("device.network"))
        engine::Settings::Declare("device.network", MachineNetwork());
    DeclareSetting("device.opener");
    DeclareSetting("device.wifi_command");
    DeclareSetting("device.launch");
    DeclareSetting(engine::Links::kSchemesKey);
    DeclareSetting("device.toast_seconds");
    DeclareSetting("app.package_id");
    DeclareSetting("app.product_name");
}

platform::NetworkReachability DeviceStandIn::internetReachability() const {
    const std::string network = TextSetting("device.network");
    if (network == "reachable") return platform::NetworkReachability::ReachableViaLocalArea;
    if (network == "carrier") return platform::NetworkReachability::ReachableViaCarrier;
    if (network != "none") {
        engine::Debug::LogError("setting device.network: '" + network +
                                "' is not one of reachable, carrier, none; reporting none");
    }
    return platform::NetworkReachability::NotReachable;
}

void DeviceStandIn::ShowToast(const std::string& message) {
    engine::Debug::Log("Toast: " + message);
    // Without a world there is nothing to draw on, so the toast is only logged.
    if (!engine::World::CurrentOrNull()) return;
    if (!toast_) {
        auto* root = engine::GameObject::CreateUI("Toast");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = 32000;
        auto* panel = engine::GameObject::CreateUI("ToastPanel", root->transform());
        auto* rect = panel->transform()->asRect();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        rect->sizeDelta = {560, 72};
        rect->SetAnchoredPosition({0, 140});
        auto* background = panel->AddComponent<engine::Image>();
        background->color = engine::Color(0.1f, 0.1f, 0.1f, 0.85f);
        background->raycastTarget = false;
        auto* label = engine::GameObject::CreateUI("ToastText", panel->transform());
        auto* labelRect = label->transform()->asRect();
        labelRect->anchorMin = {0, 0};
        labelRect->anchorMax = {1, 1};
        labelRect->sizeDelta = {-24, -12};
        auto* text = label->AddComponent<engine::Text>();
        text->color = engine::Color::white();
        text->fontSize = 26;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        // The overlay is kept in toast_ for later toasts, so it has to outlive the scene in which
        // it was first shown.
        engine::Object::DontDestroyOnLoad(root);
        toast_ = root;
        toastText_ = text;
    }
    toastText_->text = message;
    toast_->SetActive(true);
    // Each toast takes a new number, which its timer carries. If toast 2 appears while toast 1 is
    // still up, timer 1 finds 1 against 2 and does nothing, and timer 2 hides the overlay.
    const std::uint64_t generation = ++toastGeneration_;
    later_->After(NumberSetting("device.toast_seconds"), [this, generation] { HideToast(generation); });
}

void DeviceStandIn::HideToast(std::uint64_t generation) {
    // A newer toast keeps the overlay for its own full time.
    if (generation == toastGeneration_ && toast_) toast_->SetActive(false);
}

std::string DeviceStandIn::toastShown() const {
    // The label keeps its last text after hiding, so the overlay's active state decides whether
    // that text counts as shown.
    return toast_ && toast_->activeSelf() && toastText_ ? toastText_->text : "";
}

// True means the request was accepted, which includes being only logged under "never", or under
// "auto" without a display. False means an unknown mode or a program that did not start. "always"
// skips the display test.
bool DeviceStandIn::Launch(const std::vector<std::string>& argv, const std::string& what,
                           const std::string& setting) {
    const std::string mode = TextSetting("device.launch");
    if (mode != "auto" && mode != "always" && mode != "never") {
        engine::Debug::LogError("setting device.launch: '" + mode +
                                "' is not one of auto, always, never; not opening");
        return false;
    }
    if (mode == "never" || (mode == "auto" && !HasDisplay())) {
        engine::Debug::Log("device: " + what + " requested (not opened here)");
        return true;
    }
    std::string error;
    if (!StartDetached(argv, error)) {
        engine::Debug::LogError("device: cannot open " + what + " with the program of setting " + setting +
                                ": " + error);
        return false;
    }
    engine::Debug::Log("device: " + what + " opened");
    return true;
}

bool DeviceStandIn::OpenURL(const std::string& url) {
    // Counted before the checks, so refused links are included.
    ++linksRequested_;
    // The link is one argument; one that starts with '-' would be read as an option.
    if (url.empty() || url.front() == '-') {
        engine::Debug::LogError("device: refusing to open a link that is empty or starts with '-'");
        return false;
    }
    if (auto problem = engine::Links::SchemeProblem(url); !problem.empty()) {
        engine::Debug::LogError("device: refusing to open a link that " + problem);
        return false;
    }
    // The link is passed as an argument of its own and no shell reads it, so characters such as &
    // or ; in it have no special meaning.
    return Launch({TextSetting("device.opener"), url}, "a link", "device.opener");
}

bool DeviceStandIn::OpenWifiSettings() {
    std::istringstream words(TextSetting("device.wifi_command"));
    std::vector<std::string> argv;
    // Splits at white space only and knows no quoting, so an argument cannot contain a space. A
    // blank setting gives an empty list, which StartDetached turns down with "no program given".
    for (std::string word; words >> word;) argv.push_back(word);
    return Launch(argv, "the Wi-Fi settings", "device.wifi_command");
}

std::string DeviceStandIn::packageIdentifier() const { return TextSetting("app.package_id"); }

std::string DeviceStandIn::productName() const { return TextSetting("app.product_name"); }

}  // namespace sdk
