#include <juce_core/juce_core.h>

#include <cstdio>

// Prints one line per case, "name value unit", for scripts to read.
int main()
{
    std::printf ("bench_ready 1 flag\n");
    return 0;
}
