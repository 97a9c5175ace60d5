# Installation helpers shared by the program folders.
include(GNUInstallDirs)

set(TARVIK_PUBLIC_URL "https://tarvik.example.org" CACHE STRING
    "Where the project's tree is published: the home page, and the screenshots under docs/")

# Installs `file` (relative to the current source folder) compressed as `name`.gz into
# `destination`, as Debian keeps manual pages and changelogs.
function(tarvik_install_gzipped file name destination)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${file} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
        COMMENT "Compressing ${name}")
    add_custom_target(gzip-${name} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()

# Installs a manual page compressed; `page` is "name.section".
function(tarvik_install_man_page page)
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
    tarvik_install_gzipped(${page} ${name} ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# Installs the Russian manual page `file` (relative to the current source folder) as
# man/ru/man<section>/`page`.gz, beside the English one of the same name.
function(tarvik_install_russian_man_page file page)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/ru/${page}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/ru
        COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${file} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
        COMMENT "Compressing the Russian ${page}")
    add_custom_target(gzip-ru-${page} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man${section})
endfunction()
