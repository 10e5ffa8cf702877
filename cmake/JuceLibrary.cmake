# The JUCE modules, compiled once into one static library that the product's code, the
# plug-in, the tests and the benchmark all link.

# Release code is compiled for link-time optimisation with ordinary machine code beside it (fat
# objects). Targets with the property VARO_LTO (the plug-ins, the benchmark) link with the
# optimisation; every other target (tests, tools) links the machine code as it is, which takes
# seconds rather than minutes. The optimisation's last stage runs on every core, or on as many as
# VARO_JOBS says when it is set at configure time (several builds sharing a machine).
add_library (varo_lto INTERFACE)
if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set (VARO_LTO_JOBS auto)
    if (DEFINED ENV{VARO_JOBS} AND "$ENV{VARO_JOBS}" MATCHES "^[1-9][0-9]*$")
        set (VARO_LTO_JOBS "$ENV{VARO_JOBS}")
    endif()
    target_compile_options (varo_lto INTERFACE $<$<CONFIG:Release>:-flto -ffat-lto-objects>)
    target_link_options (varo_lto INTERFACE
        $<$<CONFIG:Release>:$<IF:$<BOOL:$<TARGET_PROPERTY:VARO_LTO>>,-flto=${VARO_LTO_JOBS},-fno-lto>>)
endif()

add_library (juce_lib STATIC)

target_link_libraries (juce_lib
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_gui_extra
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        varo_lto)

target_compile_definitions (juce_lib
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_ALSA=1
        JUCE_JACK=1
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<TARGET_PROPERTY:juce_lib,COMPILE_DEFINITIONS>)

target_include_directories (juce_lib
    INTERFACE
        $<TARGET_PROPERTY:juce_lib,INCLUDE_DIRECTORIES>)

# Debian's JUCE uses the system's image and compression libraries.
target_link_libraries (juce_lib PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS z)

set_target_properties (juce_lib PROPERTIES POSITION_INDEPENDENT_CODE ON)
