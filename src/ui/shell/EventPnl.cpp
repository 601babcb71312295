/*
 * Gives each event button that exists a log line with its index in the list.
 */
#include "ui/shell/EventPnl.h"

#include "engine/core/Log.h"

namespace ad {

void EventPnl::Start() {
    for (std::size_t i = 0; i < eventBtnList.size(); ++i) {
        EventBtn* b = eventBtnList[i];
        if (!b || !b->btn()) continue;
        b->btn()
            ->onClick.Subscribe([i] { log::Info("eventBtnが押された:" + std::to_string(i)); })
            .AddTo(lifetime());
    }
}

}  // namespace ad
