#pragma once

#include "core/jpegFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

//! Writes a time-lapse's pictures on a thread of its own, in the order they are handed over, each
//! as a whole file through the safe write. After the first picture that cannot be written it
//! writes none of those still waiting, so the files stay numbered without a gap. The drawing
//! thread hands over plain rows; the writer never touches an engine object.
class TimeLapseWriter
{
public:
    //! Pictures waiting at most; the drawing thread waits for room beyond that.
    static constexpr std::size_t QUEUE_LIMIT = 3;

    //! Starts the thread; pictures go to files of the folder.
    explicit TimeLapseWriter(const std::string& folder);
    //! Writes what is still waiting, then ends the thread.
    ~TimeLapseWriter();
    TimeLapseWriter(const TimeLapseWriter&) = delete;
    TimeLapseWriter& operator=(const TimeLapseWriter&) = delete;

    //! Hands over a picture to be written under that file name, waiting while the queue is full.
    //! False, and nothing handed over, once a picture could not be written.
    bool submit(const std::string& name, PlainPicture&& picture, irr::s32 quality);
    //! Waits until every picture handed over is written, or dropped after a failure.
    void finish();
    //! Pictures written so far.
    irr::u32 written();
    //! True, with the reason naming the file, once a picture could not be written.
    bool failed(std::string& reason);

private:
    struct Job
    {
        std::string name;
        PlainPicture picture;
        irr::s32 quality;
    };

    void run();

    const std::string folder;
    std::mutex mutex;
    std::condition_variable changed; //!< a job was added or taken, or one finished
    std::deque<Job> waiting;
    bool busy = false;    //!< the thread is writing a job it has taken off the queue
    bool closing = false; //!< the destructor asks the thread to end once the queue is empty
    irr::u32 writtenCount = 0;
    std::string failure; //!< empty until a picture could not be written
    std::thread thread;
};
