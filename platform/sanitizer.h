#pragma once
// LUNAQIR_SANITIZED is defined where AddressSanitizer is built in: GCC
// says so by a macro, Clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define LUNAQIR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUNAQIR_SANITIZED 1
#endif
#endif
