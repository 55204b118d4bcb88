// The locked offer's button counts what is left to pay in words a player reads without stumbling: one advert is
// "1 AD", not "1 ADS", and the same for gems.
#include <gtest/gtest.h>

#include "game/trade/shop/lock_button_caption.h"

namespace {

TEST(LockButtonCaption, OneIsSingularEveryOtherCountPlural) {
    struct Case {
        int count;
        const char* adverts;
        const char* gems;
    };
    for (const Case& c : {Case{1, "1 AD", "1 GEM"}, Case{2, "2 ADS", "2 GEMS"}, Case{0, "0 ADS", "0 GEMS"},
                          Case{12, "12 ADS", "12 GEMS"}}) {
        EXPECT_EQ(AdvertsLeftCaption(c.count), c.adverts);
        EXPECT_EQ(GemsLeftCaption(c.count), c.gems);
    }
}

}  // namespace
