# Helpers shared by every folder: libraries, programs and their tests are declared the same way.

# Precompiled headers: the Qt headers nearly every file includes, compiled once for the whole tree
# and reused by every target (every target is compiled with the same flags). A library's code is
# position independent (-fPIC) and a program's is a position-independent executable (-fPIE); GCC
# takes a precompiled header only with the setting it was made with, so programs have their own.
set(ORDIX_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
    <QtCore/QVariant> <QtCore/QObject> <QtCore/QDateTime> <QtCore/QStringList> <memory> <functional>
    <optional> <vector>)
set(ORDIX_PCH_WIDGETS ${ORDIX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLayout>)
if(ORDIX_PCH)
  add_library(ordix_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/pch.cpp)
  target_link_libraries(ordix_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(ordix_pch_core PRIVATE ${ORDIX_PCH_CORE})
  add_library(ordix_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/pch.cpp)
  target_link_libraries(ordix_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(ordix_pch_widgets PRIVATE ${ORDIX_PCH_WIDGETS})
  add_executable(ordix_pch_programs ${CMAKE_CURRENT_LIST_DIR}/pch/pchmain.cpp)
  target_link_libraries(ordix_pch_programs PRIVATE Qt6::Widgets)
  target_precompile_headers(ordix_pch_programs PRIVATE ${ORDIX_PCH_WIDGETS})
  set_target_properties(ordix_pch_core ordix_pch_widgets ordix_pch_programs PROPERTIES AUTOMOC OFF)
  # clang's precompiled header holds the build folder's path, so its bytes differ in every clone, and
  # ccache, which hashes the bytes of a precompiled header a compile reads, would find nothing that a
  # build in another folder compiled. ccache hashes a checksum file beside the header instead
  # (pch_external_checksum): what the header is made of, without the path. A compile that reads the
  # header lists the headers inside it in its dependency file, so a changed Qt header still misses.
  # The headers themselves are not taken from the cache: one made in another folder would name that
  # folder's files.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    foreach(kind core widgets programs)
      set(headers ${ORDIX_PCH_WIDGETS})
      if(kind STREQUAL "core")
        set(headers ${ORDIX_PCH_CORE})
      endif()
      string(SHA256 sum "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} Qt ${Qt6_VERSION} ${kind} \
${headers} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${ORDIX_WERROR} ${ORDIX_SANITIZE}")
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CMakeFiles/ordix_pch_${kind}.dir/cmake_pch.hxx.pch.sum
           CONTENT "${sum}\n")
      set_target_properties(ordix_pch_${kind} PROPERTIES CXX_COMPILER_LAUNCHER "")
    endforeach()
  endif()
endif()

function(ordix_pch target kind)
  if(NOT ORDIX_PCH)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(pch ordix_pch_programs)
  elseif(kind STREQUAL "widgets")
    set(pch ordix_pch_widgets)
  else()
    set(pch ordix_pch_core)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # CMake hands clang the header through -Xclang, whose path ccache cannot make relative, so every
    # clone would have compiles of its own. clang's driver takes `-include <header>` and reads the
    # precompiled <header>.pch beside it by itself; ccache makes that path relative.
    target_compile_options(${target} PRIVATE -Winvalid-pch
                           "SHELL:-include ${CMAKE_BINARY_DIR}/CMakeFiles/${pch}.dir/cmake_pch.hxx")
    add_dependencies(${target} ${pch})
  else()
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# Automoc does not notice a source that a glob adds to a built tree (its step only follows the
# sources it scanned before). When a target's source list changes, its autogen stamp is removed at
# configure time, so the next build scans again.
function(ordix_autogen_follows target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${ARGN}")
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${content}")
  endif()
endfunction()

# Unity builds: each library compiles its .cpp files in batches of
# ORDIX_UNITY_BATCH (one translation unit per batch), so the headers they share are parsed and their
# templates instantiated once per batch instead of once per file. The batch files are written by us
# rather than by CMake's UNITY_BUILD, whose batches include each file by its absolute path: that
# path lands in __FILE__ (every QVERIFY) and in the compiler's input, so a clone in another folder
# would miss the compiler cache. Ours include each file by its path relative to the batch, the same
# in every clone.
#
# Files of one target may share a batch in any combination (batches move as files are added), so
# a file whose file-local names clash with those of another file of its target (two helpers
# `u8()` in anonymous namespaces, a macro left defined) is compiled on its own: its path from the
# top of the tree goes into cmake/own-units.txt, or its folder's CMakeLists.txt says
#   set_source_files_properties(tests/test_x.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Renaming the clashing helper so it says what it does brings the file back into the batches.
# A file with its own compile definitions or options is compiled on its own too.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/own-units.txt ORDIX_OWN_UNITS REGEX "^[^#]")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/own-units.txt)
function(ordix_unity target)
  if(ORDIX_UNITY)
    # At the end of the folder, so a property set after the target was declared still counts.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL ordix_unity_batches [[${target}]])")
  endif()
endfunction()

function(ordix_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(units "")
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH from_top ${CMAKE_SOURCE_DIR} ${path})
    if(from_top IN_LIST ORDIX_OWN_UNITS)
      continue()
    endif()
    set(own OFF)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES
                     GENERATED HEADER_FILE_ONLY)
      get_source_file_property(value ${path} ${property})
      if(value)
        set(own ON)
      endif()
    endforeach()
    if(NOT own)
      list(APPEND units ${path})
    endif()
  endforeach()
  list(LENGTH units count)
  if(count LESS 2)
    return()
  endif()
  list(SORT units)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(batches "")
  set(index 0)
  while(units)
    list(SUBLIST units 0 ${ORDIX_UNITY_BATCH} batch)
    list(LENGTH batch taken)
    list(LENGTH units left)
    if(taken LESS left)
      list(SUBLIST units ${taken} -1 units)
    else()
      set(units "")
    endif()
    set(content "// Generated by the build: one translation unit of ${target}.\n")
    foreach(path ${batch})
      file(RELATIVE_PATH relative ${dir} ${path})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    # Written only when it changes, so configuring again rebuilds nothing.
    file(CONFIGURE OUTPUT ${dir}/unity_${index}.cpp CONTENT "${content}")
    list(APPEND batches ${dir}/unity_${index}.cpp)
    set_source_files_properties(${batch} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR index "${index} + 1")
  endwhile()
  # Batches left from a larger file list would only confuse a reader of the build folder.
  file(GLOB written ${dir}/unity_*.cpp)
  list(REMOVE_ITEM written ${batches})
  if(written)
    file(REMOVE ${written})
  endif()
  target_sources(${target} PRIVATE ${batches})
  # GCC takes an included .cpp for a header and warns of a class whose member's type is file-local
  # there (a header's class would be one class in every file that includes it); here it is not.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# ordix_library(NAME <target> [WIDGETS] [SOURCES ...] [FOLDERS ...] LIBS ...)
# With no SOURCES, every .cpp/.h/.qrc beside the CMakeLists.txt (not in tests/) is taken, and with
# FOLDERS those of each named sub-folder too. Other folders include a sub-folder's header by its
# path ("query/tclientquery.h"), so an include line says where the header lives.
function(ordix_library)
  cmake_parse_arguments(A "WIDGETS" "NAME" "SOURCES;LIBS;FOLDERS" ${ARGN})
  if(NOT A_SOURCES)
    foreach(dir . ${A_FOLDERS})
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
      list(APPEND A_SOURCES ${found})
    endforeach()
    list(FILTER A_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  endif()
  add_library(${A_NAME} STATIC ${A_SOURCES})
  # The client's composition (client/app) links every client library declared before it.
  if(A_NAME MATCHES "^ordix_client_" AND NOT A_NAME STREQUAL "ordix_client_app")
    set_property(GLOBAL APPEND PROPERTY ORDIX_CLIENT_LIBRARIES ${A_NAME})
  endif()
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
  ordix_autogen_follows(${A_NAME} ${A_SOURCES})
  ordix_unity(${A_NAME})
  if(A_WIDGETS)
    ordix_pch(${A_NAME} widgets)
  else()
    ordix_pch(${A_NAME} core)
  endif()
endfunction()

# ordix_tests(NAME <exe> LIBS ...): one executable from tests/test_*.cpp; one CTest test per file,
# so ctest runs the files in parallel. A file registers its test class with ORDIX_TEST (testkit).
function(ordix_tests)
  cmake_parse_arguments(A "" "NAME" "LIBS;EXTRA" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/test_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT files)
    return()
  endif()
  add_executable(${A_NAME} ${files} ${helpers} ${A_EXTRA})
  target_link_libraries(${A_NAME} PRIVATE ordix_testkit ordix_testmain ${A_LIBS} Qt6::Test)
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  ordix_autogen_follows(${A_NAME} ${files} ${helpers})
  ordix_unity(${A_NAME})
  ordix_pch(${A_NAME} widgets)
  foreach(f ${files})
    get_filename_component(stem ${f} NAME_WE)
    add_test(NAME ${A_NAME}.${stem} COMMAND ${A_NAME} --file ${stem})
    ordix_test_properties(${A_NAME}.${stem})
  endforeach()
endfunction()

# The environment and the time limit of a test program's run.
function(ordix_test_properties test)
  # Instrumented code runs a few times slower: a test that sets up many demo databases needs longer
  # there, for the whole program and for each test function (Qt's own limit).
  set(timeout 300)
  set(environment "QT_QPA_PLATFORM=offscreen;ORDIX_TEST=1;LC_ALL=C.UTF-8")
  if(ORDIX_SANITIZE)
    set(timeout 1200)
    list(APPEND environment "QTEST_FUNCTION_TIMEOUT=1200000")
  endif()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout})
endfunction()

# ordix_xcb_tests(<exe> <stem> [SCREEN WxH] [test functions...]): the test file's functions (all
# without any) run once more on the xcb platform under a display server of their own with the
# installed fonts (testkit/run-on-xvfb.sh), as <exe>.<stem>.xcb, on a screen of 1600x1000; with
# SCREEN on a screen of that size, as <exe>.<stem>.xcb-WxH. Skipped with the reason where Xvfb is
# missing.
function(ordix_xcb_tests exe stem)
  cmake_parse_arguments(A "" "SCREEN" "" ${ARGN})
  if(NOT TARGET ${exe})
    return()
  endif()
  set(name ${exe}.${stem}.xcb)
  set(screen "")
  if(A_SCREEN)
    set(name ${name}-${A_SCREEN})
    set(screen --screen ${A_SCREEN})
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/testkit/run-on-xvfb.sh ${screen} $<TARGET_FILE:${exe}> --file ${stem}
                   ${A_UNPARSED_ARGUMENTS})
  ordix_test_properties(${name})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# ordix_program(NAME <exe> SOURCES ... LIBS ...)
