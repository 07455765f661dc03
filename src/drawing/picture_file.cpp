/*
 * Converts a picture between its in-memory form and a binary string: a fixed mark, a version, then
 * parts, sorting orders, drawn objects, history steps and the history pointer. Encoding appends
 * fields through Writer, and decoding pulls them through Reader in the same order, checking limits
 * as it goes. Fields carry no tags, so the writing and reading sides have to change together. A
 * failed check travels as a private exception that becomes a message for the caller. Drawn objects
 * and parts come before the steps because steps refer to them by index.
 */
#include "drawing/picture_file.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace Quillon::Pictura::Logic {

// Put and Get copy numbers in the machine's own byte order, so the format holds only where that
// order is little-endian; a big-endian build stops here instead of writing files that other
// machines would misread.
static_assert(std::endian::native == std::endian::little, "picture files are little-endian");

namespace {

constexpr char kMark[8] = {'L', 'X', 'P', 'I', 'C', 'T', 'R', '\n'};
// Far above any picture a child draws, far below what would exhaust memory on a bad count.
constexpr std::uint32_t kMostItems = 1u << 24;
// Positions and widths in world units: a picture is about 5 across; far past that is no drawing.
constexpr float kFarthest = 10000;
constexpr float kWidest = 100;

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    // The number of bytes written follows from the argument's type. Callers therefore cast ints
    // and flags to fixed-width types; a field passed without a cast puts its declared type into
    // the format, so retyping one changes the file layout.
    template <class T>
    void Put(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &value, sizeof(T));
    }
    void Count(std::size_t n) { Put(static_cast<std::uint32_t>(n)); }
    void Text(const std::string& text) {
        Count(text.size());
        out_.append(text);
    }
    // Reads x, y and z through one pointer, which relies on the three floats lying next to each
    // other; Points asserts the size that goes with this layout.
    void Vec(const engine::Vector3& v) { Floats(&v.x, 3); }
    void Colour(const engine::Color& c) {
        const float values[4] = {c.r, c.g, c.b, c.a};
        Floats(values, 4);
    }
    void Points(const std::vector<engine::Vector3>& points) {
        static_assert(sizeof(engine::Vector3) == 3 * sizeof(float) &&
                      std::is_trivially_copyable_v<engine::Vector3>);
        Count(points.size());
        // Calling front() on an empty vector is undefined, hence the test; an empty list is
        // written as its count of 0 alone.
        if (!points.empty()) Floats(&points.front().x, points.size() * 3);
    }

private:
    void Floats(const float* values, std::size_t n) {
        const auto at = out_.size();
        out_.resize(at + n * sizeof(float));
        std::memcpy(out_.data() + at, values, n * sizeof(float));
    }
    std::string& out_;
};

