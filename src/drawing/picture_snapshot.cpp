/*
 * Turns a shape's live drawing into a PictureFile and builds it up again from one. TakePicture
 * numbers the parts and the drawn objects first and then writes each undo step as an index into
 * one of those lists; ShowPicture remakes both lists in the same order before it turns the indexes
 * back into transforms. Line points live in world space and are kept in the space of the contents,
 * so each crossing goes through a PointMap, while stamps keep their local transform. DrawnRecord
 * carries what a restored object's renderers cannot tell, so that the next TakePicture can keep it
 * again.
 */
#include "drawing/picture_snapshot.h"

#include <map>
#include <memory>

#include "drawing/drawing_contents.h"
#include "drawing/drawing_pictures.h"
#include "drawing/drawn_record.h"
#include "drawing/history.h"
#include "drawing/line.h"
#include "drawing/paint_line.h"
#include "drawing/shape_part.h"
#include "drawing/stroke_smoothing.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace Quillon::Pictura::Logic {

using engine::GameObject;
using engine::LineRenderer;
using engine::Transform;
using engine::Vector3;

namespace {

// The same smoothing as a stroke drawn point by point.
constexpr float kSmoothingScale = 0.3f;
// A tap of a round tool is a dot: its point and one just beside it.
const Vector3 kDotOffset{-0.015f, -0.015f, 0};

// A transform's map of points, worked out once for the many points of a picture.
struct PointMap {
    Vector3 origin, x, y, z;
    // World to local. For a space at (10, 0, 0) with scale 2, o is (-5, 0, 0) and x is (0.5, 0,
    // 0), so world (14, 0, 0) maps to -5 + 14 * 0.5 = 2 along x; OutOf undoes it with 10 + 2 * 2 =
    // 14. A map holds the transform as it was when made and does not follow later moves.
    static PointMap Into(const Transform& space) {
        const Vector3 o = space.InverseTransformPoint(Vector3::zero());
        return {o, space.InverseTransformPoint(Vector3::right()) - o,
                space.InverseTransformPoint(Vector3::up()) - o,
                space.InverseTransformPoint(Vector3::forward()) - o};
    }
    static PointMap OutOf(const Transform& space) {
        const Vector3 o = space.TransformPoint(Vector3::zero());
        return {o, space.TransformPoint(Vector3::right()) - o, space.TransformPoint(Vector3::up()) - o,
                space.TransformPoint(Vector3::forward()) - o};
    }
    Vector3 operator()(const Vector3& p) const { return origin + x * p.x + y * p.y + z * p.z; }
};

Transform* PartsOf(GameObject* shape) { return shape ? shape->transform()->Find("Parts") : nullptr; }

// Each part returned has a SpriteRenderer, which TakePicture relies on when it reads the sprite
// without a test. No shape or no "Parts" child gives an empty list.
std::vector<ShapePart*> PartList(GameObject* shape) {
    std::vector<ShapePart*> parts;
    Transform* holder = PartsOf(shape);
    if (!holder) return parts;
    for (int i = 0; i < holder->childCount(); ++i) {
        auto* part = holder->GetChild(i)->GetComponent<ShapePart>();
        if (part && part->GetComponent<engine::SpriteRenderer>()) parts.push_back(part);
    }
    return parts;
}

PictureFile::Look LookOf(LineRenderer& renderer, const std::string& texture) {
    PictureFile::Look look;
    look.startWidth = renderer.startWidth;
    look.endWidth = renderer.endWidth;
    look.widthMultiplier = renderer.widthMultiplier;
    look.colorKeys = renderer.colorGradient.colorKeys();
    look.alphaKeys = renderer.colorGradient.alphaKeys();
    look.gradientMode = static_cast<std::uint8_t>(renderer.colorGradient.mode);
    look.capVertices = renderer.numCapVertices;
    look.cornerVertices = renderer.numCornerVertices;
    look.textureMode = static_cast<std::uint8_t>(renderer.textureMode);
    look.shader = renderer.material()->shaderName();
    look.texture = texture;
    return look;
}

// Only the ends, widths, caps and sorting order of a drip are kept; ShowLine gives it the colours,
// shader and texture of the line it hangs from.
void TakeDrips(const Transform& line, const PointMap& toLocal, PictureFile::Drawn& drawn) {
    for (int i = 0; i < line.childCount(); ++i) {
        GameObject* child = line.GetChild(i)->gameObject();
        auto* renderer = child->GetComponent<LineRenderer>();
        // Both ends are read below, so a renderer with fewer than two positions has no drip to
        // keep.
        if (!renderer || child->isMarkedForDestroy() || renderer->positionCount() < 2) continue;
        PictureFile::Drip drip;
        // A drip still running down is kept where it comes to rest.
        if (auto* running = child->GetComponent<PaintLine>()) {
            drip.from = running->firstPoint;
            drip.to = running->targetPoint;
            drip.startWidth = running->startWidth;
            drip.endWidth = running->targetWidth;
        } else {
            drip.from = renderer->GetPosition(0);
            drip.to = renderer->GetPosition(1);
            drip.startWidth = renderer->startWidth;
            drip.endWidth = renderer->endWidth;
        }
        drip.from = toLocal(drip.from);
        drip.to = toLocal(drip.to);
        drip.capVertices = renderer->numCapVertices;
        drip.sortingOrder = renderer->sortingOrder;
        drawn.drips.push_back(drip);
    }
}

PictureFile::Drawn TakeDrawn(GameObject& object, const PointMap& toLocal) {
    PictureFile::Drawn drawn;
    drawn.active = object.activeSelf();
    drawn.layer = object.layer;
    const auto* record = object.GetComponent<DrawnRecord>();
    if (record) {
        drawn.tool = record->tool;
        drawn.content = record->content;
        drawn.thickness = record->thickness;
    }
    if (auto* renderer = object.GetComponent<LineRenderer>()) {
        drawn.kind = PictureFile::Drawn::Kind::Line;
        drawn.sortingOrder = renderer->sortingOrder;
        drawn.look = LookOf(*renderer, record ? record->picture : std::string());
        // A Line component holds the live points. An object made by ShowLine has none, and its
        // points come from the DrawnRecord; with neither, the renderer's positions stand in. Those
        // are already what is on screen, so smoothed is false for them, as another smoothing would
        // change their shape.
        const auto* drawing = object.GetComponent<Line>();
        const std::vector<Vector3>& points = drawing  ? drawing->points
                                             : record ? record->points
                                                      : renderer->positions();
        drawn.points.reserve(points.size());
        for (const Vector3& p : points) drawn.points.push_back(toLocal(p));
        drawn.smoothed = drawing ? drawing->useBezier : record ? record->smoothed : false;
        drawn.dot = record && record->dot;
        TakeDrips(*object.transform(), toLocal, drawn);
        return drawn;
    }
    drawn.kind = PictureFile::Drawn::Kind::Stamp;
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        drawn.sortingOrder = sprite->sortingOrder;
        drawn.color = sprite->color;
    }
    drawn.picture = record ? record->picture : std::string();
    drawn.position = object.transform()->localPosition();
    drawn.scale = object.transform()->localScale();
    drawn.tilt = object.transform()->localEulerAngles().z;
    return drawn;
}

