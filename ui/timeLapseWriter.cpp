/*
 * Runs a queue between the drawing thread and one writer thread. submit pushes jobs under the
 * mutex; run, on the thread started in the constructor, pops them in order and writes each with
 * the lock released. One condition variable wakes both sides on every change. The destructor sets
 * closing and joins, and the thread empties the queue first.
 */
#include "ui/timeLapseWriter.h"

#include <utility>

TimeLapseWriter::TimeLapseWriter(const std::string& into) : folder(into)
{
    // Started in the body, once every member is ready, since run reads them at once.
    thread = std::thread(&TimeLapseWriter::run, this);
}

TimeLapseWriter::~TimeLapseWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        closing = true;
    }
    changed.notify_all();
    thread.join();
}

bool TimeLapseWriter::submit(const std::string& name, PlainPicture&& picture, irr::s32 quality)
{
    std::unique_lock<std::mutex> lock(mutex);
    // Waits while QUEUE_LIMIT jobs are waiting, but wakes on a failure, so a writer that has
    // failed never holds the drawing thread.
    changed.wait(lock, [this] { return waiting.size() < QUEUE_LIMIT || !failure.empty(); });
    if (!failure.empty())
        return false;
    waiting.push_back(Job{name, std::move(picture), quality});
    lock.unlock();
    changed.notify_all();
    return true;
}

void TimeLapseWriter::finish()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return waiting.empty() && !busy; });
}

irr::u32 TimeLapseWriter::written()
{
    std::lock_guard<std::mutex> lock(mutex);
    return writtenCount;
}

bool TimeLapseWriter::failed(std::string& reason)
{
    std::lock_guard<std::mutex> lock(mutex);
    reason = failure;
    return !failure.empty();
}

void TimeLapseWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        // closing ends the loop only once nothing is waiting.
        changed.wait(lock, [this] { return !waiting.empty() || closing; });
        if (waiting.empty())
            return;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        if (!failure.empty())
        {
            // A later picture would leave a gap in the numbers where the failed one belongs.
            changed.notify_all();
            continue;
        }
        // Keeps finish waiting while the lock is released for the write.
        busy = true;
        lock.unlock();
        changed.notify_all();

        const std::string path = folder + "/" + job.name;
        const WriteResult written = writeJpegRows(job.picture, path.c_str(), job.quality);
        // Frees the rows before the lock is taken again, rather than at the end of the iteration.
        job.picture.rows = std::vector<unsigned char>();

        lock.lock();
        busy = false;
        if (written.ok)
            ++writtenCount;
        else
            failure = job.name + " could not be written: " + written.reason;
        changed.notify_all();
    }
}
