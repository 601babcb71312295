/*
 * Holds a page's texts and its optional reward, which are set separately: SetDialog on a used page
 * leaves the earlier money and stone in place.
 */
#pragma once
// One page of a queued dialog.
#include <string>
#include <utility>

namespace ad {

class Dialog {
  public:
    std::string title;
    std::string msg;
    int money = 0;
    int stone = 0;
    bool isEventOnly = false;

    Dialog() = default;
    Dialog(std::string t, std::string m) : title(std::move(t)), msg(std::move(m)) {}

    void SetDialog(std::string t, std::string m) {
        title = std::move(t);
        msg = std::move(m);
    }
    void SetReward(int m, int s) {
        money = m;
        stone = s;
    }
    bool HasReward() const { return money > 0 || stone > 0; }
};

}  // namespace ad
