# The editor: the instrument's own window. A static library over the core that the plug-in, the
# tests, the gallery and the benchmark link; the core knows nothing of it.
#
# The processor's createEditor (src/processor/ProcessorEditor.cpp, built here) makes the editor,
# so the core's processor needs this library and this library needs the core. Targets link both
# through varo_product, one group the linker scans until every symbol is found.

file (GLOB_RECURSE VARO_EDITOR_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/editor/*.h")

add_library (varo_editor STATIC ${VARO_EDITOR_SOURCES} "${CMAKE_SOURCE_DIR}/src/processor/ProcessorEditor.cpp")
target_link_libraries (varo_editor PUBLIC varo_core)
target_compile_options (varo_editor PRIVATE ${VARO_WARNINGS})
set_target_properties (varo_editor PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_precompile_headers (varo_editor PRIVATE
    <juce_core/juce_core.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_processors/juce_audio_processors.h>)

add_library (varo_product INTERFACE)
target_link_libraries (varo_product INTERFACE "$<LINK_GROUP:RESCAN,varo_editor,varo_core>")
