/*
 * Tests for the time-lapse recorder: folder and frame names, starting in a new folder, saving
 * every interval-th drawn frame, the frame limit, stopping, failed writes, and the T key and
 * Options dialog that drive it in the program. A TimeLapse is started with startTimeLapse, fed
 * frames through recordTimeLapseFrame with a frame source function, and closed with
 * finishTimeLapseWrites or stopTimeLapse. Pictures go to a writer with a queue bounded by
 * QUEUE_LIMIT, so each test finishes or stops the lapse before it reads the files back. The fake
 * source keeps its settings and call count in one global that SetUp resets, so tests can check how
 * many frames were read and that picture k has grey 20k.
 */
#include "ui/timeLapse.h"

#include "core/appContext.h"
#include "core/jpegFile.h"
#include "core/settings.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "ui/GameEventReceiver.h"
#include "ui/optionsDialog.h"
#include "view/modalWindows.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace irr;
namespace fs = std::filesystem;

namespace
{

//! What the fake frame source hands out: one picture per call, each a flat grey a step
//! brighter than the one before, or a noisy picture (a large JPEG) for the calls given.
struct FakeFrames
{
    // Number of fakeFrame calls so far. Frames are read only when they are saved, so the k-th
    // saved picture comes from call k.
    int calls = 0;
    int noisyFrom = 0; //!< 0: never noisy
    int noisyTo = 0;   //!< 0: noisy to the end
    // Size of each fake picture; greyOf expects the default 64 x 48.
    u32 width = 64;
    u32 height = 48;
};
// fakeFrame is handed over as a bare function, so its settings and its count live here; SetUp and
// each loop case reset them.
FakeFrames fakeFrames;

// The seed restarts at 12345 on every call, so every noisy picture has the same pattern and flat
// pictures differ only in their grey. The noise is what makes a JPEG large.
PlainPicture fakeFrame()
{
    ++fakeFrames.calls;
    const u32 width = fakeFrames.width, height = fakeFrames.height;
    video::IImage* image = gContext.videoDriver->createImage(video::ECF_R8G8B8, {width, height});
    // A picture is noisy when a start is set, the call is at or after it, and either no end is set
    // or the call is at or before the end. With noisyFrom 3 and noisyTo 3, only the third call is
    // noisy.
    const bool noisy = fakeFrames.noisyFrom > 0 && fakeFrames.calls >= fakeFrames.noisyFrom &&
                       (fakeFrames.noisyTo == 0 || fakeFrames.calls <= fakeFrames.noisyTo);
    // Call k gives red and green of 20k, for example 60 on the third call. The blue mask is 0 on
    // flat frames, so their blue is always zero.
    const u32 grey = static_cast<u32>(20 * fakeFrames.calls);
    u32 seed = 12345;
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const u32 value = noisy ? (seed >> 16) & 0xff : grey;
            image->setPixel(x, y,
                            video::SColor(255, value, value, (seed >> 8) & (noisy ? 0xff : 0)));
        }
    }
    // The image made above is released once the picture has been taken from it.
    PlainPicture picture = plainPicture(image);
    image->drop();
    return picture;
}

// An empty picture, as a driver that can give no image returns.
PlainPicture noFrame()
{
    return PlainPicture();
}

