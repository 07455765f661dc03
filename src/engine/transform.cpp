/*
 * Places objects in a hierarchy by keeping local values and deriving world values through the
 * parents on each call. The parent and child links are held by the game objects, so a transform
 * asks its object for them. World setters convert into the parent's space and then use the local
 * setters. A rect transform has its local position worked out from anchors, pivot and the parent's
 * rect, so changing any of those moves it without a setter call.
 */
#include "platform/engine/transform.h"

#include "engine/game_object_internals.h"
#include "engine/world.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
// An axis scaled to 0 cannot be inverted, so it yields 0 instead of infinity or NaN; the original
// coordinate on that axis is lost.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }
Vector3 Unscale(const Vector3& v, const Vector3& s) {
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* up = gameObject() ? gameObject()->parent() : nullptr;
    return up ? up->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (!self) return;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == self->parent()) return;
    // IsChildOf counts a transform as its own child, so this also refuses parenting to itself.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before relinking, because all three values are derived through the parent chain that
    // Reparent changes.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject::Internals::Reparent(self, target);
    // Stopping here leaves the stored local values alone, so the world pose follows from the new
    // parent.
    if (!worldPositionStays) return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // lossyScale multiplies axis by axis, so division undoes it: a world scale of 6 under a parent
    // scale of 2 gives a local 3.
    const Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3::one();
    localScale_ = Unscale(worldScale, parentScale);
}

int Transform::childCount() const {
    return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)]->transform();
}

// Takes one name per slash-separated part and goes down a level for each. The first match on a
// level is final: if two children are named "a" and only the second has a "b", "a/b" gives null.
// An empty path gives null too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject()->children()) {
            if (child->name == part && !child->isMarkedForDestroy()) {
                next = child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* at = this;
    while (Transform* up = at->parent()) at = up;
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const { return GameObject::Internals::SiblingIndex(gameObject()); }
void Transform::SetSiblingIndex(int index) { GameObject::Internals::SetSiblingIndex(gameObject(), index); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// For a rect, x and y are the anchor reference plus the anchored position; z has no anchor part.
// The cast relies on isRect_ being true only for a RectTransform.
Vector3 Transform::localPosition() const {
    if (!isRect_) return localPosition_;
    const auto* rect = static_cast<const RectTransform*>(this);
    const Vector2 reference = rect->AnchorReference();
    const Vector3 anchored = rect->anchoredPosition3D();
    return {reference.x + anchored.x, reference.y + anchored.y, anchored.z};
}

void Transform::SetLocalPosition(const Vector3& position) {
    if (!isRect_) {
        localPosition_ = position;
        return;
    }
    auto* rect = static_cast<RectTransform*>(this);
    const Vector2 reference = rect->AnchorReference();
    rect->SetAnchoredPosition3D({position.x - reference.x, position.y - reference.y, position.z});
}

// Scales, rotates, then moves, and hands the result to the parent. Unrotated, with scale 2 and
// position 10, a point at 3 becomes 16.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    const Vector3 inParent = localPosition() + localRotation_ * Vector3::Scale(localScale_, point);
    const Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost parent comes first and the own scale
// last: 16 becomes 6, then 3.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Transform* up = parent();
    const Vector3 inParent = up ? up->InverseTransformPoint(point) : point;
    return Unscale(Quaternion::Inverse(localRotation_) * (inParent - localPosition()), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
// Subtracting the transformed origin cancels all translation but keeps scale, unlike
// TransformDirection, which only rotates.
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return TransformPoint(vector) - TransformPoint(Vector3::zero());
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return InverseTransformPoint(vector) - InverseTransformPoint(Vector3::zero());
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(const Vector3& worldPosition) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    const Transform* up = parent();
    SetLocalRotation(up ? Quaternion::Inverse(up->rotation()) * worldRotation : worldRotation);
}

// A product per axis that ignores rotation, so below a rotated parent with uneven scale it is only
// an approximation.
Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection does not scale, so a step in Self space keeps its length under any scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point: half a turn about y takes x from 3 to -1 around a point at
    // 1. The rotation then gets the same turn.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Rect RectTransform::ParentRect() const {
    Transform* up = parent();
    if (up && up->isRect()) return static_cast<RectTransform*>(up)->rect();
    return {};
}

// The spot in the parent's space that the anchored position counts from. With a parent spanning
// -50 to 50, anchors 0.2 and 0.6 and pivot 0.5, it lies at fraction 0.4, which is -10.
Vector2 RectTransform::AnchorReference() const {
    const Rect outer = ParentRect();
    const Vector2 spread = anchorMax - anchorMin;
    const Vector2 at = anchorMin + Vector2::Scale(spread, pivot);
    return outer.min() + Vector2::Scale(outer.size(), at);
}

// The pivot is the origin of this rect. In a parent 200 wide, anchors 0.25 and 0.75 with a
// sizeDelta of 20 give a width of 120, and pivot 0.5 puts the left edge at -60.
Rect RectTransform::rect() const {
    const Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax - anchorMin) + sizeDelta;
    const Vector2 origin = -Vector2::Scale(pivot, size);
    return {origin.x, origin.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta, pivot); }

// Moves the lower-left corner while offsetMax stays put. With pivot 0.5, sizeDelta 100 and
// position 0, going from -50 to -30 gives sizeDelta 80 and position 10, so the other corner is
// still at 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(change, Vector2::one() - pivot));
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(change, pivot));
}

// Solves the size formula of rect() for sizeDelta. The anchored position is untouched, so the rect
// grows or shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 outer = ParentRect().size();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - outer.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - outer.y * (anchorMax.y - anchorMin.y);
    }
}

// Goes from lower left to upper left, upper right and lower right; the caller's array must hold
// four.
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace engine
