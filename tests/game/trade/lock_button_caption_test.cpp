// The locked offer's button says what it asks in words a player reads without stumbling: "WATCH AD" for one
// advert, never "1 AD" or "1 ADS", and the count for more.
#include <gtest/gtest.h>

#include "game/trade/shop/lock_button_caption.h"

namespace {

TEST(LockButtonCaption, OneAdvertIsWatchAdEveryOtherCountIsCounted) {
    struct Case {
        int count;
        const char* caption;
    };
    for (const Case& c :
         {Case{1, "WATCH AD"}, Case{2, "WATCH 2 ADS"}, Case{0, "WATCH 0 ADS"}, Case{12, "WATCH 12 ADS"}})
        EXPECT_EQ(AdvertsLeftCaption(c.count), c.caption);
}

}  // namespace
