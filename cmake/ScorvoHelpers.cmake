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

# scorvo_test_area(AREA LIBS...)
#   One Qt Test executable per area: every tests/AREA/*.cpp, run by the shared main
#   that executes each registered test class in turn.
function(scorvo_test_area area)
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(_exe test_${area})
    add_executable(${_exe} ${_sources})
    target_link_libraries(${_exe} PRIVATE scorvo_test_support ${ARGN})
    add_test(NAME ${area} COMMAND ${_exe})
    set_tests_properties(${area} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SCORVO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        TIMEOUT 600)
endfunction()
