// collection_compiler --sources DIR --output FILE [--symbol NAME]
// Checks the verse collection and compiles it into a C++ string table.

#include "collection_compiler.h"
#include "compiler_main.h"

int main(int argc, char** argv)
{
    return RunCompilerMain(
        argc, argv, {"collection_compiler", "--sources", "CollectionStringTable", CompileCollection});
}
