/*
 * Checks what the device layer reports and which outside programs it starts, all steered by
 * settings. Reachability, identity and toasts are read back directly or through the log. For links
 * and the Wi-Fi settings, a small shell script takes the place of the system opener and writes the
 * arguments it received to a file, which the tests then compare. Tests that expect no launch wait
 * briefly and check that this file was not created. The script runs in real time, so those waits
 * use the real clock, while toasts follow the simulated one.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "analytics_fixture.h"

using engine::LogType;
using platform::NetworkReachability;

namespace {

class DeviceTest : public AnalyticsFixture {};

struct Network {
    const char* setting;
    NetworkReachability expected;
};

class DeviceNetwork : public DeviceTest, public ::testing::WithParamInterface<Network> {};

TEST_P(DeviceNetwork, ReachabilityComesFromTheSetting) {
    Set("device.network", GetParam().setting);
    EXPECT_EQ(device->internetReachability(), GetParam().expected);
}

// The setting doubles as the suffix of the test's name, so a new entry needs a unique word without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Settings, DeviceNetwork,
                         ::testing::Values(Network{"reachable", NetworkReachability::ReachableViaLocalArea},
                                           Network{"carrier", NetworkReachability::ReachableViaCarrier},
                                           Network{"none", NetworkReachability::NotReachable}),
                         [](const auto& test) { return std::string(test.param.setting); });

TEST_F(DeviceTest, AnUnknownNetworkSettingIsNamedAndReadsAsNotReachable) {
    // The value sounds plausible but is not in the accepted list. It has to read as no connection
    // rather than as a guessed one.
    Set("device.network", "wifi");
    EXPECT_EQ(device->internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(world.Logged(
        LogType::Error,
        "setting device.network: 'wifi' is not one of reachable, carrier, none; reporting none"));
}

TEST_F(DeviceTest, TheDefaultNetworkIsTheMachines) {
    EXPECT_EQ(engine::Settings::GetString("device.network"), sdk::MachineNetwork());
}

TEST_F(DeviceTest, IdentityComesFromTheSettings) {
    Set("app.package_id", "org.example.kids");
    Set("app.product_name", "Lexibo Test");
    EXPECT_EQ(device->packageIdentifier(), "org.example.kids");
    EXPECT_EQ(device->productName(), "Lexibo Test");
}

TEST_F(DeviceTest, AToastIsAnOverlayThatGoesAwayAndIsLogged) {
    // The first toast would end at second 2. The second is shown at second 1 and so lasts until 3:
    // it is still there at 2.5 and gone at 3.5. Had the first one's timer been left running, the
    // text would already be missing at 2.5.
    Set("device.toast_seconds", "2");
    device->ShowToast("Ads not ready yet!");
    EXPECT_TRUE(world.Logged(LogType::Log, "Toast: Ads not ready yet!"));
    EXPECT_EQ(device->toastShown(), "Ads not ready yet!");
    // The overlay is looked up by its path in the scene, so renaming one of these objects breaks
    // the test.
    ASSERT_NE(world.Find("Toast/ToastPanel/ToastText"), nullptr);
    world.StepSeconds(1);
    device->ShowToast("No internet connection!");
    world.StepSeconds(1.5f);
    EXPECT_EQ(device->toastShown(), "No internet connection!") << "a newer toast keeps its full time";
    world.StepSeconds(1);
    EXPECT_EQ(device->toastShown(), "");
}

class DeviceOpenerTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The space in the file name is intended. It shows that device.opener is taken as one
        // whole path, whereas device.wifi_command is split at spaces.
        script = dir() / "fake opener";
        argsFile = dir() / "args.txt";
        // The script prints each argument in brackets on its own line, so split or joined
        // arguments become visible. It writes to a temporary name and renames it afterwards, so
        // the awaited file never appears half written. The stream is a temporary object and closes
        // at the end of the statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '"
                              << argsFile.string() << ".tmp'\nmv '" << argsFile.string() << ".tmp' '"
                              << argsFile.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        Set("device.opener", script.string());
        // Real launching is switched on for these tests, which is harmless because the opener is
        // the script above.
        Set("device.launch", "always");
    }

    // The opener runs detached; its output appears in full once it is done.
    std::string WaitForArgs() const {
        // Polls for up to 500 times 10 ms, about five seconds. If the file never appears, the
        // result is an empty string and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(argsFile);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path script, argsFile;
};

TEST_F(DeviceOpenerTest, TheLinkArrivesAsOneArgumentUntouchedByAnyShell) {
    // The link holds a space, both kinds of quotes, a wildcard, a pipe, a redirection and two
    // command substitutions. Any shell on the way would split it, change it or create one of the
    // files looked for below.
    const std::string url =
        "https://example.test/a b?x=1&y=$(touch pwned);`touch pwned2`|cat>out 'q' \"d\" *";
    EXPECT_TRUE(device->OpenURL(url));
    EXPECT_EQ(WaitForArgs(), "[" + url + "]\n");
    EXPECT_FALSE(std::filesystem::exists(dir() / "pwned"));
    // A relative path in a substituted command would land in the working directory, so that place
    // is checked as well as the test's own.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_FALSE(world.console().ContainsText("example.test")) << "links are not logged";
}

TEST_F(DeviceOpenerTest, TheWifiSettingsCommandIsAnArgumentList) {
    world.ExpectLogged("device.wifi_command: No such file or directory");
    // Splitting at the space leaves a first word ending in "fake", which names no program, hence
    // the expected "No such file" error. The double space before "wifi" must not produce an empty
    // argument, as the later output of just two brackets shows.
    Set("device.wifi_command", script.string() + " network  wifi");
    EXPECT_FALSE(device->OpenWifiSettings()) << "a path with a space splits into words";
    const auto linked = dir() / "opener";
    // The link gives the same script a path without the space in its name, so the command can be
    // split correctly.
    std::filesystem::create_symlink(script, linked);
    Set("device.wifi_command", linked.string() + " network  wifi");
    EXPECT_TRUE(device->OpenWifiSettings());
    EXPECT_EQ(WaitForArgs(), "[network]\n[wifi]\n");
}

TEST_F(DeviceOpenerTest, AMissingOpenerIsReportedWithItsSetting) {
    world.ExpectLogged("cannot open a link with the program of setting device.opener");
    Set("device.opener", (dir() / "no-such-opener").string());
    EXPECT_FALSE(device->OpenURL("https://example.test/"));
    EXPECT_TRUE(world.console().ContainsText(
        "device: cannot open a link with the program of setting device.opener: "));
}

TEST_F(DeviceOpenerTest, ALinkThatLooksLikeAnOptionIsRefused) {
    world.ExpectLogged("refusing to open a link that is empty or starts with '-'");
    EXPECT_FALSE(device->OpenURL("--help"));
    EXPECT_FALSE(device->OpenURL(""));
    // The opener would run detached, so a wrongly started one needs a moment before its file could
    // show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(argsFile));
}

// Whatever set it, a link of another scheme never reaches the opener (nor the log).
TEST_F(DeviceOpenerTest, OnlyTheListedSchemesReachTheOpener) {
    world.ExpectLogged("device: refusing to open a link that has the scheme \"file\"");
    world.ExpectLogged("device: refusing to open a link that has the scheme \"javascript\"");
    world.ExpectLogged("device: refusing to open a link that has no scheme");
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm -e sh", "javascript:alert(1)"}) {
        EXPECT_FALSE(device->OpenURL(link)) << link;
    }
    EXPECT_TRUE(world.console().ContainsText("device: refusing to open a link that has the scheme \"file\""));
    EXPECT_TRUE(world.console().ContainsText("device: refusing to open a link that has no scheme"));
    EXPECT_FALSE(world.console().ContainsText("/etc/passwd")) << "links are not logged";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(argsFile));
    // An accepted scheme at the end proves that the script and settings work, so the missing file
    // before it really came from the refusals.
    EXPECT_TRUE(device->OpenURL("market://details?id=app"));
    EXPECT_EQ(WaitForArgs(), "[market://details?id=app]\n");
}

TEST_F(DeviceOpenerTest, WithoutLaunchingLinksAreOnlyLogged) {
    Set("device.launch", "never");
    // The calls still return true when launching is off, so callers see a request as handled even
    // though no program runs.
    EXPECT_TRUE(device->OpenURL("https://example.test/"));
    EXPECT_TRUE(device->OpenWifiSettings());
    EXPECT_TRUE(world.Logged(LogType::Log, "device: a link requested (not opened here)"));
    EXPECT_TRUE(world.Logged(LogType::Log, "device: the Wi-Fi settings requested (not opened here)"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(argsFile));
}

}  // namespace
