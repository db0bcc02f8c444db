// The subjects of the KERNEL32 guest, one a file.
#pragma once

#include "tests/standin/guests/kernel/checks.h"

void CheckFiles(void);
void CheckMemory(void);
void CheckThreads(void);
void CheckClocks(void);
void CheckTextFunctions(void);
void CheckProcess(void);
