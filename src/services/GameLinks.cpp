/*
 * Fills a GameLinks from the "links" section of the settings. The loaders differ only in where the
 * JSON comes from and share one Read callback, so a file, a parsed document and plain text are
 * treated alike.
 */
#include "services/GameLinks.h"

#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

namespace ad {
namespace {

using nlohmann::json;

void Read(SettingsReader& r, const json& root, GameLinks& l) {
    const json* links = r.Section(root, "", "links");
    // Without the section the struct keeps its built-in defaults.
    if (!links) return;
    r.String(*links, "links", "privacyPolicy", l.privacyPolicyUrl);
    r.String(*links, "links", "storeDetailsPrefix", l.storeDetailsUrlPrefix);
    r.String(*links, "links", "packageId", l.packageId);
    r.String(*links, "links", "developerPage", l.developerPageUrl);
}

}  // namespace

GameLinks GameLinks::Load() {
    const std::string path = Settings::DefaultPath();
    // With no default path no file is opened and the defaults are returned.
    return path.empty() ? GameLinks{} : LoadFile(path);
}

GameLinks GameLinks::LoadFile(const std::string& path) {
    return ReadSectionFile<GameLinks>(path, Read);
}

GameLinks GameLinks::From(const SettingsDocument& doc) {
    return doc.Get<GameLinks>(Read);
}

GameLinks GameLinks::FromJson(std::string_view text, std::string_view source) {
    return ReadSectionText<GameLinks>(text, source, Read);
}

}  // namespace ad
