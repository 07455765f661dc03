#pragma once
// Pictures for the story clips' words that the letter pictures do not cover, drawn with the
// same kit and in the same manner, so a word's picture looks like a page of the colouring book.

#include <string>
#include <vector>

#include "tools/lineart/letter_pictures.h"

namespace lineart {

const std::vector<DrawnPicture>& WordPictures();

// A letter picture or a word picture by name; null when there is none of that name.
const DrawnPicture* FindDrawnPicture(const std::string& name);

}  // namespace lineart
