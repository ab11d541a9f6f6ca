# Helpers shared by every folder: libraries, programs and their tests are declared the same way.

# Precompiled headers: the Qt headers nearly every file includes. Each target compiles its own
# copy; sharing one across targets would tie every target to the same flags.
set(ORDIX_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
    <QtCore/QVariant> <QtCore/QObject> <QtCore/QDateTime> <QtCore/QStringList> <memory> <functional>
    <optional> <vector>)
set(ORDIX_PCH_WIDGETS ${ORDIX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLayout>)

function(ordix_pch target kind)
  if(ORDIX_PCH)
    if(kind STREQUAL "widgets")
      target_precompile_headers(${target} PRIVATE ${ORDIX_PCH_WIDGETS})
    else()
      target_precompile_headers(${target} PRIVATE ${ORDIX_PCH_CORE})
    endif()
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
  ordix_pch(${A_NAME} widgets)
  foreach(f ${files})
    get_filename_component(stem ${f} NAME_WE)
    add_test(NAME ${A_NAME}.${stem} COMMAND ${A_NAME} --file ${stem})
    set_tests_properties(${A_NAME}.${stem} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORDIX_TEST=1;LC_ALL=C.UTF-8"
      TIMEOUT 300)
  endforeach()
endfunction()

# ordix_program(NAME <exe> SOURCES ... LIBS ...)
function(ordix_program)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
endfunction()
