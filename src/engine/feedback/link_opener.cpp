/*
 * Counts and remembers each link, logging it when it can.
 */
#include "engine/feedback/link_opener.h"

namespace engine {

void DesktopLinkOpener::OpenLink(std::string_view url) {
    ++opened_;
    last_ = url;
    if (log_)
        log_("link: " + last_);
}

}  // namespace engine
