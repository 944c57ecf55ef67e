/*
 * Exercises the system registry: both services are found under their names with the right run-time
 * classes, casts refuse the wrong kind, and calls on the services are logged in call order.
 */
#include <gtest/gtest.h>

#include "platform/cad/host_log.h"
#include "platform/cad/rx_object.h"

namespace {

void noop() {}

TEST(Services, RegistryHoldsTheTwoServicesWithTheirKinds) {
  AcRxObject* linker = acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER);
  AcRxObject* commands = acrxSysRegistry()->at(ACRX_COMMAND_DOCK);
  ASSERT_NE(linker, nullptr);
  ASSERT_NE(commands, nullptr);
  EXPECT_TRUE(commands->isKindOf(AcEdCommandStack::desc()));
  EXPECT_TRUE(commands->isKindOf(AcRxObject::desc()));
  EXPECT_FALSE(linker->isKindOf(AcEdCommandStack::desc()));
  // The type check refuses the wrong kind.
  EXPECT_EQ(AcEdCommandStack::cast(linker), nullptr);
  EXPECT_EQ(AcRxDynamicLinker::cast(commands), nullptr);
  EXPECT_EQ(acrxSysRegistry()->at(L"NoSuchService"), nullptr);
}

TEST(Services, CallsAreRecordedInOrderAndRemovingAMissingGroupIsHarmless) {
  // The registry lives for the whole process, so the log is cleared to see only this test's calls.
  cad::clearHostLog();
  auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER));
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  ASSERT_NE(linker, nullptr);
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(linker->unlockApplication(nullptr));
  EXPECT_TRUE(linker->registerAppMDIAware(nullptr));
  // Removing a group that was never added still returns `eOk` and is logged.
  EXPECT_EQ(stack->removeGroup(L"HALVARD_WK"), Acad::eOk);
  EXPECT_EQ(stack->addCommand(L"G", L"CMD", nullptr, 0, &noop), Acad::eOk);
  // "cmd" clashes with "CMD" ignoring case and is refused without a log entry.
  EXPECT_EQ(stack->addCommand(L"G", L"cmd", nullptr, 0, &noop), Acad::eDuplicateKey);
  EXPECT_TRUE(stack->hasGroup(L"g"));
  // Removing group "G" also leaves the shared stack without "CMD" for later tests.
  EXPECT_EQ(stack->removeGroup(L"G"), Acad::eOk);
  EXPECT_FALSE(stack->hasCommand(L"CMD"));
  EXPECT_EQ(cad::hostLog(), (std::vector<std::wstring>{L"unlockApplication", L"registerAppMDIAware",
                                                            L"removeGroup HALVARD_WK", L"addCommand G CMD",
                                                            L"removeGroup G"}));
}

}  // namespace