// Carries a refusal from deep in the reader up to DecodePictureFile, whose catch takes this type
// only, so an allocation failure still passes through to the caller.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the bytes once with the position at_, which moves only after a bounds check and so never
// passes the end. That keeps in_.size() - at_ from wrapping round as an unsigned value. The input
// is held by reference and has to outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& in) : in_(in) {}
    template <class T>
    T Get(const char* what) {
        if (in_.size() - at_ < sizeof(T)) throw Bad(std::string("the file ends inside ") + what);
        T value;
        std::memcpy(&value, in_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    float Float(const char* what) {
        const float value = Get<float>(what);
        // NaN makes both comparisons in Between false, so without this test it would slip through
        // the range check there.
        if (!std::isfinite(value)) throw Bad(std::string(what) + " is not a number");
        return value;
    }
    float Between(const char* what, float low, float high) {
        const float value = Float(what);
        if (value < low || value > high)
            throw Bad(std::string(what) + " (" + std::to_string(value) + ") is out of range");
        return value;
    }
    float Width(const char* what) { return Between(what, 0, kWidest); }
    bool Flag(const char* what) {
        const auto value = Get<std::uint8_t>(what);
        if (value > 1) throw Bad(std::string(what) + " is neither 0 nor 1");
        return value == 1;
    }
    // A count of items of at least `itemSize` bytes each, checked against what is left.
    std::size_t Count(const char* what, std::size_t itemSize) {
        const auto n = Get<std::uint32_t>(what);
        // The limit on n is tested first, which keeps the product small enough not to overflow.
        // Refusing here, before the caller resizes, keeps allocations in proportion to the file:
        // 1,000,000 steps at 25 bytes need 25,000,000 bytes, so a 2,000-byte file is turned down
        // at once.
        if (n > kMostItems || static_cast<std::size_t>(n) * itemSize > in_.size() - at_)
            throw Bad(std::string("the count of ") + what + " (" + std::to_string(n) + ") runs past the end");
        return n;
    }
    std::string Text(const char* what) {
        const std::size_t n = Count(what, 1);
        std::string text = in_.substr(at_, n);
        at_ += n;
        return text;
    }
    engine::Vector3 Vec(const char* what) {
        // Separate initialisers run left to right, and so do those in braces; as plain function
        // arguments the three reads could happen in another order and swap the axes.
        const float x = Between(what, -kFarthest, kFarthest), y = Between(what, -kFarthest, kFarthest);
        return {x, y, Between(what, -kFarthest, kFarthest)};
    }
    engine::Color Colour(const char* what) {
        const float r = Float(what), g = Float(what), b = Float(what), a = Float(what);
        return {r, g, b, a};
    }
    std::vector<engine::Vector3> Points(const char* what) {
        std::vector<engine::Vector3> points(Count(what, 12));
        for (auto& p : points) p = Vec(what);
        return points;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    const std::string& in_;
    std::size_t at_ = 0;
};

void PutLook(Writer& w, const PictureFile::Look& look) {
    w.Put(look.startWidth);
    w.Put(look.endWidth);
    w.Put(look.widthMultiplier);
    w.Count(look.colorKeys.size());
    for (const auto& key : look.colorKeys) {
        w.Colour(key.color);
        w.Put(key.time);
    }
    w.Count(look.alphaKeys.size());
    for (const auto& key : look.alphaKeys) {
        w.Put(key.alpha);
        w.Put(key.time);
    }
    w.Put(look.gradientMode);
    w.Put(static_cast<std::int32_t>(look.capVertices));
    w.Put(static_cast<std::int32_t>(look.cornerVertices));
    w.Put(look.textureMode);
    w.Text(look.shader);
    w.Text(look.texture);
}

int VertexCount(Reader& r, const char* what) {
    const auto n = r.Get<std::int32_t>(what);
    if (n < 0 || n > 64) throw Bad(std::string(what) + " (" + std::to_string(n) + ") is outside 0..64");
    return n;
}

PictureFile::Look GetLook(Reader& r) {
    PictureFile::Look look;
    look.startWidth = r.Width("a stroke's width");
    look.endWidth = r.Width("a stroke's width");
    look.widthMultiplier = r.Between("a stroke's width multiplier", 0, 10);
    // A colour key is four channel floats and a time, 5 x 4 = 20 bytes; an alpha key below is two
    // floats, 8 bytes.
    look.colorKeys.resize(r.Count("colour keys", 20));
    for (auto& key : look.colorKeys) {
        key.color = r.Colour("a colour key");
        key.time = r.Float("a colour key");
    }
    look.alphaKeys.resize(r.Count("alpha keys", 8));
    for (auto& key : look.alphaKeys) {
        key.alpha = r.Float("an alpha key");
        key.time = r.Float("an alpha key");
    }
    look.gradientMode = r.Get<std::uint8_t>("a gradient mode");
    if (look.gradientMode > 1) throw Bad("a gradient mode is not known");
    look.capVertices = VertexCount(r, "a stroke's cap vertices");
    look.cornerVertices = VertexCount(r, "a stroke's corner vertices");
    look.textureMode = r.Get<std::uint8_t>("a texture mode");
    if (look.textureMode > 3) throw Bad("a texture mode is not known");
    look.shader = r.Text("a shader name");
    look.texture = r.Text("a texture name");
    return look;
}

void PutDrawn(Writer& w, const PictureFile::Drawn& d) {
    w.Put(static_cast<std::uint8_t>(d.kind));
    w.Put(static_cast<std::uint8_t>(d.active));
    w.Put(static_cast<std::int32_t>(d.sortingOrder));
    w.Put(static_cast<std::int32_t>(d.layer));
    w.Text(d.tool);
    w.Text(d.content);
    w.Put(d.thickness);
    if (d.kind == PictureFile::Drawn::Kind::Line) {
        w.Put(static_cast<std::uint8_t>(d.smoothed));
        w.Put(static_cast<std::uint8_t>(d.dot));
        PutLook(w, d.look);
        w.Points(d.points);
        w.Count(d.drips.size());
        for (const auto& drip : d.drips) {
            w.Vec(drip.from);
            w.Vec(drip.to);
            w.Put(drip.startWidth);
            w.Put(drip.endWidth);
            w.Put(static_cast<std::int32_t>(drip.capVertices));
            w.Put(static_cast<std::int32_t>(drip.sortingOrder));
        }
        return;
    }
    w.Text(d.picture);
    w.Colour(d.color);
    w.Vec(d.position);
    w.Vec(d.scale);
    w.Put(d.tilt);
}

PictureFile::Drawn GetDrawn(Reader& r) {
    PictureFile::Drawn d;
    const auto kind = r.Get<std::uint8_t>("a drawn object's kind");
    // The raw byte is checked before it becomes an enum, because the branch below treats whatever
    // is not a Line as a stamp.
    if (kind > 1) throw Bad("a drawn object's kind (" + std::to_string(kind) + ") is not known");
    d.kind = static_cast<PictureFile::Drawn::Kind>(kind);
    d.active = r.Flag("a drawn object's shown flag");
    d.sortingOrder = r.Get<std::int32_t>("a sorting order");
    d.layer = r.Get<std::int32_t>("a layer");
    if (d.layer < 0 || d.layer > 31) throw Bad("a layer (" + std::to_string(d.layer) + ") is outside 0..31");
    d.tool = r.Text("a tool name");
    d.content = r.Text("a content name");
    d.thickness = r.Float("a thickness");
    if (d.kind == PictureFile::Drawn::Kind::Line) {
        d.smoothed = r.Flag("a stroke's smoothing flag");
        d.dot = r.Flag("a stroke's dot flag");
        d.look = GetLook(r);
        d.points = r.Points("a stroke's points");
        // Two vectors of 12 bytes, two widths and two integers of 4 bytes make 40 bytes a drip.
        d.drips.resize(r.Count("drips", 40));
        for (auto& drip : d.drips) {
            drip.from = r.Vec("a drip");
            drip.to = r.Vec("a drip");
            drip.startWidth = r.Width("a drip's width");
            drip.endWidth = r.Width("a drip's width");
            drip.capVertices = VertexCount(r, "a drip's cap vertices");
            drip.sortingOrder = r.Get<std::int32_t>("a drip's sorting order");
        }
        return d;
    }
    d.picture = r.Text("a stamp's picture");
    d.color = r.Colour("a stamp's colour");
    d.position = r.Vec("a stamp's position");
    d.scale = r.Vec("a stamp's scale");
    d.tilt = r.Float("a stamp's tilt");
    return d;
}

}  // namespace

std::string EncodePictureFile(const PictureFile& file) {
    std::string out(kMark, sizeof kMark);
    std::size_t points = 0;
    for (const auto& drawn : file.drawn) points += drawn.points.size();
    // Only a size estimate to limit reallocation: 12 bytes a point and 25 a step are exact, while
    // 160 and 64 are allowances for records with text of varying length. Being off costs a
    // regrowth or spare space, not correctness.
    out.reserve(out.size() + points * 12 + file.drawn.size() * 160 + file.steps.size() * 25 +
                file.parts.size() * 64);
    Writer w(out);
    w.Put(PictureFile::kVersion);
    w.Count(file.parts.size());
    for (const auto& part : file.parts) {
        w.Text(part.name);
        w.Colour(part.tableColor);
        w.Put(static_cast<std::uint8_t>(part.hasTableOrder));
        w.Put(static_cast<std::int32_t>(part.tableSortingOrder));
        w.Colour(part.shownColor);
        w.Put(static_cast<std::int32_t>(part.shownSortingOrder));
    }
    w.Put(static_cast<std::int32_t>(file.currentSortingOrder));
    w.Put(static_cast<std::int32_t>(file.lastPartSortingOrder));
    w.Count(file.drawn.size());
    for (const auto& drawn : file.drawn) PutDrawn(w, drawn);
    w.Count(file.steps.size());
    for (const auto& step : file.steps) {
        w.Put(step.type);
        w.Put(static_cast<std::int32_t>(step.target));
        w.Colour(step.color);
        w.Put(static_cast<std::int32_t>(step.sortingOrder));
    }
    w.Put(static_cast<std::int32_t>(file.pointer));
    return out;
}

std::optional<PictureFile> DecodePictureFile(const std::string& bytes, std::string& problem) {
    if (bytes.size() < sizeof kMark || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0) {
        problem = "it is not a picture file";
        return std::nullopt;
    }
    const std::string body = bytes.substr(sizeof kMark);
    Reader r(body);
    try {
        const auto version = r.Get<std::uint32_t>("the version");
        if (version != PictureFile::kVersion)
            throw Bad("its version " + std::to_string(version) + " is not one this app reads (" +
                      std::to_string(PictureFile::kVersion) + ")");
        PictureFile file;
        // 45 is a part with an empty name: 4 for the text count, 16 + 16 for two colours, 1 for
        // the flag and 4 + 4 for two orders.
        file.parts.resize(r.Count("parts", 45));
        for (auto& part : file.parts) {
            part.name = r.Text("a part's name");
            part.tableColor = r.Colour("a part's colour");
            part.hasTableOrder = r.Flag("a part's order flag");
            part.tableSortingOrder = r.Get<std::int32_t>("a part's sorting order");
            part.shownColor = r.Colour("a part's colour");
            part.shownSortingOrder = r.Get<std::int32_t>("a part's sorting order");
        }
        file.currentSortingOrder = r.Get<std::int32_t>("the sorting order");
        file.lastPartSortingOrder = r.Get<std::int32_t>("the sorting order");
        file.drawn.resize(r.Count("drawn objects", 14));
        for (auto& drawn : file.drawn) drawn = GetDrawn(r);
        file.steps.resize(r.Count("steps", 25));
        for (auto& step : file.steps) {
            step.type = r.Get<std::uint8_t>("a step's kind");
            step.target = r.Get<std::int32_t>("a step's target");
            step.color = r.Colour("a step's colour");
            step.sortingOrder = r.Get<std::int32_t>("a step's sorting order");
            // Type 0 steps index the drawn objects and type 1 steps the parts. An unknown type
            // gets the parts' size for a moment, but the next line refuses it before the size is
            // used. The target is compared with 0 ahead of the unsigned cast, which would turn -1
            // into a huge number.
            const std::size_t targets = step.type == 0 ? file.drawn.size() : file.parts.size();
            if (step.type > 1) throw Bad("a step's kind (" + std::to_string(step.type) + ") is not known");
            if (step.target < 0 || static_cast<std::size_t>(step.target) >= targets)
                throw Bad("a step names a target (" + std::to_string(step.target) +
                          ") the picture does not have");
        }
        file.pointer = r.Get<std::int32_t>("the history pointer");
        // -1 means no step is in effect, so it is the only value accepted when there are no steps;
        // with 3 steps the range is -1 to 2. The size is cast to int because comparing -1 with an
        // unsigned size would convert it to a huge value.
        if (file.pointer < -1 || file.pointer >= static_cast<int>(file.steps.size()))
            throw Bad("the history pointer (" + std::to_string(file.pointer) + ") is outside its steps");
        if (!r.AtEnd()) throw Bad("it has bytes after its end");
        return file;
    } catch (const Bad& bad) {
        problem = bad.what();
        return std::nullopt;
    }
}

}  // namespace Quillon::Pictura::Logic
