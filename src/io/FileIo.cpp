/*
 * Reads whole files, replaces them through a temporary sibling, and clears away temporaries left
 * by processes that have died. A write fills and flushes a newly named file and then renames it
 * over the target. That name carries the writer's process id, and the clean-up parses it back to
 * decide whether the owner still runs, so the code making names and the code parsing them must
 * change together. POSIX builds work on descriptors and errno, Windows builds on the juce file
 * classes.
 */
#include "io/FileIo.h"

#include <atomic>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <csignal>
 #include <cstdio>
 #include <fcntl.h>
 #include <pthread.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace varo::files
{

namespace
{
constexpr juce::int64 kStaleAfterMs = 60 * 1000;

juce::int64 processId() noexcept
{
   #if ! JUCE_WINDOWS
    return (juce::int64) ::getpid();
   #else
    // Drawn once and then kept, so one run puts the same id in its temporary names. It is never
    // negative, which keeps it apart from writerOf's -1.
    static const auto id = (juce::int64) juce::Random::getSystemRandom().nextInt (0x7fffffff);
    return id;
   #endif
}

bool isHex (const juce::String& s) noexcept
{
    // containsOnly is true of an empty string, hence the separate test.
    return s.isNotEmpty() && s.containsOnly ("0123456789abcdefABCDEF");
}

/** The writer's process id of a name of temporaryBeside's making ending in `extension`, or -1. */
juce::int64 writerOf (const juce::String& name, const juce::String& extension)
{
    if (! name.startsWithChar ('.') || ! name.endsWith (extension) || name.length() <= extension.length() + 1)
        return -1;
    const auto core = name.substring (1, name.length() - extension.length());
    // The last "_temp" counts, since the target's own name may contain one. From ".MIDI
    // Map_temp1f2e_3.xml" the core is "MIDI Map_temp1f2e_3", the tail "1f2e_3", and the result
    // 0x1f2e = 7982.
    const int at = core.lastIndexOf ("_temp");
    if (at <= 0)
        return -1;
    const auto tail = core.substring (at + 5);
    const int split = tail.indexOfChar ('_');
    // Twelve hexadecimal digits are 48 bits, so the parsed id can't overflow or turn negative and
    // be mistaken for -1.
    if (split <= 0 || split > 12 || ! isHex (tail.substring (0, split)) || ! isHex (tail.substring (split + 1)))
        return -1;
    return tail.substring (0, split).getHexValue64();
}

bool isFrameworkTemporary (const juce::String& name, const juce::String& extension, const juce::StringArray& stems)
{
    if (! name.endsWith (extension))
        return false;
    const auto core = name.dropLastCharacters (extension.length());
    // The hexadecimal test spares ordinary files: with the stem "MIDI Map", "MIDI Map_temp1a2b"
    // matches but "MIDI Map_template" does not.
    for (const auto& stem : stems)
        if (core.startsWith (stem + "_temp") && isHex (core.substring (stem.length() + 5)))
            return true;
    return false;
}

bool processRuns (juce::int64 id) noexcept
{
   #if ! JUCE_WINDOWS
    // kill() takes zero and negative ids as process groups, and a larger id could change when
    // narrowed to pid_t.
    if (id <= 0 || id > 0x7fffffff)
        return false;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means it does, but
    // belongs to someone else.
    return ::kill ((pid_t) id, 0) == 0 || errno == EPERM;
   #else
    return id == processId();
   #endif
}

#if ! JUCE_WINDOWS
juce::String reasonOf (int error)
{
    switch (error)
    {
        case ENOSPC:
       #ifdef EDQUOT
        case EDQUOT:
       #endif
        case EFBIG:
            return "DISK FULL";
        case EROFS:
        case EACCES:
        case EPERM:
            return "READ-ONLY";
        default:
            return "CANNOT WRITE";
    }
}
#endif
} // namespace

bool readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& data, bool& tooLarge)
{
    data.reset();
    tooLarge = false;
   #if ! JUCE_WINDOWS
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);
    if (ok && info.st_size > maxBytes)
    {
        tooLarge = true;
        ok = false;
    }
    if (ok)
    {
        // One byte more than allowed, so a file that grew since fstat is still caught.
        data.setSize ((size_t) info.st_size + 1);
        size_t got = 0;
        // One read may return less than asked, so reading goes on until the end of the file or a
        // full buffer. A call interrupted by a signal is repeated.
        while (got < data.getSize())
        {
            const auto n = ::read (fd, static_cast<char*> (data.getData()) + got, data.getSize() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ok = false;
            if (n <= 0)
                break;
            got += (size_t) n;
        }
        if ((juce::int64) got > maxBytes)
        {
            tooLarge = true;
            ok = false;
        }
        // Drops the spare byte, leaving just what was read.
        data.setSize (got);
    }
    ::close (fd);
    if (! ok)
        data.reset();
    return ok;
   #else
    if (! file.existsAsFile())
        return false;
    if (file.getSize() > maxBytes)
    {
        tooLarge = true;
        return false;
    }
    return file.loadFileAsData (data) && (juce::int64) data.getSize() <= maxBytes;
   #endif
}

