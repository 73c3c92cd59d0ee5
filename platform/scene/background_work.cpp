#include "platform/scene/background_work.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <vector>

namespace {
struct Job {
    QFuture<void> future;
    QPointer<QObject> context;
    bool has_context = false;
    std::function<void()> deliver;
};

std::vector<Job>& jobs()
{
    static std::vector<Job> list;
    return list;
}

// Two workers of their own: pictures must not wait behind, nor crowd out, the
// row-parallel pixel programs that run on the global pool.
// Work still running when the application goes must end before the caches it
// fills are destroyed with the process's statics.
QThreadPool& workers()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(2);
        qAddPostRoutine([] { workers().waitForDone(); });
        return p;
    }();
    return *pool;
}
}

void BackgroundWork::start(QObject* context, std::function<void()> work, std::function<void()> deliver)
{
    Job job;
    job.context = context;
    job.has_context = context != nullptr;
    job.deliver = std::move(deliver);
    job.future = QtConcurrent::run(&workers(), std::move(work));
    jobs().push_back(std::move(job));
}

int BackgroundWork::pending() { return int(jobs().size()); }

void BackgroundWork::take_up_finished()
{
    // A delivery may start more work, which waits for a later frame.
    std::vector<Job> finished;
    auto& list = jobs();
    const auto split = std::stable_partition(list.begin(), list.end(), [](const Job& j) { return !j.future.isFinished(); });
    std::move(split, list.end(), std::back_inserter(finished));
    list.erase(split, list.end());
    for (Job& job : finished)
        if (!job.has_context || job.context)
            job.deliver();
}

void BackgroundWork::wait_for_all()
{
    for (Job& job : jobs())
        job.future.waitForFinished();
}
