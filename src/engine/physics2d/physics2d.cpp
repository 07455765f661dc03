/*
 * Answers ray and point queries against the live 2D colliders of the current world. A query first
 * gathers the enabled colliders whose layer is in its mask, then tests each one for a hit. Ray
 * hits are ordered by distance, with ties broken by drawing order; point queries use drawing order
 * alone. No candidate list is kept between calls, so each query gathers the colliders afresh.
 */
#include <algorithm>
#include <climits>

#include "engine/world.h"
#include "platform/engine/instantiate.h"
#include "platform/physics2d.h"
#include "platform/render/renderer.h"

namespace engine::Physics2D {

namespace {

struct Candidate {
    Collider2D* collider;
    int sortingOrder;  // of a renderer on the same object, so what is drawn on top is hit first
    int sequence;      // hierarchy order
};

std::vector<Candidate> Candidates(int layerMask) {
    std::vector<Candidate> found;
    World* world = World::CurrentOrNull();
    // Without a world there are no candidates, so queries report a miss instead of failing.
    if (!world) return found;
    int sequence = 0;
    for (Component* component : detail::LiveOfType<Collider2D>()) {
        auto* collider = dynamic_cast<Collider2D*>(component);
        if (!collider || !collider->enabled()) continue;
        const int layer = collider->gameObject()->layer;
        // The range check must come before the shift, which is undefined for a negative count or
        // one past the width of int. Layer 3 gives bit 8, so a mask of 12 admits it and a mask of
        // 4 does not.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        // A collider without a renderer counts as order 0, so it still ranks above one drawn at a
        // negative order.
        const Renderer* renderer = collider->gameObject()->GetComponent<Renderer>();
        found.push_back({collider, renderer ? renderer->sortingOrder : 0, sequence++});
    }
    return found;
}

// Sequence numbers are unique within one gathering, so two different candidates never tie and the
// unstable std::sort still gives a repeatable order. Order 5 precedes order 2; at equal order,
// sequence 9 precedes sequence 4.
bool OnTopFirst(const Candidate& a, const Candidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.sequence > b.sequence;
}

struct Found {
    Candidate candidate;
    RaycastHit2D hit;
};

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                               bool firstOnly) {
    const float maxDistance = std::max(distance, 0.0f);
    const Vector2 unit = direction.normalized();
    // A zero direction gives no ray to follow, so the query becomes a point test at the origin,
    // with distance 0 and a zero normal.
    const bool pointQuery = unit == Vector2::zero();
    std::vector<Found> found;
    for (const Candidate& candidate : Candidates(layerMask)) {
        Collider2D::Entry entry{};
        if (pointQuery) {
            if (!candidate.collider->OverlapPoint(origin)) continue;
            entry = {0, origin, Vector2::zero()};
        } else if (!candidate.collider->Raycast(origin, unit, maxDistance, entry)) {
            continue;
        }
        RaycastHit2D hit;
        hit.collider = candidate.collider;
        hit.transform = candidate.collider->transform();
        hit.point = entry.point;
        hit.normal = entry.normal;
        hit.distance = entry.distance;
        // An infinite or zero range has no meaningful fraction, and the test also avoids dividing
        // by zero. A hit at 3 within a range of 12 gives 0.25.
        hit.fraction = std::isfinite(maxDistance) && maxDistance > 0 ? entry.distance / maxDistance : 0.0f;
        found.push_back({candidate, hit});
    }
    const auto nearer = [](const Found& a, const Found& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return OnTopFirst(a.candidate, b.candidate);
    };
    std::vector<RaycastHit2D> hits;
    if (firstOnly) {
        // One pass finds the same hit that sorting would put first; an empty list yields end().
        const auto best = std::min_element(found.begin(), found.end(), nearer);
        if (best != found.end()) hits.push_back(best->hit);
        return hits;
    }
    std::sort(found.begin(), found.end(), nearer);
    hits.reserve(found.size());
    for (const Found& f : found) hits.push_back(f.hit);
    return hits;
}

}  // namespace

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = Cast(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Cast(origin, direction, distance, layerMask, false);
}

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Candidate> inside;
    for (const Candidate& candidate : Candidates(layerMask)) {
        if (candidate.collider->OverlapPoint(point)) inside.push_back(candidate);
    }
    std::sort(inside.begin(), inside.end(), OnTopFirst);
    std::vector<Collider2D*> colliders;
    colliders.reserve(inside.size());
    for (const Candidate& c : inside) colliders.push_back(c.collider);
    return colliders;
}

Collider2D* OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine::Physics2D
