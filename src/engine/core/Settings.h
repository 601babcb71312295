#pragma once
// Start-up settings: the time server, links, language and the debug overlay. The app loads
// them once and may override fields from its command line:
//
//   ad::Settings settings = ad::Settings::Load();   // $XDG_CONFIG_HOME/autodelve/settings.json
//   if (cli.lang) settings.language = *cli.lang;    // or ~/.config/autodelve/settings.json
//
// A missing file gives the defaults silently. A file that is not valid JSON (or whose top
// level is not an object) gives all defaults with one log line; a key holding a value of
// the wrong type (or a port out of range) keeps that key's default with one log line.
// Unknown keys are ignored. The file's layout (every key optional):
//
//   { "timeServer": { "host": "pool.ntp.org", "port": 123 },
//     "ads": { ... }, "products": { ... },   // the game's own sections (ads and the store)
//     "links": { "privacyPolicy": "...", "storeDetailsPrefix": "...", "packageId": "...",
//                "developerPage": "..." },
//     "language": "",          // empty: from the locale
//     "debugOverlay": false }
//
// The default ids and links are placeholders of this build, named for what they stand for.
#include <string>
#include <string_view>

namespace ad {

struct Settings {
    std::string timeServerHost = "pool.ntp.org";
    int timeServerPort = 123;

    std::string privacyPolicyUrl = "https://autodelve.example/privacy-policy";
    std::string storeDetailsUrlPrefix = "https://store.example/apps/details?id=";
    std::string packageId = "example.autodelve";
    std::string developerPageUrl = "https://store.example/apps/developer?id=autodelve-developer";

    std::string language;  // a language override; empty follows the locale
    bool debugOverlay = false;

    // The game's own store page: the details prefix followed by the package id.
    std::string StorePageUrl() const { return storeDetailsUrlPrefix + packageId; }

    // $XDG_CONFIG_HOME/autodelve/settings.json when XDG_CONFIG_HOME is an absolute path,
    // else $HOME/.config/autodelve/settings.json; empty when neither can be found.
    static std::string DefaultPath();
    static Settings Load();
    static Settings LoadFile(const std::string& path);
    // `source` names the text in log lines.
    static Settings FromJson(std::string_view text, std::string_view source);
};

}  // namespace ad
