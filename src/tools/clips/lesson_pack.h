#pragma once
// Makes the pack's teaching clips and the words list's pictures from the lessons, in parallel,
// reusing what an earlier build made: narration is cached per phrase, and a clip whose lesson,
// narration, picture and look are unchanged is copied from the cache instead of being encoded.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/clips/lesson.h"

namespace clips {

struct LessonPackOptions {
    std::filesystem::path pack;        // where the clips go, under their pack paths
    std::filesystem::path cache;       // kept between builds
    std::filesystem::path lineartDir;  // the colouring book's line-art PNGs
    std::string fontPath;
    int jobs = 1;
};

struct LessonPackReport {
    int encoded = 0;  // clips made afresh
    int reused = 0;   // clips taken from the cache
};

// Makes every clip of `clipPaths` that a lesson describes (the others are left to the caller),
// and every word's thumbnail. Throws std::runtime_error naming the lesson or the file.
LessonPackReport MakeLessonClips(const Lessons& lessons, const std::vector<std::string>& clipPaths,
                                 const LessonPackOptions& options);

// The narration a lesson needs: phrase id and text.
std::vector<std::pair<std::string, std::string>> LetterPhrases(const LetterLesson& lesson,
                                                               const Phrasing& phrasing);
std::vector<std::pair<std::string, std::string>> WordPhrases(const WordLesson& lesson,
                                                             const Phrasing& phrasing);

}  // namespace clips
