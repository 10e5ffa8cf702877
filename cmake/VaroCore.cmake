# The product's own code, without the plug-in entry and the editor: the houses, the model,
# the engine, the presets, the processor, the pad, the look and the views. The processor's
# createEditor (src/processor/ProcessorEditor.cpp) makes the editor, so it is built with the
# editor (cmake/Editor.cmake).

set (VARO_CORE_FOLDERS houses model engine presets io processor pad look views)

set (VARO_CORE_SOURCES)
foreach (folder IN LISTS VARO_CORE_FOLDERS)
    file (GLOB_RECURSE found CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp"
        "${CMAKE_SOURCE_DIR}/src/${folder}/*.h")
    list (APPEND VARO_CORE_SOURCES ${found})
endforeach()
list (REMOVE_ITEM VARO_CORE_SOURCES "${CMAKE_SOURCE_DIR}/src/processor/ProcessorEditor.cpp")

add_library (varo_core STATIC ${VARO_CORE_SOURCES})

target_include_directories (varo_core PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries (varo_core PUBLIC juce_lib varo_resources)

# Warnings for our own code only: the framework's modules raise false positives under GCC 12.
# The note on how AVX changes the passing of 32-byte vectors is left out: such vectors only go
# to functions that are always inlined (see src/engine/dsp/Vectors.h).
set (VARO_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter -Wno-psabi)
if (VARO_FUZZ)
    set (VARO_WARNINGS -w)   # the fuzz build is clang's: the warnings are the GCC builds' matter
endif()
target_compile_options (varo_core PRIVATE ${VARO_WARNINGS})

set_target_properties (varo_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

target_precompile_headers (varo_core PRIVATE
    <juce_core/juce_core.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_processors/juce_audio_processors.h>)

# The voice banks and the bus copy a voice (or the bus) onto the stack for every run and back
# after it, where the compiler can keep its fields in registers. For a struct of a voice's size
# GCC's generic tuning emits a string move, whose start-up costs more than the copy on processors
# without fast string moves; small host blocks make runs short and the copies many. In the
# engine's sources the copies go as vector loops instead. The option changes how bytes are
# copied, not what is computed. It is given to every engine source, as GCC inlines across the
# link only between functions built with the same options; those sources build without the
# precompiled header, which was made without it.
if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    file (GLOB_RECURSE VARO_RUN_COPY_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/*.cpp")
    set_source_files_properties (${VARO_RUN_COPY_SOURCES} PROPERTIES
        COMPILE_OPTIONS "-mmemcpy-strategy=vector_loop:-1:noalign"
        SKIP_PRECOMPILE_HEADERS ON)
endif()
