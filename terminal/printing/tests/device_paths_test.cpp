/*
 * Checks resolvePrintport against a table of cases. LPTn and COMn, in any case and with or without
 * a colon, map to /dev/lp(n-1) and /dev/ttyS(n-1) and are marked as device names. For example,
 * com10: gives /dev/ttyS9. Other relative names, LPT0 among them, resolve under the program
 * folder, and absolute paths stay as they are.
 */
#include "terminal/printing/device_paths.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char *printport;
    const char *path;
    bool device;
};

class DevicePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DevicePathTest, MapsWindowsDeviceNamesAndKeepsPaths)
{
    const PathCase c = GetParam();
    const DevicePath resolved = resolvePrintport(QString::fromUtf8(c.printport), QStringLiteral("/opt/till"));
    EXPECT_EQ(resolved.path, QString::fromUtf8(c.path));
    EXPECT_EQ(resolved.isDeviceName, c.device);
}

INSTANTIATE_TEST_SUITE_P(Names, DevicePathTest, ::testing::Values(
    PathCase{"LPT1", "/dev/lp0", true},
    PathCase{"LPT1:", "/dev/lp0", true},
    PathCase{"lpt2", "/dev/lp1", true},
    PathCase{"COM1", "/dev/ttyS0", true},
    PathCase{"com10:", "/dev/ttyS9", true},
    PathCase{"LPT0", "/opt/till/LPT0", false},
    PathCase{"receipt.txt", "/opt/till/receipt.txt", false},
    PathCase{"/dev/usb/lp0", "/dev/usb/lp0", false}));

}  // namespace
