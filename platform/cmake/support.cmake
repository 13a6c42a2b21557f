# Support kit: status codes, integer types, strings, lists, locks, time, the stop.
add_library(platform_support STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/support/Errors.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/List.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/Locker.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/OS.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/String.cpp
)
target_include_directories(platform_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(platform_support PUBLIC Threads::Threads)
