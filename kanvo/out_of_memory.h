// out_of_memory.h: a run that runs out of memory ends with one line on
// stderr and its own exit status, not with the runtime's abort.
#pragma once

namespace kanvo {

constexpr int OUT_OF_MEMORY_STATUS = 4;

// Makes std::terminate end an out-of-memory run as end_out_of_memory does,
// for a std::bad_alloc thrown where it cannot propagate (a noexcept function,
// a destructor during unwinding, an atexit handler). Terminations for any
// other reason keep the handler that was installed before.
void catch_out_of_memory();

// Prints "kanvo: out of memory; the program ends" and ends the run with
// OUT_OF_MEMORY_STATUS. The first time through exit(), so the atexit handlers
// finish the capture; when the run is already ending this way at once, with
// only stdio flushed.
[[noreturn]] void end_out_of_memory();

}  // namespace kanvo
