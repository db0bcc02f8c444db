// Puts functions and objects where the supported games have theirs. `field` is a field of the game
// profile; link/link_guest.py holds the addresses, and the link fails when something outgrows its room.
#pragma once

// For a function, a class table or an object written in C; one for each field.
#define AT_PROFILE(field) __attribute__((section(".at." #field), used))

// The game's methods take `this` in ecx and remove their arguments.
#define METHOD __attribute__((thiscall))

// Defines the function `name` in assembly (AT&T syntax), for a prologue whose bytes the core checks.
#define ASM_AT_PROFILE(field, name, code) \
    __asm__(".section .at." #field ",\"xr\"\n.globl _" #name "\n_" #name ":\n" code "\n.text")

// Defines the function `name` around a call instruction that lies exactly at a patch site.
#define CALL_AT_PROFILE(field, name, before, callee, after) \
    ASM_AT_PROFILE(field, name, before "\n.org 64, 0x90\ncall _" #callee "\n" after)

// The same for a call whose return address is the profile's.
#define RETURN_AT_PROFILE(field, name, before, callee, after) \
    ASM_AT_PROFILE(field, name, before "\n.org 59, 0x90\ncall _" #callee "\n" after)
