# What `cmake --install` places: the shared library, the public headers, a CMake package
# (find_package(kestro) gives kestro::kestro) and a pkg-config file. The editor, tests, examples
# and the internal archive stay in the build tree. Both package files find the prefix relative to
# themselves, so `cmake --install --prefix` may put the tree anywhere.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KESTRO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kestro)

install(TARGETS kestro EXPORT kestroTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/include/kestro
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

# The library's own dependencies are private to it (linked into libkestro.so), so the imported
# target carries none and the package looks for none.
install(EXPORT kestroTargets NAMESPACE kestro:: DESTINATION ${KESTRO_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kestroConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/kestroConfig.cmake
  INSTALL_DESTINATION ${KESTRO_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/kestroConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kestroConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/kestroConfigVersion.cmake
        DESTINATION ${KESTRO_CMAKE_DIR})

# pkg-config: the prefix is found from the .pc file's own folder.
set(KESTRO_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${KESTRO_PC_DIR}")
  set(KESTRO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH KESTRO_PC_UP /${KESTRO_PC_DIR} /)
  set(KESTRO_PC_PREFIX "\${pcfiledir}/${KESTRO_PC_UP}")
  string(REGEX REPLACE "/$" "" KESTRO_PC_PREFIX "${KESTRO_PC_PREFIX}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/kestro.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kestro.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kestro.pc DESTINATION ${KESTRO_PC_DIR})
