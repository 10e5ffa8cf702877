// The fuzz targets without the fuzzing engine: every file named on the command line, or found
// directly in a folder named there, goes through the target once. The test run replays the seed
// corpora this way in every build; a fuzzer's finding replays the same way.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
int runFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
    {
        std::fprintf (stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput (reinterpret_cast<const std::uint8_t*> (bytes.data()), bytes.size());
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    int inputs = 0, failures = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string path (argv[i]);
        struct stat info {};
        if (::stat (path.c_str(), &info) != 0)
        {
            std::fprintf (stderr, "no such input: %s\n", path.c_str());
            ++failures;
            continue;
        }
        if (! S_ISDIR (info.st_mode))
        {
            failures += runFile (path);
            ++inputs;
            continue;
        }
        if (auto* dir = ::opendir (path.c_str()))
        {
            while (auto* entry = ::readdir (dir))
            {
                const std::string name (entry->d_name);
                if (name == "." || name == "..")
                    continue;
                failures += runFile (path + "/" + name);
                ++inputs;
            }
            ::closedir (dir);
        }
    }
    std::printf ("%d inputs, %d unreadable\n", inputs, failures);
    return failures == 0 && inputs > 0 ? 0 : 1;
}
