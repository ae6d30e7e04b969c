/*
 * Records a time-lapse of the drawn frames. A press of T makes a fresh time-stamped folder under
 * the picture folder and starts a TimeLapse whose TimeLapseWriter thread writes the pictures. Each
 * drawn frame then calls captureTimeLapseFrame, which lets recordTimeLapseFrame decide whether the
 * frame is due, read the back buffer and hand the rows to the writer. A second press, the frame
 * limit or a picture that cannot be taken or written ends the recording: the REC mark goes, the
 * writer is drained, and the user is told the count and the folder. All state lives in the one
 * static TimeLapseRecorder.
 */
#include "ui/timeLapse.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/jpegFile.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "core/text.h"
#include "scene/fontFile.h"
#include "ui/messageBox.h"
#include "ui/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace irr;

namespace
{

//! Suffixes tried after the plain folder name before giving up.
constexpr int FOLDER_SUFFIX_LIMIT = 100;

// Matches FrameSource, a plain function pointer without arguments, so it reaches the driver
// through the global context.
PlainPicture drawnFrame()
{
    return readDrawnFrame(gContext.videoDriver);
}

// With three frames saved this gives "3 frames saved in", a line break, then the folder. The
// folder is left out when none was saved, since stopTimeLapse has then removed the empty folder.
core::stringw framesSavedText(const TimeLapse& lapse)
{
    core::stringw text;
    if (lapse.framesSaved == 0)
        return L"No frame was saved.";
    text += lapse.framesSaved;
    text += lapse.framesSaved == 1 ? L" frame saved in\n" : L" frames saved in\n";
    text += widenText(lapse.folder);
    return text;
}

void showRecordingMark()
{
    const core::rect<s32> area = scaledRect(6, 52, 116, 70);
    // The last argument fills the background; it is made translucent black below, behind the red
    // count.
    gui::IGUIStaticText* mark =
        gContext.guiEnvironment->addStaticText(L"REC 0", area, false, false, nullptr, -1, true);
    mark->setOverrideFont(loadFont(scaledFontFile("Impact", 11)));
    mark->setOverrideColor(video::SColor(255, 255, 40, 40));
    mark->setBackgroundColor(video::SColor(160, 0, 0, 0));
    mark->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
    // Kept so the count can be updated each frame and the mark removed when recording stops.
    timeLapseRecorder().recordingMark = mark;
}

void updateRecordingMark()
{
    const TimeLapseRecorder& recorder = timeLapseRecorder();
    if (!recorder.recordingMark)
        return;
    core::stringw text = L"REC ";
    // framesSaved counts pictures the writer has finished, so the mark can lag the pictures taken
    // by those still queued.
    text += recorder.lapse.framesSaved;
    recorder.recordingMark->setText(text.c_str());
}

void removeRecordingMark()
{
    TimeLapseRecorder& recorder = timeLapseRecorder();
    if (recorder.recordingMark)
        recorder.recordingMark->remove();
    // Cleared so that a later update or removal does nothing.
    recorder.recordingMark = nullptr;
}

//! Ends the program's time-lapse and tells the user why, with the count and the folder.
void endRunningTimeLapse(const core::stringw& why)
{
    removeRecordingMark();
    TimeLapse& lapse = timeLapseRecorder().lapse;
    // stopTimeLapse waits for the writer and sets the final framesSaved, so both the log and the
    // message count every written picture.
    stopTimeLapse(lapse);
    logMessage("Time-lapse stopped: %u frames in \"%s\".", lapse.framesSaved, lapse.folder.c_str());
    core::stringw text = why;
    text += L"\n";
    text += framesSavedText(lapse);
    showMessageBox(L"Time-lapse", text);
}

//! Ends the program's time-lapse after a picture could not be taken or written.
void reportWriteFailure(const core::stringc& reason)
{
    // The reason comes from the writer or from recordTimeLapseFrame and names the file, as in
    // "frame-00007.jpg could not be written: …".
    logMessage("ERROR: Time-lapse stopped: %s.", reason.c_str());
    core::stringw why = L"The time-lapse stopped:\n";
    why += widenText(reason);
    why += L".";
    endRunningTimeLapse(why);
}

} // namespace

