# Base kits: messages, streams, storage, resources, bitmaps, pictures and the screen frame.
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)

add_library(platform_base STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/support/DataIO.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/app/Message.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/app/MessageCodec.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/AtomicFile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/Directory.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/Entry.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/File.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/Path.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/PathMapping.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/storage/Resources.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/interface/Bitmap.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/interface/Screen.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/translation/PictureCheck.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/translation/TranslationUtils.cpp
)
target_include_directories(platform_base PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/app
    ${CMAKE_CURRENT_SOURCE_DIR}/interface
    ${CMAKE_CURRENT_SOURCE_DIR}/storage
    ${CMAKE_CURRENT_SOURCE_DIR}/translation
)
target_link_libraries(platform_base
    PUBLIC platform_support
    PRIVATE PkgConfig::SDL2_IMAGE)

# quadrel_add_resources() for whoever embeds files.
include(${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake)
