# Render library: the rasterizer, images, text and glyph cache behind view drawing.
# It knows nothing of windows or views and includes no kit header.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

add_library(platform_render STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/render/DeferredFill.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/FontFace.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/GlyphCache.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/Painter.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/PainterImage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/PixelOps.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/Utf8Decoder.cpp
)
target_include_directories(platform_render PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/render)
target_link_libraries(platform_render
    PUBLIC Threads::Threads
    PRIVATE PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