juce::File temporaryBeside (const juce::File& target)
{
    // Atomic, so threads saving at the same moment still get different names.
    static std::atomic<juce::uint32> writes { 0 };
    const auto name = "." + target.getFileNameWithoutExtension() + "_temp" + juce::String::toHexString (processId())
                    + "_" + juce::String::toHexString ((juce::int64) writes.fetch_add (1)) + target.getFileExtension();
    return target.getSiblingFile (name);
}

juce::Result writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes)
{
    if (! target.getParentDirectory().isDirectory() || target.isDirectory())
        return juce::Result::fail ("CANNOT WRITE");

    const auto temp = temporaryBeside (target);
   #if ! JUCE_WINDOWS
    // The error code is passed by value, so it is taken before unlink can overwrite errno.
    const auto fail = [&temp] (int error) {
        ::unlink (temp.getFullPathName().toRawUTF8());
        return juce::Result::fail (reasonOf (error));
    };

    // O_EXCL refuses a name that already exists. A failed open therefore returns without
    // unlinking, as this call created nothing.
    const int fd = ::open (temp.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return juce::Result::fail (reasonOf (errno));

    // The new file keeps the access rights of the one it replaces.
    struct stat before {};
    // If stat fails, as it does for a new target, the file keeps the mode that open gave it: 0666
    // less the umask.
    if (::stat (target.getFullPathName().toRawUTF8(), &before) == 0)
        ::fchmod (fd, before.st_mode & 07777);

    // Every byte is accounted for: a short write is tried again, and only an error or no
    // progress at all ends it. A file-size limit sends a signal as well; it is held off here so
    // that the write reports the error instead of ending the process.
    const auto* p = static_cast<const char*> (bytes.getData());
    size_t left = bytes.getSize();
    int error = 0;
    {
        sigset_t block, previous;
        sigemptyset (&block);
        sigaddset (&block, SIGXFSZ);
        pthread_sigmask (SIG_BLOCK, &block, &previous);
        while (left > 0)
        {
            const auto n = ::write (fd, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                // A write that returns 0 sets no errno, so ENOSPC is used and reported as "DISK
                // FULL".
                error = n < 0 ? errno : ENOSPC;
                break;
            }
            p += n;
            left -= (size_t) n;
        }
        // A signal raised by the refused write stays pending while blocked: taken here.
        sigset_t pending;
        int taken = 0;
        if (sigpending (&pending) == 0 && sigismember (&pending, SIGXFSZ) == 1)
            sigwait (&block, &taken);
        pthread_sigmask (SIG_SETMASK, &previous, nullptr);
    }
    if (error == 0 && ::fsync (fd) != 0)
        error = errno;
    // The descriptor is closed even after an error, but the first error is the one reported.
    if (::close (fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return fail (error);

    // One step from the old file to the new one; then the folder's entry is flushed too.
    if (std::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return fail (errno);
    // By now the new file is in place, so failing to open or flush the folder does not change the
    // result.
    const int dir = ::open (target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync (dir);
        ::close (dir);
    }
    return juce::Result::ok();
   #else
    bool written = false;
    {
        // The inner scope closes the stream before the file is measured and moved.
        juce::FileOutputStream out (temp);
        written = out.openedOk() && out.write (bytes.getData(), bytes.getSize());
        out.flush();
        written = written && out.getStatus().wasOk();
    }
    if (written && temp.getSize() == (juce::int64) bytes.getSize() && temp.replaceFileIn (target))
        return juce::Result::ok();
    temp.deleteFile();
    return juce::Result::fail ("CANNOT WRITE");
   #endif
}

int removeStaleTemporaries (const juce::File& folder, const juce::String& extension, const juce::StringArray& frameworkStems)
{
    if (! folder.isDirectory())
        return 0;

    const auto now = juce::Time::getCurrentTime();
    const auto old = [&now] (const juce::File& f) {
        // A modification time in the future gives a negative age, so such a file is not old.
        return (now - f.getLastModificationTime()).inMilliseconds() > kStaleAfterMs;
    };

    int removed = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*" + extension, juce::File::findFiles))
    {
        const auto& file = entry.getFile();
        const auto name = file.getFileName();
        const auto writer = writerOf (name, extension);
        bool stale = false;
        // This process's own file may be in the middle of a save, or come from a dead process
        // whose id was reused, so age decides. Another process's file goes as soon as that process
        // is gone, whatever its age.
        if (writer >= 0)
            stale = writer == processId() ? old (file) : ! processRuns (writer);
        else
            stale = isFrameworkTemporary (name, extension, frameworkStems) && old (file);
        // A file that can't be deleted is left out of the count, and the sweep goes on.
        if (stale && file.deleteFile())
            ++removed;
    }
    return removed;
}

} // namespace varo::files
