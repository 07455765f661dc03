#pragma once
// Takes down what a frame draws instead of drawing it, each command with a key that names its
// content and the pixels it may touch, so the frame can be compared with the one before and only
// the parts that changed drawn into the real target.
//
//   FrameRecorder recorder(target);
//   renderer->Draw(recorder, camera);
//   recorder.Replay(target, std::nullopt);  // everything, as drawing straight would have

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_target.h"

namespace engine {

// Pixel columns and rows of the target (y up), max exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Intersect(const PixelBox& o) const;
    // The pixels a rectangle touches.
    static PixelBox Around(const Rect& area);
};

class FrameRecorder : public DrawTarget {
public:
    explicit FrameRecorder(DrawTarget& measure) : measure_(measure) {}

    void Reset();

    int width() const override { return measure_.width(); }
    int height() const override { return measure_.height(); }
    void Clear(const Color& color) override;
    void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                      const std::vector<int>& indices) override;
    void DrawText(const Font* font, int pixelSize, std::string_view text, const Rect& area,
                  TextAnchor alignment, const Color& color) override;
    Vector2 MeasureText(const Font* font, int pixelSize, std::string_view text) override;
    Rect TextBounds(const Font* font, int pixelSize, std::string_view text, const Rect& area,
                    TextAnchor alignment) override;
    // A stroke with an id is kept by reference: it must live until the frame is replayed. One
    // without (made for one drawing only) is copied.
    void DrawStroke(const StrokeGeometry& stroke) override;
    void SetClip(std::optional<Rect> area) override;
    const std::optional<Rect>& clip() const { return clip_; }

    struct Run;
    struct Summary {
        std::uint64_t key;
        PixelBox box;
        // Strokes only: the content this one follows, and where they differ.
        std::uint64_t previousKey;
        PixelBox changed;
        // Set for a run of strokes recorded as one command; good until the frame is replayed.
        const Run* run = nullptr;
    };
    const std::vector<Summary>& summaries() const { return summaries_; }
    // Whether some command replaces every pixel of the target, so the frame owes nothing to the
    // pixels that were there before.
    bool coversTarget() const { return coversTarget_; }

    // Draws the commands into `target`, only inside `area` when given.
    void Replay(DrawTarget& target, const std::optional<PixelBox>& area);

    // A stroke command as it was recorded, so a renderer that kept still can have it recorded
    // again without drawing.
    struct Recorded {
        std::optional<Rect> clip;
        const StrokeGeometry* stroke;
        Summary summary;
    };
    std::size_t commandCount() const { return commands_.size(); }
    // The last command, when it is the only one since `countBefore` commands and a stroke kept by
    // reference that is not moving (one that can be recorded again as it is).
    std::optional<Recorded> LastStroke(std::size_t countBefore) const;
    // Records `stroke` again, which must be unchanged since (its renderer tells); false, recording
    // nothing, under another clip.
    bool Repeat(const Recorded& stroke);

    // Strokes recorded before, one after another under one clip, taken as one command: compared
    // with the last frame as one while it is the same run, and passed over as one by a replay
    // where none of them touches the area. Its recorder keeps it by reference until replayed.
    struct Run {
        std::uint64_t key = 0;  // names the strokes' keys in their order and the clip
        PixelBox box;           // around every stroke's box
        std::optional<Rect> clip;
        std::vector<const StrokeGeometry*> strokes;
        std::vector<std::uint64_t> keys;
        std::vector<PixelBox> boxes;

        // Empties the run for strokes recorded under `clip`.
        void Begin(const std::optional<Rect>& clip);
        void Add(const Recorded& stroke);
        // Works out the key and the box once the strokes are in.
        void Seal();
    };
    // Records every stroke of `run` again, unchanged since each was recorded; false, recording
    // nothing, under another clip.
    bool RepeatRun(const Run& run);

private:
    enum class Kind { Clear, Geometry, Text, Stroke, Run };
    struct Command {
        Kind kind;
        std::optional<Rect> clip;
        Color color;
        const Texture* texture = nullptr;
        // 32 bits: a frame holds far fewer, and every repeated stroke copies a command.
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        std::uint32_t text = 0;  // into texts_
        const StrokeGeometry* stroke = nullptr;
        const Run* run = nullptr;
    };
    // Kept apart from the commands, which are mostly strokes and shapes.
    struct TextCall {
        std::string font;  // path; empty for the default font
        bool hasFont = false;
        int pixelSize = 0;
        std::size_t firstChar = 0, charCount = 0;
        Rect area;
        TextAnchor alignment = TextAnchor::UpperLeft;
    };
    void Add(Command command, std::uint64_t key, PixelBox box, std::uint64_t previousKey = 0,
             PixelBox changed = {});
    PixelBox ClipBox() const;

    DrawTarget& measure_;
    std::optional<Rect> clip_;
    PixelBox clipped_;  // what the clip leaves of the target
    std::vector<Command> commands_;
    std::deque<StrokeGeometry> copiedStrokes_;
    std::vector<Summary> summaries_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::string chars_;
    std::vector<TextCall> texts_;
    bool coversTarget_ = false;
    std::vector<Vertex2D> scratchVertices_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine
