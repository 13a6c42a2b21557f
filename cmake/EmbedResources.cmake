# quadrel_add_resources(<target> TYPE <fourcc> NAME <name> FILE <path> [TYPE ... NAME ... FILE ...])
#
# Embeds files into <target> at build time. Each file is registered under its four-character
# type and its name, so BPrivate::FindResource (storage/Resources.h) finds it; nothing is
# read from disk at run time. The generated source is an object library: an executable or
# shared library links its objects directly, and a static library passes them on to every
# consumer, so the linker cannot drop the registration the way it drops unreferenced
# archive members. The call may come from another folder than the one defining <target>.

function(quadrel_add_resources target)
    set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResources.cmake)
    set(args ${ARGN})
    list(LENGTH args count)
    math(EXPR remainder "${count} % 6")
    if(count EQUAL 0 OR NOT remainder EQUAL 0)
        message(FATAL_ERROR "quadrel_add_resources(${target}): expected groups of TYPE <fourcc> NAME <name> FILE <path>")
    endif()

    get_property(serial TARGET ${target} PROPERTY QUADREL_RESOURCE_SERIAL)
    if(NOT serial)
        set(serial 0)
    endif()
    math(EXPR next "${serial} + 1")
    set_property(TARGET ${target} PROPERTY QUADREL_RESOURCE_SERIAL ${next})
    set(stem ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources_${serial})

    set(lines "")
    set(files "")
    math(EXPR last "${count} - 1")
    foreach(at RANGE 0 ${last} 6)
        math(EXPR typeAt "${at} + 1")
        math(EXPR nameKey "${at} + 2")
        math(EXPR nameAt "${at} + 3")
        math(EXPR fileKey "${at} + 4")
        math(EXPR fileAt "${at} + 5")
        list(GET args ${at} k1)
        list(GET args ${nameKey} k2)
        list(GET args ${fileKey} k3)
        if(NOT k1 STREQUAL "TYPE" OR NOT k2 STREQUAL "NAME" OR NOT k3 STREQUAL "FILE")
            message(FATAL_ERROR "quadrel_add_resources(${target}): expected TYPE, NAME, FILE, got ${k1} ${k2} ${k3}")
        endif()
        list(GET args ${typeAt} type)
        list(GET args ${nameAt} name)
        list(GET args ${fileAt} file)
        string(LENGTH "${type}" typeLength)
        if(NOT typeLength EQUAL 4)
            message(FATAL_ERROR "quadrel_add_resources(${target}): type '${type}' is not four characters")
        endif()
        if(name STREQUAL "" OR name MATCHES "[\"\\\\|\n]")
            message(FATAL_ERROR "quadrel_add_resources(${target}): bad resource name '${name}'")
        endif()
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
            message(FATAL_ERROR "quadrel_add_resources(${target}): no file ${file}")
        endif()
        # The type as a number, first character in the most significant byte.
        string(HEX "${type}" typeHex)
        string(APPEND lines "0x${typeHex}|${name}|${file}\n")
        list(APPEND files "${file}")
    endforeach()

    file(WRITE ${stem}.list.in "${lines}")
    # Rewrite the list only when it changed, so an unchanged configure rebuilds nothing.
    configure_file(${stem}.list.in ${stem}.list COPYONLY)

    add_custom_command(
        OUTPUT ${stem}.cpp
        COMMAND ${CMAKE_COMMAND} -DLIST=${stem}.list -DOUTPUT=${stem}.cpp -P ${generator}
        DEPENDS ${files} ${stem}.list ${generator}
        COMMENT "Embedding resources into ${target}"
        VERBATIM)

    # The generated source becomes an object library here, in the calling folder, where
    # the rule that generates it is visible; the target may live in another folder.
    set(objects ${target}_resources_${serial})
    add_library(${objects} OBJECT ${stem}.cpp)
    target_link_libraries(${objects} PRIVATE platform_storage)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY" OR kind STREQUAL "INTERFACE_LIBRARY")
        target_sources(${target} INTERFACE $<TARGET_OBJECTS:${objects}>)
    else()
        target_link_libraries(${target} PRIVATE ${objects} platform_storage)
    endif()
endfunction()
