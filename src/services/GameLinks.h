#pragma once
// The game's own links: its privacy policy, its store page and its developer's page. They sit
// in the "links" section of the same settings file as the engine's (every key optional; a key
// of the wrong type keeps its default with one log line):
//
//   { "links": { "privacyPolicy": "...", "storeDetailsPrefix": "...", "packageId": "...",
//                "developerPage": "..." } }
//
//   GameLinks links = GameLinks::Load();   // the file Settings::DefaultPath names
//   links.StorePageUrl()                   // the details prefix followed by the package id
//
// The defaults are placeholders of this build, named for what they stand for.
#include <string>
#include <string_view>

namespace ad {

struct SettingsDocument;

struct GameLinks {
    std::string privacyPolicyUrl = "https://autodelve.example/privacy-policy";
    std::string storeDetailsUrlPrefix = "https://store.example/apps/details?id=";
    std::string packageId = "example.autodelve";
    std::string developerPageUrl = "https://store.example/apps/developer?id=autodelve-developer";

    std::string StorePageUrl() const { return storeDetailsUrlPrefix + packageId; }

    static GameLinks Load();
    static GameLinks LoadFile(const std::string& path);
    // From the file parsed once for every section (Settings::LoadDocument).
    static GameLinks From(const SettingsDocument& doc);
    // `source` names the text in log lines.
    static GameLinks FromJson(std::string_view text, std::string_view source);
};

}  // namespace ad
