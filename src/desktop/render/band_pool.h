#pragma once
// A few threads that draw bands of one frame at once: Run calls the work for every band, band 0
// on the calling thread and the rest on the pool's threads, and returns when all are done.
//
//   BandPool pool(2);
//   pool.Run([&](int band) { DrawRows(band); });

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace desktop {

class BandPool {
public:
    // `bands` at least 1; one thread fewer than bands is started.
    explicit BandPool(int bands);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int bands() const { return bands_; }
    void Run(const std::function<void(int band)>& work);

private:
    void Serve(int band);

    int bands_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    std::uint64_t generation_ = 0;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace desktop