// Takes the year and a 1-based month as written, and stores them as tm's years since 1900 and
// 0-based month.
std::tm localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// File names only, in a sorted set, so comparing with an expected set ignores the order in which
// the directory lists them.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class TimeLapseTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // Reset after the base SetUp, so that no count or noise setting carries over from an
        // earlier test.
        fakeFrames = FakeFrames();
    }

    //! A time-lapse started in the fixture folder at a fixed time.
    TimeLapse started(u32 interval, u32 limit = TIME_LAPSE_FRAME_LIMIT)
    {
        TimeLapse lapse;
        lapse.interval = interval;
        lapse.frameLimit = limit;
        // At this fixed time the folder is timelapse-2026-12-16-183005 inside the fixture folder.
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        const WriteResult result =
            startTimeLapse(lapse, fixtureDir.c_str(), localTime(2026, 12, 16, 18, 30, 5));
        EXPECT_TRUE(result.ok) << result.reason;
        return lapse;
    }

    //! Grey level of the middle of a written picture, read back with the JPEG reader.
    int greyOf(const std::string& path)
    {
        // The whole file is read into memory for decodeJpeg. An undecodable file gives -1, which
        // the EXPECT_NEAR against 20k then reports.
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        core::stringc reason;
        video::IImage* image =
            decodeJpeg(gContext.videoDriver, bytes.data(), bytes.size(), 4096, reason);
        if (!image)
            return -1;
        EXPECT_EQ(image->getDimension(), core::dimension2du(64, 48));
        // Red of the centre pixel. Red and green were written equal to the grey, and JPEG may move
        // it slightly, which is why callers allow a tolerance of 3.
        const int grey = static_cast<int>(image->getPixel(32, 24).getRed());
        image->drop();
        return grey;
    }
};

TEST_F(TimeLapseTest, FolderAndFrameNames)
{
    EXPECT_EQ(timeLapseFolderName(localTime(2026, 12, 16, 18, 30, 5)),
              "timelapse-2026-12-16-183005");
    EXPECT_EQ(timeLapseFolderName(localTime(2027, 1, 2, 3, 4, 0)), "timelapse-2027-01-02-030400");
    EXPECT_EQ(timeLapseFrameName(1), "frame-00001.jpg");
    EXPECT_EQ(timeLapseFrameName(42), "frame-00042.jpg");
    // The default limit gives frame-10000, so the five-digit number covers every frame up to the
    // limit.
    EXPECT_EQ(timeLapseFrameName(TIME_LAPSE_FRAME_LIMIT), "frame-10000.jpg");
}

TEST_F(TimeLapseTest, ATakenFolderNameGetsASuffixAndKeepsItsPictures)
{
    // A folder already holding a picture, under the name that the fixed start time produces.
    const std::string plain = fixturePath("timelapse-2026-12-16-183005");
    fs::create_directory(plain);
    std::ofstream(plain + "/frame-00001.jpg") << "earlier";

    TimeLapse first = started(1);
    // The first free suffix is -2 and the next start takes -3; the existing folder keeps its one
    // picture.
    EXPECT_EQ(first.folder, (plain + "-2").c_str());
    TimeLapse second = started(1);
    EXPECT_EQ(second.folder, (plain + "-3").c_str());
    EXPECT_EQ(namesIn(plain), std::set<std::string>{"frame-00001.jpg"});

    // A parent that does not exist: no folder, and the reason says why.
    TimeLapse lapse;
    WriteResult result =
        startTimeLapse(lapse, fixturePath("missing").c_str(), localTime(2026, 12, 16, 18, 30, 5));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(lapse.recording);
    // The reason carries the system's own error text for the missing parent.
    EXPECT_NE(result.reason.find("No such file or directory"), std::string::npos) << result.reason;

    // A hundred folders made in one second: the reason says so, in those words.
    for (int suffix = 4; suffix <= 100; ++suffix)
        fs::create_directory(plain + "-" + std::to_string(suffix));
    // The plain name and -2 through -100 now all exist, which makes 100 names taken, and the start
    // gives up instead of trying -101.
    result = startTimeLapse(lapse, fixtureDir.c_str(), localTime(2026, 12, 16, 18, 30, 5));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "100 time-lapse folders were already made this second (" + plain +
                                 " to " + plain + "-100); try again a second later");
}

