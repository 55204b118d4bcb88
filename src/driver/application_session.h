#pragma once
// The real game as the driver sees it: the application booted headless from the driver's options.

#include <memory>

#include "driver/driver.h"
#include "root/application.h"

namespace playtest {

class ApplicationSession final : public GameSession {
public:
    // Throws std::runtime_error when the game does not start.
    ApplicationSession(const engine::RuntimeOptions& options, const RunSettings& settings);

    engine::Runtime& runtime() override { return application_->runtime(); }
    Contexts& contexts() override { return application_->contexts(); }
    void RunFrame() override { application_->RunFrame(); }
    void Shutdown() override { application_->Shutdown(); }
    // The scene position of the entity marked Player, once it has a view.
    std::optional<engine::Vec3> heroPosition() override;

private:
    std::unique_ptr<Application> application_;
};

}  // namespace playtest
