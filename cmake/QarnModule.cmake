# One static library per folder of src/. Sources are found by glob so that a new file needs
# no edit here; dependencies name the folders this one may include.
function(qarn_module name)
    cmake_parse_arguments(M "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    # Only the module's own folder: src/<name>/**.cpp.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
    if(NOT sources)
        set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    add_library(qarn_${name} STATIC ${sources})
    target_include_directories(qarn_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    foreach(dep IN LISTS M_DEPS)
        target_link_libraries(qarn_${name} PUBLIC qarn_${dep})
    endforeach()
    target_link_libraries(qarn_${name} PUBLIC ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# One test program per folder of tests/, discovered by CTest.
function(qarn_tests name)
    cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(qarn_${name}_tests ${sources})
    target_include_directories(qarn_${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    foreach(dep IN LISTS T_DEPS)
        target_link_libraries(qarn_${name}_tests PRIVATE qarn_${dep})
    endforeach()
    target_link_libraries(qarn_${name}_tests PRIVATE qarn_testsupport GTest::gtest GTest::gmock)
    # The environment list below reaches CTest only up to its first ';', so tests also learn the
    # source folder at build time and the test main sets the headless drivers itself.
    target_compile_definitions(qarn_${name}_tests PRIVATE QARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(qarn_${name}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;QARN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
