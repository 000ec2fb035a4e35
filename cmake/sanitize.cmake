# -DSANITIZE=address: AddressSanitizer with UndefinedBehaviorSanitizer, any
# undefined behaviour ending the program. -DSANITIZE=thread: ThreadSanitizer.
# Applies to every target below the top-level directory, compile and link.
set(SANITIZE "" CACHE STRING "Sanitizers to build with: address (with undefined) or thread")
set_property(CACHE SANITIZE PROPERTY STRINGS "" address thread)

if(SANITIZE STREQUAL "address")
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
elseif(SANITIZE STREQUAL "thread")
  set(sanitize_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT SANITIZE STREQUAL "")
  message(FATAL_ERROR "SANITIZE must be address or thread, not '${SANITIZE}'")
endif()

if(sanitize_flags)
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
  # Code that would run before the sanitizer's runtime is up (ifunc
  # resolvers) takes another path under this.
  add_compile_definitions(INTEGRALI_SANITIZED)
endif()
