# cmake -DCOMPILER=... -DSOURCES=... -DWORK_DIR=... -P collection_compiler_cli_test.cmake
# Runs the compiler on copies of the real collection: as it is (the string table
# and the search's folded text), with CRLF line ends (same output), and with one
# broken verse (exit 1, file:line, no output).

function(run_compiler sources output result_var stderr_var)
    execute_process(
        COMMAND "${COMPILER}" --sources "${sources}" --output "${output}" --symbol TestTable
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${stderr_var} "${errors}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(collection "${WORK_DIR}/collection")
file(COPY "${SOURCES}/" DESTINATION "${collection}")
set(first_file "${collection}/verses-0000-0359.txt")

run_compiler("${collection}" "${WORK_DIR}/valid.cpp" result errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the real collection was rejected (${result}):\n${errors}")
endif()
file(READ "${WORK_DIR}/valid.cpp" table)
string(FIND "${table}" "const StringTable TestTable = {kUnits, kBlockOffsets, 685};" found)
if(found EQUAL -1)
    message(FATAL_ERROR "valid.cpp does not define TestTable over 685 blocks")
endif()
string(FIND "${table}" "const SearchText CollectionSearchText = {kFoldedBytes, kTextStarts};" found)
if(found EQUAL -1)
    message(FATAL_ERROR "valid.cpp does not define the search's folded text")
endif()

file(READ "${first_file}" text)
string(REPLACE "\n" "\r\n" crlf_text "${text}")
file(WRITE "${first_file}" "${crlf_text}")
run_compiler("${collection}" "${WORK_DIR}/crlf.cpp" result errors)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/valid.cpp" "${WORK_DIR}/crlf.cpp"
    RESULT_VARIABLE different)
if(NOT result EQUAL 0 OR different)
    message(FATAL_ERROR "CRLF line ends changed the result (${result}):\n${errors}")
endif()

# A tab at the start of the first line of verse 0003.
string(FIND "${text}" "# 0003\n" header_at)
string(SUBSTRING "${text}" 0 ${header_at} before)
string(REGEX MATCHALL "\n" line_ends "${before}")
list(LENGTH line_ends header_line_index)
math(EXPR broken_line "${header_line_index} + 2")
string(REPLACE "# 0003\n" "# 0003\n\t" broken_text "${text}")
file(WRITE "${first_file}" "${broken_text}")
run_compiler("${collection}" "${WORK_DIR}/broken.cpp" result errors)
if(result EQUAL 0)
    message(FATAL_ERROR "a broken verse was accepted")
endif()
string(FIND "${errors}" "verses-0000-0359.txt:${broken_line}: control character U+0009 at column 1" found)
if(found EQUAL -1)
    message(FATAL_ERROR "expected verses-0000-0359.txt:${broken_line} among the diagnostics:\n${errors}")
endif()
if(EXISTS "${WORK_DIR}/broken.cpp" OR EXISTS "${WORK_DIR}/broken.cpp.tmp")
    message(FATAL_ERROR "output was written for a broken collection")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
