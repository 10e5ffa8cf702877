/*
 * Plays the host for the validation tests: it finds the built VST3 or LV2 plug-in, creates an
 * instance and drives it with transport, notes and parameter changes. A Session prepares one
 * instance; each render then takes notes from an optional NotePlayer, processes a block in place,
 * scans the output into a SignalReport and moves the play head on. Parameters are reached by their
 * place in hosted::kParameterIds, whatever the format. The state functions at the end open and
 * rebuild a format's wrapping, so tests can alter the instrument's own bytes inside it.
 */
#include "validation/PluginHost.h"

#include "hosted/HostParameterIds.h"

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace validation
{

namespace
{
/** The format manager and the scanned descriptions, kept for the whole run: scanning the LV2
    world again for every instance would cost more than most tests. */
struct Catalogue
{
    juce::AudioPluginFormatManager manager;
    std::map<juce::String, juce::PluginDescription> found;

    Catalogue() { manager.addDefaultFormats(); }

    juce::AudioPluginFormat* formatNamed (const juce::String& name)
    {
        for (auto* format : manager.getFormats())
            if (format->getName() == name)
                return format;
        return nullptr;
    }

    // Only a successful scan is remembered. After a failure the next call scans again, and error
    // says whether the format or the plug-in was missing.
    bool describe (const juce::String& name, juce::PluginDescription& out, juce::String& error)
    {
        if (const auto known = found.find (name); known != found.end())
        {
            out = known->second;
            return true;
        }
        auto* format = formatNamed (name);
        if (format == nullptr)
        {
            error = "format missing: " + name;
            return false;
        }

        juce::OwnedArray<juce::PluginDescription> types;
        if (name == "VST3")
        {
            format->findAllTypesForFile (types, VARO_VST3_PATH);
        }
        else
        {
            // LV2 plug-ins are identified by URI rather than by file, so the folder is searched
            // first and only the matching URI is turned into a description.
            const juce::FileSearchPath path (VARO_LV2_FOLDER);
            for (const auto& id : format->searchPathsForPlugins (path, true, false))
                if (id == VARO_LV2_URI)
                    format->findAllTypesForFile (types, id);
        }
        if (types.isEmpty())
        {
            error = "no " + name + " plug-in found";
            return false;
        }
        found[name] = *types[0];
        out = *types[0];
        return true;
    }
};

Catalogue& catalogue()
{
    // Made on first use on the message thread and never destroyed: instances may outlive any
    // test's scope, and the framework's shutdown must not race the LV2 world's.
    static auto* c = new Catalogue();
    return *c;
}

/** The id a host of this format shows for one of the instrument's parameter ids. */
juce::String hostIdOf (const juce::String& format, const char* id)
{
    // The masked hash is written in decimal: a hashCode of -1 becomes 2147483647.
    if (format == "VST3") // the wrapper's hash of the id, top bit clear
        return juce::String ((juce::uint32) juce::String (id).hashCode() & 0x7fffffffu);
    return "des:" + juce::String (VARO_LV2_URI) + ":" + id;
}

bool endsWith (const char* id, const char* tail)
{
    // The length test has to come first, as it keeps id + a - b inside the string. For "kickMute"
    // and "Mute" the comparison starts at offset 4.
    const auto a = std::strlen (id), b = std::strlen (tail);
    return a >= b && std::strcmp (id + a - b, tail) == 0;
}

bool contains (const char* id, const char* part) { return std::strstr (id, part) != nullptr; }
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& format, double rate, int block,
                                                       juce::String& error)
{
    juce::PluginDescription description;
    if (! catalogue().describe (format, description, error))
        return nullptr;
    return catalogue().manager.createPluginInstance (description, rate, block, error);
}

// The result follows the order of kParameterIds, not the host's, so one index means the same
// parameter in both formats. An id the host lacks leaves a null in its place, since skipping it
// would shift every later entry. Parameters the host adds of its own are left out.
std::vector<juce::AudioProcessorParameter*> ourParameters (juce::AudioPluginInstance& plugin, const juce::String& format)
{
    std::map<juce::String, juce::AudioProcessorParameter*> byHostId;
    for (auto* param : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
            byHostId[hosted->getParameterID()] = param;

    std::vector<juce::AudioProcessorParameter*> ours;
    for (const char* id : hosted::kParameterIds)
    {
        const auto found = byHostId.find (hostIdOf (format, id));
        ours.push_back (found != byHostId.end() ? found->second : nullptr);
    }
    return ours;
}

// Gives -1 for an unknown id. Callers cast the result straight to size_t, so they must pass ids
// that are in the list.
int indexOfId (const char* id)
{
    for (int i = 0; i < hosted::kNumParameterIds; ++i)
        if (std::strcmp (hosted::kParameterIds[i], id) == 0)
            return i;
    return -1;
}

//==============================================================================
juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setIsPlaying (playing);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    // Quarter notes since sample 0, worked out from the current tempo: 48000 samples at 48 kHz and
    // 128 bpm give 2.133. A tempo change therefore moves the whole position, not just its speed
    // from there on.
    info.setPpqPosition ((double) samplePosition / sampleRate * bpm / 60.0);
    info.setTimeSignature (TimeSignature { 4, 4 });
    return info;
}

//==============================================================================
void SignalReport::scan (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    for (int c = 0; c < numChannels; ++c)
    {
        const float* data = buffer.getReadPointer (c);
        for (int i = 0; i < numSamples; ++i)
        {
            const float v = data[i];
            // Only normal values and zeros count towards the peak, so an infinity shows in its own
            // counter and leaves the peak readable.
            switch (std::fpclassify (v))
            {
                case FP_NAN: ++notANumber; break;
                case FP_INFINITE: ++infinite; break;
                case FP_SUBNORMAL: ++subnormal; break;
                default: peak = std::max (peak, std::abs (v)); break;
            }
        }
    }
    // Counts every channel's samples: two channels of 256 add 512.
    samples += (long) numChannels * numSamples;
}

std::string SignalReport::describe() const
{
    std::ostringstream s;
    s << samples << " samples: " << notANumber << " NaN, " << infinite << " infinite, " << subnormal
      << " subnormal, peak " << peak << " (limit " << kSanePeak << ")";
    return s.str();
}

//==============================================================================
NotePlayer::NotePlayer (std::uint32_t seed, double sampleRate, double notesPerSecond)
    : random ((juce::int64) seed), chancePerSample (notesPerSecond / sampleRate), rate (sampleRate)
{
    // More than the 48 notes fill lets sound at once, so the list never reallocates while playing.
    held.reserve (64);
}

// Time is counted in absolute samples and chance is drawn once per sample, so the same seed gives
// the same notes however the time is cut into blocks: one call for 8192 samples matches 128 calls
// for 64. At each sample the notes that are due end before a new one may start.
void NotePlayer::fill (juce::MidiBuffer& midi, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const juce::int64 t = now + i;
        for (auto it = held.begin(); it != held.end();)
        {
            if (it->offAt <= t)
            {
                midi.addEvent (juce::MidiMessage::noteOff (it->channel, it->note), i);
                it = held.erase (it);
            }
            else
            {
                ++it;
            }
        }

        // At 40 notes a second and 48 kHz the chance is 1 in 1200 per sample.
        if (random.nextDouble() >= chancePerSample || held.size() >= 48)
            continue;
        const int channel = 1 + random.nextInt (16);
        const int note = channel == 2 ? 24 + random.nextInt (48) : 33 + random.nextInt (52);
        // Never 0, because a MIDI note-on with velocity 0 means note-off.
        const auto velocity = (juce::uint8) (1 + random.nextInt (127));
        midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity), i);
        // The note lasts at least one sample and at most 0.4 s, which is 19200 samples at 48 kHz.
        // Its end may lie in a later block, so held carries over between calls.
        held.push_back ({ channel, note, t + 1 + (juce::int64) (random.nextDouble() * 0.4 * rate) });
    }
    now += numSamples;
}

