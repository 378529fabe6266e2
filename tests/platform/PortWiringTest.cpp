// Each port's static calls reach its own slot, and its destructor releases
// it there. The slot's rule itself is tested in PortSlotTest.

#include <gtest/gtest.h>

#include "platform/ads/DesktopAdSdk.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/analytics/DesktopAttributionSdk.h"
#include "platform/analytics/DesktopGameAnalyticsSdk.h"
#include "platform/analytics/DesktopMobileAnalyticsSdk.h"
#include "platform/analytics/FakeAttributionSdk.h"
#include "platform/analytics/FakeGameAnalyticsSdk.h"
#include "platform/analytics/FakeMobileAnalyticsSdk.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/native/FakeNativePlugin.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"

namespace {

using namespace platform;

// Bundles the three types that the tests of one port need, so that a single typed suite can reach
// them through TypeParam, whichever port it runs for.
template <class PortType, class FakeType, class StandInType>
struct Wiring {
  using Port = PortType;
  using Fake = FakeType;
  using StandIn = StandInType;
};

template <class W>
class PortWiringTest : public ::testing::Test {
 protected:
  // Install is static, so a port left installed would still be current when the next test begins.
  // Null empties the slot whatever the test did.
  ~PortWiringTest() override { W::Port::Install(nullptr); }
};

using Wirings = ::testing::Types<Wiring<AdSdk, FakeAdSdk, DesktopAdSdk>,
                                 Wiring<NativePlugin, FakeNativePlugin, DesktopNativePlugin>,
                                 Wiring<RemoteConfigService, FakeRemoteConfig, DesktopRemoteConfig>,
                                 Wiring<MobileAnalyticsSdk, FakeMobileAnalyticsSdk, DesktopMobileAnalyticsSdk>,
                                 Wiring<GameAnalyticsSdk, FakeGameAnalyticsSdk, DesktopGameAnalyticsSdk>,
                                 Wiring<AttributionSdk, FakeAttributionSdk, DesktopAttributionSdk>>;
TYPED_TEST_SUITE(PortWiringTest, Wirings);

TYPED_TEST(PortWiringTest, InstalledFakeIsCurrentUntilItIsDestroyed) {
  using Port = typename TypeParam::Port;
  {
    // The inner scope ends the fake's life before the last check, so its destructor has already
    // run by then.
    typename TypeParam::Fake fake;
    Port::Install(&fake);
    EXPECT_EQ(&Port::Current(), &fake);
    EXPECT_TRUE(Port::IsInstalled(&fake));
  }
  EXPECT_NE(dynamic_cast<typename TypeParam::StandIn*>(&Port::Current()), nullptr)
      << "a destroyed port gives way to the desktop stand-in";
}

TYPED_TEST(PortWiringTest, InstallingNullGoesBackToTheStandIn) {
  using Port = typename TypeParam::Port;
  typename TypeParam::Fake fake;
  Port::Install(&fake);
  Port::Install(nullptr);
  // The fake is still alive here, so it is the null install and not a destructor that took it out.
  EXPECT_FALSE(Port::IsInstalled(&fake));
  EXPECT_NE(dynamic_cast<typename TypeParam::StandIn*>(&Port::Current()), nullptr);
}

}  // namespace
