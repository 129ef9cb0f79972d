#pragma once
// Symbols of the KorvelSec shared library. The library is built with hidden
// visibility so that only the cipher classes are part of its interface.
#if defined(KORVELSEC_BUILDING)
#define KORVELSEC_API __attribute__((visibility("default")))
#else
#define KORVELSEC_API
#endif
