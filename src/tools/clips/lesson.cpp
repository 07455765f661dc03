/*
 * Turns the JSON description of the lessons into Lessons and stops with an exception at the first
 * fault. ReadLessons takes the phrases, then the letters, then the words; the order matters
 * because a word without parts borrows its sounds from letters already read. The helpers check one
 * value each and extend the field's path as they go deeper, so Fail can name the exact place.
 * Lines, arcs and dots are all flattened to points here, so that drawing code needs only paths.
 */
#include "tools/clips/lesson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

namespace clips {

namespace {

// Curves are walked in chords of this many units: at a clip's size a chord strays from its arc
// by a fifth of a pixel at most.
constexpr double kArcStep = 4;

// Being [[noreturn]], it lets callers use a value straight after the check that would have refused
// it, without an else branch.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& why) {
    throw std::runtime_error(file + ": " + field + ": " + why);
}

// Returns a reference into `object`, so the result lives only as long as the JSON it came from.
// The root is read with an empty `field`, which makes its messages start with a dot, as in
// ".letters: missing".
const nlohmann::json& Field(const nlohmann::json& object, const char* key, const std::string& file,
                            const std::string& field) {
    if (!object.is_object()) Fail(file, field, "expected an object");
    const auto found = object.find(key);
    if (found == object.end()) Fail(file, field + "." + key, "missing");
    return *found;
}

// `mayBeEmpty` relaxes only the length: the key must still be there and hold a string.
std::string Text(const nlohmann::json& object, const char* key, const std::string& file,
                 const std::string& field, bool mayBeEmpty = false) {
    const auto& value = Field(object, key, file, field);
    if (!value.is_string()) Fail(file, field + "." + key, "expected a text");
    const auto text = value.get<std::string>();
    if (text.empty() && !mayBeEmpty) Fail(file, field + "." + key, "is empty");
    return text;
}

// The limit also bounds the work in AddArc: a radius of 1000 turned through 720 degrees comes to
// 3142 chords at most.
double Number(const nlohmann::json& value, const std::string& file, const std::string& field) {
    if (!value.is_number()) Fail(file, field, "expected a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 1000) Fail(file, field, "out of range (-1000 to 1000)");
    return number;
}

Point ReadPoint(const nlohmann::json& value, const std::string& file, const std::string& field) {
    if (!value.is_array() || value.size() != 2) Fail(file, field, "expected [x, y]");
    return {Number(value[0], file, field + "[0]"), Number(value[1], file, field + "[1]")};
}

// The sign of to - from sets the direction, so the same arc can be written either way round.
// Angles are not reduced to one turn, which allows a sweep of more than 360 degrees.
void AddArc(Stroke& stroke, const nlohmann::json& arc, const std::string& file, const std::string& field) {
    if (!arc.is_array() || arc.size() != 6) Fail(file, field, "expected [cx, cy, rx, ry, from, to]");
    double v[6];
    for (std::size_t i = 0; i < 6; ++i) v[i] = Number(arc[i], file, field + "[" + std::to_string(i) + "]");
    if (v[2] <= 0 || v[3] <= 0) Fail(file, field, "the radii must be positive");
    if (std::fabs(v[5] - v[4]) > 720) Fail(file, field, "turns more than twice round");
    const double sweep = v[5] - v[4];
    // Chords are counted from the arc length at the larger radius, so a flat ellipse gets more
    // than it needs rather than fewer. A full circle of radius 27.5 is 172.8 units long and takes
    // 44 steps. At least two keep a tiny arc bent.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) * std::numbers::pi / 180 *
                                                             std::max(v[2], v[3]) / kArcStep)));
    // Both ends are included, so the arc lands exactly on `to` and the next piece carries on from
    // there.
    for (int i = 0; i <= steps; ++i) {
        const double degrees = (v[4] + sweep * i / steps) * std::numbers::pi / 180;
        stroke.path.push_back({v[0] + v[2] * std::cos(degrees), v[1] + v[3] * std::sin(degrees)});
    }
}

