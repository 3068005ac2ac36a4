# Runs the module layout check (CHECK_SCRIPT) on small trees written under WORK_DIR: three
# modules low, mid and top (bottom first) that include and link downwards, changed by each
# case to break the order in one way; then a small project that adds the check as the program
# does.

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})

# Writes the downward tree into DIR: headers included by bare name, by path and with <>, a
# form's built header, a form naming a custom widget of a lower module, and a folder without
# sources that is no module.
function(write_clean_tree dir)
    file(WRITE ${dir}/low/lowbase.h "#pragma once\n#include <QString>\n")
    file(WRITE ${dir}/low/lowbase.cpp "#include \"lowbase.h\"\n")
    file(WRITE ${dir}/low/lowform.ui "<ui/>\n")
    file(WRITE ${dir}/mid/midpart.h
        "#pragma once\n#include \"lowbase.h\"\n// #include \"topwindow.h\" is no include\n")
    file(WRITE ${dir}/mid/midpart.cpp "#include \"midpart.h\"\n#include \"ui_lowform.h\"\n")
    file(WRITE ${dir}/top/topform.ui
        "<ui><customwidgets><customwidget><class>MidPart</class>\n"
        "<header>mid/midpart.h</header></customwidget></customwidgets></ui>\n")
    file(WRITE ${dir}/top/topwindow.cpp
        "#include <midpart.h>\n  #  include \"sub/lowbase.h\"\n#include \"ui_topform.h\"\n")
    file(WRITE ${dir}/top/topwindow.h "#pragma once\n")
    file(WRITE ${dir}/doc/index.html "<html/>\n")
    file(WRITE ${dir}/links.txt
        "vqc_low: Qt5::Core\nvqc_mid: vqc_low Qt5::Widgets\nvqc_top: vqc_mid vqc_low\n")
endfunction()

# Records a fault of case NAME unless it passed (RESULT 0) without EXPECTED faults, or failed
# with each EXPECTED fault and no other in its OUTPUT.
function(expect_outcome name result output)
    set(fault)
    if(NOT ARGN AND NOT result EQUAL 0)
        set(fault "fails where it should pass:\n${output}")
    elseif(ARGN AND result EQUAL 0)
        set(fault "passes where it should fail\n")
    endif()
    foreach(expected ${ARGN})
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            string(APPEND fault "does not say \"${expected}\" in:\n${output}")
        endif()
    endforeach()
    # The check lists its faults one to a line, indented, under its heading.
    string(FIND "${output}" "Modules reach up or sideways:" heading)
    set(listed)
    if(heading GREATER -1)
        string(SUBSTRING "${output}" ${heading} -1 faults)
        string(REGEX MATCHALL "\n    [^\n]+" listed "${faults}")
    endif()
    foreach(line ${listed})
        string(STRIP "${line}" line)
        if(NOT line IN_LIST ARGN)
            string(APPEND fault "also says \"${line}\"\n")
        endif()
    endforeach()
    if(fault)
        set_property(GLOBAL APPEND_STRING PROPERTY layout_failures "${name}: ${fault}\n")
    endif()
endfunction()

# layout_case(NAME [ORDER module ...] [FILES path text ...] [LINKS text | NO_LINKS]
#             [EXPECT fault ...])
# Checks a clean tree changed by FILES (paths under the modules' folder) and LINKS (the link
# list's text, or no list with NO_LINKS), with ORDER (low,mid,top by default): it must pass
# without EXPECT, else fail naming each EXPECT fault.
function(layout_case name)
    cmake_parse_arguments(C "NO_LINKS" "LINKS" "ORDER;FILES;EXPECT" ${ARGN})
    if(NOT DEFINED C_ORDER)
        set(C_ORDER low,mid,top)
    endif()
    set(dir ${WORK_DIR}/${name})
    write_clean_tree(${dir})
    while(C_FILES)
        list(POP_FRONT C_FILES path text)
        file(WRITE ${dir}/${path} "${text}\n")
    endwhile()
    if(DEFINED C_LINKS)
        file(WRITE ${dir}/links.txt "${C_LINKS}\n")
    elseif(C_NO_LINKS)
        file(REMOVE ${dir}/links.txt)
    endif()
    # Kept one argument, as a shell passes "-DORDER=low;mid;top".
    string(REPLACE ";" "\\;" order "${C_ORDER}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DMODULES_DIR=${dir} -DORDER=${order} -DLINKS=${dir}/links.txt
                -P ${CHECK_SCRIPT}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    expect_outcome(${name} "${result}" "${output}" ${C_EXPECT})
endfunction()

layout_case(clean)
layout_case(order_as_list ORDER low mid top)
layout_case(upward_include
    FILES low/lowextra.cpp "#include \"lowbase.h\"\n#include <mid/midpart.h>"
    EXPECT "low/lowextra.cpp includes midpart.h of mid, which is not below low")
layout_case(upward_form_header
    FILES mid/midview.cpp "#include \"ui_topform.h\""
    EXPECT "mid/midview.cpp includes ui_topform.h of top, which is not below mid")
layout_case(upward_custom_widget
    FILES low/lowform.ui
          "<ui><customwidgets>\n<customwidget><class>TopWindow</class>\n<header location=\"global\">\n  topwindow.h\n</header>\n</customwidget>\n</customwidgets></ui>"
    EXPECT "low/lowform.ui includes topwindow.h of top, which is not below low")
layout_case(unplaced_module
    FILES side/sidepart.h "#pragma once" mid/midpart.cpp "#include \"sidepart.h\""
    EXPECT "side is a module folder missing from the module order"
           "mid/midpart.cpp includes sidepart.h of side, which is not below mid")
layout_case(upward_links
    LINKS "vqc_low: vqc_mid\nvqc_mid: vqc_low vqc_top\nvqc_top: vqc_low vqc_side"
    EXPECT "vqc_low links vqc_mid, which is not below vqc_low"
           "vqc_mid links vqc_top, which is not below vqc_mid"
           "vqc_top links vqc_side, which is not below vqc_top")
layout_case(header_in_two_modules
    FILES top/lowbase.h "#pragma once"
    EXPECT "lowbase.h is in both low and top")
layout_case(missing_link_list NO_LINKS
    EXPECT "cannot read the link list")

# The whole road: a project of the three modules configured with the layout test, whose link
# list comes from the targets, a private link too.
set(project ${WORK_DIR}/project)
write_clean_tree(${project})
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(LayoutProbe LANGUAGES CXX)
set(VELMORA_BUILD_TESTS ON)
enable_testing()
include(${TARGETS_SCRIPT})
velmora_add_module(vqc_low SOURCES low/lowbase.cpp PRIVATE_LIBS vqc_top)
velmora_add_module(vqc_mid SOURCES mid/midpart.cpp PUBLIC_LIBS vqc_low)
velmora_add_module(vqc_top SOURCES top/topwindow.cpp PUBLIC_LIBS vqc_mid)
velmora_check_module_layout(ORDER low mid top)
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}-build -G ${GENERATOR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
expect_outcome(project_configure "${result}" "${output}")
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${project}-build -R ^ModuleLayout$ --output-on-failure
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
expect_outcome(project_test "${result}" "${output}"
    "vqc_low links vqc_top, which is not below vqc_low")

get_property(failures GLOBAL PROPERTY layout_failures)
if(failures)
    message(FATAL_ERROR "The module layout check is wrong:\n${failures}")
endif()