TEST_F(TimeLapseTest, EveryNthDrawnFrameIsSavedUnderTheNextNumber)
{
    struct Case
    {
        u32 interval;
        std::vector<TimeLapseStep> steps; // for ten drawn frames
    };
    // With interval 3 the first of every three drawn frames is saved, so frames 1, 4, 7 and 10 are
    // saved; with interval 20, only frame 1 of ten.
    const TimeLapseStep S = TIME_LAPSE_TAKEN, K = TIME_LAPSE_SKIPPED;
    const Case cases[] = {
        {1, {S, S, S, S, S, S, S, S, S, S}},
        {3, {S, K, K, S, K, K, S, K, K, S}},
        {20, {S, K, K, K, K, K, K, K, K, K}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.interval);
        fs::remove_all(fixtureDir);
        fs::create_directory(fixtureDir);
        fakeFrames = FakeFrames();
        TimeLapse lapse = started(c.interval);
        std::vector<TimeLapseStep> steps;
        for (int frame = 0; frame < 10; ++frame)
        {
            core::stringc reason;
            steps.push_back(recordTimeLapseFrame(lapse, fakeFrame, 90, reason));
        }
        EXPECT_EQ(steps, c.steps);

        // Only the frames saved were read, and picture k is the k-th one read.
        const u32 saved = static_cast<u32>(std::count(steps.begin(), steps.end(), S));
        EXPECT_EQ(fakeFrames.calls, static_cast<int>(saved));
        // Waits for the writer so that every file below is complete before it is decoded.
        const WriteResult finished = finishTimeLapseWrites(lapse);
        EXPECT_TRUE(finished.ok) << finished.reason;
        EXPECT_EQ(lapse.framesSaved, saved);
        std::set<std::string> expected;
        for (u32 k = 1; k <= saved; ++k)
        {
            expected.insert(timeLapseFrameName(k).c_str());
            EXPECT_NEAR(
                greyOf(std::string(lapse.folder.c_str()) + "/" + timeLapseFrameName(k).c_str()),
                20 * static_cast<int>(k), 3);
        }
        EXPECT_EQ(namesIn(lapse.folder.c_str()), expected);
        // Finishing the pending writes leaves the recording running.
        EXPECT_TRUE(lapse.recording);
    }
}

TEST_F(TimeLapseTest, StopsByItselfAtTheFrameLimit)
{
    // With a limit of 3 the third frame is still saved but returns LIMIT_REACHED; after that the
    // lapse is stopped and later calls return IDLE.
    TimeLapse lapse = started(1, 3);
    std::vector<TimeLapseStep> steps;
    for (int frame = 0; frame < 5; ++frame)
    {
        core::stringc reason;
        steps.push_back(recordTimeLapseFrame(lapse, fakeFrame, 90, reason));
    }
    EXPECT_EQ(steps, (std::vector<TimeLapseStep>{TIME_LAPSE_TAKEN, TIME_LAPSE_TAKEN,
                                                 TIME_LAPSE_LIMIT_REACHED, TIME_LAPSE_IDLE,
                                                 TIME_LAPSE_IDLE}));
    EXPECT_FALSE(lapse.recording);
    EXPECT_EQ(lapse.framesSaved, 3u);
    EXPECT_EQ(namesIn(lapse.folder.c_str()),
              (std::set<std::string>{"frame-00001.jpg", "frame-00002.jpg", "frame-00003.jpg"}));
}

