#pragma once

// What THE LINE's tests share: a processor with a lane view at its size in the editor, in the
// NOCHE skin, and its parameters read and written in their own units.

#include "look/Skins.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/line/LineView.h"

namespace varo::test
{

struct LineStage
{
    VaroOrvataProcessor processor;
    orvata::ui::LineView line { processor };

    explicit LineStage (int w = 940, int h = 98)
    {
        orvata::currentSkin() = (int) orvata::Skin::NOCHE;
        orvata::followedBox() = nullptr;
        processor.undoManager.clearUndoHistory();
        line.setSize (w, h);
    }
    ~LineStage() { orvata::followedBox() = nullptr; }

    float plain (int slot) const
    {
        auto* p = processor.slotParams[(size_t) slot];
        return p->convertFrom0to1 (p->getValue());
    }
    float normalised (int slot) const { return processor.slotParams[(size_t) slot]->getValue(); }
    void setPlain (int slot, float v)
    {
        auto* p = processor.slotParams[(size_t) slot];
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }

    /** Where lane `lane`'s wire lies at a depth (0 near .. 0.92 far). */
    juce::Point<float> onWire (int lane, float depth) const
    {
        const auto geo = line.geometry();
        return { geo.x (depth), geo.wireY (lane, depth) };
    }
};

} // namespace varo::test
