# What cmake --install puts in place: the library, its headers, and how other builds find them.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zuv)

install(TARGETS zuv EXPORT zuv INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/zuv TYPE INCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/include/zuv/result_names.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zuv)

# The speaking program, the writers of voice data, and the demo voices that the build made.
set(programs zuv-speak zuv-make-language zuv-make-english-language zuv-make-parametric-voice
  zuv-make-unit-voice)
# Each finds the installed library from where it lies, so that it starts under any --prefix
# without LD_LIBRARY_PATH.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(program_rpath "${CMAKE_INSTALL_LIBDIR}")
else()
  file(RELATIVE_PATH lib_from_bin /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set(program_rpath "$ORIGIN/${lib_from_bin}")
endif()
set_target_properties(${programs} PROPERTIES INSTALL_RPATH "${program_rpath}")
install(TARGETS ${programs})
install(DIRECTORY ${ZUV_VOICE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zuv/voices OPTIONAL)
install(FILES THIRD_PARTY.md TYPE DOC)

install(EXPORT zuv NAMESPACE zuv:: FILE zuvConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(zuvConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zuvConfigVersion.cmake DESTINATION ${package_dir})

# The paths start from the .pc file itself, so they hold under any --prefix.
file(RELATIVE_PATH include_from_lib ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/zuv.pc.in zuv.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zuv.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
