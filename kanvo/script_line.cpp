// script_line.cpp: the script reader's line scanner.
//
// A line names its event by the character at index 6 (the six-character
// prefix before it is never compared): M, K or P. Numbers are found by
// scanning forward from index 6, and every scan stops at the end of the line:
//   M: two tokens of digits and minus signs, x then y;
//   K: one run of digits, with a minus sign right before it taken as the sign
//      (the recorder writes keys above 127 as negative 8-bit values);
//   P: one run of digits.
// A number that is missing reads as 0. Only the first SCRIPT_TOKEN_MAX
// characters of a token are converted (an optional leading minus, then digits
// up to the first other character), and the value saturates to the int range.
#include "kanvo/script_line.h"

#include <climits>

#include "kanvo/display.h"

namespace kanvo {

namespace {

constexpr std::size_t EVENT_LETTER = 6;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_number_char(char c) { return is_digit(c) || c == '-'; }

// Converts at most SCRIPT_TOKEN_MAX characters from text[begin, end).
int token_value(const char* text, std::size_t begin, std::size_t end) {
    if (end - begin > SCRIPT_TOKEN_MAX) end = begin + SCRIPT_TOKEN_MAX;
    bool negative = begin < end && text[begin] == '-';
    if (negative) ++begin;
    // At most 11 digits, so the magnitude fits a long long.
    long long magnitude = 0;
    for (std::size_t i = begin; i < end && is_digit(text[i]); ++i) magnitude = magnitude * 10 + (text[i] - '0');
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The next token of digits and minus signs from *position; moves *position
// past the whole token.
int next_signed_token(const char* text, std::size_t length, std::size_t* position) {
    std::size_t begin = *position;
    while (begin < length && !is_number_char(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < length && is_number_char(text[end])) ++end;
    *position = end;
    return token_value(text, begin, end);
}

// The first run of digits from index 6; with allowSign, a minus sign just
// before the run belongs to it.
int first_digit_run(const char* text, std::size_t length, bool allowSign) {
    std::size_t digits = EVENT_LETTER;
    while (digits < length && !is_digit(text[digits])) ++digits;
    std::size_t end = digits;
    while (end < length && is_digit(text[end])) ++end;
    std::size_t begin = digits;
    if (allowSign && begin > EVENT_LETTER && text[begin - 1] == '-') --begin;
    return token_value(text, begin, end);
}

}  // namespace

bool is_blank_script_line(const char* text, std::size_t length) {
    return (length >= 1 && text[0] == '\n') || (length >= 2 && text[0] == '\r' && text[1] == '\n');
}

ScriptLine parse_script_line(const char* text, std::size_t length) {
    ScriptLine line;
    if (length <= EVENT_LETTER) return line;
    switch (text[EVENT_LETTER]) {
    case 'M': {
        std::size_t position = EVENT_LETTER;
        line.kind = KANVO_MOUSE;
        line.x = next_signed_token(text, length, &position);
        line.y = next_signed_token(text, length, &position);
        break;
    }
    case 'K':
        line.kind = KANVO_KBD;
        line.key = static_cast<char>(static_cast<unsigned>(first_digit_run(text, length, true)) & 0xFFu);
        break;
    case 'P':
        line.kind = KANVO_PERIODIC;
        line.ticks = first_digit_run(text, length, false);
        break;
    default:
        break;
    }
    return line;
}

}  // namespace kanvo
