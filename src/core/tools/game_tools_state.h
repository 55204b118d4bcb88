#pragma once
// The one piece of run state the shared helpers keep. The application owns it, so every boot starts empty.

#include <string>
#include <utility>

namespace GameTools {

class RunState {
public:
    // The application identifier the boot obtains from the phone; the advertising and attribution services are
    // given it as the user's identifier. Empty until the boot sets it.
    const std::string& AppSetID() const { return appSetId_; }
    void SetAppSetID(std::string id) { appSetId_ = std::move(id); }

private:
    std::string appSetId_;
};

}  // namespace GameTools
