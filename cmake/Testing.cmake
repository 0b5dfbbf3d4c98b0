# add_qt_gtest(NAME SOURCES...): a GoogleTest program with a headless QApplication
# (tests/support/test_platform.h); every test case runs as its own CTest test. Under
# CTest a platform left set by the desktop session is dropped, so that every run
# takes the headless desktop.
function(add_qt_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE qt_test_main GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:")
endfunction()

# add_core_gtest(NAME SOURCES...): a GoogleTest program for the core layer, on a
# QCoreApplication; it links the core library and Qt's core module, nothing more
# (the test layering_core_tests_link_core_only checks that).
function(add_core_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE core core_test_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  set_property(GLOBAL APPEND PROPERTY CORE_TEST_PROGRAMS ${name})
endfunction()

# add_project_benchmark(NAME SOURCES...): a Google Benchmark program with a headless
# QApplication, put in build/benchmarks where the test script runs every one.
function(add_project_benchmark name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE qt_bench_main benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()

# add_window_test(NAME SCRIPT PROGRAM_TARGET [MORE_PROGRAM_TARGETS...]): a test that
# drives the real program windows under a private X server with real mouse events.
# The script gets each program and its run folder, in the order given. Registered
# twice: as NAME on a bare X server and as NAME_wm under the openbox window manager,
# whose frames and focus a desktop has.
function(add_window_test name script program)
  # PYTHON names another interpreter, such as the system's one that has pyatspi.
  cmake_parse_arguments(PARSE_ARGV 3 WINDOW_TEST "" "PYTHON" "")
  if(NOT WINDOW_TEST_PYTHON)
    set(WINDOW_TEST_PYTHON python3)
  endif()
  set(programs)
  foreach(target ${program} ${WINDOW_TEST_UNPARSED_ARGUMENTS})
    list(APPEND programs $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}>/run)
  endforeach()
  foreach(manager IN ITEMS none openbox)
    set(test ${name})
    if(manager STREQUAL openbox)
      set(test ${name}_wm)
    endif()
    add_test(NAME ${test} COMMAND ${WINDOW_TEST_PYTHON} ${script} ${programs})
    # Real windows and real keys: run alone, so that a busy machine loses no event.
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS window RUN_SERIAL TRUE
      ENVIRONMENT "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/e2e;E2E_WINDOW_MANAGER=${manager}")
  endforeach()
endfunction()
