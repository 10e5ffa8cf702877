#include "pad/PadTemplates.h"

#include "model/OrvataParams.h"
#include "pad/PadTemplateData.h"
#include "io/Names.h"
#include "io/SafeXml.h"

namespace varo::pad
{

namespace
{
/** A stored truth value: its first character after leading white space is one of 1 t T y Y. */
bool readBool (const juce::XmlElement& e, const juce::String& name)
{
    const auto text = e.getStringAttribute (name).trimStart();
    return text.isNotEmpty() && juce::String ("1tTyY").containsChar (text[0]);
}
} // namespace

bool Template::operator== (const Template& other) const noexcept
{
    if (name != other.name || corners != other.corners)
        return false;
    for (int k = 0; k < 4; ++k)
        if (axisTarget[k] != other.axisTarget[k] || cornerTarget[k] != other.cornerTarget[k]
            || cornerDown[k] != other.cornerDown[k])
            return false;
    return true;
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

std::vector<Template> templatesFromXml (const juce::XmlElement& root)
{
    std::vector<Template> list;
    for (const auto* e : root.getChildIterator())
    {
        if (e->isTextElement())
            continue;
        Template t;
        t.name = cleanName (e->getStringAttribute ("name"));
        t.corners = readBool (*e, "corners");
        for (int k = 0; k < 4; ++k)
        {
            const juce::String n (k);
            t.axisTarget[k] = e->getStringAttribute ("t" + n);
            t.cornerTarget[k] = e->getStringAttribute ("c" + n);
            t.cornerDown[k] = readBool (*e, "d" + n);
        }
        list.push_back (std::move (t));
    }
    return list;
}

std::unique_ptr<juce::XmlElement> templatesToXml (const std::vector<Template>& list)
{
    auto root = std::make_unique<juce::XmlElement> ("PADTEMPLATES");
    for (const auto& t : list)
    {
        auto* e = root->createNewChildElement ("TEMPLATE");
        e->setAttribute ("name", t.name);
        e->setAttribute ("corners", t.corners ? "1" : "0");
        for (int k = 0; k < 4; ++k)
        {
            const juce::String n (k);
            e->setAttribute ("t" + n, t.axisTarget[k]);
            e->setAttribute ("c" + n, t.cornerTarget[k]);
            e->setAttribute ("d" + n, t.cornerDown[k] ? "1" : "0");
        }
    }
    return root;
}

std::vector<Template> readTemplates (const juce::File& file)
{
    const auto root = readXmlFileSafely (file, kMaxTemplateFileBytes);
    return root != nullptr ? templatesFromXml (*root) : std::vector<Template> {};
}

bool writeTemplates (const juce::File& file, const std::vector<Template>& list)
{
    const auto root = templatesToXml (list);
    // An empty file holds nothing to keep; anything else that does not read is kept aside.
    const auto readable = [] (const juce::File& f) {
        return f.getSize() == 0 || readXmlFileSafely (f, kMaxTemplateFileBytes) != nullptr;
    };
    return replaceXmlFile (file, *root, readable, "Pad Templates (unreadable).xml");
}

} // namespace varo::pad
