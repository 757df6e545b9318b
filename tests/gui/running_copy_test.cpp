// The single-copy lock and the socket a second start speaks to: the lock lives only in a folder
// of the user's own, and only a live holder of a lock file of the user's own is a running copy;
// the running copy hears a second start, whatever stood at the path before; telling never waits
// on a socket that does not answer and never speaks to another user's; the window in front comes
// forward.
#include "gui/shell/running_copy.h"

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "gui/shell/window_list.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

constexpr uid_t kNobody = 65534;  // another user, for a test run as root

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

TEST_F(RunningCopy, ASocketOfAnotherUsersIsNoRunningCopy) {
    RunningCopyListener listener(Path(), [this] { ++m_heard; });
    ASSERT_TRUE(listener.Listening());
    // Seen by another user, this user's socket is not theirs.
    EXPECT_FALSE(TellRunningCopy(Path(), getuid() + 1));
    // Root can also give the socket away, and then it is no longer this user's.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(Path()).constData(), kNobody, kNobody), 0);
        EXPECT_FALSE(TellRunningCopy(Path()));
    }
    WaitFor(m_heard, 1);
    EXPECT_EQ(m_heard, 0);
}

// --- where the lock lives, and what counts as a running copy ------------------------------------

mode_t ModeOf(const QString& path) {
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

uid_t OwnerOf(const QString& path) {
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_uid : kNobody;
}

bool MakeFolder(const QString& path, mode_t mode) {
    const QByteArray native = QFile::encodeName(path);
    return mkdir(native.constData(), mode) == 0 && chmod(native.constData(), mode) == 0;
}

TEST(SingleCopyFolderTest, TheRuntimeDirectoryServesOnlyWhenItIsTheUsersOwnAndClosedToOthers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath("shared");  // stands in for /tmp
    ASSERT_TRUE(MakeFolder(shared, 01777));
    const QString own = shared + QString("/tarvex-%1").arg(getuid());
    const QString runtime = dir.filePath("runtime");
    const bool root = geteuid() == 0;
    struct Case {
        const char* what;
        std::function<bool()> make;  // the runtime directory as the case has it
        QByteArray variable;         // XDG_RUNTIME_DIR; null: unset
        bool served;                 // the runtime directory is the lock's folder
    };
    const Case cases[] = {
        {"the user's own, mode 0700", [&] { return MakeFolder(runtime, 0700); },
         QFile::encodeName(runtime), true},
        {"unset", [] { return true; }, QByteArray(), false},
        {"relative", [] { return true; }, "runtime", false},
        {"not there", [] { return true; }, QFile::encodeName(runtime), false},
        {"world-writable", [&] { return MakeFolder(runtime, 01777); }, QFile::encodeName(runtime),
         false},
        {"group-writable", [&] { return MakeFolder(runtime, 0770); }, QFile::encodeName(runtime),
         false},
        {"a link to a folder of the user's own",
         [&] {
             return MakeFolder(dir.filePath("real"), 0700) &&
                    QFile::link(dir.filePath("real"), runtime);
         },
         QFile::encodeName(runtime), false},
        {"another user's",
         [&] {
             return MakeFolder(runtime, 0700) &&
                    chown(QFile::encodeName(runtime).constData(), kNobody, kNobody) == 0;
         },
         QFile::encodeName(runtime), false},
    };
    for (const Case& c : cases) {
        if (!root && std::string(c.what) == "another user's") continue;
        SCOPED_TRACE(c.what);
        QDir(runtime).removeRecursively();
        QFile::remove(runtime);
        QDir(dir.filePath("real")).removeRecursively();
        QDir(own).removeRecursively();
        ASSERT_TRUE(c.make());
        QString problem;
        const QString folder = SingleCopyFolder(
            c.variable.isNull() ? nullptr : c.variable.constData(), shared, problem);
        EXPECT_EQ(problem, "");
        EXPECT_EQ(folder, c.served ? runtime : own);
        EXPECT_EQ(QFileInfo::exists(own), !c.served);
        if (!c.served) {
            EXPECT_EQ(ModeOf(own), static_cast<mode_t>(S_IFDIR | 0700));
            EXPECT_EQ(OwnerOf(own), getuid());
        }
    }
}

TEST(SingleCopyFolderTest, AFolderInTheSharedFolderIsUsedOnlyWhenItIsTheUsersOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(MakeFolder(shared, 01777));
    const QString own = shared + QString("/tarvex-%1").arg(getuid());
    const bool root = geteuid() == 0;
    struct Case {
        const char* what;
        std::function<bool()> plant;
        QString problem;  // empty: the folder serves, made owner-only
    };
    const Case cases[] = {
        {"the user's own, open to all", [&] { return MakeFolder(own, 0777); }, ""},
        {"a link to a folder of the user's own",
         [&] {
             return MakeFolder(dir.filePath("real"), 0700) &&
                    QFile::link(dir.filePath("real"), own);
         },
         "it is a symbolic link"},
        {"a file", [&] { return static_cast<bool>(std::ofstream(own.toStdString()) << "planted"); },
         "it is not a folder"},
        {"another user's",
         [&] {
             return MakeFolder(own, 0700) &&
                    chown(QFile::encodeName(own).constData(), kNobody, kNobody) == 0;
         },
         "it belongs to another user"},
    };
    for (const Case& c : cases) {
        if (!root && c.problem == "it belongs to another user") continue;
        SCOPED_TRACE(c.what);
        QDir(own).removeRecursively();
        QFile::remove(own);
        ASSERT_TRUE(c.plant());
        QString problem;
        const QString folder = SingleCopyFolder(nullptr, shared, problem);
        if (c.problem.isEmpty()) {
            EXPECT_EQ(folder, own);
            EXPECT_EQ(problem, "");
            EXPECT_EQ(ModeOf(own), static_cast<mode_t>(S_IFDIR | 0700));
        } else {
            EXPECT_EQ(folder, "");
            EXPECT_EQ(problem, own + ": " + c.problem);
        }
    }
}

TEST(SingleCopyLockTest, OnlyALiveHolderOfALockFileOfTheUsersOwnIsARunningCopy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("tarvex.lock");
    const QString elsewhere = dir.filePath("elsewhere");
    const bool root = geteuid() == 0;
    const auto write = [](const QString& p, const char* text) {
        return static_cast<bool>(std::ofstream(p.toStdString()) << text);
    };
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"nothing", [] { return true; }},
        {"an empty file", [&] { return write(path, ""); }},
        {"a file naming PID 1", [&] { return write(path, "1\nKX\nhost12\n"); }},
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link", [&] { return write(elsewhere, "keep") && QFile::link(elsewhere, path); }},
        {"a socket", [&] { return StaleSocket(path); }},
        {"another user's file naming this process",
         [&] {
             return write(path, std::to_string(getpid()).c_str()) &&
                    chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
         }},
    };
    for (const Case& c : cases) {
        if (!root && std::string(c.what).rfind("another user's", 0) == 0) continue;
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(c.plant());
        {
            SingleCopyLock lock(path);
            EXPECT_EQ(lock.State(), SingleCopy::kFirst) << lock.Problem().toStdString();
            EXPECT_TRUE(S_ISREG(ModeOf(path)));
            EXPECT_EQ(OwnerOf(path), getuid());
            // Held: another taking of it (another open file, as another process has) finds it so.
            SingleCopyLock second(path);
            EXPECT_EQ(second.State(), SingleCopy::kRunning);
        }
        EXPECT_EQ(SingleCopyLock(path).State(), SingleCopy::kFirst) << "the lock was kept";
        if (QFileInfo::exists(elsewhere)) {
            std::ifstream in(elsewhere.toStdString());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
        }
    }
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    const SingleCopyLock folder(path);
    EXPECT_EQ(folder.State(), SingleCopy::kUnguarded);
    EXPECT_EQ(folder.Problem(), "it cannot be made a lock file");
    EXPECT_TRUE(QFileInfo(path).isDir());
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
