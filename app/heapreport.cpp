/*
 * Turns a signal into a heap figure appended to a file. The handler's byte wakes a socket notifier
 * in the event loop, whose slot raises asked_ and hands over to ReportWhenQuiet. That method keeps
 * putting itself off by timer until Quiet holds, and Report then brings answered_ level with
 * asked_. The pipe is the only thing the handler shares with the rest.
 */
#include "app/heapreport.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orv {

namespace {

// Stays at -1 until the pipe is made; a read end of 0 or more makes a second start return early.
int wakePipe[2] = {-1, -1};

// All a signal handler may do: one write, errno kept.
void OnReportSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

class HeapReport : public QObject {
public:
    HeapReport(QWidget* main, std::string path) : QObject(QCoreApplication::instance()), main_(main), path_(std::move(path))
    {
        notifier_ = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &HeapReport::Requested);
    }

private:
    void Requested()
    {
        char bytes[64];
        // The read end does not block, so the loop ends once the pipe is empty.
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0)
            ++asked_;
        ReportWhenQuiet();
    }

    bool Quiet() const
    {
        // Inside exec() alone the level is 1; a dialog's own exec() makes it 2.
        if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget())
            return false;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != main_ && w->isVisible() && w->windowType() != Qt::ToolTip)
                return false;
        return true;
    }

    void ReportWhenQuiet()
    {
        // waiting_ allows one pending timer at most; a request arriving meanwhile only raises
        // asked_.
        if (answered_ >= asked_ || waiting_)
            return;
        if (!Quiet()) {
            waiting_ = true;
            QTimer::singleShot(100, this, [this] {
                waiting_ = false;
                ReportWhenQuiet();
            });
            return;
        }
        // Once what the events just handled let go of has been freed: the
        // report runs from the event loop, after the events already queued.
        waiting_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the second check, or ReportWhenQuiet would return at once with no
            // timer left to try again.
            waiting_ = false;
            if (!Quiet()) {
                ReportWhenQuiet();
                return;
            }
            Report();
        });
    }

    void Report()
    {
        unsigned long long inUse = 0, arena = 0, mapped = 0;
#ifdef __GLIBC__
        malloc_trim(0);
        const struct mallinfo2 info = mallinfo2();
        arena = info.uordblks;
        mapped = info.hblkhd;
        // uordblks leaves out the blocks malloc got by mmap, which hblkhd counts, so the sum
        // counts nothing twice.
        inUse = arena + mapped;
#endif
        // Every request asked for so far is answered by this one line.
        answered_ = asked_;
        if (std::FILE* f = std::fopen(path_.c_str(), "a")) {
            std::fprintf(f, "%llu %llu %llu %llu\n", static_cast<unsigned long long>(answered_), inUse, arena,
                         mapped);
            std::fclose(f);
        }
    }

    // Becomes null if the window is destroyed first, so Quiet never compares with a dangling
    // pointer.
    QPointer<QWidget> main_;
    std::string path_;
    QSocketNotifier* notifier_ = nullptr;
    quint64 asked_ = 0;
    quint64 answered_ = 0;
    bool waiting_ = false;
};

} // namespace

void StartHeapReportIfAsked(QWidget* main)
{
    const char* path = std::getenv("ORVANTA_HEAP_REPORT");
    if (!path || !*path || wakePipe[0] >= 0)
        return;
    // With O_NONBLOCK a full pipe makes the handler's write fail instead of hanging the program.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Owned by the application object, and listening before the handler can write.
    new HeapReport(main, path);
    struct sigaction action = {};
    action.sa_handler = OnReportSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

} // namespace orv
