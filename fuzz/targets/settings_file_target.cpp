/*
 * Writes the input to one scratch file and gives it to both settings readers, resetting after each
 * so that no value reaches the next read.
 */
#include "desktop/settings_file.h"
#include "fuzz_files.h"
#include "fuzz_targets.h"
#include "platform/settings.h"

namespace fuzz {

void SettingsFile(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    const auto path = ScratchFolder() / "settings.json";
    WriteBytes(path, data, size);
    desktop::LoadSettingsFile(path.string());
    engine::Settings::Reset();
    desktop::LoadPackSettingsFile(path.string());
    engine::Settings::Reset();
}

}  // namespace fuzz
