/*
 * Reads the pack's index and then what it names, filling one StoryPack that is handed out as
 * const. Order matters in places: menuRows is needed to load the catalogue, and the catalogue to
 * check defaultEntry. One PackMedia goes through the catalogue, splash, letters, songs and sounds,
 * so they share decoded files and one pixel budget. The first failure throws, and the partly
 * filled pack is dropped.
 */
#include "scenes/content/story_pack.h"

#include "scenes/content/audio_asset_loader.h"
#include "scenes/content/catalogue_loader.h"
#include "scenes/content/content_error.h"
#include "scenes/content/content_limits.h"
#include "scenes/content/json_file.h"
#include "scenes/content/notification_loader.h"
#include "scenes/content/pack_path.h"
#include "scenes/content/pack_pictures.h"

namespace {
// Empty strings inside the list are not looked for here; ResolvePackPath refuses them once they
// are used as paths.
std::vector<std::string> RequireStrings(const nlohmann::json& object, const std::string& name,
                                        const std::string& file, std::size_t limit) {
    const auto& list = RequireArray(object, name, file, name);
    if (list.empty()) throw ContentError(file, name, "must not be empty");
    RequireAtMost(list, limit, file, name);
    std::vector<std::string> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
        values.push_back(RequireStringItem(list[i], file, name + "[" + std::to_string(i) + "]"));
    }
    return values;
}

// The JSON file the index names in `field`: a bad path or a missing file names that field.
nlohmann::json ReadNamedFile(const std::filesystem::path& packRoot, const nlohmann::json& index,
                             const std::string& field, std::string& named) {
    // named goes back to the caller because faults inside the file are reported under its own
    // name, while a bad path is reported against the index.
    named = RequireString(index, field, kStoryPackIndex, field);
    RequirePackFile(packRoot, named, kStoryPackIndex, field, "the file", PackLimits::kJsonFileBytes);
    return ReadJsonFile(packRoot, named, kStoryPackIndex, field);
}
}  // namespace

std::shared_ptr<const StoryPack> LoadStoryPack(const std::filesystem::path& packRoot) {
    const std::string file = kStoryPackIndex;
    const nlohmann::json root = ReadJsonFile(packRoot, file);
    RequireObject(root, file, "");
    auto pack = std::make_shared<StoryPack>();
    pack->root = packRoot;
    PackMedia media;

    const int rows = RequireInt(root, "menuRows", file, "menuRows");
    // Checked before the cast: -1 as a size_t would become a huge row count.
    if (rows < 0) throw ContentError(file, "menuRows", "must not be negative");
    pack->menuRows = static_cast<std::size_t>(rows);
    std::string named;
    const nlohmann::json catalogue = ReadNamedFile(packRoot, root, "catalogue", named);
    pack->catalogue = LoadCatalogue(packRoot, catalogue, named, pack->menuRows, media);
    pack->defaultEntry = RequireInt(root, "defaultEntry", file, "defaultEntry");
    if (!pack->catalogue->GetData(pack->defaultEntry)) {
        throw ContentError(file, "defaultEntry",
                           "no catalogue entry has index " + std::to_string(pack->defaultEntry));
    }

    pack->splash = RequirePicture(packRoot, root, "splash", file, "splash", media);
    const auto letters = RequireStrings(root, "letters", file, PackLimits::kLetters);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // RequirePicture takes its path from an object's member, so each string is wrapped in a
        // small object; messages still say "letters[2]".
        const nlohmann::json holder = {{"letter", letters[i]}};
        pack->letters.push_back(
            RequirePicture(packRoot, holder, "letter", file, "letters[" + std::to_string(i) + "]", media));
    }
    const auto songs = RequireStrings(root, "songs", file, PackLimits::kSongs);
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::string field = "songs[" + std::to_string(i) + "]";
        const auto path = RequireFile(packRoot, songs[i], file, field, "the song");
        auto clip = media.Sound(path);
        // Sound gives null for a file it cannot decode; stopping here keeps null clips out of the
        // list.
        if (!clip) throw ContentError(file, field, "the song \"" + songs[i] + "\" cannot be read");
        pack->songs.push_back(std::move(clip));
    }
    // named is reused from here on; the catalogue has already been loaded with its earlier value.
    const nlohmann::json sounds = ReadNamedFile(packRoot, root, "sounds", named);
    pack->sounds = LoadAudioAsset(packRoot, sounds, named, media);
    const nlohmann::json notificationFile = ReadNamedFile(packRoot, root, "notifications", named);
    auto notifications = LoadNotificationPack(notificationFile, named);
    pack->notifications = std::move(notifications.config);
    pack->notificationTexts = std::move(notifications.contents);
    return pack;
}
