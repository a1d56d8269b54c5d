# cmake -DCOMPILER=... -DSOURCES=... -DWORK_DIR=... -P ui_string_compiler_cli_test.cmake
# The real tables compile; a broken copy stops the build: exit 1, file:line on
# stderr and no output file.

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(language en ru)
    execute_process(
        COMMAND "${COMPILER}" --source "${SOURCES}/${language}.txt" --output "${WORK_DIR}/${language}.cpp" --symbol T
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${language}.txt was rejected (${result}):\n${errors}")
    endif()
endforeach()

file(READ "${SOURCES}/ru.txt" text)
string(REGEX MATCHALL "\n" line_ends "${text}")
list(LENGTH line_ends line_count)
math(EXPR broken_line "${line_count} + 1")
file(WRITE "${WORK_DIR}/broken.txt" "${text}32778 \"\\nDouble\"\n")
execute_process(
    COMMAND "${COMPILER}" --source "${WORK_DIR}/broken.txt" --output "${WORK_DIR}/broken.cpp" --symbol T
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
    message(FATAL_ERROR "a repeated id gave exit code ${result}, not 1:\n${errors}")
endif()
string(FIND "${errors}" "broken.txt:${broken_line}: id 32778 given twice" found)
if(found EQUAL -1)
    message(FATAL_ERROR "expected broken.txt:${broken_line} among the diagnostics:\n${errors}")
endif()
if(EXISTS "${WORK_DIR}/broken.cpp" OR EXISTS "${WORK_DIR}/broken.cpp.tmp")
    message(FATAL_ERROR "output was written for a broken table")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