// All pieces add to one path with no break between them, so where one does not start at the end of
// the one before, a straight line joins the two.
Stroke ReadStroke(const nlohmann::json& pieces, const std::string& file, const std::string& field) {
    if (!pieces.is_array() || pieces.empty()) Fail(file, field, "expected a list of pieces");
    Stroke stroke;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        const auto& piece = pieces[i];
        // Exactly one key is required, so a piece cannot be both a line and an arc, and a misspelt
        // extra key is noticed.
        if (!piece.is_object() || piece.size() != 1)
            Fail(file, at, "expected one of {\"line\"}, {\"arc\"}, {\"dot\"}");
        if (piece.contains("line")) {
            const auto& points = piece["line"];
            if (!points.is_array() || points.empty()) Fail(file, at + ".line", "expected a list of points");
            for (std::size_t p = 0; p < points.size(); ++p)
                stroke.path.push_back(ReadPoint(points[p], file, at + ".line[" + std::to_string(p) + "]"));
        } else if (piece.contains("arc")) {
            AddArc(stroke, piece["arc"], file, at + ".arc");
        } else if (piece.contains("dot")) {
            // `dot` describes the whole stroke, so it cannot share a path with other pieces.
            if (pieces.size() != 1) Fail(file, at, "a dot is a stroke of its own");
            stroke.path.push_back(ReadPoint(piece["dot"], file, at + ".dot"));
            stroke.dot = true;
        } else {
            Fail(file, at, "expected one of {\"line\"}, {\"arc\"}, {\"dot\"}");
        }
    }
    // Checked on the finished stroke, not on each piece: a line of a single point is fine when an
    // arc elsewhere follows, but a stroke that stays in one place must be written as a dot.
    if (!stroke.dot && stroke.Length() <= 0) Fail(file, field, "the stroke has no length");
    return stroke;
}

// Nine is also how many number badges LetterClip prepares, so raising the limit here means adding
// badges there.
LetterForm ReadForm(const nlohmann::json& strokes, const std::string& file, const std::string& field) {
    if (!strokes.is_array() || strokes.empty() || strokes.size() > 9)
        Fail(file, field, "expected 1 to 9 strokes");
    LetterForm form;
    for (std::size_t i = 0; i < strokes.size(); ++i)
        form.strokes.push_back(ReadStroke(strokes[i], file, field + "[" + std::to_string(i) + "]"));
    // The extent starts from a real point, not from 0, or a letter lying wholly to the right of 0
    // would come out too wide. Both front() calls hold because ReadStroke returns at least one
    // point for each stroke.
    form.left = form.right = form.strokes.front().path.front().x;
    for (const auto& stroke : form.strokes) {
        for (const auto& point : stroke.path) {
            form.left = std::min(form.left, point.x);
            form.right = std::max(form.right, point.x);
        }
    }
    return form;
}

// The key is optional, and leaving it out gives an empty string, which means palette colours. A
// key that is present but empty is an error, raised by Text.
std::string Colour(const nlohmann::json& record, const std::string& file, const std::string& field) {
    if (!record.contains("colour")) return {};
    const std::string colour = Text(record, "colour", file, field);
    const bool hex =
        colour.size() == 7 && colour[0] == '#' &&
        std::all_of(colour.begin() + 1, colour.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!hex) Fail(file, field + ".colour", "\"" + colour + "\" is not a colour like \"#e53935\"");
    return colour;
}

// `seen` is shared by the caller across clips and thumbnails, so no two outputs can be given the
// same path. Any ".." is refused, even inside a name such as "a..b". front() relies on Text having
// refused an empty string.
std::string ClipPath(const nlohmann::json& record, const char* key, const std::string& file,
                     const std::string& field, std::set<std::string>& seen) {
    const std::string path = Text(record, key, file, field);
    if (path.front() == '/' || path.find("..") != std::string::npos)
        Fail(file, field + "." + key, "\"" + path + "\" is not a path inside the pack");
    if (!seen.insert(path).second) Fail(file, field + "." + key, "\"" + path + "\" is made twice");
    return path;
}

}  // namespace

// A path of one point, such as a dot, has length 0.
double Stroke::Length() const {
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    return length;
}

// Matches the whole path exactly and returns null when there is none. The pointer leads into
// `letters`, so it is lost when that vector is changed or destroyed.
const LetterLesson* Lessons::LetterFor(const std::string& clip) const {
    for (const auto& lesson : letters) {
        if (lesson.clip == clip) return &lesson;
    }
    return nullptr;
}

// Works as LetterFor does, on `words`; only the clip's path is compared, not the thumbnail's.
const WordLesson* Lessons::WordFor(const std::string& clip) const {
    for (const auto& lesson : words) {
        if (lesson.clip == clip) return &lesson;
    }
    return nullptr;
}

// The search resumes after the inserted value, so a value containing its own mark cannot loop for
// ever. Pairs are applied one after another, so a later key is also replaced inside an earlier
// value. A mark with no matching key stays in the text. "[{name}] is for {word}." with name "ey"
// and word "Apple" gives "[ey] is for Apple.".
std::string Fill(std::string pattern, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) {
        const std::string mark = "{" + key + "}";
        for (std::size_t at = pattern.find(mark); at != std::string::npos;
             at = pattern.find(mark, at + value.size()))
            pattern.replace(at, mark.size(), value);
    }
    return pattern;
}

