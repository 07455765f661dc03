#pragma once
// The description of the teaching clips (content/lessons.json): per letter its word, picture,
// name and sound and the strokes of its capital and small letter in the order a child is taught
// to write them; per word its picture and the sounds of its letters; and the phrases the narrator
// says, with {placeholders}, so another word list or language is a change of data.
//
// Strokes are laid out on writing lines: the capital's top at y 0, the small letters' middle
// line at 45, the baseline at 100 and the descender line at 135 (y down, x from 0). A stroke is
// a list of pieces drawn one after another: {"line": [[x, y], ...]}, {"arc": [cx, cy, rx, ry,
// from, to]} (degrees clockwise from +x, drawn from `from` to `to` either way round) or
// {"dot": [x, y]}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace clips {

struct Point {
    double x = 0;
    double y = 0;
};

struct Stroke {
    std::vector<Point> path;  // the pen's way, in order; one point for a dot
    bool dot = false;
    double Length() const;
};

struct LetterForm {
    std::vector<Stroke> strokes;  // in writing order
    double left = 0, right = 0;   // the strokes' extent across
};

struct LetterLesson {
    std::string letter;   // "A"
    std::string word;     // "Apple"
    std::string picture;  // the colouring picture's name
    std::string colour;   // "#rrggbb" of the picture's largest area, or empty for the palette's
    std::string name;     // phones of the letter's name ("ey")
    std::string sound;    // phones of its most common sound ("ae")
    std::string clip;     // pack path of the clip
    LetterForm capital;
    LetterForm small;
    std::string source;  // the description it was read from, for telling a changed lesson
};

struct WordPart {
    std::string letters;  // "sh"
    std::string sound;    // phones; empty for a silent letter
};

struct WordLesson {
    std::string word;  // "cat"
    std::string picture;
    std::string colour;
    std::string clip;       // pack path of the clip
    std::string thumbnail;  // pack path of the words list's picture
    std::vector<WordPart> parts;
    std::string source;
};

// The narrator's lines. {name} and {sound} are a letter's phones, {word} the word as written,
// {Word} with a capital.
struct Phrasing {
    std::string letterName;   // "[{name}], [{name}]."
    std::string letterWord;   // "[{name}] is for {word}. {Word}!"
    std::string letterSound;  // "[{sound}], as in {word}."
    std::string partSound;    // "[{sound}]."
    std::string blend;        // "{word}. {Word}!"
};

struct Lessons {
    Phrasing phrasing;
    std::vector<LetterLesson> letters;
    std::vector<WordLesson> words;

    const LetterLesson* LetterFor(const std::string& clip) const;
    const WordLesson* WordFor(const std::string& clip) const;
};

// Throws std::runtime_error naming `file` and the field at fault.
Lessons ReadLessons(const nlohmann::json& root, const std::string& file);

// The template with each {key} replaced.
std::string Fill(std::string pattern, const std::vector<std::pair<std::string, std::string>>& values);
std::string Capitalised(std::string word);

}  // namespace clips
