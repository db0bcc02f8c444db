/* Places the workloads of programs.h in read-only data, as directWorkloads. */
#define CODE __attribute__((section(".rdata$direct"), noipa))
#define WORKLOADS directWorkloads
#include "tests/standin/guests/workloads/programs.h"
