/*
 * Gathers static helpers that callers use without an instance. The timing calls hand back a
 * RoutineHandle for work that goes on after the call returns, while the geometry, render and text
 * helpers finish their work before returning, apart from fades and the timed removal of debug
 * lines. Both ray fans take their number of steps from SampleCount. Among the templates,
 * PickRandom is built on the copying Shuffle, and the two enum parsers pass straight to
 * EnumFromName, so T needs an EnumNames specialisation.
 */
#pragma once
// The frame's stateless toolbox: callbacks later on a component, tween shortcuts, canvas-group
// switches, visibility tests, render properties, 2D geometry, dates, number text, random picks.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/utility/enum_names.h"
#include "platform/canvas_group.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/tween.h"

class FrameWorkUtility {
public:
    using Callback = std::function<void()>;
    // A wall-clock reading without a zone, as the dates below are compared and printed.
    using DateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    // Timing: each runs as a routine of `self`, so it ends with that component.
    static engine::RoutineHandle OnEndOfFrame(engine::Component* self, Callback callback);
    static engine::RoutineHandle OnUpdate(engine::Component* self, Callback callback);
    static engine::RoutineHandle InUpdates(engine::Component* self, int updates, Callback callback);
    static engine::RoutineHandle OnFixedStep(engine::Component* self, Callback callback);
    static engine::RoutineHandle InFixedSteps(engine::Component* self, int ticks, Callback callback);
    static engine::RoutineHandle InSeconds(engine::Component* self, float seconds, Callback callback);
    static engine::RoutineHandle InSecondsInterval(engine::Component* self, float seconds, float interval,
                                                   Callback callback);

    // Tweens and animation.
    static void DoTransform(engine::Transform* tf, engine::Transform* target, float duration, float delay,
                            Callback OnCompleted = {});
    static void DoLocalTransform(engine::Transform* tf, engine::Transform* target, float duration,
                                 float delay, Callback OnCompleted = {});
    static engine::Tween DOPunchScaleEff(engine::Transform* target, float punch,
                                         engine::Ease ease = engine::Ease::OutQuad);
    static engine::RoutineHandle DOProgress(engine::RectTransform* rtf, float max, float percent,
                                            engine::Component* runner, float duration);
    static engine::RoutineHandle LerpColor(engine::Component* self, engine::Renderer* renderer,
                                           engine::Color color1, engine::Color color2, float duration,
                                           Callback OnCompleted = {});
    static engine::RoutineHandle SmoothLookAtInSeconds(engine::Component* self, engine::Transform* tf,
                                                       engine::Transform* target, float damping,
                                                       float duration, Callback OnCompleted = {});
    static void SmoothLookAt(engine::Transform* tf, engine::Transform* target, float damping);

    // Canvas groups: the panel's object stays active either way.
    static void SetActive(engine::CanvasGroup* canvasGroup, bool isActive, float fadeTime = 0);
    // Sets the group's visibility, unlike the camera overload below, which tests it. A hidden
    // group gets minAlpha, so it can stay faintly visible while no longer blocking raycasts.
    static void IsVisible(engine::CanvasGroup* canvasGroup, bool isVisible, float minAlpha = 0);

    // Visibility and rendering.
    static bool IsVisible(const engine::Camera* camera, engine::Vector3 position);
    static bool IsObjectVisible(const engine::Camera* camera, const engine::Renderer* renderer);
    // Replaces one material slot. An index outside the renderer's slots logs an error and changes
    // nothing.
    static void ChangeMaterial(engine::Renderer* rend, std::shared_ptr<engine::Material> mat, int index);
    static void ChangeTextureProp(engine::Renderer* renderer, std::shared_ptr<engine::Texture> tex);
    static void ChangeColorProp(engine::Renderer* renderer, engine::Color color);
    static void SetColor(engine::Renderer* renderer, engine::Color color);
    static void SetLayerRecursively(engine::GameObject* obj, int layer);

