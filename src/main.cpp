// Flagstead: the desktop entry point.
#include <cstdio>

int main() {
    std::puts("Flagstead");
    return 0;
}
