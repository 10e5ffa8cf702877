# The instrument itself: VST3, LV2 and the Standalone application. AU is macOS-only.

set (VARO_LV2_URI "https://varo-orvata.example/plugins/varo-orvata")

juce_add_plugin (VaroOrvata
    PRODUCT_NAME "VARO ORVATA"
    COMPANY_NAME "VARO"
    COMPANY_WEBSITE "https://varo-orvata.example"
    BUNDLE_ID "com.varo.orvata"
    PLUGIN_MANUFACTURER_CODE Varo
    PLUGIN_CODE Vorv
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Instrument Drum
    LV2URI "${VARO_LV2_URI}"
    FORMATS VST3 LV2 Standalone)

file (GLOB_RECURSE VARO_PLUGIN_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/plugin/*.cpp")
target_sources (VaroOrvata PRIVATE ${VARO_PLUGIN_SOURCES})

# Debian's JUCE sets the LV2 URI from the product name unless it is given here as well.
target_compile_definitions (VaroOrvata
    PUBLIC
        JucePlugin_LV2URI="${VARO_LV2_URI}"
    PRIVATE
        JUCE_VST3_CAN_REPLACE_VST2=0)

target_link_libraries (VaroOrvata PRIVATE varo_product)
target_compile_options (VaroOrvata PRIVATE ${VARO_WARNINGS})

# Each plug-in binary shows a host only its format's entry points. Everything else stays inside
# it, the framework most of all: a host that loads both formats, or a plug-in of another maker
# built on the same framework, must never bind one binary's calls into another's copy.
function (varo_export_only target)
    list (JOIN ARGN "; " names)
    set (script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
    file (WRITE "${script}" "{\n  global: ${names};\n  local: *;\n};\n")
    target_link_options (${target} PRIVATE "LINKER:--version-script=${script}")
    set_property (TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()

# The shipped binaries link with link-time optimisation (see JuceLibrary.cmake). They reach the
# product's code only through the plug-in's own static library, which does not hand the link
# options of its dependencies on, so they are given here.
foreach (format IN ITEMS VST3 LV2 Standalone)
    target_link_options (VaroOrvata_${format} PRIVATE $<$<CONFIG:Release>:-flto=${VARO_LTO_JOBS}>)
endforeach()

varo_export_only (VaroOrvata_VST3 GetPluginFactory ModuleEntry ModuleExit)
varo_export_only (VaroOrvata_LV2 lv2_descriptor lv2ui_descriptor)

# After the framework's helper has written the LV2 bundle: the entries of a stepped parameter get
# values in the parameter's own units, the units of its range and of every value a host sends.
add_custom_command (TARGET VaroOrvata_LV2 POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DTTL=$<TARGET_FILE_DIR:VaroOrvata_LV2>/dsp.ttl"
            -P "${CMAKE_CURRENT_LIST_DIR}/Lv2ScalePoints.cmake"
    VERBATIM)
