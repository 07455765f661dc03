#pragma once
// A small scene drawn offscreen: a 64x64 target and a camera at the origin showing 8x8 world
// units, so one world unit is 8 pixels and world (0, 0) lands on pixel (32, 32).

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <memory>
#include <string>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "platform/render.h"
#include "support/test_world.h"

namespace render_testing {

constexpr int kSize = 64;
constexpr float kPixelsPerUnit = 8;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.LoadEmpty();
        target_ = desktop::SdlDrawTarget::CreateOffscreen(kSize, kSize);
        ASSERT_NE(target_, nullptr);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->orthographicSize = kSize / kPixelsPerUnit / 2;
        camera_->backgroundColor = engine::Color::black();
    }

    // Draws a frame and reads it back.
    std::shared_ptr<engine::Texture> Render() {
        world_.world().Extension<engine::RenderPipeline>().Render(*target_);
        return target_->Capture();
    }

    // Pixel at a world point.
    static engine::Color At(const engine::Texture& frame, float worldX, float worldY) {
        return frame.GetPixel(static_cast<int>(kSize / 2 + worldX * kPixelsPerUnit),
                              static_cast<int>(kSize / 2 + worldY * kPixelsPerUnit));
    }

    // A white texture, `size` pixels square.
    static std::shared_ptr<engine::Texture> WhiteTexture(int size = 8) {
        auto texture = std::make_shared<engine::Texture>(size, size, "white");
        texture->Fill(engine::Color::white());
        texture->Apply();
        return texture;
    }

    // A sprite of `units` world units square, centred on `position`.
    engine::SpriteRenderer* AddSprite(const char* name, engine::Vector3 position, float units,
                                      engine::Color color) {
        auto* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = engine::Sprite::Create(WhiteTexture(), 8 / units);
        renderer->color = color;
        return renderer;
    }

    testing_world::TestWorld world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    engine::Camera* camera_ = nullptr;
};

// Colours compared by 8-bit channels within a tolerance.
inline ::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected,
                                       float tolerance = 0.03f) {
    const bool close =
        std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance;
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << actual.ToString() << ", expected " << expected.ToString();
}

// A case's name as a test's: letters and digits kept, anything else '_'.
inline std::string CaseName(std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// Two frames of one size byte for byte; else the first pixel that differs, with both values.
inline ::testing::AssertionResult SameFrames(const engine::Texture& a, const char* aName,
                                             const engine::Texture& b, const char* bName) {
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        if (a.pixels()[i] != b.pixels()[i]) {
            return ::testing::AssertionFailure()
                   << "pixel " << i % static_cast<std::size_t>(a.width()) << ", "
                   << i / static_cast<std::size_t>(a.width()) << " is " << std::hex << a.pixels()[i] << " "
                   << aName << ", " << b.pixels()[i] << " " << bName;
        }
    }
    return ::testing::AssertionSuccess();
}

// A world's frames from its own pipeline, which keeps what it can between frames, against the
// first frame of a new pipeline of the same world, drawn from scratch.
template <class Param>
class KeptFramesTest : public ::testing::TestWithParam<Param> {
protected:
    // An empty world, its `width` x `height` target, and a clearing camera at the origin showing
    // `orthographicSize` world units above and below.
    void Start(int width, int height, float orthographicSize) {
        world_.LoadEmpty();
        target_ = desktop::SdlDrawTarget::CreateOffscreen(width, height);
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->orthographicSize = orthographicSize;
        camera_->backgroundColor = engine::Color(0.2f, 0.3f, 0.4f, 1);
    }

    engine::RenderPipeline& pipeline() { return world_.world().Extension<engine::RenderPipeline>(); }

    // This frame of the world's pipeline against a new pipeline's first frame, byte for byte.
    ::testing::AssertionResult MatchesFresh() {
        pipeline().Render(*target_);
        auto fresh = desktop::SdlDrawTarget::CreateOffscreen(target_->width(), target_->height());
        fresh_.push_back(std::make_unique<engine::RenderPipeline>(world_.world()));
        fresh_.back()->Render(*fresh);
        return SameFrames(*target_->Capture(), "kept", *fresh->Capture(), "from scratch");
    }

    testing_world::TestWorld world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    engine::Camera* camera_ = nullptr;
    // Kept to the end: a pipeline stays registered with the world.
    std::deque<std::unique_ptr<engine::RenderPipeline>> fresh_;
};

}  // namespace render_testing