function(ordix_program)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
endfunction()

# ordix_library_traits(<test> [EXCEPT <folder>...]): the trait tables of the client libraries
# (client/<folder>/*traits.cpp) compiled into the test of a folder below them (core, list, shell),
# whose fixtures' registries then hold every library's rows as the composition's do
# (testkit/client/librarytraits.h). EXCEPT: the folders whose library the test links already.
function(ordix_library_traits target)
  cmake_parse_arguments(A "" "" "EXCEPT" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/client/*/*traits.cpp)
  set(folders "")
  foreach(f ${files})
    get_filename_component(dir ${f} DIRECTORY)
    get_filename_component(folder ${dir} NAME)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    if(folder IN_LIST A_EXCEPT)
      continue()
    endif()
    # A folder's tables are compiled once, in batches, and every test that takes them links the
    # objects (they were compiled into each such test on their own, some 400 compiles).
    set(traits ordix_traits_${folder})
    if(NOT TARGET ${traits})
      file(GLOB folder_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/client/${folder}/*traits.cpp)
      add_library(${traits} OBJECT ${folder_files})
      target_include_directories(${traits} PRIVATE ${CMAKE_SOURCE_DIR}/client/${folder})
      target_link_libraries(${traits} PRIVATE ordix_client_core)
      set_target_properties(${traits} PROPERTIES AUTOMOC OFF)
      ordix_pch(${traits} widgets)
      ordix_unity(${traits})
    endif()
    target_link_libraries(${target} PRIVATE ${traits})
  endforeach()
  set(preparer ${CMAKE_SOURCE_DIR}/testkit/client/traits/librarytraits.cpp)
  set_source_files_properties(${preparer} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${preparer})
endfunction()