//==============================================================================
Session::Session (const juce::String& formatName, double sampleRate, int blockSize)
    : format (formatName), rate (sampleRate), block (blockSize)
{
    // On failure the constructor stops here, with the reason in error and params left empty.
    plugin = loadPlugin (format, rate, block, error);
    if (plugin == nullptr)
        return;
    // Set before the plug-in gets the play head, because getPosition divides by it.
    head.sampleRate = rate;
    plugin->setPlayHead (&head);
    plugin->prepareToPlay (rate, block);
    params = ourParameters (*plugin, format);
    // processBlock reads its input from and writes its output to the same buffer, so it needs the
    // larger of the two channel counts.
    buffer.setSize (juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()), block);
    midi.ensureSize (4096);
}

Session::~Session()
{
    if (plugin != nullptr)
    {
        plugin->releaseResources();
        // The play head belongs to this session, so the plug-in must not keep a pointer to it.
        plugin->setPlayHead (nullptr);
    }
}

void Session::render (int numSamples, NotePlayer* player, SignalReport& report)
{
    // Never sends more than was prepared: asking a 256-sample session for 512 renders 256. A test
    // that wants a longer block has to call processBlock itself.
    const int n = juce::jlimit (0, block, numSamples);
    // The view shares buffer's memory, so callers find the rendered samples at the start of buffer
    // afterwards.
    juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), n);
    view.clear();
    midi.clear();
    if (player != nullptr)
        player->fill (midi, n);
    plugin->processBlock (view, midi);
    report.scan (view, plugin->getTotalNumOutputChannels(), n);
    // The position moves on even while head.playing is false.
    head.samplePosition += n;
}

