// Ordinary compiled programs, built twice from programs.h: into the code section, which is recompiled, and
// into the data, where they run as they are.
#pragma once

#include <stdint.h>

typedef struct {
    const char* name;
    uint32_t (*run)(uint32_t rounds);  // Gives a checksum.
} Workload;

// Each ends with an empty row.
extern const Workload recompiledWorkloads[], directWorkloads[];
