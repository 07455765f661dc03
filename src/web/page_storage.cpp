// The preference store's way to the page's storage: the page script (storage.js) keeps the values
// in IndexedDB, with a synchronous journal in front of it.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "web/browser_preference_store.h"

// clang-format off
EM_JS(char*, lexibo_prefs_load, (), {
    return allocateUTF8(Module.lexiboStorage ? Module.lexiboStorage.loadPreferences() : "{}");
});
EM_JS(int, lexibo_prefs_write, (const char* changes), {
    return Module.lexiboStorage && Module.lexiboStorage.writePreferences(UTF8ToString(changes)) ? 1 : 0;
});
// clang-format on

namespace web {

namespace {
class BrowserStorage final : public PreferenceStorage {
public:
    std::string LoadAll() override {
        const std::unique_ptr<char, void (*)(void*)> text(lexibo_prefs_load(), std::free);
        return text ? std::string(text.get()) : std::string("{}");
    }
    bool Write(const std::string& changes) override { return lexibo_prefs_write(changes.c_str()) != 0; }
};
}  // namespace

PreferenceStorage& PageStorage() {
    static BrowserStorage storage;
    return storage;
}

}  // namespace web
