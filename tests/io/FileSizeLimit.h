#pragma once

// A disk that is nearly full, for one scope: files of this process may grow to a size and no
// further (the size limit's signal is ignored, so such a write fails with an error instead of
// ending the process).

#include <csignal>
#include <sys/resource.h>

namespace varotest
{

struct FileSizeLimit
{
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &before);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &before);
        std::signal (SIGXFSZ, previousHandler);
    }

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

    rlimit before {};
    void (*previousHandler) (int) = nullptr;
};

} // namespace varotest
