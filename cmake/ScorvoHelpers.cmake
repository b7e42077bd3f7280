# scorvo_core_library(NAME DIR LIBS...)
#   A static library of every .cpp directly in DIR. It must never link QtWidgets.
function(scorvo_core_library name dir)
    file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT _sources)
        return()
    endif()
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# scorvo_ui_library(NAME DIR LIBS...)
#   A static library of the windows in DIR/ui (sources and .ui forms from forms/).
function(scorvo_ui_library name dir)
    file(GLOB _sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
    if(NOT _sources)
        return()
    endif()
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN} Qt6::Widgets)
endfunction()

# scorvo_registered_test_classes(OUT SOURCES...)
#   The classes registered with SCORVO_TEST_CLASS(X), each on a line of its own, in SOURCES.
function(scorvo_registered_test_classes out)
    set(_classes)
    foreach(_source ${ARGN})
        file(STRINGS ${_source} _lines REGEX "^[ \t]*SCORVO_TEST_CLASS\\([A-Za-z0-9_]+\\)")
        foreach(_line ${_lines})
            string(REGEX REPLACE "^[ \t]*SCORVO_TEST_CLASS\\(([A-Za-z0-9_]+)\\).*$" "\\1" _class "${_line}")
            list(APPEND _classes ${_class})
        endforeach()
    endforeach()
    set(${out} ${_classes} PARENT_SCOPE)
endfunction()

# scorvo_test_area(AREA LIBS... [TIMEOUT SECONDS] [PARTS Class:N...])
#   One Qt Test executable per area, of every tests/AREA/*.cpp, run by the shared main. CTest runs
#   each registered test class as an entry of its own, AREA.Class (so `ctest -R '^AREA\.'` runs the
#   area and `ctest -j` runs its classes side by side), each within TIMEOUT seconds (600 unless
#   given). A class named in PARTS runs as N entries instead, AREA.Class.part1 to .partN, each of
#   every Nth of its test functions. The entry AREA.classes fails when the executable registers a
#   class that has no entry.
function(scorvo_test_area area)
    cmake_parse_arguments(PARSE_ARGV 1 _arg "" "TIMEOUT" "PARTS")
    if(NOT _arg_TIMEOUT)
        set(_arg_TIMEOUT 600)
    endif()
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(_exe test_${area})
    add_executable(${_exe} ${_sources})
    target_link_libraries(${_exe} PRIVATE scorvo_test_support ${_arg_UNPARSED_ARGUMENTS})

    # A class added to a file already there must get its entry too: configure again when one changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sources})
    scorvo_registered_test_classes(_classes ${_sources})
    foreach(_split ${_arg_PARTS})
        string(REGEX REPLACE ":.*" "" _split_class "${_split}")
        if(NOT _split MATCHES "^[A-Za-z0-9_]+:[1-9][0-9]*$" OR NOT _split_class IN_LIST _classes)
            message(FATAL_ERROR "PARTS ${_split}: no test class of ${area} split in N parts")
        endif()
    endforeach()
    foreach(_class ${_classes})
        set(_parts 0)
        foreach(_split ${_arg_PARTS})
            if(_split MATCHES "^${_class}:([0-9]+)$")
                set(_parts ${CMAKE_MATCH_1})
            endif()
        endforeach()
        if(_parts GREATER 0)
            set(_entries)
            foreach(_part RANGE 1 ${_parts})
                add_test(NAME ${area}.${_class}.part${_part}
                    COMMAND ${_exe} --class ${_class} --part ${_part}/${_parts})
                list(APPEND _entries ${area}.${_class}.part${_part})
            endforeach()
        else()
            add_test(NAME ${area}.${_class} COMMAND ${_exe} --class ${_class})
            set(_entries ${area}.${_class})
        endif()
        set_tests_properties(${_entries} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SCORVO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            TIMEOUT ${_arg_TIMEOUT})
    endforeach()
    string(REPLACE ";" "," _class_list "${_classes}")
    add_test(NAME ${area}.classes
        COMMAND ${CMAKE_COMMAND} -DEXECUTABLE=$<TARGET_FILE:${_exe}> -DCLASSES=${_class_list}
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckTestClasses.cmake)
    set_tests_properties(${area}.classes PROPERTIES TIMEOUT 60)
endfunction()