TEST_F(TimeLapseTest, StoppingWaitsForThePicturesStillWaiting)
{
    // Large noisy pictures take the writer a while each: stopping right after the last one is
    // handed over must still find every one of them written whole.
    fakeFrames.noisyFrom = 1;
    fakeFrames.width = 640;
    fakeFrames.height = 480;
    TimeLapse lapse = started(1);
    for (int frame = 0; frame < 6; ++frame)
    {
        core::stringc reason;
        ASSERT_EQ(recordTimeLapseFrame(lapse, fakeFrame, 100, reason), TIME_LAPSE_TAKEN);
    }
    // The files are checked straight after this call, so stopping has to wait for the queued
    // pictures.
    stopTimeLapse(lapse);
    EXPECT_FALSE(lapse.recording);
    EXPECT_EQ(lapse.framesSaved, 6u);
    std::set<std::string> expected;
    for (u32 k = 1; k <= 6; ++k)
        expected.insert(timeLapseFrameName(k).c_str());
    EXPECT_EQ(namesIn(lapse.folder.c_str()), expected);
    for (const std::string& name : expected)
    {
        std::ifstream in(std::string(lapse.folder.c_str()) + "/" + name, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        core::stringc reason;
        video::IImage* image =
            decodeJpeg(gContext.videoDriver, bytes.data(), bytes.size(), 4096, reason);
        // ASSERT ends the test at the first file that does not decode, for example one cut short
        // by an unfinished write.
        ASSERT_NE(image, nullptr) << name << ": " << reason.c_str();
        EXPECT_EQ(image->getDimension(), core::dimension2du(640, 480));
        image->drop();
    }
}

TEST_F(TimeLapseTest, AFailedWriteStopsItAndLeavesNoFileForThatFrameOrLater)
{
    // Files may grow to 4 KB: the flat pictures fit, the noisy third one does not, as on a
    // disk that fills up. The ones after it would fit again, but must not leave a gap.
    fakeFrames.noisyFrom = 3;
    fakeFrames.noisyTo = 3;
    TimeLapse lapse = started(1);
    std::vector<TimeLapseStep> steps;
    core::stringc reason;
    {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it
        // makes the write fail with the "File too large" error instead.
        void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Only the soft limit is lowered, to 4096 bytes; both the limit and the signal handler are
        // restored below.
        limit.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        // The writer reports the failure at the latest when the queue behind it is full.
        const size_t most = 3 + TimeLapseWriter::QUEUE_LIMIT + 1;
        while (steps.size() < most && (steps.empty() || steps.back() != TIME_LAPSE_WRITE_FAILED))
            steps.push_back(recordTimeLapseFrame(lapse, fakeFrame, 100, reason));
        // One call after the failure, which must return IDLE because the failure stopped the
        // recording.
        steps.push_back(recordTimeLapseFrame(lapse, fakeFrame, 100, reason));
        // Restored before any assertion below, so that a failing check does not leave the file
        // limit in place for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }
    // At least the two flat frames, at least one more frame handed over, the failure, and the IDLE
    // call.
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[steps.size() - 2], TIME_LAPSE_WRITE_FAILED);
    EXPECT_EQ(steps.back(), TIME_LAPSE_IDLE);
    // Every step before the last two must be TAKEN, including frames handed to the writer after
    // the one that failed.
    for (size_t i = 0; i + 2 < steps.size(); ++i)
        EXPECT_EQ(steps[i], TIME_LAPSE_TAKEN) << "frame " << i + 1;
    EXPECT_EQ(reason, "frame-00003.jpg could not be written: writing failed: File too large");
    EXPECT_FALSE(lapse.recording);
    // Nothing from the failed frame onward is kept: framesSaved stops at 2, and no file beyond
    // frame-00002 is left, so the numbering has no gap.
    EXPECT_EQ(lapse.framesSaved, 2u);
    EXPECT_EQ(namesIn(lapse.folder.c_str()),
              (std::set<std::string>{"frame-00001.jpg", "frame-00002.jpg"}));

    // No picture at all on the first frame: the folder it would have gone to goes too.
    TimeLapse empty = started(1);
    // An empty picture fails straight away on the first frame, before anything reaches the writer.
    EXPECT_EQ(recordTimeLapseFrame(empty, noFrame, 90, reason), TIME_LAPSE_WRITE_FAILED);
    EXPECT_EQ(reason, "frame-00001.jpg could not be written: no picture could be taken");
    // The folder is removed because no frame was saved in it.
    EXPECT_FALSE(fs::exists(empty.folder.c_str()));
}

//! The T key starts the program's time-lapse with its REC mark in the interface; a frame that
//! gives no picture (the NULL driver draws none) stops it with a message box.
TEST_F(TimeLapseTest, KeyStartsRecordingAndAFailedFrameIsReported)
{
    WorkingDirectorySwitch cwd(fixtureDir);
    ASSERT_TRUE(cwd.active);
    gContext.fileSystem->changeWorkingDirectoryTo(fixtureDir.c_str());
    SEvent key;
    key.EventType = EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = KEY_KEY_T;
    key.KeyInput.PressedDown = true;
    key.KeyInput.Char = L't';
    key.KeyInput.Shift = false;
    key.KeyInput.Control = false;

    // The interval set on the recorder is carried into the recording that the key starts.
    timeLapseRecorder().interval = 4;
    EXPECT_TRUE(dispatchEvent(key));
    ASSERT_TRUE(runningTimeLapse().recording);
    EXPECT_EQ(runningTimeLapse().interval, 4u);
    const std::string folder = runningTimeLapse().folder.c_str();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(fixtureDir));
    EXPECT_EQ(fs::path(folder).filename().string().rfind("timelapse-", 0), 0u);
    EXPECT_TRUE(fs::is_directory(folder));
    gui::IGUIElement* mark =
        findByType(gContext.guiEnvironment->getRootGUIElement(), gui::EGUIET_STATIC_TEXT);
    ASSERT_NE(mark, nullptr);
    // The REC mark is the only static text on screen at this point, so findByType finds it.
    EXPECT_EQ(wide(mark->getText()), L"REC 0");

    // The NULL driver gives no picture, so the first frame captured fails and stops the recording.
    captureTimeLapseFrame();
    EXPECT_FALSE(runningTimeLapse().recording);
    std::wstring caption, text;
    ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_EQ(caption, L"Time-lapse");
    EXPECT_EQ(text, L"The time-lapse stopped:\nframe-00001.jpg could not be written: no picture "
                    L"could be taken.\nNo frame was saved.");
    EXPECT_TRUE(modalWindowOpen());
    EXPECT_EQ(countLinesStartingWith("ERROR: Time-lapse stopped: frame-00001.jpg"), 1);
    EXPECT_FALSE(fs::exists(folder));
    // The mark went with the recording: the only static text left is the box's.
    gui::IGUIElement* box =
        findByType(gContext.guiEnvironment->getRootGUIElement(), gui::EGUIET_MESSAGE_BOX);
    ASSERT_NE(box, nullptr);
    // The box is removed through its parent, which takes the box's own static text with it; after
    // that no static text remains.
    box->getParent()->remove();
    EXPECT_EQ(findByType(gContext.guiEnvironment->getRootGUIElement(), gui::EGUIET_STATIC_TEXT),
              nullptr);

    // T twice: started and stopped by the key, with a short report.
    EXPECT_TRUE(dispatchEvent(key));
    EXPECT_TRUE(runningTimeLapse().recording);
    // The second press stops the recording, and the report mentions no write failure.
    EXPECT_TRUE(dispatchEvent(key));
    EXPECT_FALSE(runningTimeLapse().recording);
    ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_EQ(text, L"Time-lapse stopped.\nNo frame was saved.");
}

