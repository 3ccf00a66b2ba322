# The compiler and linker flags Debian builds its packages with, as dpkg-buildflags gives them
# with every hardening feature on: fortified string and memory functions, the stack protector,
# format-string checks, and a relocation table bound at start and then made read-only.
find_program(ZT_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZT_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "ZT_DEBIAN_BUILDFLAGS needs dpkg-buildflags: tools/install-deps.sh --package")
endif()
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZT_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE ZT_DEB_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_C_FLAGS " ${ZT_DEB_CPPFLAGS} ${ZT_DEB_CFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${ZT_DEB_CPPFLAGS} ${ZT_DEB_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ZT_DEB_LDFLAGS}")
