#pragma once

#include "core/writeResult.h"
#include "ui/timeLapseWriter.h"

#include <ctime>
#include <irrlicht.h>
#include <memory>

//! Pictures one time-lapse saves at most; it stops by itself after the last.
constexpr irr::u32 TIME_LAPSE_FRAME_LIMIT = 10000;
//! The largest "every N-th frame" the Options window offers.
constexpr irr::s32 TIME_LAPSE_MAX_INTERVAL = 1000;

//! Where a frame's picture comes from: the frame drawn so far, or an empty picture when none
//! can be had.
using FrameSource = PlainPicture (*)();

//! A time-lapse: the folder its pictures go to, its counts and the writer of its pictures.
struct TimeLapse
{
    bool recording = false;
    irr::core::stringc folder; //!< full path of the folder, without a closing slash
    irr::u32 framesSaved = 0;  //!< pictures written so far, as last learnt from the writer
    irr::u32 framesTaken = 0;  //!< pictures handed to the writer; the next is numbered one more
    irr::u32 framesToSkip = 0; //!< drawn frames still to pass before the next picture
    irr::u32 interval = 1;     //!< every interval-th drawn frame is saved, the first included
    irr::u32 frameLimit = TIME_LAPSE_FRAME_LIMIT; //!< pictures after which it stops by itself
    std::unique_ptr<TimeLapseWriter> writer;      //!< while recording
};

//! What one drawn frame did to a time-lapse.
enum TimeLapseStep
{
    TIME_LAPSE_IDLE,          //!< not recording
    TIME_LAPSE_SKIPPED,       //!< not a frame to save
    TIME_LAPSE_TAKEN,         //!< the picture was taken and handed to the writer
    TIME_LAPSE_LIMIT_REACHED, //!< the last picture allowed was taken; all are written
    TIME_LAPSE_WRITE_FAILED,  //!< a picture could not be taken or written; recording stopped
};

//! "timelapse-2026-12-16-183005" for that local time.
irr::core::stringc timeLapseFolderName(const std::tm& localTime);
//! "frame-00001.jpg" for picture 1.
irr::core::stringc timeLapseFrameName(irr::u32 number);

//! Starts recording into a new folder in the parent folder, named from the local time; when
//! that name is taken, "-2", "-3" and so on are added, so no earlier pictures are mixed in or
//! overwritten. Not ok, with the reason, when no folder can be made.
WriteResult startTimeLapse(TimeLapse& lapse, const irr::core::stringc& parent,
                           const std::tm& localTime);
//! One drawn frame: when it is due, takes its picture from the source and hands it to the writer
//! as the next numbered JPEG at that quality; the writer encodes and writes it on its own thread
//! while the next frames are drawn, and this waits only while three pictures are waiting.
//! Stops the recording, once every picture handed over is written, after the last picture
//! allowed; and when a picture cannot be taken or written (the reason names the file; the
//! writer leaves no file for it and writes no later one).
TimeLapseStep recordTimeLapseFrame(TimeLapse& lapse, FrameSource source, irr::s32 quality,
                                   irr::core::stringc& reason);
//! Waits until every picture handed to the writer is written. Not ok, with the reason, when one
//! could not be written: the recording is then stopped.
WriteResult finishTimeLapseWrites(TimeLapse& lapse);
//! Stops recording once every picture handed over is written or refused; a folder that got no
//! picture is removed.
void stopTimeLapse(TimeLapse& lapse);

//! The program's time-lapse as the T key, the frame loop and the Options window use it.
struct TimeLapseRecorder
{
    TimeLapse lapse; //!< the recording, while there is one
    //! The red "REC" mark with the picture count; null while nothing is recorded.
    irr::gui::IGUIStaticText* recordingMark = nullptr;
    //! The Options window's "every N-th frame", 1 to TIME_LAPSE_MAX_INTERVAL: kept for the
    //! running session only, since the settings file has no line for it.
    irr::s32 interval = 1;
};

//! The running program's time-lapse recorder; tests start each case with a fresh one.
TimeLapseRecorder& timeLapseRecorder();
//! The T key: starts a time-lapse in the picture folder (made when missing) with the red REC
//! mark, or stops the running one and tells where its pictures are.
void toggleTimeLapse();
//! Each drawn frame, after the scene, the orbit overlay and the labels and before the
//! interface: saves the frame when it is due, counts on the REC mark and reports a stop.
void captureTimeLapseFrame();
//! The running program's time-lapse.
const TimeLapse& runningTimeLapse();
