/* Compiles the workloads of programs.h as ordinary code, as recompiledWorkloads. */
#define CODE __attribute__((noipa))
#define WORKLOADS recompiledWorkloads
#include "tests/standin/guests/workloads/programs.h"
