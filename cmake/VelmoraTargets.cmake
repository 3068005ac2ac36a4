# Helpers shared by every component's CMakeLists.txt.

set(VELMORA_HELP_GENERATOR_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VelmoraHelpGenerator.cmake)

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

# velmora_wrap_forms(TARGET SOURCES ...)
# Generates the ui_<form>.h of each .ui among SOURCES by a step of its own, rerun only when its
# form changes. AUTOUIC would make them in the target's autogen step, which runs after a change
# to any of its sources and leaves every ui header looking changed to Ninja: each source that
# includes one was compiled again.
function(velmora_wrap_forms target)
    set(forms ${ARGN})
    list(FILTER forms INCLUDE REGEX "\\.ui$")
    if(NOT forms)
        return()
    endif()
    qt5_wrap_ui(headers ${forms})
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    target_sources(${target} PRIVATE ${headers})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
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
    velmora_wrap_forms(${name} ${L_SOURCES})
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

set(VELMORA_LAYOUT_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VelmoraLayoutCheck.cmake)

# velmora_check_module_layout(ORDER module ...)
# Adds the test ModuleLayout: the module folders beside the calling CMakeLists.txt include
# the headers of, and link, only modules earlier in ORDER (bottom first). Call it after every
# module is defined; the links checked are those CMake resolves for each vqc_<module> target.
function(velmora_check_module_layout)
    cmake_parse_arguments(C "" "" "ORDER" ${ARGN})
    if(NOT VELMORA_BUILD_TESTS)
        return()
    endif()
    get_property(modules GLOBAL PROPERTY VELMORAQC_MODULES)
    set(content)
    foreach(module ${modules})
        string(APPEND content "${module}: $<JOIN:$<TARGET_PROPERTY:${module},LINK_LIBRARIES>, >\n")
    endforeach()
    set(links ${CMAKE_BINARY_DIR}/velmoraqc_module_links.txt)
    file(GENERATE OUTPUT ${links} CONTENT "${content}")
    # A ;-list would split into several arguments of the test's command.
    string(REPLACE ";" "," order "${C_ORDER}")
    add_test(NAME ModuleLayout
        COMMAND ${CMAKE_COMMAND} -DMODULES_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DORDER=${order}
                -DLINKS=${links} -P ${VELMORA_LAYOUT_CHECK_SCRIPT})
    set_tests_properties(ModuleLayout PROPERTIES LABELS layout)
endfunction()

# velmora_add_help_collection(TARGET QHP file.qhp QHCP file.qhcp OUTPUT file.qhc
#                             [FILES ...] [PAGES ...])
# Builds the compressed help (named after the .qhp, beside OUTPUT) and the collection OUTPUT
# that registers it, with qhelpgenerator, as target TARGET built by default; both are installed
# to <prefix>/doc/. QHCP is the language's own collection project (its viewer title, start
# page and about text); it names the compressed help by the .qhp's name with the suffix .qch,
# and the FILES it reads (the about text) relative to itself: they are copied beside it.
# PAGES are the files the help is made of, for rebuilding. A warning of qhelpgenerator (a
# missing file, a link to a file outside the help) fails the build. Without qhelpgenerator
# nothing is built.
function(velmora_add_help_collection target)
    cmake_parse_arguments(H "" "QHP;QHCP;OUTPUT" "FILES;PAGES" ${ARGN})
    find_program(QHELPGENERATOR_EXECUTABLE qhelpgenerator PATHS /usr/lib/qt5/bin)
    if(NOT QHELPGENERATOR_EXECUTABLE)
        message(WARNING "qhelpgenerator not found: ${target} is not built")
        return()
    endif()
    get_filename_component(qhp ${H_QHP} ABSOLUTE)
    get_filename_component(qhcp_source ${H_QHCP} ABSOLUTE)
    get_filename_component(output_dir ${H_OUTPUT} DIRECTORY)
    get_filename_component(output_name ${H_OUTPUT} NAME_WLE)
    get_filename_component(qch_name ${qhp} NAME_WLE)
    set(qch ${output_dir}/${qch_name}.qch)
    # The collection project names the compressed help relative to itself.
    set(qhcp ${output_dir}/${output_name}.qhcp)
    configure_file(${qhcp_source} ${qhcp} COPYONLY)
    set(project_files ${qhcp})
    foreach(file ${H_FILES})
        get_filename_component(name ${file} NAME)
        configure_file(${file} ${output_dir}/${name} COPYONLY)
        list(APPEND project_files ${output_dir}/${name})
    endforeach()
    set(generate ${CMAKE_COMMAND} -DQHELPGENERATOR=${QHELPGENERATOR_EXECUTABLE})
    set(script -P ${VELMORA_HELP_GENERATOR_SCRIPT})
    add_custom_command(
        OUTPUT ${H_OUTPUT} ${qch}
        # A stale collection would keep the old registration.
        COMMAND ${CMAKE_COMMAND} -E remove -f ${qch} ${H_OUTPUT}
        COMMAND ${generate} -DINPUT=${qhp} -DOUTPUT=${qch} -DCHECK_LINKS=ON ${script}
        COMMAND ${generate} -DINPUT=${qhcp} -DOUTPUT=${H_OUTPUT} ${script}
        DEPENDS ${qhp} ${project_files} ${H_PAGES} ${VELMORA_HELP_GENERATOR_SCRIPT}
        COMMENT "Building the help collection ${H_OUTPUT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${H_OUTPUT})
    install(FILES ${H_OUTPUT} ${qch} DESTINATION doc)
endfunction()

# velmora_add_bench_smoke(TARGET LABEL label ARGS ...)
# Keeps a benchmark from rotting: one run of TARGET with ARGS (a tiny size) under CTest's
# "bench-smoke" label and the component's LABEL; no timing is checked.
function(velmora_add_bench_smoke target)
    cmake_parse_arguments(B "" "LABEL" "ARGS" ${ARGN})
    if(NOT VELMORA_BUILD_TESTS)
        return()
    endif()
    add_test(NAME ${target}_tiny COMMAND ${target} ${B_ARGS})
    set_tests_properties(${target}_tiny PROPERTIES LABELS "${B_LABEL};bench-smoke"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
