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

# scorvo_test_area(AREA [TIMEOUT SECONDS] LIBS...)
#   One Qt Test executable per area, of every tests/AREA/*.cpp, run by the shared main. CTest runs
#   each registered test class as an entry of its own, AREA.Class (so `ctest -R '^AREA\.'` runs the
#   area and `ctest -j` runs its classes side by side), each within TIMEOUT seconds (600 unless
#   given). The entry AREA.classes fails when the executable registers a class that has no entry.
function(scorvo_test_area area)
    cmake_parse_arguments(PARSE_ARGV 1 _arg "" "TIMEOUT" "")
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
    foreach(_class ${_classes})
        add_test(NAME ${area}.${_class} COMMAND ${_exe} --class ${_class})
        set_tests_properties(${area}.${_class} PROPERTIES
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
