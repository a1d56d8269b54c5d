# Warnings for every target of ours; STROFIKI_WERROR turns them into errors (CI sets it).
option(STROFIKI_WERROR "Treat warnings as errors" OFF)

add_library(strofiki_warnings INTERFACE)
target_compile_options(strofiki_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    $<$<BOOL:${STROFIKI_WERROR}>:-Werror>)
