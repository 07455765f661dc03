#pragma once
// A small description of teaching clips: one letter whose capital has two strokes (down, then
// across) and whose small letter is a stroke and a dot, and one word of two parts, one of them
// silent.

#include <string>

#include <nlohmann/json.hpp>

#include "tools/clips/lesson.h"

namespace clips_testing {

inline nlohmann::json SmallDescription() {
    return nlohmann::json::parse(R"({
      "phrases": {"letterName": "[{name}]. [{name}].", "letterWord": "[{name}] is for {word}. {Word}!",
                  "letterSound": "[{sound}], as in {word}.", "partSound": "[{sound}].", "blend": "{word}. {Word}!"},
      "letters": [{
        "letter": "T", "word": "Tree", "picture": "Tree", "name": "t iy", "sound": "t", "clip": "clips/T.mp4",
        "capital": [[{"line": [[40, 0], [40, 100]]}], [{"line": [[5, 0], [75, 0]]}]],
        "small": [[{"line": [[25, 45], [25, 100]]}], [{"dot": [25, 25]}]]
      }],
      "words": [{
        "word": "te", "picture": "Tree", "clip": "clips/te.mp4", "thumbnail": "pictures/te.png",
        "parts": [{"letters": "t", "sound": "t"}, {"letters": "e", "sound": ""}]
      }]
    })");
}

inline clips::Lessons SmallLessons() { return clips::ReadLessons(SmallDescription(), "lessons.json"); }

}  // namespace clips_testing
