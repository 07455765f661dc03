#include "desktop/picture/picture_file.h"
#include "fuzz_targets.h"

namespace fuzz {

void PictureLoader(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // Once with the limits of one picture, once with a small budget left, as a pack's last picture.
    for (const desktop::PictureLimits limits :
         {desktop::PictureLimits{}, desktop::PictureLimits{4096, 4096}}) {
        try {
            const auto picture = desktop::LoadPicture(bytes, "fuzz.png", limits);
            // What the loader returns is exactly as large as it says.
            if (picture.rgba.size() !=
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
                __builtin_trap();
        } catch (const desktop::PictureError&) {
        }
    }
}

}  // namespace fuzz
