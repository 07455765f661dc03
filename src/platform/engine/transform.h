#pragma once
// Placement in the hierarchy. Every scene object has one transform; UI objects have a
// RectTransform, which places itself inside its parent's rectangle.

#include <string_view>

#include "platform/engine/component.h"
#include "platform/math.h"

namespace engine {

enum class Space { World, Self };

class RectTransform;

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    // Hierarchy (the children are those of the scene object, in order).
    Transform* parent() const;
    // Keeps the world placement when `worldPositionStays`, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a descendant by a path "a/b/c".
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Local placement.
    Vector3 localPosition() const;
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation.normalized(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { localRotation_ = Quaternion::Euler(euler); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }

    // World placement.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    bool isRect() const { return isRect_; }
    RectTransform* asRect();

protected:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    bool isRect_ = false;
};

// Anchors and pivot are fractions of the parent's rectangle and of its own; a root rect
// transform (no rect parent) anchors to an empty rectangle at its parent's origin.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { isRect_ = true; }
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin = {0.5f, 0.5f};
    Vector2 anchorMax = {0.5f, 0.5f};
    Vector2 pivot = {0.5f, 0.5f};
    Vector2 sizeDelta = {100, 100};

    Vector2 anchoredPosition() const { return {anchored_.x, anchored_.y}; }
    void SetAnchoredPosition(Vector2 position) {
        anchored_.x = position.x;
        anchored_.y = position.y;
    }
    Vector3 anchoredPosition3D() const { return anchored_; }
    void SetAnchoredPosition3D(const Vector3& position) { anchored_ = position; }

    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The four corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The reference point its anchored position is measured from, in the parent's space.
    Vector2 AnchorReference() const;

private:
    friend class Transform;
    Rect ParentRect() const;
    Vector3 anchored_;
};

inline RectTransform* Transform::asRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }

}  // namespace engine
