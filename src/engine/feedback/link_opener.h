#pragma once
// The hook through which the game hands a web or store link to the device to open. The platform layer implements
// it for phones and registers it as a world service; on desktop, DesktopLinkOpener only counts the links it is
// given, remembers the last and logs it, and launches nothing.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void OpenLink(std::string_view url) = 0;
};

class DesktopLinkOpener final : public LinkOpener {
public:
    using Log = std::function<void(const std::string& line)>;

    DesktopLinkOpener() = default;
    explicit DesktopLinkOpener(Log log) : log_(std::move(log)) {}

    void OpenLink(std::string_view url) override;

    int openCount() const { return opened_; }
    const std::string& lastLink() const { return last_; }

private:
    Log log_;
    int opened_ = 0;
    std::string last_;
};

}  // namespace engine
