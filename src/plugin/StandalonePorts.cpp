// The Standalone application's audio and MIDI device settings, reached for the editor's MIDI
// menu. The wrapper's plug-in holder is known only inside the plug-in target, so the hooks are
// filled in here.

#include "editor/StandaloneHooks.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>

#if JucePlugin_Build_Standalone
 #include <juce_audio_utils/juce_audio_utils.h>
 #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#endif

namespace varo::plugin
{

void registerStandaloneHooks()
{
#if JucePlugin_Build_Standalone
    auto& h = editor::standalone::hooks();
    if (h.openPorts)
        return;
    h.available = [] { return juce::StandalonePluginHolder::getInstance() != nullptr; };
    h.openPorts = [] {
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
            holder->showAudioSettingsDialog();
    };
#endif
}

} // namespace varo::plugin
