# Helpers shared by every component's CMakeLists.txt.

# Adds each sub-folder of DIR that holds a CMakeLists.txt.
function(velmora_add_subdirectories dir)
    file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    list(SORT children)
    foreach(child ${children})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
            add_subdirectory(${dir}/${child})
        endif()
    endforeach()
endfunction()

# velmora_add_library(NAME [STATIC] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library whose headers are included by file name from its own folder; the export macro
# <NAME>_LIBRARY is defined while building it.
function(velmora_add_library name)
    cmake_parse_arguments(L "STATIC;SHARED" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    set(kind SHARED)
    if(L_STATIC)
        set(kind STATIC)
    endif()
    add_library(${name} ${kind} ${L_SOURCES})
    string(TOUPPER ${name} upper)
    target_compile_definitions(${name} PRIVATE ${upper}_LIBRARY)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# velmora_add_gtest(NAME LABEL label SOURCES ... [LIBS ...] [GUI])
# A GoogleTest executable run by CTest. Its main creates a QCoreApplication, or a
# QApplication with GUI (tests run with QT_QPA_PLATFORM=offscreen).
function(velmora_add_gtest name)
    cmake_parse_arguments(T "GUI" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(T_GUI)
        target_link_libraries(${name} PRIVATE velmora_testmain_gui)
    else()
        target_link_libraries(${name} PRIVATE velmora_testmain_core)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        # A hung test (a modal box nobody answers) fails after ten minutes instead of
        # holding the whole run.
        PROPERTIES LABELS "${T_LABEL}"
                   TIMEOUT 600
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_SHARED_DATA=${VELMORA_SHARED_DATA_DIR}")
endfunction()

# velmora_add_module(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One module folder of the program as a static library, linked into the executable.
function(velmora_add_module name)
    velmora_add_library(${name} STATIC ${ARGN})
    set_property(GLOBAL APPEND PROPERTY VELMORAQC_MODULES ${name})
endfunction()
