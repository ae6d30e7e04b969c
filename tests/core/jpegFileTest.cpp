/*
 * Tests writeJpegRows by building pictures in memory, writing them as JPEG files into the fixture
 * folder and reading them back through the video driver, where sampled colours are compared with a
 * tolerance for lossy compression. halves builds a two-coloured IImage that plainPicture converts
 * for the writer, while the rows test fills a PlainPicture by hand in both byte layouts and row
 * orders. filesInFixture counts the fixture folder's entries after each write, so a leftover
 * temporary file shows up both when writing succeeds and when it fails. The failure test checks
 * the exact reason text for a folder that does not exist and for a file-size limit reached partway
 * through writing.
 */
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
        // The caller owns the returned image and must drop it, as each test here does once it is
        // done.
        video::IImage* image = gContext.videoDriver->createImage(format, {width, height});
        for (u32 y = 0; y < height; ++y)
        {
            // With a width of 64, columns 0 to 31 are red and columns 32 to 63 are blue.
            for (u32 x = 0; x < width; ++x)
                image->setPixel(x, y,
                                x < width / 2 ? video::SColor(255, 220, 20, 20)
                                              : video::SColor(255, 20, 20, 220));
        }
        return image;
    }
    size_t filesInFixture() const
    {
        // Counts every entry directly inside fixtureDir, files and folders alike, without
        // descending into subfolders.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(fixtureDir),
                                                 std::filesystem::directory_iterator()));
    }
};

TEST_F(JpegFileTest, WrittenPictureReadsBackAsTheSamePicture)
{
    // One format without alpha and one with it, so the writer is run on both a three-byte and a
    // four-byte source image.
    for (video::ECOLOR_FORMAT format : {video::ECF_R8G8B8, video::ECF_A8R8G8B8})
    {
        SCOPED_TRACE(format);
        video::IImage* image = halves(64, 48, format);
        const std::string path = fixturePath("shot.jpg");
        const WriteResult written = writeJpegRows(plainPicture(image), path.c_str(), 90);
        ASSERT_TRUE(written.ok) << written.reason;
        image->drop();
        // The written JPEG should be the only entry, so any temporary file left beside it makes
        // the count 2.
        EXPECT_EQ(filesInFixture(), 1u) << "a temporary file was left";

        video::IImage* read = gContext.videoDriver->createImageFromFile(path.c_str());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getDimension(), core::dimension2du(64, 48));
        // Both samples lie 22 columns from the colour edge at x 32, beyond the reach of JPEG
        // blurring. The 180 and 60 thresholds leave room for compression error around the source
        // values of 220 and 20.
        const video::SColor left = read->getPixel(10, 24);
        const video::SColor right = read->getPixel(54, 24);
        EXPECT_GT(left.getRed(), 180u);
        EXPECT_LT(left.getBlue(), 60u);
        EXPECT_GT(right.getBlue(), 180u);
        EXPECT_LT(right.getRed(), 60u);
        read->drop();
    }
}

TEST_F(JpegFileTest, PlainRowsOfEitherLayoutAndOrderReadBackRightWayUp)
{
    // Quadrants: red top left, green top right, blue bottom left, white bottom right.
    const u32 width = 64, height = 48;
    auto colourAt = [&](u32 x, u32 y)
    {
        const bool right = x >= width / 2, bottom = y >= height / 2;
        if (!bottom)
            return right ? video::SColor(255, 20, 220, 20) : video::SColor(255, 220, 20, 20);
        return right ? video::SColor(255, 230, 230, 230) : video::SColor(255, 20, 20, 220);
    };
    struct Case
    {
        PixelLayout layout;
        bool bottomRowFirst;
    };
    // Only three combinations are tried: Rgb stored top row first, and Bgrx stored in both orders.
    for (const Case& c : {Case{PixelLayout::Rgb, false}, Case{PixelLayout::Bgrx, true},
                          Case{PixelLayout::Bgrx, false}})
    {
        SCOPED_TRACE(testing::Message() << "bgrx " << (c.layout == PixelLayout::Bgrx)
                                        << " bottom first " << c.bottomRowFirst);
        PlainPicture picture;
        picture.width = width;
        picture.height = height;
        picture.layout = c.layout;
        picture.bottomRowFirst = c.bottomRowFirst;
        // The row buffer is zero-filled and only bytes 0 to 2 of each pixel are set, so any fourth
        // byte stays 0.
        const size_t bytes = picture.bytesPerPixel();
        picture.rows.assign(static_cast<size_t>(width) * height * bytes, 0);
        for (u32 row = 0; row < height; ++row)
        {
            // Maps a storage row to the picture's y. With the bottom row stored first, storage row
            // 0 holds y 47 and row 47 holds y 0.
            const u32 y = c.bottomRowFirst ? height - 1 - row : row;
            for (u32 x = 0; x < width; ++x)
            {
                const video::SColor colour = colourAt(x, y);
                unsigned char* pixel =
                    &picture.rows[(static_cast<size_t>(row) * width + x) * bytes];
                const bool bgr = c.layout == PixelLayout::Bgrx;
                pixel[0] = static_cast<unsigned char>(bgr ? colour.getBlue() : colour.getRed());
                pixel[1] = static_cast<unsigned char>(colour.getGreen());
                pixel[2] = static_cast<unsigned char>(bgr ? colour.getRed() : colour.getBlue());
            }
        }
        const std::string path = fixturePath("rows.jpg");
        const WriteResult written = writeJpegRows(picture, path.c_str(), 95);
        ASSERT_TRUE(written.ok) << written.reason;

        video::IImage* read = gContext.videoDriver->createImageFromFile(path.c_str());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getDimension(), core::dimension2du(width, height));
        // Each sample lies 8 pixels inside its own quadrant, well away from the edges at x 32 and
        // y 24.
        for (const core::vector2di& at : {core::vector2di(8, 8), core::vector2di(56, 8),
                                          core::vector2di(8, 40), core::vector2di(56, 40)})
        {
            const video::SColor want = colourAt(at.X, at.Y), got = read->getPixel(at.X, at.Y);
            EXPECT_NEAR(got.getRed(), want.getRed(), 12) << at.X << "," << at.Y;
            EXPECT_NEAR(got.getGreen(), want.getGreen(), 12) << at.X << "," << at.Y;
            EXPECT_NEAR(got.getBlue(), want.getBlue(), 12) << at.X << "," << at.Y;
        }
        read->drop();
    }
}

TEST_F(JpegFileTest, FailuresComeBackWithTheirReasonAndLeaveNothing)
{
    video::IImage* image = halves(64, 48, video::ECF_R8G8B8);
    const WriteResult uncreatable =
        writeJpegRows(plainPicture(image), "/nonexistent-folder/shot.jpg", 90);
    EXPECT_FALSE(uncreatable.ok);
    EXPECT_EQ(uncreatable.reason,
              "the temporary file cannot be created: No such file or directory");

    // A disk that fills up after the first bytes: the write fails, and neither the picture
    // nor a piece of it stays.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Only the soft limit is lowered, to 100 bytes, so the writer can create the file but fails
    // once it grows past that size.
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const WriteResult written =
        writeJpegRows(plainPicture(image), fixturePath("shot.jpg").c_str(), 90);
    // The limit and the signal handler are restored straight after the call, before any
    // expectation can end the test, so later file writes are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, "writing failed: File too large");
    // The failed write must leave neither the target picture nor its temporary file behind. The
    // earlier failure aimed at another folder, so it cannot add anything here.
    EXPECT_EQ(filesInFixture(), 0u);
    image->drop();
}

} // namespace