core::stringc timeLapseFolderName(const std::tm& localTime)
{
    char name[64];
    // tm_year counts years since 1900 and tm_mon counts months from zero, hence the added 1900 and
    // 1. The fixed widths make the names sort in time order.
    std::snprintf(name, sizeof name, "timelapse-%04d-%02d-%02d-%02d%02d%02d",
                  localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday,
                  localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return name;
}

core::stringc timeLapseFrameName(u32 number)
{
    char name[32];
    // TIME_LAPSE_FRAME_LIMIT is 10000, five digits, so every frame name of a lapse has the same
    // width and the names sort in order.
    std::snprintf(name, sizeof name, "frame-%05u.jpg", number);
    return name;
}

WriteResult startTimeLapse(TimeLapse& lapse, const core::stringc& parent, const std::tm& localTime)
{
    core::stringc base = parent;
    if (!base.empty() && base.lastChar() != '/')
        base += '/';
    base += timeLapseFolderName(localTime);

    // Suffix 1 stands for the plain name; then "-2" to "-100" are tried.
    for (int suffix = 1; suffix <= FOLDER_SUFFIX_LIMIT; ++suffix)
    {
        core::stringc folder = base;
        if (suffix > 1)
        {
            folder += '-';
            folder += suffix;
        }
        // Made here and now, never an existing folder: earlier pictures stay untouched.
        if (mkdir(folder.c_str(), 0777) == 0)
        {
            // Every count starts again at zero, since the struct may hold an earlier lapse.
            // interval and frameLimit are left to the caller; toggleTimeLapse sets them right
            // after a successful start.
            lapse.recording = true;
            lapse.folder = folder;
            lapse.framesSaved = 0;
            lapse.framesTaken = 0;
            lapse.framesToSkip = 0;
            lapse.writer.reset(new TimeLapseWriter(folder.c_str()));
            return WriteResult::done();
        }
        // EEXIST only means the name is taken, so the next suffix is tried. Any other error, such
        // as a missing parent or no permission, ends the attempt at once with its text and the
        // path.
        if (errno != EEXIST)
            return WriteResult::failed(std::string("the folder cannot be made: ") +
                                       std::strerror(errno) + " (" + folder.c_str() + ")");
    }
    // Reached only when all 100 names exist, which happens when they were made within the same
    // second.
    const std::string first = base.c_str();
    return WriteResult::failed(std::to_string(FOLDER_SUFFIX_LIMIT) +
                               " time-lapse folders were already made this second (" + first +
                               " to " + first + "-" + std::to_string(FOLDER_SUFFIX_LIMIT) +
                               "); try again a second later");
}

namespace
{

//! Stops the recording on the writer's failure, if there was one.
bool stoppedByWriteFailure(TimeLapse& lapse, core::stringc& reason)
{
    // Requires a writer, so it is only called while recording. The writer keeps its failure once
    // set, so every later check sees it too.
    std::string failure;
    if (!lapse.writer->failed(failure))
        return false;
    reason = failure.c_str();
    stopTimeLapse(lapse);
    return true;
}

} // namespace

TimeLapseStep recordTimeLapseFrame(TimeLapse& lapse, FrameSource source, s32 quality,
                                   core::stringc& reason)
{
    if (!lapse.recording)
        return TIME_LAPSE_IDLE;
    // Checked before anything else, so an earlier picture's failure stops the lapse before another
    // frame is read.
    if (stoppedByWriteFailure(lapse, reason))
        return TIME_LAPSE_WRITE_FAILED;
    // Refreshed on skipped frames too, so the REC mark follows the writer.
    lapse.framesSaved = lapse.writer->written();
    if (lapse.framesToSkip > 0)
    {
        --lapse.framesToSkip;
        return TIME_LAPSE_SKIPPED;
    }
    // With interval 3, a taken frame leaves framesToSkip at 2. The next two calls are skipped and
    // the fourth is taken, so drawn frames 1, 4, 7 and so on are saved.
    lapse.framesToSkip = lapse.interval > 1 ? lapse.interval - 1 : 0;

    // The first picture is frame-00001.jpg. framesTaken advances only once the writer has accepted
    // the picture, so a refused one leaves no number used.
    const u32 number = lapse.framesTaken + 1;
    const core::stringc name = timeLapseFrameName(number);
    PlainPicture picture = source();
    if (picture.rows.empty())
    {
        // The pictures before it are written first; a failure among them is the one to tell.
        const WriteResult earlier = finishTimeLapseWrites(lapse);
        if (!earlier.ok)
        {
            // finishTimeLapseWrites has already stopped the lapse on this path.
            reason = earlier.reason.c_str();
            return TIME_LAPSE_WRITE_FAILED;
        }
        reason = name + " could not be written: no picture could be taken";
        // The writes were waited for above, so this stop does not block on the writer.
        stopTimeLapse(lapse);
        return TIME_LAPSE_WRITE_FAILED;
    }
    // May block while three pictures wait. The rows are moved, not copied. False means the writer
    // failed meanwhile; stoppedByWriteFailure then takes its reason and stops the lapse.
    if (!lapse.writer->submit(name.c_str(), std::move(picture), quality))
    {
        stoppedByWriteFailure(lapse, reason);
        return TIME_LAPSE_WRITE_FAILED;
    }
    lapse.framesTaken = number;
    // With the limit 10000, handing over the 10000th picture waits for all writes before stopping.
    // A failure among the last ones is reported instead of the limit.
    if (lapse.framesTaken >= lapse.frameLimit)
    {
        const WriteResult written = finishTimeLapseWrites(lapse);
        if (!written.ok)
        {
            reason = written.reason.c_str();
            return TIME_LAPSE_WRITE_FAILED;
        }
        stopTimeLapse(lapse);
        return TIME_LAPSE_LIMIT_REACHED;
    }
    return TIME_LAPSE_TAKEN;
}

WriteResult finishTimeLapseWrites(TimeLapse& lapse)
{
    if (!lapse.recording)
        return WriteResult::done();
    // Blocks until the queue is empty and the thread is idle. On success the recording goes on.
    lapse.writer->finish();
    lapse.framesSaved = lapse.writer->written();
    core::stringc reason;
    if (stoppedByWriteFailure(lapse, reason))
        return WriteResult::failed(reason.c_str());
    return WriteResult::done();
}

void stopTimeLapse(TimeLapse& lapse)
{
    // A second stop, or a stop with nothing recorded, does nothing; the writer is already gone
    // then.
    if (!lapse.recording)
        return;
    lapse.recording = false;
    // The final count must be read before the writer is dropped.
    lapse.writer->finish();
    lapse.framesSaved = lapse.writer->written();
    // Destroying the writer joins its thread.
    lapse.writer.reset();
    // Only an empty folder goes; rmdir refuses any other.
    if (lapse.framesSaved == 0)
        rmdir(lapse.folder.c_str());
}

void toggleTimeLapse()
{
    TimeLapseRecorder& recorder = timeLapseRecorder();
    if (recorder.lapse.recording)
    {
        // A picture still waiting may yet fail; the user hears of it then, not of a clean stop.
        const WriteResult written = finishTimeLapseWrites(recorder.lapse);
        if (written.ok)
            endRunningTimeLapse(L"Time-lapse stopped.");
        else
            reportWriteFailure(written.reason.c_str());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string parent;
    // The parent folder is made under the working directory. startTimeLapse runs only when that
    // worked, so the reason shown is from the first step that failed.
    WriteResult started = preparePictureFolder(
        core::stringc(gContext.fileSystem->getWorkingDirectory()).c_str(), parent);
    if (started.ok)
        started = startTimeLapse(recorder.lapse, parent.c_str(), local);
    const core::stringc reason = started.reason.c_str();
    if (!started.ok)
    {
        logMessage("ERROR: The time-lapse cannot start: %s.", reason.c_str());
        core::stringw text = L"The time-lapse cannot start:\n";
        text += widenText(reason);
        showMessageBox(L"Time-lapse", text);
        return;
    }
    // Clamped to 1..TIME_LAPSE_MAX_INTERVAL before the unsigned cast, so a zero or negative choice
    // still saves every frame.
    recorder.lapse.interval =
        static_cast<u32>(core::clamp(recorder.interval, 1, TIME_LAPSE_MAX_INTERVAL));
    recorder.lapse.frameLimit = TIME_LAPSE_FRAME_LIMIT;
    logMessage("Time-lapse started in \"%s\" (one drawn frame in %u saved).",
               recorder.lapse.folder.c_str(), recorder.lapse.interval);
    // Shown only after a successful start.
    showRecordingMark();
}

void captureTimeLapseFrame()
{
    TimeLapse& lapse = timeLapseRecorder().lapse;
    if (!lapse.recording)
        return;
    core::stringc reason;
    // The same JPEG quality as single screenshots.
    switch (recordTimeLapseFrame(lapse, drawnFrame, gSettings.screenshotQuality, reason))
    {
    case TIME_LAPSE_LIMIT_REACHED:
    {
        core::stringw why = L"The time-lapse stopped at its limit of ";
        why += TIME_LAPSE_FRAME_LIMIT;
        why += L" frames.";
        endRunningTimeLapse(why);
        break;
    }
    case TIME_LAPSE_WRITE_FAILED:
        reportWriteFailure(reason);
        break;
    // Covers idle, skipped and taken frames. The mark is refreshed on skipped frames too, since
    // framesSaved may have grown.
    default:
        updateRecordingMark();
        break;
    }
}

TimeLapseRecorder& timeLapseRecorder()
{
    // A function-local static, built on the first call and shared by every caller.
    static TimeLapseRecorder recorder;
    return recorder;
}

const TimeLapse& runningTimeLapse()
{
    return timeLapseRecorder().lapse;
}
