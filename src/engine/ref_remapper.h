#pragma once
// While Instantiate copies components, every Ref copied along is recorded here, so that refs
// pointing inside the copied hierarchy can be turned to the copy afterwards.

#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class RefRemapper {
public:
    RefRemapper();
    ~RefRemapper();
    RefRemapper(const RefRemapper&) = delete;
    RefRemapper& operator=(const RefRemapper&) = delete;

    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    Object* CopyOf(const Object* original) const;
    // Points the recorded refs at the copies; call once every component is copied.
    void Apply();

    static void Record(RefBase* ref);
    static void Forget(RefBase* ref);

private:
    std::unordered_map<const Object*, Object*> map_;
    std::vector<RefBase*> copied_;
    RefRemapper* outer_;
};

}  // namespace engine
