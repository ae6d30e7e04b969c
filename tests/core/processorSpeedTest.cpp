/*
 * Checks readProcessorMHz against two fixture files written for each case, a cpuinfo text and a
 * frequency file, and either one may be missing. The first processor's cpu MHz line is taken and
 * rounded. The frequency file, in kHz, is used only when cpuinfo gives no clock. Values that do
 * not parse, are zero or negative, or come from empty files all give 0.
 */
#include "core/processorSpeed.h"

#include "tests/support/nullDevice.h"

using namespace irr;

namespace
{

class ProcessorSpeedTest : public NullDeviceTest
{
};

TEST_F(ProcessorSpeedTest, ClockIsReadFromCpuinfoThenFromTheFrequencyFile)
{
    const struct
    {
        const char* what;
        const char* cpuinfo;   // nullptr: no such file
        const char* frequency; // nullptr: no such file
        u32 mhz;
    } cases[] = {
        {"first processor's line, rounded",
         "processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2096.529\n\nprocessor\t: 1\n"
         "cpu MHz\t\t: 800.000\n",
         "1200000\n", 2097},
        {"no clock in cpuinfo: the frequency file in kHz", "processor\t: 0\nBogoMIPS\t: 50.00\n",
         "1800000\n", 1800},
        {"no cpuinfo at all", nullptr, "2400000", 2400},
        {"a clock that is not a number", "cpu MHz\t\t: unknown\n", "garbage", 0},
        {"zero and negative clocks", "cpu MHz\t\t: 0.000\n", "-5", 0},
        {"a line without its colon", "cpu MHz 3000\n", nullptr, 0},
        {"neither file", nullptr, nullptr, 0},
        {"empty files", "", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string cpuinfo = fixturePath("cpuinfo");
        const std::string frequency = fixturePath("scaling_cur_freq");
        // Both files are removed before each case, so a file written for an earlier case cannot
        // stand in for one this case leaves out.
        std::remove(cpuinfo.c_str());
        std::remove(frequency.c_str());
        if (c.cpuinfo)
            writeFixture("cpuinfo", c.cpuinfo);
        if (c.frequency)
            writeFixture("scaling_cur_freq", c.frequency);
        EXPECT_EQ(readProcessorMHz(cpuinfo.c_str(), frequency.c_str()), c.mhz);
    }
}

} // namespace