TEST_F(TimeLapseTest, OptionsSetTheIntervalForTheSessionOnlyAndSaveNoLineForIt)
{
    WorkingDirectorySwitch cwd(fixtureDir);
    ASSERT_TRUE(cwd.active);
    struct Case
    {
        const wchar_t* typed;
        s32 button;
        s32 interval;
    };
    // SAVE takes what the box shows, held within 1..1000, and keeps the old value for a box
    // without a number; Cancel keeps the old value.
    const Case cases[] = {
        {L"25", 1, 25}, {L"7", 2, 25}, {L"5000", 1, 1000},
        {L"", 1, 1000}, {L"0", 1, 1},  {L"x", 1, 1},
    };
    // Each case also checks that the box opens showing the value left by the previous case,
    // starting from 3.
    timeLapseRecorder().interval = 3;
    s32 shownBefore = 3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed, c.typed + wcslen(c.typed)));
        openOptionsDialog();
        gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
        // The Options window is found by id 9944.
        gui::IGUIElement* window = root->getElementFromId(9944, true);
        ASSERT_NE(window, nullptr);
        auto* box = static_cast<gui::IGUISpinBox*>(findByType(window, gui::EGUIET_SPIN_BOX));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getValue(), static_cast<f32>(shownBefore));
        // The text goes straight into the spin box's edit field, so only the button click decides
        // what becomes of it.
        box->getEditBox()->setText(c.typed);
        handleOptionsEvent(
            guiEvent(window->getElementFromId(c.button, true), gui::EGET_BUTTON_CLICKED));
        EXPECT_EQ(timeLapseRecorder().interval, c.interval);
        shownBefore = timeLapseRecorder().interval;
    }
    // Whatever config.dat holds after the six clicks formats back unchanged, and nothing in it
    // mentions the lapse, so the interval is kept only for the session.
    std::ifstream in(fixturePath("config.dat"));
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, formatConfigText(loadConfig("config.dat").value_or(Settings())).c_str());
    EXPECT_EQ(saved.find("lapse"), std::string::npos);
}

