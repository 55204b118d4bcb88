#pragma once
// The caption of a locked offer's button: what it asks, with how many adverts the offer still wants, in one line
// beside the advert mark. One advert reads "WATCH AD"; more read "WATCH 2 ADS".

#include <string>

std::string AdvertsLeftCaption(int adverts);
