// The advert configuration asset ("Configs/AdConfig", assets/Configs/AdConfig.json) and the request
// builder for loads. Members:
//   "adTimeout"      seconds between adverts (pacing interval), e.g. 60
//   "appId", "intersitialId", "rewardedId"   {"androidId": text, "iosId": text}: the service's
//                    application id and the two ad unit ids (only the Android ids are used)
//   "testAdBuild"    true: this build requests test adverts
//   "testDevices"    test-device ids (GetTestDeviceId of a tester's install id)
//   "localService"   optional: the local ad service's settings (AdServiceSettings::FromConfig:
//                    appId, interstitialUnits, rewardedUnits, loadDelaySeconds, fillRate,
//                    interstitialSeconds, rewardedSeconds, rewardType, rewardAmount)
#pragma once

#include "platform/services/AdService.h"

#include <string>
#include <vector>

namespace Pellix::Engine {
class Device;
}

namespace Pellix::Ads {

// The device's test-device id: MD5 of the device identifier, each character taken as one byte
// (a character above 127 counts as "?"), in uppercase hex (32 characters).
std::string GetTestDeviceId(const std::string& deviceId);

struct IdContainer {
    std::string androidId;
    std::string iosId;
    const std::string& GetId() const { return androidId; } // only the Android ids are used
};

class IAdRequestCreator {
public:
    virtual ~IAdRequestCreator() = default;
    virtual Engine::AdRequest CreateAdRequest() const = 0;
};

class AdConfig final : public IAdRequestCreator {
public:
    static constexpr const char* ASSET_NAME = "Configs/AdConfig";

    // Reads the asset's members; a missing or bad member throws ConfigError naming file and path.
    // device (which must outlive the config) supplies the identifiers of test requests.
    AdConfig(const Engine::ConfigNode& node, Engine::Device& device);
    // Loads ASSET_NAME.
    static AdConfig Load(Engine::Device& device);

    float AdTimeout() const { return adTimeout; } // seconds between adverts
    const IdContainer& AppID() const { return appId; }
    const IdContainer& RewardedID() const { return rewardedId; }
    const IdContainer& IntercitialID() const { return intersitialId; }
    bool TestBuild() const { return testAdBuild; }
    const Engine::AdServiceSettings& LocalService() const { return localService; }

    // A request; in a test build its test devices are, in order: "SIMULATOR", the device
    // identifier, every configured test device, the device's test-device id.
    Engine::AdRequest CreateAdRequest() const override;
    // True when the configured test devices contain this device's test-device id.
    bool IsTesterDevice() const;

private:
    float adTimeout = 60.0f;
    IdContainer appId;
    IdContainer rewardedId;
    IdContainer intersitialId;
    bool testAdBuild = false;
    std::vector<std::string> testDevices;
    Engine::AdServiceSettings localService;
    Engine::Device* device;
};

} // namespace Pellix::Ads