    // Geometry.
    static float sign(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3);
    // Accepts the corners in either winding; a point on an edge counts as inside.
    static bool PointInTriangle(engine::Vector2 pt, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
    static float WrapAngle(float angle);
    static float UnwrapAngle(float angle);
    static engine::Vector3 WrapRotation(engine::Quaternion rotation);
    // Casts rays from origin to points spaced `distance` apart on the segment from point1 to
    // point2, plus one to point2 itself. The old contents of `result` are dropped, and each
    // collider is listed once.
    static void MutipleRayCastAll(std::vector<engine::RaycastHit2D>* result, engine::Vector2 origin,
                                  engine::Vector2 point1, engine::Vector2 point2, float distance, int layer);
    // The same fan, but it stops at the first ray that hits. That is the first in order from
    // point1, not the hit nearest to origin.
    static engine::RaycastHit2D MutipleRayCast(engine::Vector2 origin, engine::Vector2 point1,
                                               engine::Vector2 point2, float distance, int layer);
    // Debug outline of a plane, drawn with line renderers that the engine removes again.
    static void DrawPlane(engine::Vector3 normal, engine::Vector3 position);

    // Dates, text and numbers.
    static std::int64_t DateTimeToUnix(DateTime MyDateTime);
    static DateTime UnixTimeToDateTime(std::int64_t unixtime);
    // Counts calendar days, not full 24-hour spans: from 23:59 to 00:01 the next morning is 1.
    // Negative when `to` falls on an earlier day.
    static std::chrono::days GetTimeSpan(DateTime to, DateTime from);
    // Shortens large amounts for display by cutting, not rounding, so the text can't be turned
    // back into the number.
    static std::string ToString(std::int64_t num);
    // Takes a fraction, so 0.5 is 50%; `digit` is the number of decimals, held to 0 through 15.
    static std::string ToPercent(float num, int digit);
    static std::string IntToBinaryString(int input, int stringLength);
    static std::string LogVector2(engine::Vector2 vector2);
    static void Log(const std::exception& excep);
    static void Log(const std::exception_ptr& excep);

    // Random picks and collections, from the engine's generator.
    static bool GetRating(float target);
    // In place. For a shuffled copy of a list the caller keeps, pass it as const.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    // Leaves the source as it was and returns a vector. A non-const vector binds to the in-place
    // overload above instead, which returns nothing.
    template <class Range>
    static auto Shuffle(const Range& source);
    // Picks by position without repeats, so an item comes up twice only if the source holds it
    // twice. A count above the size returns everything, in random order.
    template <class Range>
    static auto PickRandom(const Range& source, int count);
    // Nullopt for an empty source.
    template <class Range>
    static auto PickRandom(const Range& source);
    // Ignores letter case and gives nullopt for an unknown name.
    template <class T>
    static std::optional<T> ParseEnum(std::string_view value) {
        return EnumFromName<T>(value);
    }
    template <class T>
    static std::optional<T> ToEnum(std::string_view value) {
        return EnumFromName<T>(value);
    }

private:
    // The routines take callbacks and numbers by value and engine objects as Refs, so none of them
    // depends on the caller's variables after the starting call returns.
    static engine::Routine I_OnEndOfFrame(Callback callback);
    static engine::Routine I_InUpdates(int updates, Callback callback);
    static engine::Routine I_InFixedSteps(int ticks, Callback callback);
    static engine::Routine I_InSeconds(float seconds, Callback callback);
    static engine::Routine I_InSecondsInterval(engine::Ref<engine::Component> self, float seconds,
                                               float interval, Callback callback);
    static engine::Routine I_DOProgress(engine::Ref<engine::RectTransform> rtf, engine::Vector2 start,
                                        engine::Vector2 end, float duration);
    static engine::Routine I_LerpColor(engine::Ref<engine::Renderer> renderer, engine::Color color1,
                                       engine::Color color2, float duration, Callback OnCompleted);
    static engine::Routine I_SmoothLookAtInSeconds(engine::Ref<engine::Transform> tf,
                                                   engine::Ref<engine::Transform> target, float duration,
                                                   Callback OnCompleted);
    // Adds the hits of one ray, skipping colliders that `result` already lists.
    static void CollectAll(std::vector<engine::RaycastHit2D>& result, engine::Vector2 origin,
                           engine::Vector2 sample, int layer);
    // The index of the last stepped sample, not the number of rays: the fans loop from 0 up to and
    // including it.
    static int SampleCount(engine::Vector2 point1, engine::Vector2 point2, float distance);
};

template <class T>
void FrameWorkUtility::Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        // The upper bound must be exclusive, as k indexes the n items not yet placed. With 4 items
        // the first k is 0 to 3 and swaps with index 3; k may equal that index, which lets an item
        // stay where it is.
        const int k = engine::Random::Range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

template <class Range>
auto FrameWorkUtility::Shuffle(const Range& source) {
    using Item = std::decay_t<decltype(*std::begin(source))>;
    // Every item draws a fresh key; its position breaks the rare tie, so the keys are unique.
    struct Keyed {
        std::uint64_t key;
        std::size_t position;
        Item item;
    };
    std::vector<Keyed> keyed;
    std::size_t position = 0;
    for (const auto& item : source) {
        // Two draws of 30 bits each, since one int can't hold the 60 bits wanted. Each value is
        // below 1 << 30, so shifting the first by 30 leaves room for the second without overlap.
        const auto high =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)));
        const auto low =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)));
        keyed.push_back({(high << 30) | low, position++, item});
    }
    // Comparing positions on equal keys gives a strict order that doesn't depend on how std::sort
    // treats equal elements.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.position < b.position;
    });
    std::vector<Item> shuffled;
    shuffled.reserve(keyed.size());
    // The items can be moved out because `keyed` is discarded right after; they were copied from
    // the source when it was filled.
    for (auto& entry : keyed) shuffled.push_back(std::move(entry.item));
    return shuffled;
}

template <class Range>
auto FrameWorkUtility::PickRandom(const Range& source, int count) {
    // `source` is const here, which selects the copying Shuffle; the in-place one would return
    // nothing to cut down.
    auto shuffled = Shuffle(source);
    // Clamping to 0 must come before the cast: -2 would otherwise become a huge size and return
    // everything. With 5 items, a count of 8 keeps 5 and -2 keeps none. resize needs a
    // default-constructible item type even though it only shrinks here.
    shuffled.resize(std::min(shuffled.size(), static_cast<std::size_t>(std::max(count, 0))));
    return shuffled;
}

// Copies and sorts the whole source to get one item, so it is costly for a large source in a
// frequent call.
template <class Range>
auto FrameWorkUtility::PickRandom(const Range& source) {
    auto picked = PickRandom(source, 1);
    using Item = typename decltype(picked)::value_type;
    // front() on an empty vector is undefined, hence the test first.
    return picked.empty() ? std::optional<Item>() : std::optional<Item>(std::move(picked.front()));
}
