// kSanitized: true in a build with AddressSanitizer or ThreadSanitizer, whose shadow memory
// rules out an address-space limit (they keep a limit on resident memory of their own).
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif
