#pragma once
// A colouring-book picture as the clips show it: the same line art, each enclosed area filled
// with a colour of a bright palette, on a white card. The picture is one the tool draws (the
// letter pictures and the words' pictures) or a line-art PNG of the colouring book's folder.

#include <filesystem>
#include <string>

#include "desktop/media/story_clip_writer.h"

namespace clips {

// `main`, when given ("#rrggbb"), fills the picture's largest area (an apple red, a duck
// yellow); the other areas take the palette's colours. Throws std::runtime_error naming the
// picture when there is none of that name.
desktop::Picture ColouredPicture(const std::string& name, int size, const std::filesystem::path& lineartDir,
                                 const std::string& main = {});

}  // namespace clips
