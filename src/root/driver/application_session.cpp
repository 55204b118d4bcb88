#include "root/driver/application_session.h"

#include <stdexcept>

namespace playtest {

ApplicationSession::ApplicationSession(const engine::RuntimeOptions& options, const RunSettings& settings) {
    ApplicationOptions applicationOptions;
    applicationOptions.runtime = options;
    // A driver may press keys, as a developer at a desktop would.
    applicationOptions.debug = true;
    applicationOptions.adverts = settings.adverts;
    applicationOptions.acceptConsentWhenShown = settings.consent != "ask";
    auto created = Application::Create(applicationOptions);
    if (!created)
        throw std::runtime_error(created.error().message);
    application_ = std::move(created.value());
    application_->Boot();
}

}  // namespace playtest
