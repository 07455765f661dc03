#pragma once
// Calls a stand-in owes the app later, run on the main thread from the current world's frame
// loop once their real-time delay has passed, the way an SDK completes its tasks.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sdk {

class DeferredCalls : public std::enable_shared_from_this<DeferredCalls> {
public:
    // Runs `call` at the start of the first frame at least `seconds` of real time from now.
    void After(double seconds, std::function<void()> call);
    std::size_t pending() const { return calls_.size(); }
    // Runs the calls that are due (the frame loop does this).
    void RunDue();

private:
    struct Call {
        double due;
        std::uint64_t order;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
    std::uint64_t next_ = 0;
};

}  // namespace sdk
