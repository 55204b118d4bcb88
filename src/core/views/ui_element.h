#pragma once
// The base of interface widgets (HUD pieces, buttons, windows, shop and village widgets): a Ui view with nothing
// of its own.

#include "core/views/mono_beh_adv.h"

class UIElement : public MonoBehAdvUi {};
