# Installation helpers shared by the program folders.
include(GNUInstallDirs)

set(TARVIK_PUBLIC_URL "https://tarvik.example.org" CACHE STRING
    "Where the project's tree is published: the home page, and the screenshots under docs/")

# Installs a manual page compressed, as Debian keeps them; `page` is "name.section".
function(tarvik_install_man_page page)
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${page} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page}
        COMMENT "Compressing the manual page ${name}")
    add_custom_target(man-${name} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
