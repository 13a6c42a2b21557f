# Interface layer: handlers, loopers, the application, windows, views, and the display backends.
# Files join by glob; Message*.cpp (but our MessageQueue.cpp), Bitmap.cpp and Screen.cpp
# live in platform_base.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
# The SDL backend's X error handler.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)

file(GLOB interface_app_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp)
list(FILTER interface_app_sources EXCLUDE REGEX "/app/Message[^/]*\\.cpp$")
list(APPEND interface_app_sources ${CMAKE_CURRENT_SOURCE_DIR}/app/MessageQueue.cpp)
file(GLOB interface_kit_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/interface/*.cpp)
list(FILTER interface_kit_sources EXCLUDE REGEX "/interface/(Bitmap|Screen)\\.cpp$")
file(GLOB interface_backend_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/backend/*.cpp)

add_library(platform_interface STATIC
    ${interface_app_sources}
    ${interface_kit_sources}
    ${interface_backend_sources}
)
target_include_directories(platform_interface PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/support
    ${CMAKE_CURRENT_SOURCE_DIR}/app
    ${CMAKE_CURRENT_SOURCE_DIR}/interface
    ${CMAKE_CURRENT_SOURCE_DIR}/storage
    ${CMAKE_CURRENT_SOURCE_DIR}/translation
    ${CMAKE_CURRENT_SOURCE_DIR}/render
    ${CMAKE_CURRENT_SOURCE_DIR}/backend
)
target_link_libraries(platform_interface
    PUBLIC platform_base platform_render platform_support Threads::Threads
    PRIVATE PkgConfig::SDL2 PkgConfig::X11)
