#include "StepWriter.h"

namespace varo::orvata
{
namespace
{
constexpr int kSteps = 16;
}

int stepLevel (char c) noexcept
{
    return c == 'X' ? 2 : (c == 'x' ? 1 : 0);
}

char stepChar (const char* text, int i) noexcept
{
    if (text == nullptr || i < 0 || i >= kSteps)
        return '\0';
    // Every earlier character is looked at first, so a short text is never read past its zero.
    for (int k = 0; k < i; ++k)
        if (text[k] == '\0')
            return '\0';
    return text[i];
}

void writeSteps (const char* text, TextEnd end, const std::function<void (int step, char c)>& put)
{
    if (! put)
        return;

    bool ended = text == nullptr;
    for (int i = 0; i < kSteps; ++i)
    {
        const char c = ended ? '\0' : text[i];
        ended = ended || c == '\0';

        if (c == '\0')
        {
            if (end == TextEnd::Stop)
                return;
            put (i, '\0');
            if (end == TextEnd::RestThenStop)
                return;
            continue;
        }
        put (i, c);
    }
}
} // namespace varo::orvata
