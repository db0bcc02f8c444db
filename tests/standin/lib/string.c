// The part of <string.h> that guests use.
#include <stdint.h>
#include <string.h>

// Copies whole words, then the 0 to 3 bytes left: 11 bytes are two words and three bytes. The
// first rep leaves the pointers where the second goes on. The early clobbers keep the remainder
// out of the registers that rep changes.
void* memcpy(void* to, const void* from, size_t size) {
    void* next = to;
    size_t words = size / 4;
    __asm__ volatile("rep movsl; mov %3, %%ecx; rep movsb"
                     : "+&D"(next), "+&S"(from), "+&c"(words)
                     : "r"(size % 4)
                     : "memory");
    return to;
}

void* memset(void* to, int value, size_t size) {
    void* next = to;
    size_t words = size / 4;
    // The multiplication repeats the byte in all four places, 0x2B giving 0x2B2B2B2B, so stosb
    // finds the same byte in al.
    __asm__ volatile("rep stosl; mov %3, %%ecx; rep stosb"
                     : "+&D"(next), "+&c"(words)
                     : "a"((uint8_t)value * 0x01010101U), "r"(size % 4)
                     : "memory");
    return to;
}

void* memmove(void* to, const void* from, size_t size) {
    // memcpy goes upwards, so with the target below the source it reads each part of an overlap
    // before writing over it.
    if (to <= from) {
        return memcpy(to, from, size);
    }
    // From the last byte down, for the same reason when the target lies above the source.
    while (size-- > 0) {
        ((char*)to)[size] = ((const char*)from)[size];
    }
    return to;
}

int memcmp(const void* left, const void* right, size_t size) {
    for (size_t index = 0; index < size; ++index) {
        // Compared as unsigned bytes, so 0x80 ranks above 0x7F.
        const int difference = ((const uint8_t*)left)[index] - ((const uint8_t*)right)[index];
        if (difference != 0) {
            return difference;
        }
    }
    return 0;
}

size_t strlen(const char* text) {
    size_t length = 0;
    while (text[length]) {
        ++length;
    }
    return length;
}

int strncmp(const char* left, const char* right, size_t size) {
    for (size_t index = 0; index < size; ++index) {
        // Stops at the first difference or at a terminator that both share, where the subtraction
        // gives 0.
        if (left[index] != right[index] || !left[index]) {
            return (uint8_t)left[index] - (uint8_t)right[index];
        }
    }
    return 0;
}

int strcmp(const char* left, const char* right) { return strncmp(left, right, SIZE_MAX); }

// The extra byte is the terminator.
char* strcpy(char* to, const char* from) { return memcpy(to, from, strlen(from) + 1); }

char* strcat(char* to, const char* from) {
    strcpy(to + strlen(to), from);
    return to;
}

char* strchr(const char* text, int letter) {
    // The letter is tested before the end, so searching for '\0' gives the terminator's address.
    for (; *text != (char)letter; ++text) {
        if (!*text) {
            return NULL;
        }
    }
    return (char*)text;
}

char* strrchr(const char* text, int letter) {
    const char* last = NULL;
    // Looks at the terminator as well, so '\0' can be found here too.
    do {
        if (*text == (char)letter) {
            last = text;
        }
    } while (*text++);
    return (char*)last;
}

char* strstr(const char* text, const char* part) {
    const size_t length = strlen(part);
    // An empty part matches at once, since comparing no letters gives 0.
    for (; strncmp(text, part, length) != 0; ++text) {
        if (!*text) {
            return NULL;
        }
    }
    return (char*)text;
}
