/*
 * Exercises a writer that collects its output in a temporary file next to the target and puts it
 * in the target's place only on Commit, so a reader sees the old contents or the new ones and
 * never a mixture. Targets such as devices, FIFOs and sockets can't be replaced and are written
 * directly. The tests look at the target before and after Commit, and count the folder's entries
 * to find temporary files left behind. Some fork or wait for child processes, which belong to the
 * whole test process, so every child has to be reaped by the test that caused it.
 */
#include "common/AtomicFileWriter.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quillora {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Names of the entries of folder, sorted.
std::vector<std::string> Entries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t GonePid()
{
    // Once waitpid has collected the child, its id no longer names a process. The child leaves
    // through _exit, so it runs none of the exit handlers and flushes none of the buffers it
    // inherited from the test.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicFileWriter, LinksAreFollowedAndTheirFinalTargetReplaced)
{
    TempFolder dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    WriteFileAtomic(dir / "real/data.txt", "old");
    ::chmod((dir / "real/data.txt").c_str(), 0640);
    fs::create_symlink("../real/data.txt", dir / "links/one"); // relative, from the link's folder
    fs::create_symlink(dir / "links/one", dir / "links/two");  // a chain
    fs::create_symlink("missing.txt", dir / "real/dangling");  // a link to nothing yet

    struct Case {
        const char *name;
        fs::path written;
        fs::path replaced;
    };
    const Case cases[] = {
        {"relative link", dir / "links/one", dir / "real/data.txt"},
        {"chain of links", dir / "links/two", dir / "real/data.txt"},
        {"dangling link", dir / "real/dangling", dir / "real/missing.txt"},
        {"plain file", dir / "real/data.txt", dir / "real/data.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is the content, so each case proves its own write and not one left by
        // the case before.
        WriteFileAtomic(c.written, c.name);
        EXPECT_EQ(ReadFileBytes(c.replaced), c.name);
        // A rename onto the link's own path would turn the link into a plain file.
        if (c.written != c.replaced) {
            EXPECT_TRUE(fs::is_symlink(c.written));
        }
    }
    // data.txt has been replaced three times by now, and each new file had to take over the mode
    // 0640 of the one before.
    EXPECT_EQ(fs::status(dir / "real/data.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(dir / "real"), (std::vector<std::string>{"dangling", "data.txt", "missing.txt"}));
    EXPECT_EQ(Entries(dir / "links"), (std::vector<std::string>{"one", "two"}));

    // A link to itself has no final target, so following it must end in an error and not in an
    // endless loop.
    fs::create_symlink("loop", dir / "loop");
    EXPECT_THROW(WriteFileAtomic(dir / "loop", "x"), QuilloraError);
}

TEST(AtomicFileWriter, DevicesFifosAndSocketsAreWrittenStraight)
{
    TempFolder dir;
    {
        AtomicFileWriter null("/dev/null");
        EXPECT_TRUE(null.WritesStraight());
        null.Write("gone");
        null.Commit();
    }
    struct stat st {};
    // A rename over /dev/null, possible for the superuser, would have left a regular file there.
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    try {
        // On Linux every write to /dev/full fails as if the disk were full, which tests the error
        // path without filling one.
        WriteFileAtomic("/dev/full", "x");
        FAIL() << "a full device takes nothing";
    } catch (const QuilloraError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file \"/dev/full\". No space left on device");
    }

    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string fromFifo;
    // Opening a FIFO for writing waits until somebody opens it for reading, so the reader needs a
    // thread of its own. The join below also makes fromFifo ready to be looked at.
    std::thread reader([&] { fromFifo = ReadFileBytes(fifo); });
    WriteFileAtomic(fifo, "through the pipe");
    reader.join();
    EXPECT_EQ(fromFifo, "through the pipe");

    const fs::path socketPath = dir / "socket";
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // Listening before the write starts lets the writer's connection wait in the queue, even if
    // the peer thread has not reached accept yet.
    ASSERT_EQ(::listen(server, 1), 0);
    std::string fromSocket;
    std::thread peer([&] {
        const int conn = ::accept(server, nullptr, nullptr);
        char buffer[64];
        // read returns 0 only when the other side has closed, so the peer finishes only if the
        // writer closes its socket.
        for (ssize_t got; (got = ::read(conn, buffer, sizeof buffer)) > 0;)
            fromSocket.append(buffer, std::size_t(got));
        ::close(conn);
    });
    WriteFileAtomic(socketPath, "through the socket");
    peer.join();
    ::close(server);
    EXPECT_EQ(fromSocket, "through the socket");
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"fifo", "socket"}));
}

