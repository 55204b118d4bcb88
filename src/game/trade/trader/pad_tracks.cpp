#include "game/trade/trader/pad_tracks.h"

#include "game/trade/trader/vendor_config.h"

std::optional<PadTrack> TrackOf(const VendorConfig& config, int padIndex) {
    switch (padIndex) {
        case 0:
            return PadTrack{ButtonType::Speed, &config.PlayerSpeedOffer.Price, true};
        case 1:
            return PadTrack{ButtonType::AoeAttack, &config.PlayerAoeAttackOffer.Price, true};
        case 2:
            return PadTrack{ButtonType::Elytra, &config.ElytraOffer.Price, false};
        case 3:
            return PadTrack{ButtonType::Aura, &config.PlayerAuraOffer.Price, true};
        case 5:
            return PadTrack{ButtonType::Magnet, &config.PlayerMagnetOffer.Price, true};
        default:
            return std::nullopt;
    }
}
