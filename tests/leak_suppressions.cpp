// The software GL driver keeps allocations of its own, on its own threads, past the end of a test that draws. In
// the sanitizer build the leak checker asks the program for this list, so that it does not count them against the
// game; the game's own memory is still checked. Elsewhere nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}
