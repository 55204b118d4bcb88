/*
 * Connects game code to rewarded adverts through entities: a request marks the analytics funnel
 * and creates an advert request, and a rule passes changes of advert state back to a callback.
 */
#include "services/advertising/rewarded_advert.h"

#include <utility>
#include <vector>

#include "engine/ecs/rule.h"

using engine::ecs::Rule;

void ReportAdvertRequest(AnalyticContext& analytic, const std::string& placement, const std::string& type) {
    AnalyticEntity funnel = analytic.aDSAnalyticInformationRewardEntity();
    // Without a funnel entity the report is dropped, but RequestRewardedAdvert still makes its
    // request.
    if (funnel.null())
        return;
    funnel.isADSStartSendAnalyticEvent(true);
    funnel.ReplaceADSPlacement(placement);
    funnel.ReplaceADSType(type);
}

void RequestRewardedAdvert(AnalyticContext& analytic, AdvContext& adv, const std::string& placement) {
    ReportAdvertRequest(analytic, placement);
    adv.CreateEntity().requestAdvShowRewarded(true);
}

void AddAdvRewardAvailableHandler(engine::ecs::Feature& list, const char* name, AdvContext& adv,
                                  std::function<void(bool ready)> tell) {
    list.Add<Rule<AdvEntity>>(
        name, adv, std::vector<engine::ecs::Trigger>{AdvMatcher::AdvState.Added()},
        [](AdvEntity e) { return e.isAdvRewarded() && e.hasAdvState(); },
        [tell = std::move(tell)](AdvEntities adverts) {
            // States other than Ready are told as false, so the listener also hears when an advert
            // stops being available.
            for (AdvEntity advert : adverts)
                tell(advert.advState().value == AdvState::Ready);
        });
}
