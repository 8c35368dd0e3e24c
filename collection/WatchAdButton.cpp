/*
 * Connects a Button's click to the ads module: Initialize adds OnClick as a listener, and OnClick
 * passes on the ad's id with the event to raise on completion. The ads module is looked up at each
 * click, so it may be registered after Initialize.
 */
#include "collection/WatchAdButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "toolkit/AdsInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace collection {

void WatchAdButton::Initialize() {
    if (initialized) return;
    // Set before the Button lookup, so a missing Button is reported once and not looked for again.
    initialized = true;
    engine::Button* button = Owner().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(DisplayText() + ": its object has no Button; the ad \"" + adId + "\" is never asked for");
        return;
    }
    button->AddClickListener(engine::Handler::Of<&WatchAdButton::OnClick>(this));
}

void WatchAdButton::OnClick() {
    if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Selection();
    toolkit::AdsInterface* ads = toolkit::Modules::Ads();
    if (!ads) {
        engine::Log::Error(DisplayText() + ": no ads module is registered; the ad \"" + adId + "\" is not shown");
        return;
    }
    ads->ShowAd(adId, eventIdOnCompletion);
}

}  // namespace collection
