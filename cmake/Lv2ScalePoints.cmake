# Run as a script after the LV2 bundle is written: cmake -DTTL=<dsp.ttl> -P Lv2ScalePoints.cmake
#
# The framework's bundle writer labels the entries of a stepped parameter with their normalised
# values (0, 1/3, 2/3, 1) while it declares the parameter's range in its own units (0..3), and
# its plug-in side reads every value a host sends in those units. A host that shows the label of
# the value it holds would name the wrong entry. Here entry i of n gets the value in the
# parameter's own units, minimum + i * (maximum - minimum) / (n - 1): the value that, sent to the
# plug-in, selects the entry its label names.
#
# The rewrite follows the entries' order, not their written values, so running it twice changes
# nothing. It stops the build on a range it cannot split into whole steps rather than write a
# wrong value.

cmake_minimum_required (VERSION 3.25)

if (NOT EXISTS "${TTL}")
    message (FATAL_ERROR "no LV2 description at '${TTL}'")
endif()

file (READ "${TTL}" text)

# The number after `key` in `chunk`, searched from its end: the one of the parameter whose entries
# follow the chunk.
function (last_number chunk key out)
    string (FIND "${chunk}" "${key}" at REVERSE)
    if (at LESS 0)
        set (${out} "" PARENT_SCOPE)
        return()
    endif()
    string (LENGTH "${key}" skip)
    math (EXPR at "${at} + ${skip}")
    string (SUBSTRING "${chunk}" ${at} 40 tail)
    string (REGEX MATCH "^[ \t]*(-?[0-9.e+]+)" found "${tail}")
    set (${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

set (result "")
set (rewritten 0)
while (TRUE)
    string (FIND "${text}" "lv2:scalePoint" start)
    if (start LESS 0)
        string (APPEND result "${text}")
        break()
    endif()

    string (SUBSTRING "${text}" 0 ${start} before)
    string (SUBSTRING "${text}" ${start} -1 text)
    last_number ("${before}" "lv2:minimum" minimum)
    last_number ("${before}" "lv2:maximum" maximum)
    string (APPEND result "${before}")

    # The entries end with the parameter's statement: "] ." closes the last one.
    string (FIND "${text}" "] ." end)
    if (end LESS 0)
        message (FATAL_ERROR "unterminated scale points in '${TTL}'")
    endif()
    math (EXPR end "${end} + 3")
    string (SUBSTRING "${text}" 0 ${end} points)
    string (SUBSTRING "${text}" ${end} -1 text)

    string (REGEX MATCHALL "rdf:value " values "${points}")
    list (LENGTH values count)
    if (NOT minimum MATCHES "^-?[0-9]+$" OR NOT maximum MATCHES "^-?[0-9]+$" OR count LESS 2)
        message (FATAL_ERROR "scale points over '${minimum}'..'${maximum}' (${count} entries) in '${TTL}'")
    endif()
    math (EXPR span "${maximum} - ${minimum}")
    math (EXPR steps "${count} - 1")
    math (EXPR remainder "${span} % ${steps}")
    if (NOT remainder EQUAL 0)
        message (FATAL_ERROR "${count} entries do not divide ${minimum}..${maximum} into whole steps in '${TTL}'")
    endif()
    math (EXPR step "${span} / ${steps}")

    set (index 0)
    while (TRUE)
        string (FIND "${points}" "rdf:value " at)
        if (at LESS 0)
            string (APPEND result "${points}")
            break()
        endif()
        math (EXPR at "${at} + 10")
        string (SUBSTRING "${points}" 0 ${at} head)
        string (SUBSTRING "${points}" ${at} -1 points)
        string (REGEX REPLACE "^[^ \t\n]+" "" points "${points}")
        math (EXPR value "${minimum} + ${index} * ${step}")
        string (APPEND result "${head}${value}")
        math (EXPR index "${index} + 1")
    endwhile()
    math (EXPR rewritten "${rewritten} + 1")
endwhile()

file (WRITE "${TTL}" "${result}")
message (STATUS "LV2 scale points in own units: ${rewritten} parameters")
