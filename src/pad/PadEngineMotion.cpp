// The pad's motion: touches, the 16 ms tick that moves the targets, the hand and the drive.

#include "pad/PadEngine.h"

#include "pad/PadMotion.h"

#include <algorithm>
#include <cmath>

namespace varo::pad
{

namespace
{
constexpr float kSmallest = 1.0e-6f;     // moves and writes below this are not made
constexpr juce::uint32 kIdleMs = 400;    // a touch nobody moves closes after this
constexpr double kLongestTick = 0.25;    // seconds: a stalled message thread does not jump the drive

float unit (float v) noexcept
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
} // namespace

//==============================================================================
void Engine::beginTouch()
{
    if (touching)
        return;
    touching = true;
    touchStart[0] = axisNow (0);
    touchStart[1] = axisNow (1);
    held.clear();

    int collected[4];
    int n = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int t = target (i);
        if (t < 0 || std::find (collected, collected + n, t) != collected + n)
            continue;
        collected[n++] = t;
    }
    for (int k = 0; k < n; ++k)
    {
        auto* p = params[(size_t) collected[k]];
        held.emplace_back (collected[k], p->getValue());
        p->beginChangeGesture();
    }
}

void Engine::endHeldGestures()
{
    for (const auto& [index, start] : held)
        params[(size_t) index]->endChangeGesture();
    held.clear();
}

void Engine::endTouch()
{
    touching = false;
    endHeldGestures();
    ++changes;
}

void Engine::pressHand()
{
    handDown = true;
    beginTouch();
    for (auto* p : axisParam)
        if (p != nullptr)
            p->beginChangeGesture();
}

void Engine::releaseHand()
{
    if (! handDown)
        return;
    handDown = false;
    for (auto* p : axisParam)
        if (p != nullptr)
            p->endChangeGesture();

    if (isDriveOn())
    {
        // The drive carries on from where the hand left the dot.
        driveCentre[0] = axisNow (0);
        driveCentre[1] = axisNow (1);
        drivePhase = 0.0;
        driftStep = -1;
        if (touching)
            endTouch();
        return;
    }

    const bool hold = isHold();
    if (! touching)
        return;
    touching = false;
    for (const auto& [index, start] : held)
    {
        auto* p = params[(size_t) index];
        if (! hold)
            p->setValueNotifyingHost (start);
        p->endChangeGesture();
    }
    if (! hold)
    {
        // The dot springs back too, without counting as a move that would move the targets.
        for (int a = 0; a < 2; ++a)
            if (auto* p = axisParam[a])
            {
                selfWrite.store (true, std::memory_order_release);
                p->setValueNotifyingHost (touchStart[a]);
                selfWrite.store (false, std::memory_order_release);
                moved[a].store (false, std::memory_order_release);
                lastValue[a] = p->getValue();
            }
    }
    held.clear();
    ++changes;
}

//==============================================================================
void Engine::resynchronise()
{
    // The touch belonged to the state that was replaced: its gestures close, its values stay.
    if (touching)
    {
        touching = false;
        endHeldGestures();
    }
    for (int a = 0; a < 4; ++a)
    {
        moved[a].store (false, std::memory_order_relaxed);
        lastValue[a] = axisNow (a);
    }
    driveCentre[0] = axisNow (0);
    driveCentre[1] = axisNow (1);
}

void Engine::stateReplaced()
{
    redirected.store (false);
    resynchronise();
}

void Engine::timerCallback()
{
    if (redirected.exchange (false))
        resynchronise();
    ensureSetup();

    const double now = clock();
    const auto nowMs = (juce::uint32) (juce::int64) now;

    bool changed[4] {};
    bool any = false;
    for (int a = 0; a < 4; ++a)
        if (moved[a].exchange (false, std::memory_order_acquire))
        {
            const float v = axisNow (a);
            if (std::abs (v - lastValue[a]) > kSmallest)
            {
                lastValue[a] = v;
                changed[a] = any = true;
            }
        }

    const bool driving = isDriveOn();
    const bool on = (any || driving) && isOn();
    if (any)
    {
        ++changes;
        if (on)
            applyMoves (changed, nowMs);
    }

    const double dt = lastTick > 0.0 ? juce::jlimit (0.0, kLongestTick, (now - lastTick) / 1000.0) : 0.0;
    lastTick = now;

    if (driving && ! handDown && on)
    {
        runDrive (dt);
        return;
    }
    if (touching && ! handDown && nowMs - lastMove > kIdleMs)
        endTouch();
}

