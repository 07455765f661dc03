#pragma once
// The book's own pictures: one per letter of the alphabet, each a thing whose name starts with
// it, drawn with the sketch kit.

#include <string>
#include <vector>

#include "tools/lineart/sketch.h"

namespace lineart {

struct DrawnPicture {
    std::string name;
    void (*draw)(Sketch& sketch);
};

// A to Z, in book order.
const std::vector<DrawnPicture>& LetterPictures();

}  // namespace lineart
