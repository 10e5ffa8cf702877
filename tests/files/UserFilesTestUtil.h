#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace varo::filestest
{

/** A fresh, empty folder under the system's temporary folder, removed with the fixture. */
class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::createTempFile ("userfiles");
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    void TearDown() override { folder.deleteRecursively(); }

    /** Writes text to a file of the folder, creating the folders on the way. */
    juce::File write (const juce::String& relativePath, const juce::String& text)
    {
        auto f = folder.getChildFile (relativePath);
        EXPECT_TRUE (f.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (f.replaceWithText (text, false, false, "\n"));
        return f;
    }

    juce::File write (const juce::String& relativePath, const juce::XmlElement& xml)
    {
        return write (relativePath, xml.toString());
    }

    juce::File folder;
};

/** A state tree element as the product saves it: the root type, optionally a version, and one
    "PARAM" child per slot given. */
struct TreeWriter
{
    explicit TreeWriter (const juce::String& rootType) : xml (rootType) {}

    TreeWriter& version (const juce::String& v)
    {
        xml.setAttribute ("version", v);
        return *this;
    }

    TreeWriter& param (const juce::String& id, double value)
    {
        auto* c = xml.createNewChildElement ("PARAM");
        c->setAttribute ("id", id);
        c->setAttribute ("value", value);
        return *this;
    }

    TreeWriter& paramText (const juce::String& id, const juce::String& value)
    {
        auto* c = xml.createNewChildElement ("PARAM");
        c->setAttribute ("id", id);
        c->setAttribute ("value", value);
        return *this;
    }

    template <typename SpecOf, typename HouseState>
    TreeWriter& all (const HouseState& s, SpecOf specOf)
    {
        for (size_t i = 0; i < s.size(); ++i)
            param (specOf ((int) i).id, (double) s[i]);
        return *this;
    }

    juce::XmlElement xml;
};

/** A state of valid values drawn at random: every slot inside its record's range, whole where
    the record is not real. */
template <typename HouseState, typename SpecOf>
HouseState randomValidState (SpecOf specOf, juce::int64 seed)
{
    juce::Random r (seed);
    HouseState s {};
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto& spec = specOf ((int) i);
        float v = spec.min + (spec.max - spec.min) * r.nextFloat();
        if (spec.type != varo::orvata::kReal)
            v = (float) varo::orvata::nearestInt (v, (int) spec.min, (int) spec.max);
        s[i] = v;
    }
    return s;
}

} // namespace varo::filestest
