#pragma once

namespace platform {

// Whether the memory checkers (AddressSanitizer, MemorySanitizer) watch this build: they want
// every object freed at the end, and reserve far more address space than a tight limit leaves.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kMemoryChecked = true;
#else
inline constexpr bool kMemoryChecked = false;
#endif
#else
inline constexpr bool kMemoryChecked = false;
#endif

}  // namespace platform
