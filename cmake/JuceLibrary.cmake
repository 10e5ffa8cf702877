# The JUCE modules, compiled once into one static library that the product's code, the
# plug-in, the tests and the benchmark all link.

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
        juce::juce_recommended_lto_flags)

# The link-time optimisation's last stage runs on every core rather than on one, or on as many
# as VARO_JOBS says when it is set at configure time (several builds sharing a machine).
if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set (VARO_LTO_JOBS auto)
    if (DEFINED ENV{VARO_JOBS} AND "$ENV{VARO_JOBS}" MATCHES "^[1-9][0-9]*$")
        set (VARO_LTO_JOBS "$ENV{VARO_JOBS}")
    endif()
    target_link_options (juce_lib PUBLIC $<$<CONFIG:Release>:-flto=${VARO_LTO_JOBS}>)
endif()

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
