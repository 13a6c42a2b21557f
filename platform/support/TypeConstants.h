// Type codes of message fields: four characters, the first in the most significant byte.
#pragma once

#include <SupportDefs.h>

// Packs each code into a 32-bit number at compile time, so "BOOL" becomes 0x424F4F4C. FourCC
// accepts only an array of five chars, four and the NUL, so a literal of another length does not
// compile.
enum : type_code
{
    B_ANY_TYPE = FourCC("ANYT"),
    B_BOOL_TYPE = FourCC("BOOL"),
    B_CHAR_TYPE = FourCC("CHAR"),
    B_DOUBLE_TYPE = FourCC("DBLE"),
    B_FLOAT_TYPE = FourCC("FLOT"),
    B_INT8_TYPE = FourCC("BYTE"),
    B_INT16_TYPE = FourCC("SHRT"),
    // The letters needn't match the constant's name: 32 bits is LONG, 64 is LLNG.
    B_INT32_TYPE = FourCC("LONG"),
    B_INT64_TYPE = FourCC("LLNG"),
    B_UINT8_TYPE = FourCC("UBYT"),
    B_UINT16_TYPE = FourCC("USHT"),
    B_UINT32_TYPE = FourCC("ULNG"),
    B_UINT64_TYPE = FourCC("ULLG"),
    B_MESSAGE_TYPE = FourCC("MSGG"),
    B_MIME_TYPE = FourCC("MIME"),
    B_POINT_TYPE = FourCC("BPNT"),
    B_POINTER_TYPE = FourCC("PNTR"),
    B_RAW_TYPE = FourCC("RAWT"),
    B_RECT_TYPE = FourCC("RECT"),
    B_REF_TYPE = FourCC("RREF"),
    B_RGB_COLOR_TYPE = FourCC("RGBC"),
    B_STRING_TYPE = FourCC("CSTR"),
};
