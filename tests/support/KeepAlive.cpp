// Stays idle for the whole test run, so Wine's own service processes start once, apart
// from the test runner's pipes, and stay up between tests.
#include <windows.h>

int main() {
    ::Sleep(INFINITE);
    return 0;
}
