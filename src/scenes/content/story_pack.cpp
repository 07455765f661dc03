#include "scenes/content/story_pack.h"

#include "scenes/content/audio_asset_loader.h"
#include "scenes/content/catalogue_loader.h"
#include "scenes/content/content_error.h"
#include "scenes/content/json_file.h"
#include "scenes/content/notification_loader.h"
#include "scenes/content/pack_pictures.h"

namespace {
std::vector<std::string> RequireStrings(const nlohmann::json& object, const std::string& name,
                                        const std::string& file) {
    const auto& list = RequireArray(object, name, file, name);
    if (list.empty()) throw ContentError(file, name, "must not be empty");
    std::vector<std::string> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) throw ContentError(file, name + "[" + std::to_string(i) + "]", "must be a string");
        values.push_back(list[i].get<std::string>());
    }
    return values;
}
}  // namespace

std::shared_ptr<const StoryPack> LoadStoryPack(const std::filesystem::path& packRoot) {
    const std::string file = kStoryPackIndex;
    const nlohmann::json root = ReadJsonFile(packRoot, file);
    RequireObject(root, file, "");
    auto pack = std::make_shared<StoryPack>();
    pack->root = packRoot;

    const int rows = RequireInt(root, "menuRows", file, "menuRows");
    if (rows < 0) throw ContentError(file, "menuRows", "must not be negative");
    pack->menuRows = static_cast<std::size_t>(rows);
    pack->catalogue = LoadCatalogue(packRoot, RequireString(root, "catalogue", file, "catalogue"), pack->menuRows);
    pack->defaultEntry = RequireInt(root, "defaultEntry", file, "defaultEntry");
    if (!pack->catalogue->GetData(pack->defaultEntry)) {
        throw ContentError(file, "defaultEntry", "no catalogue entry has index " + std::to_string(pack->defaultEntry));
    }

    pack->splash = RequirePicture(packRoot, root, "splash", file, "splash");
    const auto letters = RequireStrings(root, "letters", file);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const nlohmann::json holder = {{"letter", letters[i]}};
        pack->letters.push_back(RequirePicture(packRoot, holder, "letter", file, "letters[" + std::to_string(i) + "]"));
    }
    const auto songs = RequireStrings(root, "songs", file);
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::string field = "songs[" + std::to_string(i) + "]";
        const auto path = RequireFile(packRoot, songs[i], file, field, "the song");
        auto clip = engine::AudioClip::Load(path.string());
        if (!clip) throw ContentError(file, field, "the song \"" + songs[i] + "\" cannot be read");
        pack->songs.push_back(std::move(clip));
    }
    pack->sounds = LoadAudioAsset(packRoot, RequireString(root, "sounds", file, "sounds"));
    auto notifications = LoadNotificationPack(packRoot, RequireString(root, "notifications", file, "notifications"));
    pack->notifications = std::move(notifications.config);
    pack->notificationTexts = std::move(notifications.contents);
    return pack;
}
