// The one picture loader: the header decides before any decoding whether a picture is within the
// limits, the error names the file and the size, and the decoded picture has its header's size.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/media/story_clip_writer.h"
#include "desktop/picture/picture_file.h"
#include "desktop/render/sdl_draw_target.h"
#include "platform/console.h"
#include "platform/render/texture.h"

namespace fs = std::filesystem;
using desktop::PictureError;
using desktop::PictureHeader;

namespace {

// Writes the highest byte first, the order PNG uses: 4096 becomes 0, 0, 16, 0.
void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG that is only its signature and header: what a picture bomb needs to claim its size.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts only the data after the chunk's name: two sizes of 4 bytes and five single
    // bytes make 13.
    Put32(bytes, 13);
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    Put32(bytes, width);
    Put32(bytes, height);
    // The CRC stays zero instead of being computed, so the size has to be readable without
    // checking it.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour, methods, CRC
    return bytes;
}

// A JPEG's start: SOI, an APP0 segment to skip, then a baseline frame header.
std::vector<std::uint8_t> JpegHeader(int width, int height) {
    std::vector<std::uint8_t> bytes{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 'J', 'F'};
    // Height comes before width, each with its high byte first: 640 x 480 is written 0x01, 0xe0,
    // 0x02, 0x80. The length 0x0b counts its own two bytes too.
    bytes.insert(bytes.end(), {0xff, 0xc0, 0x00, 0x0b, 8, static_cast<std::uint8_t>(height >> 8),
                               static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                               static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
    return bytes;
}

// The same size gives the same bytes on every call, so a test can save one pattern and compare
// with another. Colour bytes step by 7 and wrap at 256; each fourth byte, the alpha, is then made
// opaque.
desktop::Picture Pattern(int width, int height) {
    desktop::Picture picture{width, height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 7);
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A JPEG frame header of 264 x 264 whose segment runs past the end (and holds no zero byte), then
// an SVG drawing of the same size: a decoder that guesses the format from the content draws it.
std::vector<std::uint8_t> JpegHeaderThenSvg() {
    // The size 264 is 0x0108, so each side is written 1, 8. The segment claims 0x0101, or 257
    // bytes, more than the header and the drawing have together.
    std::vector<std::uint8_t> bytes{0xff, 0xd8, 0xff, 0xc0, 0x01, 0x01, 8, 1, 8, 1, 8, 1, 1, 0x11, 1};
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="264" height="264"><rect width="264" height="264"/></svg>)";
    bytes.insert(bytes.end(), svg.begin(), svg.end());
    return bytes;
}

// Gives each test its own empty directory. The process id in the name keeps test programs running
// at the same time apart, and the destructor removes the directory before the next test of this
// process makes it again.
class PictureFileTest : public ::testing::Test {
protected:
    PictureFileTest() {
        dir = fs::temp_directory_path() / ("lexibo-pictures-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~PictureFileTest() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller gets the path to read.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    }
    fs::path dir;
};

// The bytes are mostly no more than a header, so a case within the limits can have its header
// checked but could not be decoded.
struct LimitCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint64_t maxPixels;
    const char* refusal;  // the part of the error after the file name, or "" when within limits
};

class PictureLimitsTest : public PictureFileTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PictureLimitsTest, TheHeaderDecidesBeforeDecoding) {
    const auto& c = GetParam();
    // The name ends in .png for the JPEG cases too: the format is read from the bytes, and the
    // name serves the error text.
    const std::string name = "pack/" + std::string(c.name) + ".png";
    const PictureHeader header = desktop::ReadPictureHeader(c.bytes, name);
    const desktop::PictureLimits limits{engine::Texture::kMaxSide, c.maxPixels};
    if (!*c.refusal) {
        EXPECT_NO_THROW(desktop::CheckPictureLimits(header, limits, name));
        return;
    }
    try {
        // These bytes hold no image data, so decoding first would end in a different error. The
        // exact text below shows that the size was refused before that.
        desktop::LoadPicture(c.bytes, name, limits);
        FAIL() << "loaded";
    } catch (const PictureError& error) {
        EXPECT_EQ(std::string(error.what()), name + ": " + c.refusal);
    }
}

// The limits are tried at their edges: 4096 a side passes and 4097 fails, even when the picture is
// one pixel wide. The 100x100 picture has 10000 pixels, one more than its budget of 9999.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureLimitsTest,
    ::testing::Values(
        LimitCase{"bomb", PngHeader(60000, 60000), engine::Texture::kMaxPixels,
                  "the picture is 60000x60000 pixels, more than 4096 pixels a side"},
        LimitCase{"one_over", PngHeader(4097, 4097), engine::Texture::kMaxPixels,
                  "the picture is 4097x4097 pixels, more than 4096 pixels a side"},
        LimitCase{"tall", PngHeader(1, 4097), engine::Texture::kMaxPixels,
                  "the picture is 1x4097 pixels, more than 4096 pixels a side"},
        LimitCase{"empty", PngHeader(0, 16), engine::Texture::kMaxPixels,
                  "the picture is 0x16 pixels, which is empty"},
        LimitCase{"largest", PngHeader(4096, 4096), engine::Texture::kMaxPixels, ""},
        LimitCase{"over_the_budget", PngHeader(100, 100), 9999,
                  "the picture is 100x100 pixels, more than the 9999 pixels left of the budget for pictures"},
        LimitCase{"jpeg_bomb", JpegHeader(65535, 65535), engine::Texture::kMaxPixels,
                  "the picture is 65535x65535 pixels, more than 4096 pixels a side"},
        LimitCase{"jpeg", JpegHeader(640, 480), engine::Texture::kMaxPixels, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PictureFileTest, APngAndAJpegDecodeToTheirHeadersSize) {
    const auto png = dir / "pattern.png";
    desktop::SavePng(png.string(), Pattern(16, 8));
    const auto picture = desktop::LoadPictureFile(png);
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 8);
    // PNG loses nothing, so the bytes must match exactly; for the JPEG below only format and size
    // are compared.
    EXPECT_EQ(picture.rgba, Pattern(16, 8).rgba);

    const auto jpeg = dir / "pattern.jpg";
    auto source = Pattern(16, 8);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(source.rgba.data(), 16, 8, 32, 16 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const auto header = desktop::ReadPictureHeader(Bytes(jpeg), jpeg.string());
    EXPECT_EQ(header.format, PictureHeader::Format::Jpeg);
    EXPECT_EQ(header.width, 16);
    EXPECT_EQ(header.height, 8);
    EXPECT_EQ(desktop::LoadPictureFile(jpeg).width, 16);
}

TEST_F(PictureFileTest, APictureDecodedToAnotherSizeThanItsHeaderIsRefused) {
    const auto png = dir / "pattern.png";
    desktop::SavePng(png.string(), Pattern(16, 8));
    try {
        // The file is 16x8 but the header passed in says 8x8. Limits are checked against the
        // header, so a decoder producing another size would get round them if this were accepted.
        desktop::DecodePicture(Bytes(png), PictureHeader{PictureHeader::Format::Png, 8, 8}, "pattern.png");
        FAIL() << "decoded";
    } catch (const PictureError& error) {
        EXPECT_EQ(std::string(error.what()), "pattern.png: decoded as 16x8 pixels where its header says 8x8");
    }
}

TEST_F(PictureFileTest, OtherFormatsAndBrokenFilesAreNamed) {
    // The first three fail while the format is being recognised; the last two have a readable
    // header within the limits and fail only in decoding.
    const std::vector<std::pair<std::vector<std::uint8_t>, const char*>> cases{
        {{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG or JPEG picture"},
        {{'B', 'M', 0, 0, 0, 0}, "not a PNG or JPEG picture"},
        {{0xff, 0xd8, 0xff, 0xda, 0, 2}, "not a PNG or JPEG picture"},  // image data before any frame
        {PngHeader(16, 16), "cannot be decoded as a picture"},          // a header and nothing more
        {JpegHeaderThenSvg(), "cannot be decoded as a picture"},        // decoded as what its header says
    };
    for (const auto& [bytes, problem] : cases) {
        try {
            desktop::LoadPicture(bytes, "odd.png");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << problem;
        } catch (const PictureError& error) {
            // Looks for the text anywhere in the message, which leaves room for more detail around
            // it.
            EXPECT_NE(std::string(error.what()).find(std::string("odd.png: ") + problem), std::string::npos)
                << error.what();
        }
    }
}

// The app's texture loader refuses from the header and says so, naming the file and the size.
TEST_F(PictureFileTest, TheTextureLoaderRefusesBeyondTheBudgetItIsGiven) {
    // Has to come before the first Texture::Load, which these checks expect to go through the
    // app's loader.
    desktop::InstallImageLoader();
    const auto png = dir / "pattern.png";
    desktop::SavePng(png.string(), Pattern(16, 8));
    const auto bomb = Write("bomb.png", PngHeader(60000, 60000));
    std::vector<std::string> errors;
    // The listener holds errors by reference, so it must be taken off before this test returns.
    engine::Console::Instance().SetListener([&](const engine::LogEntry& entry) {
        if (entry.type == engine::LogType::Error) errors.push_back(entry.message);
    });
    EXPECT_EQ(engine::Texture::Load(bomb.string()), nullptr);
    // The picture has 16 * 8 = 128 pixels: a budget of 127 is one short, and 128 is just enough.
    EXPECT_EQ(engine::Texture::Load(png.string(), 127), nullptr);
    const auto loaded = engine::Texture::Load(png.string(), 128);
    // Removed before the first ASSERT, which returns at once on failure and would leave the
    // console calling into a vector that is gone.
    engine::Console::Instance().SetListener({});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 16);
    // Stops here unless there are exactly two errors, since both are indexed below, in the order
    // of the loads. The successful load must have logged none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Cannot load the image " + bomb.string() +
                             ": the picture is 60000x60000 pixels, more than 4096 pixels a side");
    EXPECT_NE(errors[1].find(png.string() + ": the picture is 16x8 pixels, more than the 127 pixels left"),
              std::string::npos)
        << errors[1];
}

}  // namespace
