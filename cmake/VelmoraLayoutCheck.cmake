# Checks that the program's modules include and link only downwards.
#   cmake -DMODULES_DIR=<folder of module folders> -DORDER=<modules, bottom first>
#         -DLINKS=<file> -P VelmoraLayoutCheck.cmake
# ORDER is a ;- or ,-separated list. LINKS holds one line per module library,
# "vqc_<module>: <library> <library> ...". A module is a sub-folder of MODULES_DIR holding
# *.h or *.cpp files; it may include the headers of, and link, only modules before it in
# ORDER. A form (*.ui) includes the headers of the custom widgets it names, as its built header
# does. Every fault is listed and the script fails; a header name found in two modules is a
# fault too, as an include of it could not tell which one it meant.

cmake_minimum_required(VERSION 3.25)

foreach(input MODULES_DIR ORDER LINKS)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "Module layout check: -D${input}=... is missing")
    endif()
endforeach()
if(NOT IS_DIRECTORY "${MODULES_DIR}")
    message(FATAL_ERROR "Module layout check: ${MODULES_DIR} is not a folder")
endif()
if(NOT EXISTS "${LINKS}")
    message(FATAL_ERROR "Module layout check: cannot read the link list ${LINKS}")
endif()

string(REPLACE "," ";" order "${ORDER}")
set(faults)
set(ambiguous)

# Adds FAULT unless TARGET comes before MODULE in the order.
function(layout_require_below module target fault)
    list(FIND order ${module} level)
    list(FIND order ${target} target_level)
    if(level EQUAL -1 OR target_level EQUAL -1 OR target_level GREATER level)
        set(faults ${faults} "${fault}" PARENT_SCOPE)
    endif()
endfunction()

# The module folders, each with its sources and the headers (built ones too) it owns.
file(GLOB folders RELATIVE ${MODULES_DIR} ${MODULES_DIR}/*)
list(SORT folders)
set(modules)
foreach(module ${folders})
    file(GLOB_RECURSE sources_${module} ${MODULES_DIR}/${module}/*.h ${MODULES_DIR}/${module}/*.cpp)
    if(NOT IS_DIRECTORY ${MODULES_DIR}/${module} OR NOT sources_${module})
        continue()
    endif()
    list(APPEND modules ${module})
    if(NOT module IN_LIST order)
        list(APPEND faults "${module} is a module folder missing from the module order")
    endif()
    file(GLOB_RECURSE headers ${MODULES_DIR}/${module}/*.h)
    file(GLOB_RECURSE forms_${module} ${MODULES_DIR}/${module}/*.ui)
    foreach(form ${forms_${module}})
        get_filename_component(name ${form} NAME_WE)
        list(APPEND headers ui_${name}.h)
    endforeach()
    foreach(header ${headers})
        get_filename_component(name ${header} NAME)
        if(DEFINED owner_${name} AND NOT owner_${name} STREQUAL module)
            list(APPEND faults "${name} is in both ${owner_${name}} and ${module}")
            list(APPEND ambiguous ${name})
        endif()
        set(owner_${name} ${module})
    endforeach()
endforeach()

# Adds a fault when FILE of MODULE, which includes HEADER (a path or a bare name), reaches a
# module that is not below MODULE.
function(layout_check_include module file header)
    get_filename_component(header ${header} NAME)
    if(NOT DEFINED owner_${header} OR owner_${header} STREQUAL module OR header IN_LIST ambiguous)
        return()
    endif()
    set(target ${owner_${header}})
    layout_require_below(${module} ${target}
        "${file} includes ${header} of ${target}, which is not below ${module}")
    set(faults ${faults} PARENT_SCOPE)
endfunction()

foreach(module ${modules})
    foreach(source ${sources_${module}})
        file(RELATIVE_PATH file ${MODULES_DIR} ${source})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(include ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*).*" "\\1" header "${include}")
            layout_check_include(${module} ${file} ${header})
        endforeach()
    endforeach()
    foreach(form ${forms_${module}})
        file(RELATIVE_PATH file ${MODULES_DIR} ${form})
        file(READ ${form} text)
        string(REGEX MATCHALL "<header[^>]*>[^<]+</header>" headers "${text}")
        foreach(header ${headers})
            string(REGEX REPLACE "<header[^>]*>[ \t\r\n]*([^< \t\r\n]+).*" "\\1" header "${header}")
            layout_check_include(${module} ${file} ${header})
        endforeach()
    endforeach()
endforeach()

file(STRINGS ${LINKS} link_lines)
foreach(line ${link_lines})
    if(NOT line MATCHES "^vqc_([^:]+):(.*)$")
        continue()
    endif()
    set(module ${CMAKE_MATCH_1})
    separate_arguments(libraries UNIX_COMMAND "${CMAKE_MATCH_2}")
    foreach(library ${libraries})
        if(NOT library MATCHES "^vqc_(.+)$" OR CMAKE_MATCH_1 STREQUAL module)
            continue()
        endif()
        layout_require_below(${module} ${CMAKE_MATCH_1}
            "vqc_${module} links ${library}, which is not below vqc_${module}")
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Modules reach up or sideways:\n  ${text}")
endif()
