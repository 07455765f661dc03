/*
 * Turns draw calls into a list of commands and a parallel list of summaries, then plays the
 * commands into a real target in order. A draw call hashes its content and clip, works out a pixel
 * box and goes through Add; Repeat and RepeatRun push a stored summary instead. So commands_[i]
 * and summaries_[i] belong together, and Replay relies on that to skip commands outside the area.
 * Vertices, indices and text are copied into shared buffers and found by offset, while textures,
 * strokes with an id and runs are held by pointer and must outlive the replay.
 */
#include "engine/render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture.h"

namespace engine {

namespace {

// Enough for telling contents apart from frame to frame; not for anything adversarial.
class Hasher {
public:
    // The seed tells the kinds of command apart: 1 clear, 2 geometry, 3 text, 4 stroke, 5 run. A
    // new kind needs a seed of its own.
    explicit Hasher(std::uint64_t seed) : h_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    void Word(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x100000001B3ull * 0x9E3779B97F4A7C15ull;
        // A product carries differences only towards the high bits; the shift brings them back
        // down to the low ones.
        h_ ^= h_ >> 29;
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        // The last 0 to 7 bytes, padded with zeros. The size goes into the top byte, so a short
        // input and the same input with zero bytes added hash apart; 11 bytes make one full word
        // and a tail of 3.
        std::uint64_t tail = 0;
        std::memcpy(&tail, p + i, size - i);
        Word(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    void Float(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Word(bits);
    }
    void Color4(const Color& c) { Float(c.r), Float(c.g), Float(c.b), Float(c.a); }
    void Area(const Rect& r) { Float(r.x), Float(r.y), Float(r.width), Float(r.height); }
    void Clip(const std::optional<Rect>& clip) {
        // Hashed before the area, so having no clip differs from having one.
        Word(clip ? 1 : 0);
        if (clip) Area(*clip);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_;
};

// Without SSE4.1 in the baseline, std::floor is a library call: this runs for every command of
// every frame.
int Floor(float v) {
    // A float outside the range of int has no defined conversion, so it is held within it first.
    // Around has already turned away NaN, which clamp would let through.
    const float held = std::clamp(v, -1e9f, 1e9f);
    const int truncated = static_cast<int>(held);
    // The cast rounds towards zero, which is one too high for negative fractions: -2.5 becomes -2,
    // which lies above it, so 1 is taken off to give -3.
    return truncated - (held < static_cast<float>(truncated) ? 1 : 0);
}
int Ceil(float v) { return -Floor(-v); }

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    // Boxes that do not meet come out with a minimum at or past the maximum, which empty()
    // reports; callers must check for that.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Around(const Rect& area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height)) {
        // An area that cannot be placed counts as touching everything; Add then cuts it to the
        // clip.
        return {-1000000000, -1000000000, 1000000000, 1000000000};
    }
    // The corners as Rect's xMin()..yMax() give them for finite values, without their library calls.
    const float x0 = area.width >= 0 ? area.x : area.x + area.width;
    const float x1 = area.width >= 0 ? area.x + area.width : area.x;
    const float y0 = area.height >= 0 ? area.y : area.y + area.height;
    const float y1 = area.height >= 0 ? area.y + area.height : area.y;
    // Rounded outwards with the maximum exclusive: 1.2 to 3.5 gives 1 to 4, the columns 1, 2 and
    // 3.
    return {Floor(x0), Floor(y0), Ceil(x1), Ceil(y1)};
}

// Commands point into copiedStrokes_ and index the buffers, so all of them are emptied together.
// The vectors keep their capacity for the next frame.
void FrameRecorder::Reset() {
    clip_.reset();
    commands_.clear();
    copiedStrokes_.clear();
    summaries_.clear();
    vertices_.clear();
    indices_.clear();
    chars_.clear();
    texts_.clear();
    coversTarget_ = false;
    // Must agree with the clip just dropped; the size is read anew, in case the target was
    // resized.
    clipped_ = {0, 0, width(), height()};
}

PixelBox FrameRecorder::ClipBox() const { return clipped_; }

void FrameRecorder::Add(Command command, std::uint64_t key, PixelBox box, std::uint64_t previousKey,
                        PixelBox changed) {
    command.clip = clip_;
    const PixelBox clip = ClipBox();
    // The box is cut to the clip here, so what a clip hides never counts as damage. A changed area
    // is kept only beside the key of the content it is measured against.
    summaries_.push_back(
        {key, box.Intersect(clip), previousKey, previousKey ? changed.Intersect(clip) : PixelBox{}});
    commands_.push_back(std::move(command));
}

void FrameRecorder::Clear(const Color& color) {
    Hasher h(1);
    h.Color4(color);
    h.Clip(clip_);
    const PixelBox box = ClipBox();
    // A clear under a clip that leaves part of the target out keeps old pixels there, so the frame
    // still depends on them.
    if (box.x0 <= 0 && box.y0 <= 0 && box.x1 >= width() && box.y1 >= height()) coversTarget_ = true;
    Command command{};
    command.kind = Kind::Clear;
    command.color = color;
    Add(std::move(command), h.value(), box);
}

void FrameRecorder::DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                                 const std::vector<int>& indices) {
    // Besides having nothing to draw, an empty list would break the read of vertices[0] below.
    if (vertices.empty() || indices.empty()) return;
    Hasher h(2);
    h.Clip(clip_);
    if (texture) {
        h.Word(texture->serial());
        h.Word(texture->revision());
        h.Word(static_cast<std::uint64_t>(texture->filterMode) * 2 +
               static_cast<std::uint64_t>(texture->wrapMode));
    } else {
        h.Word(0);
    }
    // Padding bytes would hold arbitrary values and give equal vertices different keys; the size
    // check shows there are none.
    static_assert(sizeof(Vertex2D) == 8 * sizeof(float), "vertices hash as their bytes");
    h.Bytes(vertices.data(), vertices.size() * sizeof(Vertex2D));
    h.Bytes(indices.data(), indices.size() * sizeof(int));
    Rect bounds = Rect::MinMaxRect(vertices[0].position.x, vertices[0].position.y, vertices[0].position.x,
                                   vertices[0].position.y);
    for (const Vertex2D& v : vertices) {
        bounds =
            Rect::MinMaxRect(std::fmin(bounds.xMin(), v.position.x), std::fmin(bounds.yMin(), v.position.y),
                             std::fmax(bounds.xMax(), v.position.x), std::fmax(bounds.yMax(), v.position.y));
    }
    PixelBox box = PixelBox::Around(bounds);
    // One pixel of margin on each side: bounds from 2 to 5 become the columns 1 to 5.
    box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
    Command command{};
    command.kind = Kind::Geometry;
    command.texture = texture;
    // The offsets are taken before the append. The indices stay relative to their own call's
    // vertices: a second quad starts at vertex 4 but still uses 0 to 3, so Replay must hand over
    // just its slice.
    command.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    command.vertexCount = static_cast<std::uint32_t>(vertices.size());
    command.firstIndex = static_cast<std::uint32_t>(indices_.size());
    command.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    Add(std::move(command), h.value(), box);
}

void FrameRecorder::DrawText(const Font* font, int pixelSize, std::string_view text, const Rect& area,
                             TextAnchor alignment, const Color& color) {
    // Text without any opacity leaves no pixels, so it gets no command and causes no damage.
    if (text.empty() || color.a <= 0) return;
    Hasher h(3);
    h.Clip(clip_);
    if (font)
        h.Bytes(font->path().data(), font->path().size());
    else
        h.Word(0);
    h.Word(static_cast<std::uint64_t>(pixelSize));
    h.Bytes(text.data(), text.size());
    h.Area(area);
    h.Word(static_cast<std::uint64_t>(alignment));
    h.Color4(color);
    // Measured by the real target, so the box matches the layout that target gives the text.
    PixelBox box = PixelBox::Around(measure_.TextBounds(font, pixelSize, text, area, alignment));
    box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
    Command command{};
    command.kind = Kind::Text;
    command.color = color;
    command.text = static_cast<std::uint32_t>(texts_.size());
    TextCall& call = texts_.emplace_back();
    call.hasFont = font != nullptr;
    // Only the path is kept, so the caller's font may go away before the replay, which makes a new
    // Font from it.
    if (font) call.font = font->path();
    call.pixelSize = pixelSize;
    // An offset instead of a view, as later appends may move the buffer.
    call.firstChar = chars_.size();
    call.charCount = text.size();
    chars_.append(text);
    call.area = area;
    call.alignment = alignment;
    Add(std::move(command), h.value(), box);
}

Vector2 FrameRecorder::MeasureText(const Font* font, int pixelSize, std::string_view text) {
    return measure_.MeasureText(font, pixelSize, text);
}

Rect FrameRecorder::TextBounds(const Font* font, int pixelSize, std::string_view text, const Rect& area,
                               TextAnchor alignment) {
    return measure_.TextBounds(font, pixelSize, text, area, alignment);
}

void FrameRecorder::DrawStroke(const StrokeGeometry& stroke) {
    if (stroke.points.empty()) return;
    Hasher h(4);
    h.Clip(clip_);
    std::uint64_t previous = 0;
    if (stroke.id != 0) {
        // A stroke drawn while its view moves may look otherwise than once the view settles.
        h.Word(stroke.id * 2 + stroke.moving);
        // Must be built just as the key above is, or it would match nothing. The earlier stroke is
        // named at rest: previousId 7 gives the word 14, while the same stroke in motion was
        // recorded with 15 and so does not match.
        if (stroke.previousId != 0) {
            Hasher p(4);
            p.Clip(clip_);
            p.Word(stroke.previousId * 2);
            previous = p.value();
        }
    } else {
        // Without an id, the content itself.
        h.Word(stroke.roundCaps * 2 + stroke.roundJoins);
        for (const StrokePoint& point : stroke.points) {
            h.Float(point.position.x), h.Float(point.position.y), h.Float(point.halfWidth);
            h.Color4(point.color);
        }
    }
    Command command{};
    command.kind = Kind::Stroke;
    // A deque leaves its elements where they are when it grows at the end, so pointers to earlier
    // copies stay good.
    command.stroke = stroke.id != 0 ? &stroke : &copiedStrokes_.emplace_back(stroke);
    // No margin is added here, unlike for geometry and text: the stroke's bounds must already
    // include it, as LineRenderer's do.
    Add(std::move(command), h.value(), PixelBox::Around(stroke.bounds), previous,
        previous ? PixelBox::Around(stroke.changedBounds) : PixelBox{});
}

namespace {
// Exactly the same clip, as the command keys tell clips apart by their bits.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Comparing by value would take 0 and -0 for the same clip, though they hash apart.
    return !a || std::memcmp(&*a, &*b, sizeof(Rect)) == 0;
}
}  // namespace

std::optional<FrameRecorder::Recorded> FrameRecorder::LastStroke(std::size_t countBefore) const {
    // A renderer that recorded nothing, or several commands, cannot be repeated by one stroke.
    if (commands_.size() != countBefore + 1) return std::nullopt;
    const Command& c = commands_.back();
    // A stroke without an id is a copy made for this frame only.
    if (c.kind != Kind::Stroke || c.stroke->id == 0 || c.stroke->moving) return std::nullopt;
    return Recorded{c.clip, c.stroke, summaries_.back()};
}

bool FrameRecorder::Repeat(const Recorded& stroke) {
    if (!SameClip(stroke.clip, clip_)) return false;
    Command command{};
    command.kind = Kind::Stroke;
    command.clip = clip_;
    command.stroke = stroke.stroke;
    commands_.push_back(command);
    // Pushed past Add, as the summary's box was already cut to this same clip when first recorded.
    summaries_.push_back(stroke.summary);
    return true;
}

// Leaves key and box as they were; they are good again only after Seal.
void FrameRecorder::Run::Begin(const std::optional<Rect>& runClip) {
    clip = runClip;
    strokes.clear();
    keys.clear();
    boxes.clear();
}

// The three lists stay in step: entry i of each describes the same stroke.
void FrameRecorder::Run::Add(const Recorded& stroke) {
    strokes.push_back(stroke.stroke);
    keys.push_back(stroke.summary.key);
    boxes.push_back(stroke.summary.box);
}

void FrameRecorder::Run::Seal() {
    Hasher h(5);
    h.Clip(clip);
    box = {};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Strokes without visible pixels still count in the key, so the run's identity covers its
        // whole order.
        h.Word(keys[i]);
        const PixelBox& b = boxes[i];
        if (b.empty()) continue;
        // Empty boxes are left out because their corners mean nothing and would stretch the union.
        // Columns 2 to 5 and 8 to 9 give 2 to 9.
        box = box.empty() ? b
                          : PixelBox{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1),
                                     std::max(box.y1, b.y1)};
    }
    key = h.value();
}

