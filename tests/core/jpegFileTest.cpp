#include "core/jpegFile.h"

#include "core/appContext.h"
#include "tests/support/nullDevice.h"

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>

using namespace irr;

namespace
{

class JpegFileTest : public NullDeviceTest
{
protected:
    //! A picture of a red left half and a blue right half.
    video::IImage* halves(u32 width, u32 height, video::ECOLOR_FORMAT format)
    {
        video::IImage* image = gContext.videoDriver->createImage(format, {width, height});
        for (u32 y = 0; y < height; ++y)
        {
            for (u32 x = 0; x < width; ++x)
                image->setPixel(x, y,
                                x < width / 2 ? video::SColor(255, 220, 20, 20)
                                              : video::SColor(255, 20, 20, 220));
        }
        return image;
    }
    size_t filesInFixture() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(fixtureDir),
                                                 std::filesystem::directory_iterator()));
    }
};

TEST_F(JpegFileTest, WrittenPictureReadsBackAsTheSamePicture)
{
    for (video::ECOLOR_FORMAT format : {video::ECF_R8G8B8, video::ECF_A8R8G8B8})
    {
        SCOPED_TRACE(format);
        video::IImage* image = halves(64, 48, format);
        const std::string path = fixturePath("shot.jpg");
        const WriteResult written = writeJpegFile(image, path.c_str(), 90);
        ASSERT_TRUE(written.ok) << written.reason;
        image->drop();
        EXPECT_EQ(filesInFixture(), 1u) << "a temporary file was left";

        video::IImage* read = gContext.videoDriver->createImageFromFile(path.c_str());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getDimension(), core::dimension2du(64, 48));
        const video::SColor left = read->getPixel(10, 24);
        const video::SColor right = read->getPixel(54, 24);
        EXPECT_GT(left.getRed(), 180u);
        EXPECT_LT(left.getBlue(), 60u);
        EXPECT_GT(right.getBlue(), 180u);
        EXPECT_LT(right.getRed(), 60u);
        read->drop();
    }
}

TEST_F(JpegFileTest, FailuresComeBackWithTheirReasonAndLeaveNothing)
{
    video::IImage* image = halves(64, 48, video::ECF_R8G8B8);
    const WriteResult uncreatable = writeJpegFile(image, "/nonexistent-folder/shot.jpg", 90);
    EXPECT_FALSE(uncreatable.ok);
    EXPECT_EQ(uncreatable.reason,
              "the temporary file cannot be created: No such file or directory");

    // A disk that fills up after the first bytes: the write fails, and neither the picture
    // nor a piece of it stays.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const WriteResult written = writeJpegFile(image, fixturePath("shot.jpg").c_str(), 90);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, "writing failed: File too large");
    EXPECT_EQ(filesInFixture(), 0u);
    image->drop();
}

} // namespace
