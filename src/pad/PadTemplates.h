#pragma once

#include "pad/PadTables.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::pad
{

/** A named set of pad targets: four axis targets, or four corner targets with the direction
    each corner pulls. Targets are parameter ids; an empty id is no target. */
struct Template
{
    juce::String name;
    bool corners = false;
    juce::String axisTarget[4];
    juce::String cornerTarget[4];
    bool cornerDown[4] = {};

    bool operator== (const Template& other) const noexcept;
    bool operator!= (const Template& other) const noexcept { return ! operator== (other); }
};

/** The twelve factory templates, in menu order; the first is where a fresh pad starts. */
std::vector<Template> padTemplates();

/** The user templates file: larger files are not read (a full list is a few hundred kB). */
constexpr std::size_t kMaxTemplateFileBytes = 1u << 20;

/** The user templates in a document: every child of the root, whatever the tag names. */
std::vector<Template> templatesFromXml (const juce::XmlElement& root);

/** The document of a list: "PADTEMPLATES" with one "TEMPLATE" per entry, in order. */
std::unique_ptr<juce::XmlElement> templatesToXml (const std::vector<Template>& list);

/** The templates of a file; empty for a missing, empty, oversized or unparsable file. */
std::vector<Template> readTemplates (const juce::File& file);

/** Replaces the file with the list (the folder made when missing), atomically. A file there that
    does not read as XML is first moved aside to "Pad Templates (unreadable).xml" (or a free name
    beside it); when that fails nothing is written. Returns whether the file was written. */
bool writeTemplates (const juce::File& file, const std::vector<Template>& list);

} // namespace varo::pad
