/*
 * Reads the advert settings from their configuration node and builds the load requests from them.
 * The id hashed from the install id serves twice: a test build adds it to its requests, and
 * IsTesterDevice looks it up among the configured ids.
 */
#include "ads/AdConfig.h"

#include "platform/crypto/Crypto.h"
#include "platform/services/Device.h"

#include <algorithm>
#include <cctype>

namespace Pellix::Ads {
namespace {

// Only iosId has a fallback, so an entry may leave it out.
IdContainer ReadIds(const Engine::ConfigNode& node) {
    return {node.String("androidId"), node.String("iosId", "")};
}

} // namespace

std::string GetTestDeviceId(const std::string& deviceId) {
    // The identifier is UTF-8; each UTF-16 unit of it becomes one byte, "?" above 127.
    std::string bytes;
    // Only lead bytes produce output. "é" is the bytes c3 a9: c3 gives "?" and a9 nothing.
    for (unsigned char c : deviceId) {
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c >= 0xf0) {
            bytes += "??"; // a character beyond the first plane is two UTF-16 units
        } else if (c >= 0xc0) {
            bytes.push_back('?');
        } // continuation bytes add nothing
    }
    std::string hex = Engine::Crypto::Md5Hex(bytes);
    // IsTesterDevice compares exactly, so configured ids have to be in uppercase hex to match.
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

AdConfig::AdConfig(const Engine::ConfigNode& node, Engine::Device& device) : device(&device) {
    adTimeout = node.Float("adTimeout");
    // 0 is allowed and means no wait between interstitials.
    if (adTimeout < 0.0f) node["adTimeout"].Fail("must be 0 or more seconds");
    appId = ReadIds(node["appId"]);
    rewardedId = ReadIds(node["rewardedId"]);
    intersitialId = ReadIds(node["intersitialId"]);
    testAdBuild = node.Bool("testAdBuild");
    for (const Engine::ConfigNode& id : node["testDevices"].Elements()) testDevices.push_back(id.AsString());
    // Without this member the service settings keep their defaults.
    if (node.Has("localService")) localService = Engine::AdServiceSettings::FromConfig(node["localService"]);
}

AdConfig AdConfig::Load(Engine::Device& device) { return AdConfig(Engine::Assets::LoadConfig(ASSET_NAME), device); }

Engine::AdRequest AdConfig::CreateAdRequest() const {
    Engine::AdRequest request;
    if (testAdBuild) {
        request.AddTestDevice("SIMULATOR");
        request.AddTestDevice(device->InstallId());
        for (const std::string& id : testDevices) request.AddTestDevice(id);
        request.AddTestDevice(GetTestDeviceId(device->InstallId()));
    }
    return request;
}

// Leaves testAdBuild out of the answer; AdManager::Start weighs the two together.
bool AdConfig::IsTesterDevice() const {
    const std::string id = GetTestDeviceId(device->InstallId());
    return std::find(testDevices.begin(), testDevices.end(), id) != testDevices.end();
}

} // namespace Pellix::Ads
