// What the program does when an exception escapes everything: it ends at once. The C++
// runtime's own handler would first write the exception's type to the standard error stream,
// which a windowed program does not have, and brings a name demangler of some 45 KB for it;
// defining the handler here keeps the runtime's out of the executable.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