// Expects world points, as ShowLine passes them. A dot at (1, 2, 0) gives (1, 2, 0) and (0.985,
// 1.985, 0), whatever points follow. A dot without points falls through, so front() is not called
// on an empty list.
std::vector<Vector3> StrokePositions(const PictureFile::Drawn& drawn, const std::vector<Vector3>& points) {
    if (drawn.dot && !points.empty()) return {points.front(), points.front() + kDotOffset};
    if (!drawn.smoothed) return points;
    StrokeSmoothing smoothing;
    std::vector<Vector3> grown;
    grown.reserve(points.size());
    // StrokeSmoothing carries state from call to call, so the stroke is played back as it grew:
    // three points make three calls, with one, two and then three points.
    for (const Vector3& p : points) {
        grown.push_back(p);
        smoothing.Update(grown, kSmoothingScale);
    }
    return smoothing.drawingPoints();
}

// The positions given to these renderers are world points, hence useWorldSpace. A null material
// leaves the renderer with the one it has.
void ApplyLook(LineRenderer& renderer, const PictureFile::Look& look,
               std::shared_ptr<engine::Material> material) {
    renderer.startWidth = look.startWidth;
    renderer.endWidth = look.endWidth;
    renderer.widthMultiplier = look.widthMultiplier;
    renderer.colorGradient.SetKeys(look.colorKeys, look.alphaKeys);
    renderer.colorGradient.mode = static_cast<engine::GradientMode>(look.gradientMode);
    renderer.numCapVertices = look.capVertices;
    renderer.numCornerVertices = look.cornerVertices;
    renderer.textureMode = static_cast<engine::LineTextureMode>(look.textureMode);
    renderer.useWorldSpace = true;
    if (material) renderer.SetMaterial(std::move(material));
}

std::shared_ptr<engine::Material> MaterialOf(const PictureFile::Look& look) {
    if (look.shader.empty()) return nullptr;
    auto material = engine::Material::Create(look.shader);
    if (!material || look.texture.empty()) return material;
    if (auto picture = DrawingPictures::Find(look.texture)) material->mainTexture = picture->texture();
    return material;
}

