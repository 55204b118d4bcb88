// The component generator: codegen <output dir> <declaration file>...
#include <iostream>

#include "generate.h"

// Reads every file into one model before generating, so a bad declaration in the last file means
// Generate never runs; returns 2 for usage, 1 for errors.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: codegen <output dir> <declaration file>...\n";
        return 2;
    }
    try {
        codegen::Model model;
        for (int i = 2; i < argc; ++i)
            codegen::ReadDeclarations(argv[i], model);
        codegen::Generate(model, argv[1]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
