/*
 * Declares one class of static functions that are called without an object and share no state. The
 * scene pointers they take and return are borrowed: nothing here destroys them.
 */
#pragma once
// Small helpers shared by the drawing screen and the album.

#include <memory>
#include <string>
#include <vector>

#include "drawing/utility/stars_number.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace Quillon::Pictura::Utility {

class CommonUtil {
public:
    static int TrueFalseBoolToZeroOne(bool value);
    static bool ZeroOneToTrueFalseBool(int value);
    // Gives -1 for a value outside the enum, while the reverse turns unknown numbers into ZERO.
    static int ShapeStarsNumberEnumToIntNumber(StarsNumber starsNumber);
    static StarsNumber IntNumberToShapeStarsNumberEnum(int starsNumber);
    static void SetSize(engine::RectTransform* trans, engine::Vector2 newSize);
    static engine::Rect RectTransformToScreenSpace(engine::RectTransform* transform);
    static std::vector<engine::GameObject*> FindObjectsOfTag(const std::string& tag);
    static engine::Transform* FindChildByTag(engine::Transform* theParent, const std::string& childTag);
    static std::vector<engine::Transform*> FindChildrenByTag(engine::Transform* theParent,
                                                             const std::string& childTag);
    // Returns -1, 0 or 1 by name order. Both pointers are read unchecked, so neither may be null.
    static int CompareObjects(const engine::GameObject* first, const engine::GameObject* second);
    static void EnableChildern(engine::Transform* parent);
    static void DisableChildern(engine::Transform* parent);
    static engine::Color StringRGBAToColor(const std::string& rgba);
    static std::string IntToString(int value);
    // Leaves no object for the caller to release; does nothing at volume 0 or without a clip.
    static void PlayOneShotClipAt(std::shared_ptr<engine::AudioClip> audioClip, engine::Vector3 postion,
                                  float volume);
    static engine::Color GetRandomColor();
};

}  // namespace Quillon::Pictura::Utility