// A restored object gets no Line, so this record is where TakeDrawn finds its tool, content and
// thickness when the picture is next written. The picture key, and a line's points, are left to
// the caller.
DrawnRecord* AddRecord(GameObject& object, const PictureFile::Drawn& drawn) {
    auto* record = object.AddComponent<DrawnRecord>();
    record->tool = drawn.tool;
    record->content = drawn.content;
    record->thickness = drawn.thickness;
    return record;
}

GameObject* ShowLine(const PictureFile::Drawn& drawn, Transform& space) {
    auto* object = GameObject::CreateUI("Line", &space);
    object->layer = drawn.layer;
    const PointMap toWorld = PointMap::OutOf(space);
    std::vector<Vector3> points;
    points.reserve(drawn.points.size());
    for (const Vector3& p : drawn.points) points.push_back(toWorld(p));
    auto* renderer = object->AddComponent<LineRenderer>();
    const auto material = MaterialOf(drawn.look);
    ApplyLook(*renderer, drawn.look, material);
    renderer->sortingOrder = drawn.sortingOrder;
    renderer->SetPositions(StrokePositions(drawn, points));
    for (const auto& drip : drawn.drips) {
        auto* child = GameObject::CreateUI("PaintLine", object->transform());
        child->layer = drawn.layer;
        auto* line = child->AddComponent<LineRenderer>();
        ApplyLook(*line, drawn.look, material);
        // These settings replace what ApplyLook took from the line, so they have to follow it. The
        // drip gets no PaintLine: it is put where it came to rest, and TakeDrips next reads it
        // from the renderer's two positions.
        line->numCapVertices = drip.capVertices;
        line->sortingOrder = drip.sortingOrder;
        line->startWidth = drip.startWidth;
        line->endWidth = drip.endWidth;
        line->SetPositions({toWorld(drip.from), toWorld(drip.to)});
    }
    auto* record = AddRecord(*object, drawn);
    record->picture = drawn.look.texture;
    // The points as drawn go into the record, not the smoothed ones given to the renderer, so a
    // picture kept and restored many times does not get smoothed on top of earlier smoothing. The
    // move empties points, so it must stay after StrokePositions and its use of them.
    record->points = std::move(points);
    record->smoothed = drawn.smoothed;
    record->dot = drawn.dot;
    return object;
}

GameObject* ShowStamp(const PictureFile::Drawn& drawn, Transform& space) {
    auto* object = GameObject::Create("Stamp", &space);
    object->layer = drawn.layer;
    object->transform()->SetLocalPosition(drawn.position);
    object->transform()->SetLocalScale(drawn.scale);
    object->transform()->SetLocalEulerAngles({0, 0, drawn.tilt});
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = DrawingPictures::Find(drawn.picture);
    sprite->color = drawn.color;
    sprite->sortingOrder = drawn.sortingOrder;
    // The key is recorded even when no picture was found for it, so the next write still holds it.
    AddRecord(*object, drawn)->picture = drawn.picture;
    return object;
}

}  // namespace

PictureFile TakePicture(DrawingContents& contents, GameObject* shape) {
    PictureFile file;
    const std::vector<ShapePart*> parts = PartList(shape);
    std::map<const Transform*, int> partIndex;
    for (ShapePart* part : parts) {
        const std::string& name = part->gameObject()->name;
        PictureFile::Part kept;
        kept.name = name;
        auto* sprite = part->GetComponent<engine::SpriteRenderer>();
        const auto colour = contents.shapePartsColors.find(name);
        kept.tableColor = colour != contents.shapePartsColors.end() ? colour->second : sprite->color;
        const auto order = contents.shapePartsSortingOrder.find(name);
        kept.hasTableOrder = order != contents.shapePartsSortingOrder.end();
        kept.tableSortingOrder = kept.hasTableOrder ? order->second : 0;
        // A part not shown yet this run shows its table's fill when it is.
        kept.shownColor = part->hasStarted() ? part->targetColor : kept.tableColor;
        // With 7 in the table and 2 on the sprite, a part not started yet is kept with 7; once
        // started, or without a table entry, it is kept with 2.
        kept.shownSortingOrder =
            part->hasStarted() || !kept.hasTableOrder ? sprite->sortingOrder : kept.tableSortingOrder;
        partIndex[part->transform()] = static_cast<int>(file.parts.size());
        file.parts.push_back(kept);
    }
    file.currentSortingOrder = contents.currentSortingOrder;
    file.lastPartSortingOrder = contents.lastPartSortingOrder;

    auto* history = contents.GetComponent<History>();
    if (!history) return file;
    std::map<const Transform*, int> drawnIndex;
    // Only objects that an undo step refers to are kept. Each starts at -1 and gets its place in
    // file.drawn when found among the children below; one still at -1 afterwards has its steps
    // dropped.
    for (const auto& step : history->pool) {
        if (step->type == History::Element::EType::Object && step->transform)
            drawnIndex[step->transform.get()] = -1;
    }
    Transform* space = contents.transform();
    const PointMap toLocal = PointMap::Into(*space);
    for (int i = 0; i < space->childCount(); ++i) {
        Transform* child = space->GetChild(i);
        const auto found = drawnIndex.find(child);
        if (found == drawnIndex.end() || child->gameObject()->isMarkedForDestroy()) continue;
        found->second = static_cast<int>(file.drawn.size());
        file.drawn.push_back(TakeDrawn(*child->gameObject(), toLocal));
    }
    file.pointer = history->pointer;
    for (int i = 0; i < history->GetPoolSize(); ++i) {
        const auto& step = *history->pool[static_cast<std::size_t>(i)];
        const bool object = step.type == History::Element::EType::Object;
        const auto& index = object ? drawnIndex : partIndex;
        const auto found = step.transform ? index.find(step.transform.get()) : index.end();
        // Steps are compared with history->pointer, which stays put, while file.pointer moves.
        // With five steps, the pointer at 3 and step 1 gone, file.pointer becomes 2 and the steps
        // left are 0, 2, 3 and 4, so entry 2 is still old step 3.
        if (found == index.end() || found->second < 0) {
            // A step whose object is gone cannot be kept; the pointer keeps to the steps left.
            if (i <= history->pointer) file.pointer -= 1;
            continue;
        }
        file.steps.push_back(
            {static_cast<std::uint8_t>(step.type), found->second, step.color, step.sortingOrder});
    }
    return file;
}

