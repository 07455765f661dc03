#pragma once
// A stroke through points: width from startWidth to endWidth along its length, colour from a
// gradient along its length, round or butt ends, round or mitred joins.
//
//   auto* line = object->AddComponent<LineRenderer>();
//   line->SetPositions({{0, 0}, {1, 0.5f}, {2, 0}});
//   line->startWidth = line->endWidth = 0.2f;
//   line->numCapVertices = 4;
//   line->SetColors(Color::red(), Color::blue());

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_target.h"
#include "platform/render/renderer.h"

namespace engine {

enum class LineTextureMode {
    Stretch,               // u runs 0..1 over the whole line
    Tile,                  // u grows by 1 every start width of length (square tiles at the start)
    DistributePerSegment,  // u runs 0..1 with every segment taking the same share
    RepeatPerSegment,      // u grows by 1 per segment
};

class LineRenderer : public Renderer {
public:
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    int numCapVertices = 0;     // vertices of each round end; 0 for ends cut square at the points
    int numCornerVertices = 0;  // vertices of each round join; 0 for mitred (bevelled when sharp) joins
    LineTextureMode textureMode = LineTextureMode::Stretch;
    // false: positions are local to the transform (widths stay in world units either way)
    bool useWorldSpace = true;

private:
    // Between the public fields, as a frame reads them all for every line: few cache lines.
    std::uint64_t positionsRevision_ = 1;
    std::uint64_t strokeChanges_ = 0;  // counts changes to stroke_

public:
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);                      // new points start at the origin
    void SetPosition(int index, const Vector3& position);  // out-of-range indices log an error
    Vector3 GetPosition(int index) const;                  // zero for out-of-range indices
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    // A two-key gradient between the colours (alpha from their alpha).
    void SetColors(const Color& start, const Color& end);
    Color startColor() const { return colorGradient.Evaluate(0); }
    Color endColor() const { return colorGradient.Evaluate(1); }

    Bounds bounds() const override;
    void Draw(DrawTarget& target, const Camera& camera) override;
    // Lines placed by their transform (not in world space) or textured have none.
    std::uint64_t DrawStamp() const override;

    // The triangles in world units, positions projected nowhere yet; rebuilt only when the line
    // changed since the last call.
    struct Mesh {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
    };
    const Mesh& WorldMesh();

    // The line as one shape in target pixels, as the camera projects it, tinted; rebuilt only when
    // the line, the projection or the tint changed since the last call. Lines with a texture draw
    // their mesh instead.
    const StrokeGeometry& ScreenStroke(const ScreenProjection& projection, const Color& tint);

private:
    struct Shape {
        float startWidth, endWidth;
        int caps, corners;
        LineTextureMode mode;
        bool worldSpace;
        Vector2 origin, xAxis, yAxis;  // the transform, when local
        std::vector<GradientColorKey> colorKeys;
        std::vector<GradientAlphaKey> alphaKeys;
        GradientMode gradientMode;
        std::uint64_t keysId;  // the gradient's, for telling its keys unchanged cheaply
        // Compares the keys themselves, not keysId.
        bool operator==(const Shape& other) const;
    };
    Shape CurrentShape() const;
    // CurrentShape() == shape, without the copy; keys unchanged by keysId, not by their values.
    bool HasShape(const Shape& shape) const;

    std::vector<Vector3> positions_;
    std::uint64_t meshRevision_ = 0;
    std::optional<Shape> meshShape_;
    Mesh mesh_;
    std::vector<Vertex2D> projected_;

    // The last bounds worked out, and what they were worked out from.
    struct BoundsFrom {
        std::uint64_t revision;
        bool worldSpace;
        Vector3 origin, xAxis, yAxis;
        float startWidth, endWidth, widthMultiplier;
        bool operator==(const BoundsFrom&) const = default;
    };
    mutable std::optional<std::pair<BoundsFrom, Bounds>> bounds_;

    // This renderer's own id for the targets it draws into; a copy gets one of its own.
    struct OwnerId {
        std::uint64_t value = 0;
        OwnerId() = default;
        OwnerId(const OwnerId&) {}
        OwnerId& operator=(const OwnerId&) { return *this; }
    };
    OwnerId owner_;
    int strokeFrame_ = -1;  // the frame the screen stroke was last asked for in
    // Positions from this index on changed since the screen stroke was made.
    std::size_t firstChanged_ = 0;
    StrokeGeometry stroke_;
    std::vector<int> strokeIndex_;  // each stroke point's index in positions_
    std::uint64_t strokeRevision_ = 0;
    std::optional<Shape> strokeShape_;
    ScreenProjection strokeProjection_;
    Color strokeTint_;
};

}  // namespace engine
