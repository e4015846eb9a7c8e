# Most of a compile is spent reading Qt's headers. With GCC every target reuses one precompiled
# copy (one more for the test programs, with GoogleTest), which GCC accepts only when every
# target is compiled with the same definitions and code model: those are made global here.
option(TILLFRONT_PRECOMPILED_HEADERS "Precompile the Qt and GoogleTest headers (GCC)" ON)

function(tillfront_prepare_precompiled_headers)
  if(NOT TILLFRONT_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON PARENT_SCOPE)
  set(modules Core Gui Widgets Sql PrintSupport SerialPort Network Test)
  foreach(module IN LISTS modules)
    string(TOUPPER ${module} upper)
    add_compile_definitions(QT_${upper}_LIB)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    include_directories(SYSTEM ${dirs})
  endforeach()
  add_compile_definitions(GTEST_HAS_PTHREAD=1 $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  get_target_property(gtest_dirs GTest::gtest INTERFACE_INCLUDE_DIRECTORIES)
  include_directories(SYSTEM ${gtest_dirs})
endfunction()

set(tillfront_precompiled_qt
  <QByteArray> <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QDir>
  <QFile> <QFileInfo> <QTimer> <QProcess> <QRegularExpression> <QTemporaryDir>
  <QCoreApplication> <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord> <QImage> <QPainter>
  <QKeyEvent> <QStandardItemModel> <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit>
  <QPushButton> <QHeaderView> <QAction>
  <algorithm> <functional> <memory> <optional> <span> <string> <vector>)

# Call once, after every target is declared.
function(tillfront_use_precompiled_headers)
  if(NOT TILLFRONT_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/precompiled_headers.cpp "")
  add_library(tillfront_pch STATIC ${CMAKE_BINARY_DIR}/precompiled_headers.cpp)
  set_target_properties(tillfront_pch PROPERTIES AUTOMOC OFF)
  target_precompile_headers(tillfront_pch PRIVATE ${tillfront_precompiled_qt})
  add_library(tillfront_test_pch STATIC ${CMAKE_BINARY_DIR}/precompiled_headers.cpp)
  set_target_properties(tillfront_test_pch PROPERTIES AUTOMOC OFF)
  target_precompile_headers(tillfront_test_pch PRIVATE ${tillfront_precompiled_qt} <gtest/gtest.h>)
  target_compile_options(tillfront_test_pch PRIVATE ${tillfront_test_optimisation})

  set(directories ${CMAKE_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(skip ${target} DISABLE_PRECOMPILE_HEADERS)
      if(skip OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$"
         OR target MATCHES "^tillfront_(test_)?pch$")
        continue()
      endif()
      get_target_property(test_suite ${target} TILLFRONT_TEST_SUITE)
      if(test_suite)
        target_precompile_headers(${target} REUSE_FROM tillfront_test_pch)
      else()
        target_precompile_headers(${target} REUSE_FROM tillfront_pch)
      endif()
    endforeach()
  endwhile()
endfunction()
