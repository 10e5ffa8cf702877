#include "pad/PadTemplates.h"

#include "model/OrvataParams.h"
#include "pad/PadTemplateData.h"

namespace varo::pad
{

const char* axisLetter (int axis) noexcept
{
    static constexpr const char* letters[] = { "X", "Y", "Z", "W" };
    return letters[juce::jlimit (0, 3, axis)];
}

std::vector<Template> padTemplates()
{
    auto idOf = [] (int slot) { return orvata::getParamSpec (juce::jlimit (0, orvata::kNumParams - 1, slot)).id; };

    std::vector<Template> list;
    for (const auto& row : data::kAxesTemplates)
    {
        Template t;
        t.name = row.name;
        t.axisTarget[0] = idOf (row.x);
        t.axisTarget[1] = idOf (row.y);
        t.axisTarget[2] = idOf (row.z);
        t.axisTarget[3] = idOf (row.w);
        list.push_back (t);
    }
    for (const auto& row : data::kCornerTemplates)
    {
        Template t;
        t.name = row.name;
        t.corners = true;
        for (int k = 0; k < 4; ++k)
        {
            t.cornerTarget[k] = idOf (row.slot[k]);
            t.cornerDown[k] = row.down[k];
        }
        list.push_back (t);
    }
    return list;
}

} // namespace varo::pad
