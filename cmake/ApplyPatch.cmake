# Run as a script: cmake -DORIGINAL=<file> -DPATCH=<patch> -DOUTPUT=<file> -P ApplyPatch.cmake
#
# Writes OUTPUT as ORIGINAL with PATCH applied, exactly: no fuzz, no offset guessing beyond what
# the patch tool does for moved lines, and the build stops when a hunk does not apply (a changed
# framework source must be looked at again, not patched blindly).

cmake_minimum_required (VERSION 3.25)

foreach (var ORIGINAL PATCH OUTPUT)
    if (NOT DEFINED ${var})
        message (FATAL_ERROR "ApplyPatch.cmake needs -D${var}=...")
    endif()
endforeach()

find_program (PATCH_TOOL patch REQUIRED)

get_filename_component (folder "${OUTPUT}" DIRECTORY)
file (MAKE_DIRECTORY "${folder}")
set (partial "${OUTPUT}.partial")
file (REMOVE "${partial}" "${partial}.rej")

execute_process (
    COMMAND "${PATCH_TOOL}" --batch --forward --fuzz=0 --quiet --binary
            --output=${partial} --reject-file=${partial}.rej "${ORIGINAL}" "${PATCH}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)

if (NOT result EQUAL 0)
    file (REMOVE "${partial}" "${partial}.rej")
    message (FATAL_ERROR "${PATCH} no longer applies to ${ORIGINAL}:\n${out}")
endif()

file (RENAME "${partial}" "${OUTPUT}")
