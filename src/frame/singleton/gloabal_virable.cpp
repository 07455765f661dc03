/*
 * Publishes the component that woke last as `instance` and resolves the selected story entry.
 */
#include "frame/singleton/gloabal_virable.h"

void GloabalVirable::Awake() { instance = this; }

void GloabalVirable::Start() { engine::DontDestroyOnLoad(gameObject()); }

void GloabalVirable::SetVideoAsset(int index) {
    // Recorded before the lookup, so indexMode holds the requested index even when videoData ends
    // up null.
    indexMode = index;
    if (!videoDatasList) {
        engine::Debug::LogError("GloabalVirable has no video catalogue: cannot select entry " +
                                std::to_string(index));
        videoData = nullptr;
        return;
    }
    videoData = videoDatasList->GetData(index);
}

namespace {
const engine::StaticReset globalStatics = engine::ResetToInitial(GloabalVirable::instance);
}  // namespace
