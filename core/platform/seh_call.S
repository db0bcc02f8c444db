// int32_t SehCallHandler(void* handler, void* first, void* second, void* third, void* fourth)
//
// The game's handlers differ in whether they remove their arguments, and need not keep any register but
// ebp. So everything is restored from the frame.

    .intel_syntax noprefix
    .text
    .globl SehCallHandler
    .type SehCallHandler, @function
SehCallHandler:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    and esp, -16
    push [ebp + 24]
    push [ebp + 20]
    push [ebp + 16]
    push [ebp + 12]
    call [ebp + 8]
    lea esp, [ebp - 12]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
    .size SehCallHandler, . - SehCallHandler

    .section .note.GNU-stack, "", @progbits
