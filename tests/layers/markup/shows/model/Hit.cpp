// A rule that picks a colour: the check names this file.
#include <string>

std::string HitText(const std::string& n) {
    return "<#E6482E>" + n + "</color>";
}