//! Hands the interface's events to the program's dispatcher, as the running program does.
class DispatchingReceiver : public IEventReceiver
{
public:
    bool OnEvent(const SEvent& event) override { return dispatchEvent(event); }
};

TEST_F(TimeLapseTest, TheIntervalFieldStaysEmptyWhileTypingAndItsArrowsStopAtOne)
{
    WorkingDirectorySwitch cwd(fixtureDir);
    ASSERT_TRUE(cwd.active);
    DispatchingReceiver receiver;
    // Key events posted to the device pass through the program's dispatcher, so the field receives
    // typing as it does in the running program.
    device->setEventReceiver(&receiver);
    timeLapseRecorder().interval = 1;
    openOptionsDialog();
    gui::IGUIElement* window =
        gContext.guiEnvironment->getRootGUIElement()->getElementFromId(9944, true);
    ASSERT_NE(window, nullptr);
    auto* box = static_cast<gui::IGUISpinBox*>(findByType(window, gui::EGUIET_SPIN_BOX));
    ASSERT_NE(box, nullptr);
    // Posts a key press and then its release, as a real keystroke would.
    const auto type = [&](EKEY_CODE key, wchar_t character)
    {
        SEvent event;
        event.EventType = EET_KEY_INPUT_EVENT;
        event.KeyInput = SEvent::SKeyInput();
        event.KeyInput.Key = key;
        event.KeyInput.Char = character;
        event.KeyInput.PressedDown = true;
        device->postEventFromUser(event);
        event.KeyInput.PressedDown = false;
        device->postEventFromUser(event);
    };
    gContext.guiEnvironment->setFocus(box->getEditBox());
    // End and then Backspace on "1" empty the field, and it must stay empty rather than be filled
    // in with a number.
    type(KEY_END, 0);
    type(KEY_BACK, 0);
    EXPECT_EQ(wide(box->getEditBox()->getText()), L"") << "the emptied field was filled in";
    type(KEY_KEY_3, L'3');
    type(KEY_KEY_0, L'0');
    EXPECT_EQ(wide(box->getEditBox()->getText()), L"30");

    // The down arrow from 1 stays at 1.
    box->setValue(1.0f);
    gui::IGUIElement* down = nullptr;
    for (gui::IGUIElement* child : box->getChildren())
        if (child->getType() == gui::EGUIET_BUTTON && !down)
            down = child; // the box makes its down arrow first
    ASSERT_NE(down, nullptr);
    // A click on the down arrow at 1 leaves 1 in the field, never 0.
    box->OnEvent(guiEvent(down, gui::EGET_BUTTON_CLICKED));
    EXPECT_EQ(wide(box->getEditBox()->getText()), L"1");

    box->getEditBox()->setText(L"30");
    handleOptionsEvent(guiEvent(window->getElementFromId(1, true), gui::EGET_BUTTON_CLICKED));
    EXPECT_EQ(timeLapseRecorder().interval, 30);
    // Events go back to the fixture's log receiver, so the local receiver is not used after the
    // test ends.
    device->setEventReceiver(&log);
}

} // namespace
