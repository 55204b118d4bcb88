/*
 * Formats the count; anything but 1, even 0, reads plural.
 */
#include "game/trade/shop/lock_button_caption.h"

#include <fmt/format.h>

std::string AdvertsLeftCaption(int adverts) {
    return adverts == 1 ? std::string("WATCH AD") : fmt::format("WATCH {0} ADS", adverts);
}
