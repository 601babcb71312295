// Markup a comment quotes ("<sprite=24> 100") and a log line holds passes the check.
#include <string>

void Log(const std::string&);
namespace log {
void Info(const std::string&);
}

void Saved(const std::string& name) {
    log::Info("<color=green>SaveData fileName:" + name + "</color>");
    Log("a < b, #1");
}
