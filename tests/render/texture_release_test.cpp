// A picture decoded from a file gives its pixels back and decodes the same pixels again when
// next read, as the same texture to the renderer; a picture made or changed in memory keeps its
// pixels; a file that went meanwhile leaves the picture transparent, with an error. A picture
// drawn wholly off the frame is not decoded for it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/media/story_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class TextureReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop::InstallImageLoader();
        world_.LoadEmpty();
        fs::create_directories(folder_);
        desktop::Picture picture{5, 3, {}};
        for (int i = 0; i < 15; ++i) {
            const auto v = static_cast<std::uint8_t>(i * 17);
            picture.rgba.insert(picture.rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 40,
                                                     static_cast<std::uint8_t>(i % 2 ? 255 : 90)});
        }
        desktop::SavePng(file_, picture);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    testing_world::TestWorld world_;
    const fs::path folder_ =
        fs::temp_directory_path() / ("lexibo-texture-release-" + std::to_string(::getpid()));
    const std::string file_ = (folder_ / "picture.png").string();
};

TEST_F(TextureReleaseTest, ADecodedPictureComesBackWithTheSamePixelsRevisionAndSerial) {
    auto texture = Texture::Load(file_);
    ASSERT_NE(texture, nullptr);
    const auto pixels = texture->pixels();
    const auto revision = texture->revision(), serial = texture->serial();
    EXPECT_TRUE(texture->reloadable());
    EXPECT_TRUE(texture->Release());
    EXPECT_TRUE(texture->released());
    EXPECT_FALSE(texture->Release()) << "nothing left to give back";
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);

    // Row 0 is the bottom row of the file.
    EXPECT_EQ(texture->GetPixel(1, 0), Color::FromBytes(187, 68, 40, 255));
    EXPECT_FALSE(texture->released());
    EXPECT_EQ(texture->pixels(), pixels);
    EXPECT_EQ(texture->revision(), revision);
    EXPECT_EQ(texture->serial(), serial);

    // A copy of a released picture is the picture.
    texture->Release();
    const Texture copy(*texture);
    EXPECT_EQ(copy.pixels(), pixels);
}

TEST_F(TextureReleaseTest, APictureMadeOrChangedInMemoryKeepsItsPixels) {
    Texture made(2, 2);
    made.SetPixel(0, 0, Color::white());
    EXPECT_FALSE(made.reloadable());
    EXPECT_FALSE(made.Release());

    for (const auto change :
         {+[](Texture& t) { t.SetPixel(0, 0, Color::white()); }, +[](Texture& t) { t.Fill(Color::white()); },
          +[](Texture& t) { t.mutablePixels()[0] = 0xffffffffu; }}) {
        auto texture = Texture::Load(file_);
        ASSERT_NE(texture, nullptr);
        texture->Release();
        change(*texture);
        EXPECT_FALSE(texture->released());
        EXPECT_FALSE(texture->reloadable());
        EXPECT_FALSE(texture->Release());
        EXPECT_EQ(texture->pixels()[0], 0xffffffffu);
    }
}

TEST_F(TextureReleaseTest, AFileGoneMeanwhileLeavesTheSizeAndNoPixels) {
    auto texture = Texture::Load(file_);
    ASSERT_NE(texture, nullptr);
    texture->Release();
    fs::remove(file_);
    world_.ExpectLogged("picture.png");
    ASSERT_EQ(texture->pixels().size(), 15u);
    for (const std::uint32_t pixel : texture->pixels()) EXPECT_EQ(pixel, 0u);
}

// A quad of the picture from (x, y), 10 pixels a side, drawn into a fresh 40 x 30 frame.
std::shared_ptr<Texture> Drawn(const Texture& picture, float x, float y) {
    auto target = desktop::SdlDrawTarget::CreateOffscreen(40, 30);
    target->Clear(Color::white());
    const Color white = Color::white();
    target->DrawGeometry(&picture,
                         {{{x, y}, white, {0, 0}},
                          {{x + 10, y}, white, {1, 0}},
                          {{x + 10, y + 10}, white, {1, 1}},
                          {{x, y + 10}, white, {0, 1}}},
                         {0, 1, 2, 0, 2, 3});
    return target->Capture();
}

TEST_F(TextureReleaseTest, APictureDrawnOffTheFrameIsNotDecodedAndOneOnItIs) {
    auto texture = Texture::Load(file_);
    ASSERT_NE(texture, nullptr);
    const auto blank = Drawn(Texture(1, 1), -50, -50);
    struct Case {
        float x, y;
        bool covers;
    };
    for (const Case c : {Case{-10, 5, false}, Case{40, 5, false}, Case{5, -10, false}, Case{5, 30, false},
                         Case{-9.5f, 5, true}, Case{39.5f, 5, true}, Case{5, 29.5f, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        texture->Release();
        const auto frame = Drawn(*texture, c.x, c.y);
        EXPECT_EQ(texture->released(), !c.covers);
        EXPECT_EQ(frame->pixels() != blank->pixels(), c.covers);
    }
}

}  // namespace
