// out_of_memory.cpp: see out_of_memory.h.
//
// Nothing here allocates: the line is written with write(2) from a constant,
// and the terminate handler tells a std::bad_alloc by rethrowing the current
// exception, whose dependent copy comes from the runtime's emergency pool
// when the heap has nothing left.
#include "kanvo/out_of_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace kanvo {

namespace {

constexpr char OUT_OF_MEMORY_LINE[] = "kanvo: out of memory; the program ends\n";

std::terminate_handler previousHandler = nullptr;
bool ending = false;   // end_out_of_memory has begun

bool current_is_bad_alloc() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return false;
    try {
        std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

[[noreturn]] void on_terminate() {
    if (current_is_bad_alloc()) end_out_of_memory();
    if (previousHandler != nullptr) previousHandler();
    std::abort();
}

}  // namespace

void catch_out_of_memory() {
    const std::terminate_handler previous = std::set_terminate(on_terminate);
    if (previous != on_terminate) previousHandler = previous;
}

void end_out_of_memory() {
    if (ending) {
        // A second failure while the first one's exit runs: its handlers
        // cannot be trusted to finish, so they are not run again.
        std::fflush(nullptr);
        std::_Exit(OUT_OF_MEMORY_STATUS);
    }
    ending = true;
    // Called inside an atexit handler (memory running out while the capture
    // is written), this exit goes on with the handlers not yet run: the C
    // library's exit is written for such recursive calls.
    if (::write(STDERR_FILENO, OUT_OF_MEMORY_LINE, sizeof OUT_OF_MEMORY_LINE - 1) < 0) {
        // Nowhere left to say it; the status still does.
    }
    std::exit(OUT_OF_MEMORY_STATUS);
}

}  // namespace kanvo
