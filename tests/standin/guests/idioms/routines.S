// Shapes of code that a 1998 compiler and its hand-written library have, and the guests' compiler has not.
.intel_syntax noprefix
.globl _CopyBytes, _SumOnReservedStack, _SignOf, _CountWithCleanUp, _thunks
.text

// Its tables lie among its instructions. The unused entry 0 of `leads` is the end of the jump before it, and
// `few` indexes `tails` from beyond its end, so that nothing about that jump says where it can arrive.
.balign 16, 0xcc
_CopyBytes:
    push edi
    push esi
    mov edi, [esp+12]
    mov esi, [esp+16]
    mov ecx, [esp+20]
    mov eax, edi
    test al, 3
    jnz unaligned
aligned:
    mov edx, ecx
    shr ecx, 2
    and edx, 3
    rep movsd
    jmp [edx*4+tails]
unaligned:
    sub ecx, 4
    jb few
    and eax, 3
    add ecx, eax
    jmp [eax*4+leads-4]
few:
    jmp [ecx*4+tails+16]
    nop
leads: .long lead3, lead2, lead1
lead3: movsb
lead2: movsb
lead1: movsb
    jmp aligned
tails: .long tail0, tail1, tail2, tail3
tail3: movsb
tail2: movsb
tail1: movsb
tail0: pop esi
    pop edi
    ret

// Returns with eax more bytes on the stack, through a copy of its return address.
.balign 16, 0xcc
reserveStack:
    pop edx
    sub esp, eax
    push edx
    ret

.balign 16, 0xcc
_SumOnReservedStack:
    mov eax, 0x3000
    call reserveStack
    mov ecx, [esp+0x3004]
    mov [esp], ecx
    mov eax, [esp+0x3008]
    add eax, [esp]
    add esp, 0x3000
    ret

// Goes by the class of a number to pieces that only a table knows, one of which runs on into another.
.balign 16, 0xcc
_SignOf:
    fld qword ptr [esp+4]
    fxam
    fnstsw ax
    mov edx, eax
    shr eax, 9
    shr edx, 13
    and eax, 1
    and edx, 2
    or eax, edx
    lea eax, [eax*4+byClass]
    jmp [eax]
.balign 16, 0xcc
negative:
    fstp st(0)
    fld1
    fchs
toInteger:
    push eax
    fistp dword ptr [esp]
    pop eax
    ret
positive:
    fstp st(0)
    fld1
    jmp toInteger
zero:
    call toInteger
    ret

// The clean-up block is called from its own function, and entered a little earlier when unwinding.
.balign 16, 0xcc
_CountWithCleanUp:
    mov eax, [esp+4]
    call cleanUp
    jmp cleanedUp
unwinding:
    mov eax, [esp+4]
    neg eax
cleanUp:
    inc eax
    ret
cleanedUp:
    add eax, eax
    ret

// Thunks follow each other without padding, and the last two are too short to patch.
.balign 16, 0xcc
linkThunk:
    {disp32} jmp _CountWithCleanUp
adjustingThunk:
    add dword ptr [esp+4], 4
    jmp linkThunk
shortThunk:
    jmp linkThunk
shorterThunk:
    jmp shortThunk
lastThunk:
    jmp [_thunks]
.balign 16, 0xcc

.data
byClass: .long positive, negative, zero, zero
_thunks: .long linkThunk, adjustingThunk, shortThunk, shorterThunk, lastThunk, unwinding
