/*
 * Formats printf-style text into a buffer of fixed size. FormatList copies plain letters and, at
 * each %, lets ReadField take the fill, width and precision before it fetches the argument by its
 * type letter. Numbers become digits in PutNumber and fractions become two whole numbers in
 * PutFraction. All output ends in Put, which drops what does not fit.
 */
#include <string.h>

#include "tests/standin/lib/guest.h"

/* The byte at last is kept for the terminator, so the buffer needs at least one byte. */
typedef struct {
    char* next;
    char* last;
} Output;

typedef struct {
    char fill;
    int width;
    int precision;
} Field;

static void Put(Output* output, char letter) {
    if (output->next < output->last) {
        *output->next++ = letter;
    }
}

/* Pads on the left only, and never cuts a text that is longer than the width. */
static void PutText(Output* output, const char* text, Field field) {
    for (int length = strlen(text); length < field.width; ++length) {
        Put(output, field.fill);
    }
    while (*text) {
        Put(output, *text++);
    }
}

/* The length of digits is the base, 10 or 16 here. */
static void PutNumber(Output* output, uint32_t value, const char* digits, bool negative, Field field) {
    const uint32_t base = strlen(digits);
    /* Room for a sign, the ten digits of 4294967295 and the terminator. It is filled from the end,
       as the lowest digit comes first. */
    char text[12] = "";
    char* first = text + sizeof text - 1;
    /* Runs at least once, so that zero prints as "0". */
    do {
        *--first = digits[value % base];
        value /= base;
    } while (value != 0);
    if (negative) {
        *--first = '-';
    }
    PutText(output, first, field);
}

static const char kDecimal[] = "0123456789";

static void PutFraction(Output* output, double value, Field field) {
    int scale = 1;
    for (int place = 0; place < field.precision; ++place) {
        scale *= 10;
    }
    /* Adding half of the last place rounds before the split, so a carry reaches the whole part:
       1.996 with two places becomes 2.001 and prints "2.00". */
    const double rounded = __builtin_fabs(value) + 0.5 / scale;
    const int whole = (int)rounded;
    PutNumber(output, whole, kDecimal, value < 0, (Field){.fill = ' '});
    if (field.precision > 0) {
        Put(output, '.');
        /* Filled with zeros to the precision, or 1.05 would print as "1.5". */
        PutNumber(output, (int)((rounded - whole) * scale), kDecimal, false,
                  (Field){.fill = '0', .width = field.precision});
    }
}

/* Moves the caller's pointer past the digits. With no digits it gives 0. */
static int ReadCount(const char** format) {
    int count = 0;
    while (**format >= '0' && **format <= '9') {
        count = count * 10 + *(*format)++ - '0';
    }
    return count;
}

/* The leading zero sets the fill and is then read as part of the width: "08" gives '0' and 8. */
static Field ReadField(const char** format) {
    Field field = {.fill = **format == '0' ? '0' : ' ', .precision = 6};
    field.width = ReadCount(format);
    if (**format == '.') {
        ++*format;
        field.precision = ReadCount(format);
    }
    /* long has 32 bits on Windows, so the l changes nothing about the argument. */
    if (**format == 'l') {
        ++*format;
    }
    return field;
}

int FormatList(char* buffer, size_t size, const char* format, va_list arguments) {
    Output output = {buffer, buffer + size - 1};
    for (; *format; ++format) {
        if (*format != '%') {
            Put(&output, *format);
            continue;
        }
        ++format;
        const Field field = ReadField(&format);
        switch (*format) {
        case 'd': {
            const int value = va_arg(arguments, int);
            /* Negated as unsigned, so that the lowest int gives 2147483648 without overflow. */
            PutNumber(&output, value < 0 ? -(uint32_t)value : (uint32_t)value, kDecimal, value < 0, field);
            break;
        }
        case 'u': PutNumber(&output, va_arg(arguments, uint32_t), kDecimal, false, field); break;
        case 'p':
        case 'x': PutNumber(&output, va_arg(arguments, uint32_t), "0123456789abcdef", false, field); break;
        case 'X': PutNumber(&output, va_arg(arguments, uint32_t), "0123456789ABCDEF", false, field); break;
        case 'f': PutFraction(&output, va_arg(arguments, double), field); break;
        case 'c': Put(&output, (char)va_arg(arguments, int)); break;
        case 's': {
            const char* text = va_arg(arguments, const char*);
            PutText(&output, text ? text : "(null)", field);
            break;
        }
        /* Prints the letter itself, which is how %% gives a percent sign. */
        default: Put(&output, *format); break;
        }
    }
    *output.next = '\0';
    /* Counts what was stored, without the terminator, even when text was dropped. Report relies on
       this. */
    return output.next - buffer;
}

int Format(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = FormatList(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}