void ShowPicture(const PictureFile& file, DrawingContents& contents, GameObject* shape) {
    std::vector<Transform*> partTransforms(file.parts.size(), nullptr);
    const std::vector<ShapePart*> parts = PartList(shape);
    for (std::size_t i = 0; i < file.parts.size(); ++i) {
        const PictureFile::Part& kept = file.parts[i];
        // Parts are matched by name, not by place, so a shape whose parts were reordered still
        // gets its fills.
        for (ShapePart* part : parts) {
            if (part->gameObject()->name != kept.name) continue;
            part->ShowKept(kept.shownColor, kept.shownSortingOrder);
            partTransforms[i] = part->transform();
        }
        if (!partTransforms[i]) continue;
        contents.shapePartsColors[kept.name] = kept.tableColor;
        if (kept.hasTableOrder) contents.shapePartsSortingOrder[kept.name] = kept.tableSortingOrder;
    }
    contents.KeepNumbering(file.currentSortingOrder, file.lastPartSortingOrder);

    Transform* space = contents.transform();
    std::vector<Transform*> drawnTransforms;
    drawnTransforms.reserve(file.drawn.size());
    for (const auto& drawn : file.drawn) {
        GameObject* object =
            drawn.kind == PictureFile::Drawn::Kind::Line ? ShowLine(drawn, *space) : ShowStamp(drawn, *space);
        // Inactive drawings are made too: steps name their target by index, so leaving one out
        // would shift those that follow.
        if (!drawn.active) object->SetActive(false);
        drawnTransforms.push_back(object->transform());
    }

    auto* history = contents.GetComponent<History>();
    if (!history) return;
    history->pool.clear();
    int pointer = file.pointer;
    for (std::size_t i = 0; i < file.steps.size(); ++i) {
        const auto& step = file.steps[i];
        // Object steps index the drawings and the others the parts, as TakePicture wrote them. The
        // indexes are used as they stand, so each target has to lie inside its list.
        const bool object = step.type == static_cast<std::uint8_t>(History::Element::EType::Object);
        Transform* target = object ? drawnTransforms[static_cast<std::size_t>(step.target)]
                                   : partTransforms[static_cast<std::size_t>(step.target)];
        // The test uses file.pointer because pointer moves as steps drop out. With the pointer at
        // 3 and steps 1 and 3 gone, it goes to 2 and then 1, which is old step 2 among the 0, 2
        // and 4 left. Against the moving value, 3 <= 2 would fail and it would stay at 2, on old
        // step 4.
        if (!target) {
            // A part the picture no longer has: its steps go, the pointer keeps to the others.
            if (static_cast<int>(i) <= file.pointer) pointer -= 1;
            continue;
        }
        auto element = std::make_shared<History::Element>();
        element->type = static_cast<History::Element::EType>(step.type);
        element->transform = target;
        element->color = step.color;
        element->sortingOrder = step.sortingOrder;
        history->pool.push_back(std::move(element));
    }
    history->pointer = pointer;
}

}  // namespace Quillon::Pictura::Logic
