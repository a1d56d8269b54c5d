// ui_string_compiler --source FILE --output FILE --symbol NAME
// Checks one UI string table (resources/ui_strings/*.txt) and compiles it into
// a C++ string table, so that the build stops on a broken text.

#include "compiler_main.h"
#include "ui_string_compiler.h"

int main(int argc, char** argv)
{
    return RunCompilerMain(argc, argv, {"ui_string_compiler", "--source", "", CompileUiStrings});
}
