#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "app/host/ProcessMemory.h"

namespace {

// A sanitizer brings its own allocator, which keeps freed memory aside on purpose.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// Through a pointer the compiler cannot see through, so no allocation is folded away.
void* (*volatile allocate)(size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

size_t MappedBytes() { return mallinfo2().hblkhd; }

// Once a big buffer has been dropped, the next one of about its size must still be mapped apart
// (and so go back to the system when dropped), not carved out of the heap and kept there.
TEST(ProcessMemory, BigBuffersStayOutOfTheHeapAfterOneIsDropped) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator is not the one the apps run with";
  Host::ProcessMemory::GiveBackLargeBuffers();
  for (const size_t size : {size_t{8} << 20, size_t{1} << 20, Host::ProcessMemory::largeBuffer}) {
    SCOPED_TRACE(size);
    void* first = allocate(size);
    std::memset(first, 1, size);
    release(first);
    const size_t before = MappedBytes();
    void* second = allocate(size);
    std::memset(second, 2, size);
    EXPECT_GE(MappedBytes(), before + size) << "mapped on its own";
    release(second);
    EXPECT_LT(MappedBytes(), before + size) << "and given back when dropped";
  }
}

}  // namespace
