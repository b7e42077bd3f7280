# cmake -DEXECUTABLE=test_AREA -DCLASSES=A,B -P CheckTestClasses.cmake
#   Fails unless the test executable registers exactly the classes CTest has an entry for.
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${EXECUTABLE} --list-classes
    OUTPUT_VARIABLE _listed RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --list-classes failed: ${_result}")
endif()
string(REGEX REPLACE "\n$" "" _listed "${_listed}")
string(REPLACE "\n" ";" _listed "${_listed}")
string(REPLACE "," ";" _expected "${CLASSES}")
set(_missing)
foreach(_class ${_listed})
    if(NOT _class IN_LIST _expected)
        list(APPEND _missing ${_class})
    endif()
endforeach()
set(_stale)
foreach(_class ${_expected})
    if(NOT _class IN_LIST _listed)
        list(APPEND _stale ${_class})
    endif()
endforeach()
if(_missing OR _stale)
    message(FATAL_ERROR "Test classes without a CTest entry: ${_missing}\n"
                        "CTest entries without a registered class: ${_stale}\n"
                        "Keep each SCORVO_TEST_CLASS(X) on a line of its own in a .cpp of the area.")
endif()
