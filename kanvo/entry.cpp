// entry.cpp: the program entry, a static library of its own (libkanvo_main.a)
// linked into the program: it hands the program's applicationMain to the
// package, which runs it.
#include "kanvo/display.h"

int main(int argc, char** argv) { return KANVO_run_program(argc, argv, applicationMain); }
