/*
 * Tests FileLock and CompanionFileLock in a temporary folder: the mode of a new lock file, waiting
 * for and naming a holder, replacing an unfit name in the user's own folder, and refusing and
 * keeping one in a folder others may write. Holder forks a child that takes flock on the file and
 * reports over a pipe, so the test knows the lock is held before it tries. Killing that child lets
 * the lock go.
 */
#include "platform/base/file_lock.h"

#include "testsupport/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using namespace std::chrono_literals;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// A user who is neither root nor the one running the test.
constexpr uid_t kOtherUser = 65534;

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// The mode of the name itself, since lstat does not follow a link; 0 when nothing is there.
mode_t ModeOf(const QString& path) {
  struct stat info {};
  return ::lstat(Name(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// A child process that holds the lock on `path` until it is killed.
class Holder {
 public:
  explicit Holder(const QString& path) {
    int ready[2];
    // Without a pipe no child is made: pid_ stays -1, so Holding is false and the destructor kills
    // nothing.
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // O_NOFOLLOW so that a link at the name is never locked through.
      const int fd = ::open(Name(path).constData(), O_RDONLY | O_NOFOLLOW);
      // LOCK_EX without LOCK_NB: the child blocks until it gets the lock.
      const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
      [[maybe_unused]] const ssize_t sent = ::write(ready[1], &ok, 1);
      ::pause();
      ::_exit(0);
    }
    char ok = '0';
    // Blocks until the child has tried; '1' only when it holds the lock.
    holding_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~Holder() {
    // -1 means no child was made.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Holding() const { return holding_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool holding_ = false;
};

class FileLockTest : public testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(FileLockTest, ANewLockFileIsOnlyForThisUser) {
  // Default wait kLockWait; the lock file is the name with .lock added.
  const CompanionFileLock lock(Path("TallyfoxXL.ini"));
  ASSERT_TRUE(lock.Held()) << lock.Refusal().toStdString();
  EXPECT_EQ(lock.FileName(), Path("TallyfoxXL.ini.lock"));
  // 0600: no other user can open it.
  EXPECT_EQ(ModeOf(Path("TallyfoxXL.ini.lock")) & 0777, 0600u);
}

// A lock that another process holds is waited for, then refused naming it;
// once it is let go, it is taken.
TEST_F(FileLockTest, AHeldLockIsRefusedAfterTheWaitNamingItsHolder) {
  // Creates the lock file and lets go at the end of the statement, so the child below opens an
  // existing file.
  ASSERT_TRUE(FileLock(Path("x.lock"), 0ms).Held());
  {
    Holder holder(Path("x.lock"));
    ASSERT_TRUE(holder.Holding());
    // A 50 ms wait, far shorter than the child's hold, which lasts until the block ends.
    const FileLock lock(Path("x.lock"), 50ms);
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(lock.Busy());
    // The holder is found in /proc/locks by the file's device and inode, with its process's user
    // named after "of".
    EXPECT_NE(lock.Refusal().indexOf(QStringLiteral("it is held by process %1 of ").arg(holder.Pid())), -1)
        << lock.Refusal().toStdString();
    EXPECT_TRUE(lock.Refusal().startsWith(QStringLiteral("Cannot lock \"%1\": ").arg(Path("x.lock"))));
  }
  // Leaving the block kills the child, which frees the lock, so no wait is needed.
  EXPECT_TRUE(FileLock(Path("x.lock"), 0ms).Held());
}

// In this user's own folder a name in the lock file's place that others
// could open or that is no regular file of this user's is replaced by a new
// lock file; a link's target keeps its content.
TEST_F(FileLockTest, InAnOwnFolderAnUnfitLockFileIsReplaced) {
  ASSERT_TRUE(WriteFileBytes(Path("victim.txt"), "notes"));
  struct Unfit {
    const char* what;
    std::function<bool(const QByteArray&)> make;
  };
  // Each kind of unfit name that the lock must replace in the user's own folder.
  std::vector<Unfit> unfits = {
      {"a link", [&](const QByteArray& name) { return ::symlink(Name(Path("victim.txt")).constData(), name) == 0; }},
      {"a named pipe", [](const QByteArray& name) { return ::mkfifo(name.constData(), 0600) == 0; }},
      {"a file others may open",
       [](const QByteArray& name) { return WriteFileBytes(QFile::decodeName(name), "") && ::chmod(name, 0644) == 0; }},
  };
  if (::geteuid() == 0) {
    unfits.push_back({"another user's file", [](const QByteArray& name) {
                        return WriteFileBytes(QFile::decodeName(name), "") && ::chmod(name, 0600) == 0 &&
                               ::chown(name.constData(), kOtherUser, kOtherUser) == 0;
                      }});
  }
  for (const Unfit& u : unfits) {
    SCOPED_TRACE(u.what);
    // One lock file per kind, as a-link.lock or a-named-pipe.lock.
    const QString lockFile = Path(QString::fromLatin1(u.what).replace(u' ', u'-') + ".lock");
    ASSERT_TRUE(u.make(Name(lockFile)));
    // 0 ms: the new file put in the name's place is free at once.
    const FileLock lock(lockFile, 0ms);
    EXPECT_TRUE(lock.Held()) << lock.Refusal().toStdString();
    const mode_t mode = ModeOf(lockFile);
    EXPECT_TRUE(S_ISREG(mode));
    EXPECT_EQ(mode & 0777, 0600u);
    // Owned by the test's user, also where the name was another user's file.
    EXPECT_EQ(QFileInfo(lockFile).ownerId(), ::geteuid());
  }
  // The link was replaced, not written through, so its target keeps its content.
  EXPECT_EQ(ReadFileBytes(Path("victim.txt")), "notes");
}

TEST_F(FileLockTest, AFolderInPlaceOfTheLockFileIsRefused) {
  // A folder is refused even in the user's own folder, with the system's text for EISDIR as the
  // reason.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("StyleSets.ini.lock"));
  const CompanionFileLock lock(Path("StyleSets.ini"));
  EXPECT_FALSE(lock.Held());
  // Not Busy: the refusal is about the name, not about a holder.
  EXPECT_FALSE(lock.Busy());
  EXPECT_EQ(lock.Refusal().toStdString(),
            QStringLiteral("Cannot lock \"%1\": %2").arg(Path("StyleSets.ini.lock"), qt_error_string(EISDIR)).toStdString());
}

// In a folder others may write every such name may be another user's: it
// is refused with its reason and left as it is.
TEST_F(FileLockTest, InASharedFolderAPlantIsRefusedAndKept) {
  // 01777: sticky and writable by all, so any name there may be another user's.
  ASSERT_EQ(::chmod(Name(dir_.path()).constData(), 01777), 0);
  ASSERT_TRUE(WriteFileBytes(Path("victim.txt"), "notes"));
  struct Plant {
    const char* what;
    std::function<bool(const QByteArray&)> make;
    QString reason;
  };
  std::vector<Plant> plants = {
      {"a link", [&](const QByteArray& name) { return ::symlink(Name(Path("victim.txt")).constData(), name) == 0; },
       "Is a symbolic link, not a regular file"},
      {"a named pipe", [](const QByteArray& name) { return ::mkfifo(name.constData(), 0666) == 0; },
       "Is a named pipe, not a regular file"},
      {"a folder", [](const QByteArray& name) { return ::mkdir(name.constData(), 0777) == 0; },
       qt_error_string(EISDIR)},
  };
  if (::geteuid() == 0) {
    plants.push_back({"another user's file",
                      [](const QByteArray& name) {
                        return WriteFileBytes(QFile::decodeName(name), "planted") && ::chmod(name, 0666) == 0 &&
                               ::chown(name.constData(), kOtherUser, kOtherUser) == 0;
                      },
                      "Is owned by nobody, not by you"});
  }
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.what);
    const QString lockFile = Path(QString::fromLatin1(p.what).replace(u' ', u'-') + ".lock");
    ASSERT_TRUE(p.make(Name(lockFile)));
    // The mode is taken before and compared after: the plant is neither replaced nor changed.
    const mode_t before = ModeOf(lockFile);
    const FileLock lock(lockFile, 0ms);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.Refusal().toStdString(),
              QStringLiteral("Cannot lock \"%1\": %2").arg(lockFile, p.reason).toStdString());
    EXPECT_EQ(ModeOf(lockFile), before);
  }
  EXPECT_EQ(ReadFileBytes(Path("victim.txt")), "notes");
  // A lock file of this user's is taken there.
  EXPECT_TRUE(FileLock(Path("own.lock"), 0ms).Held());
}

// Another user's lock file there, held by them: refused at once, naming
// them as its holder.
TEST_F(FileLockTest, InASharedFolderAnotherUsersHeldLockNamesItsHolder) {
  // Giving the file to another user with chown needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ASSERT_EQ(::chmod(Name(dir_.path()).constData(), 01777), 0);
  ASSERT_TRUE(WriteFileBytes(Path("StyleSets.ini.lock"), ""));
  ASSERT_EQ(::chown(Name(Path("StyleSets.ini.lock")).constData(), kOtherUser, kOtherUser), 0);
  Holder holder(Path("StyleSets.ini.lock"));
  ASSERT_TRUE(holder.Holding());
  const CompanionFileLock lock(Path("StyleSets.ini"));
  EXPECT_FALSE(lock.Held());
  // Refused for its owner before any wait, with the holder added after a semicolon.
  EXPECT_NE(lock.Refusal().indexOf(QStringLiteral("Is owned by nobody, not by you; it is held by process %1")
                                       .arg(holder.Pid())),
            -1)
      << lock.Refusal().toStdString();
}

}  // namespace
}  // namespace tallyfox
