// The locked offer's button counts what is left to pay in words a player reads without stumbling: one advert is
// "1 AD", not "1 ADS".
#include <gtest/gtest.h>

#include "game/trade/shop/lock_button_caption.h"

namespace {

TEST(LockButtonCaption, OneIsSingularEveryOtherCountPlural) {
    struct Case {
        int count;
        const char* caption;
    };
    for (const Case& c : {Case{1, "1 AD"}, Case{2, "2 ADS"}, Case{0, "0 ADS"}, Case{12, "12 ADS"}})
        EXPECT_EQ(AdvertsLeftCaption(c.count), c.caption);
}

}  // namespace