bool FrameRecorder::RepeatRun(const Run& run) {
    if (!SameClip(run.clip, clip_)) return false;
    Command command{};
    command.kind = Kind::Run;
    command.clip = clip_;
    // Held by pointer, so changing the run before the replay would change what is drawn under the
    // old key.
    command.run = &run;
    commands_.push_back(command);
    // The previous key is 0: a run has no earlier content it grew from, only its strokes do.
    summaries_.push_back({run.key, run.box, 0, {}, &run});
    return true;
}

void FrameRecorder::SetClip(std::optional<Rect> area) {
    clip_ = area;
    const PixelBox whole{0, 0, width(), height()};
    // A new clip replaces the one before instead of narrowing it. One wholly outside the target
    // leaves an empty box.
    clipped_ = area ? whole.Intersect(PixelBox::Around(*area)) : whole;
}

void FrameRecorder::Replay(DrawTarget& target, const std::optional<PixelBox>& area) {
    const Rect areaRect = area ? Rect::MinMaxRect(static_cast<float>(area->x0), static_cast<float>(area->y0),
                                                  static_cast<float>(area->x1), static_cast<float>(area->y1))
                               : Rect{};
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        std::optional<Rect> clip = c.clip;
        if (area) {
            if (!summaries_[i].box.Overlaps(*area)) continue;
            if (!clip) {
                clip = areaRect;
            } else {
                // Tested in whole pixels before the clip is cut: a clip from 2.5 to 7.2 and an
                // area from 8 to 12 share no column, and cutting them would put the minimum 8 past
                // the maximum 7.2.
                const PixelBox both = PixelBox::Around(*clip).Intersect(*area);
                if (both.empty()) continue;
                // The pixels the command's own clip touches, cut to the area: whole pixels, as
                // the target turns a clip into pixels.
                clip = Rect::MinMaxRect(
                    std::fmax(clip->xMin(), areaRect.xMin()), std::fmax(clip->yMin(), areaRect.yMin()),
                    std::fmin(clip->xMax(), areaRect.xMax()), std::fmin(clip->yMax(), areaRect.yMax()));
            }
        }
        // A run sets the clip itself before each stroke it draws.
        if (c.kind != Kind::Run) target.SetClip(clip);
        switch (c.kind) {
            case Kind::Clear:
                target.Clear(c.color);
                break;
            case Kind::Geometry:
                // DrawGeometry takes whole vectors, so the slice is copied out; the scratch
                // vectors are members to reuse their memory.
                scratchVertices_.assign(
                    vertices_.begin() + static_cast<std::ptrdiff_t>(c.firstVertex),
                    vertices_.begin() + static_cast<std::ptrdiff_t>(c.firstVertex + c.vertexCount));
                scratchIndices_.assign(
                    indices_.begin() + static_cast<std::ptrdiff_t>(c.firstIndex),
                    indices_.begin() + static_cast<std::ptrdiff_t>(c.firstIndex + c.indexCount));
                target.DrawGeometry(c.texture, scratchVertices_, scratchIndices_);
                break;
            case Kind::Text: {
                const TextCall& t = texts_[c.text];
                const std::string_view text(chars_.data() + t.firstChar, t.charCount);
                // A text recorded without a font is passed on with null, leaving the choice to the
                // target as a direct call would.
                if (t.hasFont) {
                    const Font font(t.font);
                    target.DrawText(&font, t.pixelSize, text, t.area, t.alignment, c.color);
                } else {
                    target.DrawText(nullptr, t.pixelSize, text, t.area, t.alignment, c.color);
                }
                break;
            }
            case Kind::Stroke:
                target.DrawStroke(*c.stroke);
                break;
            case Kind::Run:
                // As its strokes one by one would draw: each under the same clip.
                for (std::size_t s = 0; s < c.run->strokes.size(); ++s) {
                    // The run's box meeting the area says nothing about a single stroke, so each
                    // is tested by its own box.
                    if (area && !c.run->boxes[s].Overlaps(*area)) continue;
                    target.SetClip(clip);
                    target.DrawStroke(*c.run->strokes[s]);
                }
                break;
        }
    }
    // Leaves the target without a clip, whatever clip it had before the replay.
    target.SetClip(std::nullopt);
}

}  // namespace engine