void Engine::write (int index, float value)
{
    auto* p = params[(size_t) index];
    if (std::abs (p->getValue() - value) > kSmallest)
        p->setValueNotifyingHost (value);
}

void Engine::applyMoves (const bool (&changed)[4], juce::uint32 now)
{
    lastMove = now;
    beginTouch();

    if (! isCorners())
    {
        for (int a = 0; a < 4; ++a)
            if (changed[a])
                if (const int t = axisTarget (a); t >= 0)
                    write (t, lastValue[a]);
        return;
    }

    // Z and W move nothing here.
    if (! changed[0] && ! changed[1])
        return;

    const float x = lastValue[0], y = lastValue[1];
    const float weight[4] { (1.0f - x) * y, x * y, (1.0f - x) * (1.0f - y), x * (1.0f - y) };
    int t[4];
    float goal[4];
    for (int k = 0; k < 4; ++k)
    {
        t[k] = cornerTarget (k);
        goal[k] = cornerDown (k) ? 0.0f : 1.0f;
    }

    for (int k = 0; k < 4; ++k)
    {
        if (t[k] < 0 || std::find (t, t + k, t[k]) != t + k)
            continue;
        // The blend always starts from the value the target had when the touch began, so where
        // it stands depends on where the dot is, not on the way it went.
        float s = params[(size_t) t[k]]->getValue();
        for (const auto& [index, start] : held)
            if (index == t[k])
                s = start;
        float v = s;
        for (int j = 0; j < 4; ++j)
            if (t[j] == t[k])
                v += (goal[j] - s) * weight[j];
        write (t[k], unit (v));
    }
}

//==============================================================================
void Engine::setAxis (int axis, float value)
{
    if (auto* p = axisParam[axis])
        p->setValueNotifyingHost (unit (value));
}

void Engine::runDrive (double dt)
{
    const double beats = driveBeats (driveRate());
    double tempo = hostTempo.load (std::memory_order_relaxed);
    if (! std::isfinite (tempo) || tempo <= 0.0)
        tempo = 120.0;
    const double position = hostPosition.load (std::memory_order_relaxed);

    double p;
    if (hostPlaying.load (std::memory_order_relaxed) && std::isfinite (position))
    {
        p = position / beats;
    }
    else
    {
        drivePhase += dt * tempo / 60.0 / beats;
        p = drivePhase;
    }

    const int shape = driveShape();
    const float size = driveSize();
    const auto point = shape == kDrift ? driftPoint (p, size)
                                       : drivePoint (shape, p, size, driveCentre[0], driveCentre[1]);
    // Through the axis parameters: the listener marks X and Y moved, and the next tick takes
    // them to the targets like any other move.
    setAxis (0, point.x);
    setAxis (1, point.y);
}

juce::Point<float> Engine::driftPoint (double phase, float size)
{
    const double q = 4.0 * phase;
    // Far outside any song a step number would not fit: stand still at the last segment's end.
    if (! (std::abs (q) < 1.0e15))
        return { driftTo[0], driftTo[1] };

    const auto n = (juce::int64) std::floor (q);
    if (n != driftStep)
    {
        driftFrom[0] = driftStep < 0 ? driveCentre[0] : driftTo[0];
        driftFrom[1] = driftStep < 0 ? driveCentre[1] : driftTo[1];
        const float h = size * 0.5f;
        const float rx = random.nextFloat();
        const float ry = random.nextFloat();
        driftTo[0] = unit (driveCentre[0] + h * (2.0f * rx - 1.0f));
        driftTo[1] = unit (driveCentre[1] + h * (2.0f * ry - 1.0f));
        driftStep = n;
    }
    const auto f = (float) (q - std::floor (q));
    const float e = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::pi * f);
    return { driftFrom[0] + e * (driftTo[0] - driftFrom[0]), driftFrom[1] + e * (driftTo[1] - driftFrom[1]) };
}

} // namespace varo::pad
