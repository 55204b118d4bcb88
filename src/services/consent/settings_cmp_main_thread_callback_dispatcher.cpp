#include "services/consent/settings_cmp_main_thread_callback_dispatcher.h"

namespace Lumbrel {

void SettingsCMPMainThreadCallbackDispatcher::LateUpdate() {
    // Taken out first, so a callback that throws is still not run a second time.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    DestroySelf();
    if (callback)
        callback();
}

}  // namespace Lumbrel
