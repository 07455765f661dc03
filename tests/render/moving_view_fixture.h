#pragma once
// A 96x128 target drawing a world through a camera whose view the tests move, beside a pipeline
// that draws the same frames from scratch: what the target kept against what it should show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "platform/render.h"
#include "support/test_world.h"

namespace render_testing {

class MovingViewFixture : public ::testing::Test {
public:
    static constexpr int kWidth = 96, kHeight = 128;
    static constexpr float kSize = 4;  // the camera's orthographic size at the start

protected:
    void SetUp() override {
        world_.LoadEmpty();
        target_ = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
        pipeline().SetTarget(target_.get());
        reference_ = std::make_unique<engine::RenderPipeline>(world_.world());
        reference_->SetDamageTracking(false);
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->orthographicSize = kSize;
        camera_->backgroundColor = engine::Color::white();
    }

    engine::RenderPipeline& pipeline() { return world_.world().Extension<engine::RenderPipeline>(); }

    // The same frame drawn from scratch, into a target that kept nothing.
    std::shared_ptr<engine::Texture> Fresh() {
        auto fresh = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
        reference_->Render(*fresh);
        return fresh->Capture();
    }

    // The first pixel where the frames differ, or success.
    static ::testing::AssertionResult Same(const engine::Texture& a, const engine::Texture& b) {
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            if (a.pixels()[i] != b.pixels()[i]) {
                return ::testing::AssertionFailure()
                       << "pixel " << i % kWidth << ", " << i / kWidth << " is " << std::hex << a.pixels()[i]
                       << ", from scratch " << b.pixels()[i];
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Mean difference per channel, in 1/255 steps.
    static double MeanDifference(const engine::Texture& a, const engine::Texture& b) {
        double total = 0;
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                total += std::abs(static_cast<int>((a.pixels()[i] >> (8 * c)) & 0xFF) -
                                  static_cast<int>((b.pixels()[i] >> (8 * c)) & 0xFF));
            }
        }
        return total / (4.0 * static_cast<double>(a.pixels().size()));
    }

    testing_world::TestWorld world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    std::unique_ptr<engine::RenderPipeline> reference_;
    engine::Camera* camera_ = nullptr;
};

}  // namespace render_testing
