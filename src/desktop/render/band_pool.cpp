/*
 * Hands one job at a time to long-lived threads and waits for them. Run publishes the job under
 * the mutex with a new generation number; each Serve loop wakes, calls it and counts itself out.
 * Calls to Run must not overlap, as they share one job slot.
 */
#include "desktop/render/band_pool.h"

#include <algorithm>

namespace desktop {

BandPool::BandPool(int bands) : bands_(std::max(bands, 1)) {
    for (int band = 1; band < bands_; ++band) threads_.emplace_back([this, band] { Serve(band); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandPool::Run(const std::function<void(int band)>& work) {
    if (bands_ == 1) {
        work(0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        running_ = bands_ - 1;
        ++generation_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    work_ = nullptr;
}

void BandPool::Serve(int band) {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Comparing with seen keeps a thread from running one job twice, and lets a thread not
            // yet waiting still catch it.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            work = work_;
        }
        (*work)(band);
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        done_.notify_one();
    }
}

}  // namespace desktop
