# Warnings as errors on our own code only; third-party headers come in as SYSTEM.
function(kz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 at -O3 reports std::string concatenation inside libstdc++ as an
  # overlapping memcpy (GCC PR 105651), a false positive.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # A routine that starts a fresh copy of itself is not recursion, but clang's
  # check does not know coroutines.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
  endif()
endfunction()

# One static library per folder: kz_add_library(kz_core SOURCES ... DEPS ...)
# REFLECTED marks a library whose component types register themselves from
# static initialisers (KZ_FIELDS): a program that loads scenes naming them links
# it whole (kz_link_whole). The engine's reflected libraries (under platform/)
# are listed apart from the gameplay's, so engine tests never build gameplay.
function(kz_add_library name)
  cmake_parse_arguments(ARG "REFLECTED" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  kz_warnings(${name})
  if(ARG_REFLECTED)
    set_property(GLOBAL APPEND PROPERTY KZ_REFLECTED_LIBRARIES ${name})
    set(engine_dir "${PROJECT_SOURCE_DIR}/platform")
    cmake_path(IS_PREFIX engine_dir "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE is_engine)
    if(is_engine)
      set_property(GLOBAL APPEND PROPERTY KZ_ENGINE_REFLECTED_LIBRARIES ${name})
    endif()
  endif()
endfunction()

# Links each named library whole, so every component type in it is registered.
# (Raw linker options rather than CMake's WHOLE_ARCHIVE feature, which refuses
# a library that is also an ordinary dependency of another one.)
function(kz_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE ${lib})
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
  endforeach()
endfunction()

# Links every reflected library whole: the game, and programs that play its scenes.
function(kz_link_reflected target)
  get_property(libs GLOBAL PROPERTY KZ_REFLECTED_LIBRARIES)
  kz_link_whole(${target} ${libs})
endfunction()

# A GoogleTest executable, one CTest entry that runs it from the project root in
# shuffled order (gtest prints the seed; --gtest_random_seed=N replays it).
# REFLECTED names the reflected libraries whose components its scenes use.
function(kz_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;REFLECTED" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kz_test_main GTest::gmock)
  kz_link_whole(${name} ${ARG_REFLECTED})
  kz_warnings(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_random_seed=0
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# A platform module or gameplay folder: every .cpp below it (detail/ included)
# forms library `name`; nothing is made while the folder has no sources yet.
# EXCLUDE names subfolders that build as libraries of their own.
function(kz_module name)
  cmake_parse_arguments(ARG "REFLECTED" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(reflected "")
  if(ARG_REFLECTED)
    set(reflected REFLECTED)
  endif()
  kz_add_library(${name} ${reflected} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
endfunction()

# The tests of a folder: every .cpp in it forms one GoogleTest executable.
function(kz_module_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;REFLECTED" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  kz_add_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS} REFLECTED ${ARG_REFLECTED})
endfunction()
