#pragma once
// What a stroke or stamp was made with, kept on it so the picture can be written down and drawn
// again in a later run: the tool and content picked, the thickness, the points the child drew,
// the stamp's picture.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace Quillon::Pictura::Logic {

class DrawnRecord : public engine::Component {
public:
    std::string tool;
    std::string content;
    float thickness = 0;
    // The key of the repeated texture (strokes) or the picture (stamps) in the kept pictures.
    std::string picture;
    // A finished stroke's points as drawn; a stroke being drawn has them on its Line.
    std::vector<engine::Vector3> points;
    bool smoothed = true;
    // A tap of a round tool, drawn as a dot.
    bool dot = false;
};

}  // namespace Quillon::Pictura::Logic
