/*
 * Points the remote_config.file setting at a named pipe and checks that an immediate fetch ends as
 * Faulted, with the reason on the console, within two world steps.
 */
#include <sys/stat.h>

#include <optional>

#include "analytics_fixture.h"

namespace {

class RemoteFileTest : public AnalyticsFixture {};

TEST_F(RemoteFileTest, AServerFileThatIsNoRegularFileFailsTheFetchWithoutBlocking) {
    world.ExpectLogged("remote.fifo is not a regular file");
    const auto fifo = dir() / "remote.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Set("remote_config.file", fifo.string());
    // Starts empty, so the comparison below also fails if the callback never ran.
    std::optional<platform::FetchTaskState> state;
    remote->FetchAsync(std::chrono::seconds(0), [&](platform::FetchTaskState done) { state = done; });
    world.Step(2);
    EXPECT_EQ(state, platform::FetchTaskState::Faulted);
    EXPECT_TRUE(world.console().ContainsText("setting remote_config.file: " + fifo.string() +
                                             " is not a regular file"));
}

}  // namespace