void Session::run (int blocks, SignalReport& report)
{
    for (int b = 0; b < blocks; ++b)
        render (block, nullptr, report);
}

//==============================================================================
void programRandomPatterns (std::vector<juce::AudioProcessorParameter*>& params, juce::Random& random)
{
    // Random numbers are drawn only for the pattern parameters found, in list order, so equal
    // seeds give equal patterns as long as the same parameters are present. Mutes and solos go to
    // 0 so that none of them silences a voice.
    for (int i = 0; i < hosted::kNumParameterIds && i < (int) params.size(); ++i)
    {
        auto* p = params[(size_t) i];
        const char* id = hosted::kParameterIds[i];
        if (p == nullptr)
            continue;
        if (contains (id, "Steps") || contains (id, "Accents") || contains (id, "Slides") || contains (id, "Notes"))
            automate (*p, random.nextFloat());
        else if (endsWith (id, "Mute") || endsWith (id, "Solo"))
            automate (*p, 0.0f);
    }
    for (const char* on : { "seqOn", "bassOn", "length" })
        if (auto* p = params[(size_t) indexOfId (on)])
            automate (*p, 1.0f);
    if (auto* p = params[(size_t) indexOfId ("play")])
        automate (*p, 0.0f);
}

// For VST3 a new chunk is built around the bytes and saved is not used. For LV2 saved must be a
// real save, as all of its text but the encoded string is kept.
juce::MemoryBlock wrapOwnState (const juce::String& format, const juce::MemoryBlock& bytes, const juce::MemoryBlock& saved)
{
    const auto encoded = bytes.toBase64Encoding();
    if (format == "VST3")
    {
        juce::XmlElement head ("VST3PluginState");
        head.createNewChildElement ("IComponent")->addTextElement (encoded);
        juce::MemoryBlock m;
        juce::AudioProcessor::copyXmlToBinary (head, m);
        return m;
    }
    const auto text = saved.toString();
    // The value lies between the first two quotes after the marker. In StateString> "3.ab" they
    // stand at 13 and 18, and both are kept. JUCE's base64 text contains no quote, so the new
    // value cannot end early.
    const int open = text.indexOf (text.indexOf ("StateString>"), "\"");
    const int close = text.indexOf (open + 1, "\"");
    const auto replaced = text.substring (0, open + 1) + encoded + text.substring (close);
    return juce::MemoryBlock (replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
}

// The reverse of wrapOwnState. A VST3 chunk that does not parse, or has no IComponent, gives an
// empty block.
juce::MemoryBlock unwrapOwnState (const juce::String& format, const juce::MemoryBlock& saved)
{
    juce::String encoded;
    if (format == "VST3")
    {
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()))
            if (auto* component = xml->getChildByName ("IComponent"))
                encoded = component->getAllSubText();
    }
    else
    {
        const auto text = saved.toString();
        const int open = text.indexOf (text.indexOf ("StateString>"), "\"");
        encoded = text.substring (open + 1, text.indexOf (open + 1, "\""));
    }
    juce::MemoryBlock m;
    m.fromBase64Encoding (encoded);
    return m;
}

// Sends the change as one complete gesture, as a host control would. The value is passed on
// unchecked, which lets tests send NaN and infinities.
void automate (juce::AudioProcessorParameter& param, float normalised)
{
    param.beginChangeGesture();
    param.setValueNotifyingHost (normalised);
    param.endChangeGesture();
}

} // namespace validation