TEST(AtomicFileWriter, OtherKindsOfFileAreRefused)
{
    TempFolder dir;
    fs::create_directory(dir / "folder");
    EXPECT_THROW(AtomicFileWriter(dir / "folder"), QuilloraError);
    EXPECT_THROW(AtomicFileWriter(""), QuilloraError);
    // Making a block device needs privileges. Where mknod fails, this part of the test is skipped
    // without a failure.
    if (::mknod((dir / "block").c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0) {
        try {
            AtomicFileWriter w(dir / "block");
            FAIL() << "a block device is not replaced";
        } catch (const QuilloraError &e) {
            EXPECT_NE(std::string(e.what()).find("Not a regular file"), std::string::npos);
        }
        struct stat st {};
        // The refusal must also leave the node as it was, still a block device.
        ASSERT_EQ(::stat((dir / "block").c_str(), &st), 0);
        EXPECT_TRUE(S_ISBLK(st.st_mode));
    }
}

TEST(AtomicFileWriter, TemporaryFilesOfEndedProcessesAreRemoved)
{
    TempFolder dir;
    const std::string abandoned = ".quillora-" + std::to_string(GonePid()) + "-17.tmp";
    // The parent process is running while the test runs, so a temporary file with its id counts as
    // in use.
    const std::string live = ".quillora-" + std::to_string(::getppid()) + "-18.tmp";
    for (const std::string &name : {abandoned, live, std::string(".quillora-x-1.tmp"), std::string("keep.tmp")})
        WriteFileAtomic(dir / name, "left");
    EXPECT_TRUE(AtomicFileWriter::IsAbandonedTemporaryName(abandoned));
    EXPECT_FALSE(AtomicFileWriter::IsAbandonedTemporaryName(live));

    {
        AtomicFileWriter open(dir / "out.txt");
        open.Write("partial");
        EXPECT_EQ(Entries(dir.path()).size(), 4u);   // the abandoned file gone, the new one open
        AtomicFileWriter::RemoveTemporaryFilesNow(); // what a signal handler does
        // The two odd names stay because "x" is no process id and "keep.tmp" lacks the prefix. The
        // list is in sorted order: a dot sorts before "k", and the digits of the live id before
        // "x".
        EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{live, ".quillora-x-1.tmp", "keep.tmp"}));
    }
    // The writer was dropped without Commit, so the target never comes into being.
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST(AtomicFileWriter, LargeFilesAreFlushedWhileWritten)
{
    TempFolder dir;
    const fs::path target = dir / "large.bin";
    WriteFileAtomic(target, "old");
    std::string expected;
    {
        AtomicFileWriter w(target);
        // The pieces grow by one byte each, 100000, 100001 and so on, and change their letter, so
        // a piece lost, repeated or misplaced around a flush shows in the comparison.
        for (int i = 0; expected.size() < 3 * AtomicFileWriter::FlushStep; ++i) {
            const std::string piece(100000 + i, char('a' + i % 26));
            w.Write(piece);
            expected += piece;
        }
        // Several flushes have happened by now, but they concern the temporary file only.
        EXPECT_EQ(ReadFileBytes(target), "old");
        w.Commit();
    }
    EXPECT_EQ(ReadFileBytes(target), expected);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(AtomicFileWriter, FailurePartWayKeepsTheOldFile)
{
    // Appended in order, or written at offsets by several threads as the pieces come.
    for (const bool atOffsets : {false, true}) {
        SCOPED_TRACE(atOffsets ? "at offsets" : "appended");
        TempFolder dir;
        const fs::path target = dir / "large.bin";
        WriteFileAtomic(target, "old");
        // A file-size limit makes a write fail past the flushing threshold, as a full disk would.
        const pid_t child = ::fork();
        // The limit is set in a child because it holds for the whole process and would hit later
        // tests. SIGXFSZ is ignored since by default it kills the process; ignored, it lets the
        // write fail with an error.
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // The pieces make 10000000 bytes in all, which must stay above this limit, or no write
            // fails and the child reports an error.
            const rlimit limit{AtomicFileWriter::FlushStep + 12345, AtomicFileWriter::FlushStep + 12345};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            constexpr std::size_t Piece = 100000;
            // The child can report only through its exit status: 0 for the expected failure, 2 for
            // another error, 3 when appending met no error at all, and 4 when the threads did not
            // end with the expected one.
            int result = 3;
            try {
                AtomicFileWriter w(target);
                if (atOffsets) {
                    std::atomic<int> failed{0};
                    std::vector<std::thread> threads;
                    for (int t = 0; t < 4; ++t)
                        threads.emplace_back([&, t] {
                            // Thread t takes pieces t, t + 4, t + 8 and so on, so no two threads
                            // write the same range.
                            for (int i = t; i < 100; i += 4) {
                                // An exception that left the thread's function would end the
                                // process, so it is caught here and passed on through the atomic.
                                try {
                                    w.WriteAt(std::uint64_t(i) * Piece, std::string(Piece, 'x'));
                                } catch (const QuilloraError &e) {
                                    const bool tooLarge = std::string(e.what()) == "Cannot write file \"" +
                                                                                       target.string() +
                                                                                       "\". File too large";
                                    failed = tooLarge ? 1 : 2;
                                    return;
                                }
                            }
                        });
                    for (std::thread &t : threads)
                        t.join();
                    // The writer, dropped without Commit, removes its temporary file.
                    result = failed == 1 ? 0 : 4;
                } else {
                    for (int i = 0; i < 100; ++i)
                        w.Write(std::string(Piece, 'x'));
                    w.Commit();
                }
            } catch (const QuilloraError &e) {
                // The file was made: it is its writing that failed.
                result =
                    std::string(e.what()) == "Cannot write file \"" + target.string() + "\". File too large" ? 0 : 2;
            }
            ::_exit(result);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal fails here, before its exit status is read as a result.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(ReadFileBytes(target), "old");
        EXPECT_EQ(dir.EntryCount(), 1u);
    }
}

TEST(AtomicFileWriter, PiecesAtOffsetsThenAppendedMakeTheFile)
{
    TempFolder dir;
    const fs::path target = dir / "pieces.txt";
    WriteFileAtomic(target, "old");
    AtomicFileWriter w(target);
    w.Write("head:");
    // Ten pieces of ten bytes, written last first from two threads.
    std::vector<std::thread> threads;
    // Thread 0 writes pieces 9, 7, 5, 3, 1 and thread 1 writes 8, 6, 4, 2, 0. The offsets start at
    // 5, behind "head:", so piece 9 covers bytes 95 to 104.
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&w, t] {
            for (int i = 9 - t; i >= 0; i -= 2)
                w.WriteAt(5 + std::uint64_t(i) * 10, std::string(10, char('a' + i)));
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(ReadFileBytes(target), "old");
    // Pieces written at offsets leave the position for appending to the caller: 5 bytes of head
    // and ten pieces of 10 end at 105. The threads are joined first, so all the pieces are written
    // before appending goes on.
    w.ContinueAfter(105);
    w.Write(":tail");
    w.Commit();
    std::string expected = "head:";
    for (int i = 0; i < 10; ++i)
        expected += std::string(10, char('a' + i));
    EXPECT_EQ(ReadFileBytes(target), expected + ":tail");
    EXPECT_EQ(dir.EntryCount(), 1u);
}

// The helper that frees a large replaced file: started only for a large file the rename frees,
// holding none of the process's other descriptors (a pipe the caller reads to its end would
// otherwise stay open), and gone once the writer has put the new file in place.
TEST(AtomicFileWriter, LargeReplacedFilesAreFreedByAHelperThatEnds)
{
    struct Case {
        const char *name;
        std::uint64_t oldBytes; // 0: no old file
        bool asked;
        bool linkedTwice;
        bool helper;
    };
    const std::uint64_t large = AtomicFileWriter::FreeAsideMinBytes;
    // The first two cases sit on either side of the threshold: exactly FreeAsideMinBytes starts
    // the helper, one byte less does not. With a second hard link the rename frees nothing, as the
    // data still has a name, so no helper is wanted.
    const Case cases[] = {
        {"large", large, true, false, true},       {"small", large - 1, true, false, false},
        {"no old file", 0, true, false, false},    {"another link keeps it", large, true, true, false},
        {"not asked", large, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path target = dir / "out.csv";
        if (c.oldBytes != 0) {
            WriteFileAtomic(target, "old");
            fs::resize_file(target, c.oldBytes); // sparse: quick to make
        }
        if (c.linkedTwice)
            fs::create_hard_link(target, dir / "kept.csv");
        int caller[2];
        ASSERT_EQ(::pipe(caller), 0); // inherited by any process started from here on
        {
            // The inner block ends the writer's life before the wait below, because the helper
            // ends only with its writer.
            AtomicFileWriter w(target);
            if (c.asked)
                w.FreeReplacedFileAside();
            w.Write("new");
            w.Commit();
            EXPECT_EQ(ReadFileBytes(target), "new");
            // The other name must still lead to the old data at its full size, so the writer may
            // not shorten the file to free it.
            if (c.linkedTwice) {
                EXPECT_EQ(fs::file_size(dir / "kept.csv"), c.oldBytes);
            }
            // The helper lives as long as the writer; it must not hold the caller's pipe meanwhile.
            ::close(caller[1]);
            // Once the last write end is closed, poll reports the hang-up at once and returns 1. A
            // helper still holding a copy would make it run into the five-second limit and return
            // 0.
            pollfd end{caller[0], POLLIN, 0};
            ASSERT_EQ(::poll(&end, 1, 5000), 1) << "the pipe's write end is still open";
            char byte;
            EXPECT_EQ(::read(caller[0], &byte, 1), 0);
            ::close(caller[0]);
        }

        int status = 0;
        pid_t ended = 0;
        // waitpid gives 0 while a child still runs, its id once it has ended, and -1 when there is
        // no child, so both outcomes end the loop early. The longest wait is 1000 times 10 ms,
        // about ten seconds.
        for (int i = 0; i < 1000 && ended == 0; ++i) {
            ended = ::waitpid(-1, &status, WNOHANG);
            if (ended == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (c.helper) {
            ASSERT_GT(ended, 0) << "no helper, or one that did not end";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            EXPECT_EQ(ended, -1); // no child at all
        }
    }
}

TEST(AtomicFileWriter, ReplacingNeedsAWritableFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir;
    fs::create_directory(dir / "locked");
    WriteFileAtomic(dir / "locked/file.txt", "old");
    ::chmod((dir / "locked").c_str(), 0555);
    // Making a temporary file and renaming it need write permission on the folder. The old file
    // itself is still writable, so the refusal shows that the writer does not fall back on
    // overwriting it in place.
    try {
        WriteFileAtomic(dir / "locked/file.txt", "new");
        ADD_FAILURE();
    } catch (const QuilloraError &e) {
        EXPECT_NE(std::string(e.what()).find("must be writable to replace the file safely"), std::string::npos);
    }
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(dir / "locked/file.txt"), "old");
}

} // namespace
} // namespace quillora
