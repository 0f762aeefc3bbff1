#pragma once

// A thread's own variable that is reached without a call, for what compiled code asks constantly.
//
// This puts all of the library's thread-local data into the block that a thread starts with. A
// program that loads the library late has under 2 KB to spare there, so anything large that belongs
// to a thread lives on the heap.
#define VELL_FAST_THREAD_LOCAL [[gnu::tls_model("initial-exec")]] constinit thread_local
