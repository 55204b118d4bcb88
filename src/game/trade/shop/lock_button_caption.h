#pragma once
// The caption of a locked offer's button: how many adverts the offer still asks for. One is said in the singular
// ("1 AD"), since "1 ADS" on the button read as a slip.

#include <string>

std::string AdvertsLeftCaption(int adverts);