// Changes the first byte only. In the default C locale a word that starts with a multi-byte UTF-8
// character comes back unchanged. The cast to unsigned char is needed because toupper is undefined
// for negative values.
std::string Capitalised(std::string word) {
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

Lessons ReadLessons(const nlohmann::json& root, const std::string& file) {
    Lessons lessons;
    const auto& phrasing = Field(root, "phrases", file, "");
    // The values fill Phrasing by position, so this list must keep the order of its members.
    lessons.phrasing = {
        Text(phrasing, "letterName", file, "phrases"), Text(phrasing, "letterWord", file, "phrases"),
        Text(phrasing, "letterSound", file, "phrases"), Text(phrasing, "partSound", file, "phrases"),
        Text(phrasing, "blend", file, "phrases")};
    std::set<std::string> clipsSeen;
    const auto& letters = Field(root, "letters", file, "");
    if (!letters.is_array()) Fail(file, "letters", "expected a list");
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string field = "letters[" + std::to_string(i) + "]";
        const auto& record = letters[i];
        LetterLesson lesson;
        lesson.letter = Text(record, "letter", file, field);
        lesson.word = Text(record, "word", file, field);
        lesson.picture = Text(record, "picture", file, field);
        lesson.colour = Colour(record, file, field);
        lesson.name = Text(record, "name", file, field);
        lesson.sound = Text(record, "sound", file, field);
        lesson.clip = ClipPath(record, "clip", file, field, clipsSeen);
        lesson.capital = ReadForm(Field(record, "capital", file, field), file, field + ".capital");
        lesson.small = ReadForm(Field(record, "small", file, field), file, field + ".small");
        // The phrases are included so that a change of wording also marks each lesson as changed.
        // dump() writes the parsed data with sorted keys, so spacing and key order in the file
        // make no difference.
        lesson.source = record.dump() + phrasing.dump();
        lessons.letters.push_back(std::move(lesson));
    }
    const auto& words = Field(root, "words", file, "");
    if (!words.is_array()) Fail(file, "words", "expected a list");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string field = "words[" + std::to_string(i) + "]";
        const auto& record = words[i];
        WordLesson lesson;
        lesson.word = Text(record, "word", file, field);
        lesson.picture = Text(record, "picture", file, field);
        lesson.colour = Colour(record, file, field);
        lesson.clip = ClipPath(record, "clip", file, field, clipsSeen);
        lesson.thumbnail = ClipPath(record, "thumbnail", file, field, clipsSeen);
        std::string spelled;
        if (record.contains("parts")) {
            const auto& parts = record["parts"];
            if (!parts.is_array() || parts.empty()) Fail(file, field + ".parts", "expected a list of parts");
            for (std::size_t p = 0; p < parts.size(); ++p) {
                const std::string at = field + ".parts[" + std::to_string(p) + "]";
                // A sound may be empty, which marks a silent letter, but the letters may not.
                lesson.parts.push_back(
                    {Text(parts[p], "letters", file, at), Text(parts[p], "sound", file, at, true)});
                spelled += lesson.parts.back().letters;
            }
            // The parts must join up to the word byte for byte, capitals included: "sh", "i", "p"
            // for "ship". This catches a part left out or out of order.
            if (spelled != lesson.word)
                Fail(file, field + ".parts", "spell \"" + spelled + "\", not \"" + lesson.word + "\"");
        } else {
            // Each letter sounds as its letter lesson says.
            for (const char c : lesson.word) {
                // Only the first byte of each lesson's letter is compared, ignoring case, so 'c'
                // finds the lesson for "C"; the first match wins. letter[0] exists because Text
                // refuses an empty letter.
                const auto known =
                    std::find_if(lessons.letters.begin(), lessons.letters.end(), [c](const LetterLesson& l) {
                        return std::tolower(static_cast<unsigned char>(l.letter[0])) ==
                               std::tolower(static_cast<unsigned char>(c));
                    });
                if (known == lessons.letters.end())
                    Fail(file, field + ".word",
                         std::string("no letter lesson gives the sound of '") + c + "'; list its parts");
                // The part keeps the word's own spelling and takes just the sound from the letter
                // lesson.
                lesson.parts.push_back({std::string(1, c), known->sound});
            }
        }
        lesson.source = record.dump() + phrasing.dump();
        lessons.words.push_back(std::move(lesson));
    }
    return lessons;
}

}  // namespace clips
