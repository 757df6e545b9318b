// The socket a second start speaks to: the running copy hears it, whatever stood at the path
// before; telling never waits on a socket that does not answer; the window in front comes forward.
#include "gui/shell/running_copy.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>

#include "gui/shell/window_list.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

// A listening socket at `path` of someone else's, which never takes a call; -1 when it cannot be
// made. `backlog` calls wait in its queue before it refuses more.
int ForeignListener(const QString& path, int backlog) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(fd, backlog) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A socket file with nobody listening, as a copy that died leaves it.
bool StaleSocket(const QString& path) {
    const int fd = ForeignListener(path, 1);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool IsOwnerOnlySocket(const QString& path) {
    struct stat there;
    return lstat(QFile::encodeName(path).constData(), &there) == 0 && S_ISSOCK(there.st_mode) &&
           (there.st_mode & 0777) == 0600;
}

// Runs events until `heard` reaches `count` or a second has passed.
void WaitFor(const int& heard, int count) {
    for (int i = 0; i < 100 && heard < count; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(10);
    }
}

class RunningCopy : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path() const { return m_dir.filePath("tarvex.socket"); }

    // A listener at the path hears every second start, and one only.
    void ExpectHeard(RunningCopyListener& listener) {
        ASSERT_TRUE(listener.Listening()) << listener.Problem().toStdString();
        EXPECT_TRUE(IsOwnerOnlySocket(Path()));
        EXPECT_TRUE(TellRunningCopy(Path()));
        WaitFor(m_heard, 1);
        EXPECT_EQ(m_heard, 1);
        EXPECT_TRUE(TellRunningCopy(Path()));
        WaitFor(m_heard, 2);
        EXPECT_EQ(m_heard, 2);
    }

    QTemporaryDir m_dir;
    int m_heard = 0;
};

TEST_F(RunningCopy, WhateverStandsAtThePathGivesWayToTheListener) {
    const QString elsewhere = m_dir.filePath("elsewhere");
    std::ofstream(elsewhere.toStdString()) << "not ours";
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    int foreign = -1;
    const Case cases[] = {
        {"nothing", [](const QString&) { return true; }},
        {"a socket nobody listens on", StaleSocket},
        {"a file",
         [](const QString& p) { return static_cast<bool>(std::ofstream(p.toStdString())); }},
        {"a symbolic link", [&](const QString& p) { return QFile::link(elsewhere, p); }},
        {"someone else's listening socket",
         [&](const QString& p) { return (foreign = ForeignListener(p, 4)) >= 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_heard = 0;
        ASSERT_TRUE(c.make(Path()));
        {
            RunningCopyListener listener(Path(), [this] { ++m_heard; });
            ExpectHeard(listener);
        }
        // Gone with the listener; what a link pointed to is untouched.
        EXPECT_FALSE(QFile::exists(Path()));
        EXPECT_TRUE(QFile::exists(elsewhere));
        if (foreign >= 0) close(foreign);
        foreign = -1;
    }
}

TEST_F(RunningCopy, ADirectoryInThePlaceLeavesTheProgramUnheardNotStopped) {
    ASSERT_TRUE(QDir().mkdir(Path()));
    RunningCopyListener listener(Path(), [this] { ++m_heard; });
    EXPECT_FALSE(listener.Listening());
    EXPECT_FALSE(listener.Problem().isEmpty());
    EXPECT_FALSE(TellRunningCopy(Path()));
    EXPECT_TRUE(QFileInfo(Path()).isDir());

    const QString tooLong = m_dir.filePath(QString(200, 'x'));
    RunningCopyListener far(tooLong, [] {});
    EXPECT_FALSE(far.Listening());
    EXPECT_FALSE(TellRunningCopy(tooLong));
}

TEST_F(RunningCopy, TellingNeverWaitsOnASocketThatDoesNotAnswer) {
    EXPECT_FALSE(TellRunningCopy(Path()));  // nothing there
    ASSERT_TRUE(StaleSocket(Path()));
    EXPECT_FALSE(TellRunningCopy(Path()));
    ASSERT_TRUE(QFile::remove(Path()));
    std::ofstream(Path().toStdString()) << "no socket";
    EXPECT_FALSE(TellRunningCopy(Path()));
    ASSERT_TRUE(QFile::remove(Path()));

    // A listener that takes no call: once its queue is full, a blocking call would wait for ever;
    // this one is refused at once.
    const int foreign = ForeignListener(Path(), 0);
    ASSERT_GE(foreign, 0);
    bool refused = false;
    for (int i = 0; i < 64 && !refused; ++i) refused = !TellRunningCopy(Path());
    EXPECT_TRUE(refused);
    close(foreign);
}

TEST_F(RunningCopy, ASocketPutInItsPlaceIsNotTakenAwayWithTheListener) {
    auto listener = std::make_unique<RunningCopyListener>(Path(), [] {});
    ASSERT_TRUE(listener->Listening());
    ASSERT_TRUE(QFile::remove(Path()));
    const int other = ForeignListener(Path(), 1);
    ASSERT_GE(other, 0);
    listener.reset();
    EXPECT_TRUE(QFile::exists(Path()));
    close(other);
}

using FrontWindow = ScreenTest;

TEST_F(FrontWindow, ASecondStartRestoresTheProgramWithTheScreenInFront) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    m_main->showMinimized();
    screen->showMinimized();
    Settle();
    ASSERT_TRUE(m_main->isMinimized());
    BringFrontWindowForward();
    Settle();
    EXPECT_FALSE(m_main->isMinimized());
    EXPECT_FALSE(screen->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(QApplication::activeWindow(), screen);
    EXPECT_EQ(Shared().screenId, kFrequencyAnalyzer);

    // With no screen open, the main window.
    Click(*screen, cmExit);
    m_main->showMinimized();
    Settle();
    BringFrontWindowForward();
    Settle();
    EXPECT_FALSE(m_main->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_main));
    EXPECT_EQ(Front(), nullptr);
}

}  // namespace
}  // namespace tarvex
